#pragma once

#include <QString>
#include <memory>

class QLockFile;

// The single-instance lock "PL_Sheduler_4", shared by the window program, the
// verbs that write and the external scheduler: a lock file inside the program
// home, so each home has its own guard and two homes work side by side. Held
// for the life of the holder; waiters line up on <lock>.queue beside it. A
// lock left by a process that has ended is
// taken over; a live holder is never timed out (stale time 0).
class InstanceLock {
public:
    enum class Result { Acquired, AlreadyHeld, Failed };

    static constexpr const char* Name = "PL_Sheduler_4";
    // <home>/PL_Sheduler_4.lock for the program home in force (Paths::home()).
    static QString defaultPath();
    static QString pathInHome(const QString& home);

    explicit InstanceLock(const QString& path = defaultPath());
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock, waiting up to `waitMs` while another process holds it.
    // AlreadyHeld: another running process holds it (holder() names it);
    // Failed: the lock file cannot be written (see errorText()).
    Result tryLock(int waitMs = 0);
    void unlock();
    bool isLocked() const;
    QString path() const { return m_path; }
    QString errorText() const { return m_error; }
    // Who holds the lock, for a message: "process 1234 (zephlon)", or empty
    // when the lock file names no one.
    QString holder() const;

private:
    Result tryOnce();

    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    QString m_error;
};
