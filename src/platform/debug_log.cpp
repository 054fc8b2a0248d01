#include "platform/debug_log.h"

#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <mutex>

namespace {
std::atomic<bool> g_enabled{false};
std::mutex g_mutex;
QString g_file;
}

void DebugLog::setEnabled(bool enabled)
{
    g_enabled.store(enabled);
}

bool DebugLog::enabled()
{
    return g_enabled.load();
}

void DebugLog::setFile(const QString& path)
{
    std::lock_guard lock(g_mutex);
    g_file = path;
}

QString DebugLog::file()
{
    std::lock_guard lock(g_mutex);
    return g_file.isEmpty() ? Paths::debugDir() + QStringLiteral("PL_debug.txt") : g_file;
}

void DebugLog::write(const QString& text)
{
    if (!enabled())
        return;
    const QString path = file();
    const QByteArray line = (Clock::toText(Clock::now()) + QStringLiteral(" - ") + text).toUtf8() + "\r\n";
    std::lock_guard lock(g_mutex);
    if (path.startsWith(Paths::debugDir()))
        privateDir();
    else
        QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (openPrivate(f, QIODevice::Append))
        f.write(line);
}

void DebugLog::write(std::string_view text)
{
    if (enabled())
        write(toQ(text));
}

QString DebugLog::privateDir()
{
    const QString dir = Paths::debugDir();
    if (!QFileInfo(dir).isDir() && QDir().mkpath(dir))
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return dir;
}

bool DebugLog::openPrivate(QFile& file, QIODevice::OpenMode mode)
{
    const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!file.open(mode, owner))
        return false;
    if ((file.permissions() & ~(owner | QFileDevice::ReadUser | QFileDevice::WriteUser)) != 0)
        file.setPermissions(owner);
    return true;
}
