#include "platform/instance_lock.h"

#include <QDir>
#include <QLockFile>

QString InstanceLock::defaultPath()
{
    return QDir::tempPath() + QLatin1Char('/') + QLatin1String(Name) + QStringLiteral(".lock");
}

InstanceLock::InstanceLock(const QString& path) : m_path(path), m_lock(std::make_unique<QLockFile>(path))
{
    // A running holder keeps the lock however long it runs.
    m_lock->setStaleLockTime(0);
}

InstanceLock::~InstanceLock() = default;

InstanceLock::Result InstanceLock::tryLock()
{
    if (m_lock->isLocked())
        return Result::Acquired;
    m_error.clear();
    if (m_lock->tryLock(0))
        return Result::Acquired;
    switch (m_lock->error()) {
    case QLockFile::LockFailedError:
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

void InstanceLock::unlock()
{
    m_lock->unlock();
}

bool InstanceLock::isLocked() const
{
    return m_lock->isLocked();
}
