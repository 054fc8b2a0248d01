#include "platform/paths.h"

#include "platform/text.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString g_home;

QString withSlash(QString dir)
{
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

QString applicationDir()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

QString homeFromArguments(const QStringList& arguments)
{
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == QLatin1String("--home") && i + 1 < arguments.size())
            return arguments.at(i + 1);
        if (a.startsWith(QLatin1String("--home=")))
            return a.mid(7);
    }
    return {};
}

bool restrictToOwner(const QString& dir)
{
    return QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
}

bool Paths::init(const QStringList& arguments, QString* error)
{
    QString dir = homeFromArguments(arguments);
    if (dir.isEmpty())
        dir = qEnvironmentVariable("ZEPHLON_HOME");
    if (dir.isEmpty() && QFileInfo(applicationDir() + QStringLiteral("/db")).isDir())
        dir = applicationDir();
    if (dir.isEmpty()) {
        const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        dir = base + QStringLiteral("/zephlon");
    }
    return setHome(dir, true, error);
}

bool Paths::setHome(const QString& dir, bool populateHome, QString* error)
{
    g_home = withSlash(QDir(dir).absolutePath());
    // A home this program makes holds account data: its owner's only. A
    // folder that was there (a portable install) keeps its permissions.
    const bool existed = QFileInfo(g_home).isDir();
    if (!existed && QDir().mkpath(g_home))
        restrictToOwner(g_home);
    if (!QDir().mkpath(g_home)) {
        if (error)
            *error = QStringLiteral("Can't create the program folder ") + g_home;
        return false;
    }
    if (populateHome && !QFileInfo(g_home + QStringLiteral("db")).isDir())
        return populate(g_home, error);
    return true;
}

QString Paths::home()
{
    return g_home;
}

QString Paths::db()
{
    return g_home + QStringLiteral("db/");
}

QString Paths::projects()
{
    return db() + QStringLiteral("projects/");
}

QString Paths::debugDir()
{
    return g_home + QStringLiteral("debug/");
}

QString Paths::templates()
{
    return g_home + QStringLiteral("templates/");
}

QString Paths::reports()
{
    return g_home + QStringLiteral("reports/");
}

QString Paths::help()
{
    return g_home + QStringLiteral("help/");
}

std::string Paths::homeBytes()
{
    return fromQ(g_home);
}

QString Paths::installDataDir()
{
    const QString fromEnv = qEnvironmentVariable("ZEPHLON_DATA_DIR");
    if (!fromEnv.isEmpty())
        return withSlash(fromEnv);
    const QString beside = applicationDir() + QStringLiteral("/data");
    if (QFileInfo(beside).isDir())
        return withSlash(beside);
    // An installed program: share/zephlon/data of the same prefix, found from the program's own
    // folder so that an unpacked tree works wherever it lies.
    return withSlash(QDir::cleanPath(applicationDir() + QStringLiteral("/" ZEPHLON_DATA_FROM_PROGRAM)));
}

bool Paths::populate(const QString& home, QString* error)
{
    const QString source = installDataDir();
    const QString target = withSlash(home);
    QDir().mkpath(target + QStringLiteral("db/projects"));
    restrictToOwner(target + QStringLiteral("db"));
    if (QFileInfo(source).isDir()) {
        QDirIterator it(source, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString relative = QDir(source).relativeFilePath(file);
            const QString destination = target + relative;
            if (QFileInfo::exists(destination))
                continue;
            QDir().mkpath(QFileInfo(destination).absolutePath());
            if (!QFile::copy(file, destination)) {
                if (error)
                    *error = QStringLiteral("Can't copy ") + file + QStringLiteral(" to ") + destination;
                return false;
            }
            QFile::setPermissions(destination, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
    }
    if (QDir().mkpath(target + QStringLiteral("debug")))
        restrictToOwner(target + QStringLiteral("debug"));
    return true;
}

