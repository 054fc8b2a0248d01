#include "platform/instance_lock.h"

#include "platform/paths.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QThread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace {
// Waiting writers look again after a short, varied pause, so that many of them
// neither spin nor wake together.
constexpr int kRetryMinMs = 20;
constexpr int kRetryMaxMs = 80;
} // namespace

QString InstanceLock::pathInHome(const QString& home)
{
    QString dir = home;
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir + QLatin1String(Name) + QStringLiteral(".lock");
}

QString InstanceLock::defaultPath()
{
    // No home, no lock: an empty path fails rather than guarding some other folder.
    return Paths::home().isEmpty() ? QString() : pathInHome(Paths::home());
}

InstanceLock::InstanceLock(const QString& path) : m_path(path), m_lock(std::make_unique<QLockFile>(path))
{
    // A running holder keeps the lock however long it runs.
    m_lock->setStaleLockTime(0);
}

InstanceLock::~InstanceLock() = default;

InstanceLock::Result InstanceLock::tryOnce()
{
    if (m_path.isEmpty()) {
        m_error = QStringLiteral("No program home to lock.");
        return Result::Failed;
    }
    if (m_lock->tryLock(0))
        return Result::Acquired;
    switch (m_lock->error()) {
    case QLockFile::LockFailedError:
        // Something in the way that is not a lock file (a folder, say) is never
        // released by anyone: that is a lock that cannot be taken.
        if (QFileInfo(m_path).exists() && !QFileInfo(m_path).isFile()) {
            m_error = QStringLiteral("Cannot create the lock %1: something else has its name.").arg(m_path);
            return Result::Failed;
        }
        m_error = QStringLiteral("The lock %1 is held by another process.").arg(m_path);
        return Result::AlreadyHeld;
    case QLockFile::PermissionError:
        m_error = QStringLiteral("No permission to create the lock %1.").arg(m_path);
        break;
    default:
        m_error = QStringLiteral("Cannot create the lock %1.").arg(m_path);
        break;
    }
    return Result::Failed;
}

namespace {

void pauseBefore(const QDeadlineTimer& deadline)
{
    const int pause = static_cast<int>(QRandomGenerator::global()->bounded(kRetryMinMs, kRetryMaxMs + 1));
    QThread::msleep(static_cast<unsigned long>(std::min<qint64>(pause, std::max<qint64>(deadline.remainingTime(), 1))));
}

// Waiters line up on a second file with an advisory lock, so that only the
// first of many looks at the lock itself: hundreds of waiting writers cost
// one cheap system call each per pause, not a lock-file read.
class WaitQueue {
public:
    explicit WaitQueue(const QString& lockPath)
    {
#ifdef Q_OS_UNIX
        m_fd = ::open(QFile::encodeName(lockPath + QStringLiteral(".queue")).constData(), O_RDWR | O_CREAT | O_CLOEXEC,
                      0600);
#endif
    }
    ~WaitQueue()
    {
#ifdef Q_OS_UNIX
        if (m_fd >= 0)
            ::close(m_fd);  // also ends the turn
#endif
    }
    // Waits for the turn; false when the time is up first. Without the queue
    // file every waiter simply looks at the lock.
    bool waitTurn(const QDeadlineTimer& deadline)
    {
#ifdef Q_OS_UNIX
        while (m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            if (deadline.hasExpired())
                return false;
            pauseBefore(deadline);
        }
#endif
        return true;
    }

private:
    int m_fd = -1;
};

} // namespace

InstanceLock::Result InstanceLock::tryLock(int waitMs)
{
    if (m_lock->isLocked())
        return Result::Acquired;
    m_error.clear();
    Result result = tryOnce();
    if (result != Result::AlreadyHeld || waitMs <= 0)
        return result;
    const QDeadlineTimer deadline(waitMs);
    WaitQueue queue(m_path);
    if (!queue.waitTurn(deadline))
        return tryOnce();
    for (;;) {
        result = tryOnce();
        if (result != Result::AlreadyHeld || deadline.hasExpired())
            return result;
        pauseBefore(deadline);
    }
}

QString InstanceLock::holder() const
{
    qint64 pid = 0;
    QString host, application;
    if (!m_lock->getLockInfo(&pid, &host, &application) || pid <= 0)
        return {};
    // Its command line says more than the application name every part shares.
    QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (commandLine.open(QIODevice::ReadOnly)) {
        QStringList words;
        for (const QByteArray& word : commandLine.read(4096).split('\0'))
            if (!word.isEmpty())
                words << QString::fromLocal8Bit(word);
        if (!words.isEmpty()) {
            words[0] = QFileInfo(words[0]).fileName();
            QString text = words.join(QLatin1Char(' '));
            if (text.size() > 80)
                text = text.left(77) + QStringLiteral("...");
            return QStringLiteral("process %1: %2").arg(pid).arg(text);
        }
    }
    return application.isEmpty() ? QStringLiteral("process %1").arg(pid)
                                 : QStringLiteral("process %1 (%2)").arg(pid).arg(application);
}

void InstanceLock::unlock()
{
    m_lock->unlock();
}

bool InstanceLock::isLocked() const
{
    return m_lock->isLocked();
}
