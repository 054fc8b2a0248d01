#pragma once

#include <QString>
#include <memory>

class QLockFile;

// The single-instance lock "PL_Sheduler_4", shared with the external
// scheduler: a lock file in the temporary folder, held for the life of the
// process. A lock left by a process that has ended is taken over; a live
// holder is never timed out (stale time 0).
class InstanceLock {
public:
    enum class Result { Acquired, AlreadyHeld, Failed };

    static constexpr const char* Name = "PL_Sheduler_4";
    // QDir::tempPath() + "/PL_Sheduler_4.lock".
    static QString defaultPath();

    explicit InstanceLock(const QString& path = defaultPath());
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock without waiting. AlreadyHeld: another running process
    // holds it; Failed: the lock file cannot be written (see errorText()).
    Result tryLock();
    void unlock();
    bool isLocked() const;
    QString path() const { return m_path; }
    QString errorText() const { return m_error; }

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    QString m_error;
};
