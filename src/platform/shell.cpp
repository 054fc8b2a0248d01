#include "platform/shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <sys/types.h>
#endif

namespace {
struct Hook {
    bool installed = false;
    std::vector<Shell::Call> calls;
};

Hook& hook()
{
    static Hook h;
    return h;
}

bool record(Shell::Call call)
{
    hook().calls.push_back(std::move(call));
    return true;
}
} // namespace

bool Shell::isOpenableUrl(const QString& text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return false;
}

bool Shell::openUrl(const QString& url)
{
    if (!isOpenableUrl(url))
        return false;
    if (hook().installed)
        return record({Action::OpenUrl, url.trimmed(), {}, 0});
    return QDesktopServices::openUrl(QUrl(url.trimmed(), QUrl::StrictMode));
}

bool Shell::openPath(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return false;
    if (hook().installed)
        return record({Action::OpenPath, info.absoluteFilePath(), {}, 0});
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

qint64 Shell::startDetached(const QString& program, const QStringList& arguments, const QString& workingDirectory)
{
    if (hook().installed) {
        record({Action::Start, program, arguments, 0});
        return FakePid;
    }
    qint64 pid = -1;
    if (!QProcess::startDetached(program, arguments, workingDirectory, &pid))
        return -1;
    return pid;
}

bool Shell::terminate(qint64 pid)
{
    // 0 and negative ids would reach whole process groups on POSIX.
    if (pid <= 0)
        return false;
    if (hook().installed)
        return record({Action::Terminate, {}, {}, pid});
#ifdef _WIN32
    HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, static_cast<DWORD>(pid));
    if (!process)
        return false;
    const bool ok = TerminateProcess(process, 1) != 0;
    CloseHandle(process);
    return ok;
#else
    return ::kill(static_cast<pid_t>(pid), SIGTERM) == 0;
#endif
}

void Shell::installTestHook()
{
    hook().installed = true;
    hook().calls.clear();
}

void Shell::removeTestHook()
{
    hook().installed = false;
    hook().calls.clear();
}

bool Shell::testHookInstalled()
{
    return hook().installed;
}

const std::vector<Shell::Call>& Shell::calls()
{
    return hook().calls;
}

void Shell::clearCalls()
{
    hook().calls.clear();
}
