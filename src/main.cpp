#include "app/ui/start_up.h"
#include "cli/cli.h"
#include "platform/prompt.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef Q_OS_UNIX
#include <climits>
#include <string>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_LINUX
// A verb runs in zephlon-cli beside this program when it is there: that
// process loads no widget library. Returns only when it could not be started.
void handOverToCli(char* argv[])
{
    char self[PATH_MAX];
    const ssize_t size = readlink("/proc/self/exe", self, sizeof self - 1);
    if (size <= 0)
        return;
    std::string path(self, static_cast<size_t>(size));
    path = path.substr(0, path.rfind('/') + 1) + "zephlon-cli";
    if (access(path.c_str(), X_OK) == 0)
        execv(path.c_str(), argv);
}
#endif

const char* const kNoDisplay =
    "No display: the window program needs one, and none could be reached.\n"
    "Every job also runs without a window: zephlon VERB (see: zephlon --help).\n"
    "To start the window program on a machine without a display: xvfb-run zephlon\n";

[[noreturn]] void exitForNoDisplay()
{
    std::fputs(kNoDisplay, stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

// True when the window toolkit has somewhere to draw: a display, or a platform
// named on the command line or in the environment (offscreen, vnc...).
bool displayNamed(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0)
            return true;
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

// A display that is named but cannot be reached ends in the toolkit's fatal
// message while the application object is built: told in our words instead.
QtMessageHandler g_toolkitHandler = nullptr;
void platformFailureHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg && (text.contains(QLatin1String("platform plugin")) ||
                               text.contains(QLatin1String("could not connect to display"))))
        exitForNoDisplay();
    if (g_toolkitHandler)
        g_toolkitHandler(type, context, text);
}

// Start-up measure (bench/): with ZEPHLON_QUIT_WHEN_SHOWN set, the program
// prints "shown" when the main window first shows, then quits.
class QuitWhenShown : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            qstrcmp(watched->metaObject()->className(), "TfmSpider") == 0) {
            std::fputs("shown\n", stdout);
            std::fflush(stdout);
            QCoreApplication::instance()->removeEventFilter(this);
            // exit(), not quit(): quit() closes the windows first, and closing the main window
            // asks for a name for the default project.
            QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
        }
        return false;
    }
};

} // namespace

int main(int argc, char* argv[])
{
    // Handed over by the entry point `zephlon`: what this program starts is free to start it again.
    qunsetenv("ZEPHLON_WINDOW_HANDOVER");
    // A verb means the program without windows: decided before any application object.
    if (IsCliInvocation(argc, argv)) {
#ifdef Q_OS_LINUX
        handOverToCli(argv);
#endif
        return RunCli(argc, argv);
    }
    // The embedded browser shares its GL context with the windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#ifdef Q_OS_UNIX
    // The browser engine refuses to start its sandbox as root (containers, CI).
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
    if (!displayNamed(argc, argv))
        exitForNoDisplay();
    g_toolkitHandler = qInstallMessageHandler(platformFailureHandler);
    QApplication application(argc, argv);
    qInstallMessageHandler(g_toolkitHandler);
    // The installed desktop entry's name: the desktop shows the entry's icon and name for the window.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.zephlon.Zephlon"));
    Prompt::installMessageBoxes();
    QuitWhenShown quitWhenShown;
    if (qEnvironmentVariableIsSet("ZEPHLON_QUIT_WHEN_SHOWN"))
        application.installEventFilter(&quitWhenShown);
    return runZephlon(application);
}
