#include "scheduler/scheduler_service.h"

#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

namespace {

const char* kRunKey = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// systemd's ExecStart: each word in double quotes, with "\" and "\"" escaped
// and "%" doubled (it starts a specifier).
QString systemdWord(QString word)
{
    word.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    word.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    word.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return QLatin1Char('"') + word + QLatin1Char('"');
}

// The desktop entry's Exec: quoted words escape '"', '`', '$' and '\'; '%' is doubled.
QString desktopWord(QString word)
{
    QString out;
    for (const QChar c : word) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            out += QLatin1Char('%');
        out += c;
    }
    return QLatin1Char('"') + out + QLatin1Char('"');
}

bool writeFile(const QString& path, const QString& text, QString* error)
{
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        if (error)
            *error =
                QCoreApplication::translate("SchedulerService", "Can't write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

int runCommand(const SchedulerService::Environment& env, const QStringList& args)
{
    return env.run ? env.run(QStringLiteral("systemctl"), QStringList{QStringLiteral("--user")} + args) : -1;
}

} // namespace

SchedulerService::Environment SchedulerService::systemEnvironment()
{
    Environment env;
    env.program = QCoreApplication::applicationFilePath();
    env.home = Paths::home();
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    env.unitFolder = config + QStringLiteral("/systemd/user");
    env.autostartFolder = config + QStringLiteral("/autostart");
    env.systemd = QFileInfo::exists(QStringLiteral("/run/systemd/system")) &&
                  !QStandardPaths::findExecutable(QStringLiteral("systemctl")).isEmpty();
    env.run = [](const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForStarted(5000))
            return -1;
        process.waitForFinished(30000);
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    };
    return env;
}

QStringList SchedulerService::command(const Environment& env)
{
    QStringList words{env.program};
    if (!env.home.isEmpty())
        words << QStringLiteral("--home") << QDir::cleanPath(env.home);
    words << QStringLiteral("scheduler");
    return words;
}

QString SchedulerService::unitText(const Environment& env)
{
    QStringList words;
    for (const QString& word : command(env))
        words << systemdWord(word);
    return QStringLiteral("[Unit]\n"
                          "Description=Zephlon scheduler: scheduled submissions while the program is closed\n"
                          "\n"
                          "[Service]\n"
                          "Type=simple\n"
                          "ExecStart=%1\n"
                          "Restart=on-failure\n"
                          "RestartSec=60\n"
                          "# SIGTERM ends the scheduler after the run in progress: give a submission run\n"
                          "# time to finish and save its results before systemd kills it.\n"
                          "TimeoutStopSec=2h\n"
                          "\n"
                          "[Install]\n"
                          "WantedBy=default.target\n")
        .arg(words.join(QLatin1Char(' ')));
}

QString SchedulerService::desktopText(const Environment& env)
{
    QStringList words;
    for (const QString& word : command(env))
        words << desktopWord(word);
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Zephlon scheduler\n"
                          "Comment=Scheduled submissions while the program is closed\n"
                          "Exec=%1\n"
                          "Terminal=false\n"
                          "NoDisplay=true\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(words.join(QLatin1Char(' ')));
}

bool SchedulerService::install(const Environment& env, QString* error)
{
#ifdef Q_OS_WIN
    QSettings run(QLatin1String(kRunKey), QSettings::NativeFormat);
    QStringList quoted;
    for (const QString& word : command(env))
        quoted << QLatin1Char('"') + QDir::toNativeSeparators(word) + QLatin1Char('"');
    run.setValue(QLatin1String(RunValueName), quoted.join(QLatin1Char(' ')));
    (void)error;
    return true;
#else
    (void)kRunKey;
    if (!env.systemd)
        return writeFile(env.autostartFolder + QLatin1Char('/') + QLatin1String(DesktopName), desktopText(env), error);
    if (!writeFile(env.unitFolder + QLatin1Char('/') + QLatin1String(UnitName), unitText(env), error))
        return false;
    runCommand(env, {QStringLiteral("daemon-reload")});
    if (runCommand(env, {QStringLiteral("enable"), QLatin1String(UnitName)}) != 0) {
        if (error)
            *error = QCoreApplication::translate("SchedulerService", "systemctl --user enable %1 failed.")
                         .arg(QLatin1String(UnitName));
        return false;
    }
    return true;
#endif
}

bool SchedulerService::uninstall(const Environment& env, QString* error)
{
#ifdef Q_OS_WIN
    QSettings run(QLatin1String(kRunKey), QSettings::NativeFormat);
    run.remove(QLatin1String(RunValueName));
    (void)error;
    return true;
#else
    bool ok = true;
    const QString desktop = env.autostartFolder + QLatin1Char('/') + QLatin1String(DesktopName);
    if (QFileInfo::exists(desktop) && !QFile::remove(desktop))
        ok = false;
    const QString unit = env.unitFolder + QLatin1Char('/') + QLatin1String(UnitName);
    if (QFileInfo::exists(unit)) {
        if (env.systemd)
            runCommand(env, {QStringLiteral("disable"), QLatin1String(UnitName)});
        if (!QFile::remove(unit))
            ok = false;
        if (env.systemd)
            runCommand(env, {QStringLiteral("daemon-reload")});
    }
    if (!ok && error)
        *error = QCoreApplication::translate("SchedulerService", "Can't remove the scheduler's start-up entry.");
    return ok;
#endif
}

bool SchedulerService::installed(const Environment& env)
{
#ifdef Q_OS_WIN
    QSettings run(QLatin1String(kRunKey), QSettings::NativeFormat);
    return run.contains(QLatin1String(RunValueName));
#else
    return QFileInfo::exists(env.unitFolder + QLatin1Char('/') + QLatin1String(UnitName)) ||
           QFileInfo::exists(env.autostartFolder + QLatin1Char('/') + QLatin1String(DesktopName));
#endif
}
