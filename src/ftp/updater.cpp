#include "ftp/updater.h"

#include "app/service_settings.h"
#include "ftp/ftp_report.h"
#include "ftp/pumped_call.h"
#include "ftp/update_signature.h"
#include "platform/core/base64.h"
#include "platform/prompt.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "record_store/my_field.h"
#include "record_store/my_table.h"
#include "record_store/schemas.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QUrl>

#include <fstream>

namespace {

const char* const kMessageTakes = QT_TRANSLATE_NOOP("TUpdater", "This will take from 30 sec - 2 min to update");
const char* const kLatest = QT_TRANSLATE_NOOP("TUpdater", "You already have the latest Update.");
const char* const kTerminated = QT_TRANSLATE_NOOP("TUpdater", "Update terminated.");

QString systemText(TMySimpleTable& system, const char* name)
{
    if (system.RecordCount() == 0 || system.MetaRecord().IndexOf(name) < 0)
        return {};
    if (system.RecNo() < 0)
        system.First();
    return toQ(system.FieldByName(name)->AsString());
}

// The user's setting, else the installation's (installation.ini), else the built-in value.
QString setting(const char* name, const char* fallback = "")
{
    if (Registry::contains(QLatin1String(name)))
        return Registry::value(QLatin1String(name));
    const QString installed = InstallationSetting(QLatin1String(name));
    return installed.isEmpty() ? QLatin1String(fallback) : installed;
}

int versionNumber(const QString& text, bool* ok)
{
    return text.trimmed().toInt(ok);
}

// A shared file that is no table (pattern files, encoded engine lists) must
// at least hold something; the encoded lists must decode.
bool checkPlainFile(const QString& path, const QString& name)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() == 0)
        return false;
    if (name == QStringLiteral("linkage.pdb") || name == QStringLiteral("search.pdb")) {
        std::string decoded;
        return Base64::decode(f.readAll().toStdString(), decoded);
    }
    return true;
}

// A downloaded table must parse and carry every field of its built-in schema.
bool checkTable(const QString& path, const QString& tableName)
{
    TMyTable probe;
    if (probe.CheckFile(fromQ(path)) != TMyTable::kCheckOk)
        return false;
    const TMetaRecord* schema = BuiltInSchema(fromQ(tableName));
    if (!schema)
        return true;
    for (int i = 0; i < schema->FieldCount(); ++i)
        if (probe.MetaRecord().IndexOf(schema->FieldName(i)) < 0)
            return false;
    return true;
}

bool isPlainShared(const QString& name)
{
    return name.startsWith(QStringLiteral("d001")) || name == QStringLiteral("linkage.pdb") ||
           name == QStringLiteral("search.pdb");
}

} // namespace

// ---- UpdateServer ------------------------------------------------------------

QString UpdateServer::effectiveHost(const QString& ftpHost)
{
    QString host = ftpHost;
    const QString sibling = setting("UpdateSiblingName", "quandix");
    const QString own = setting("UpdateProductName", "zephlon");
    if (!sibling.isEmpty() && host.contains(sibling, Qt::CaseInsensitive))
        host.replace(sibling, own, Qt::CaseInsensitive);
    const QString published = setting("UpdatePublishedHost", "update.zephlon.org");
    const QString address = setting("UpdateHostAddress");
    if (!address.isEmpty() && host.trimmed().compare(published, Qt::CaseInsensitive) == 0)
        host = address;
    return host;
}

UpdateServer UpdateServer::read(TMySimpleTable& system)
{
    UpdateServer s;
    s.host = effectiveHost(systemText(system, "FTPHost")).trimmed();
    s.port = systemText(system, "FTPPort").trimmed();
    s.path = systemText(system, "FTPPath");
    if (s.path.isEmpty())
        s.path = QStringLiteral("/");
    if (!s.path.endsWith(QLatin1Char('/')))
        s.path += QLatin1Char('/');
    s.user = systemText(system, "FTPUser");
    s.password = systemText(system, "FTPPasswd");
    s.viaProxy = Registry::value(QStringLiteral("VelkProxy")) == QStringLiteral("Use");
    s.proxyHost = systemText(system, "Proxy").trimmed();
    s.proxyPort = Registry::value(QStringLiteral("VelkProxyPortFTP")).trimmed();
    s.baseUrl = setting("UpdateBaseUrl").trimmed();
    s.publicKey = setting("UpdatePublicKey").trimmed();
    return s;
}

// ---- TUpdater ----------------------------------------------------------------

const QStringList& TUpdater::sharedFiles()
{
    static const QStringList files = {
        QStringLiteral("category.pdb"), QStringLiteral("class.pdb"),    QStringLiteral("def_cat.pdb"),
        QStringLiteral("engine.pdb"),   QStringLiteral("ftype.pdb"),    QStringLiteral("popul.pdb"),
        QStringLiteral("d001d.pdb"),    QStringLiteral("d001y.pdb"),    QStringLiteral("d001y_new.pdb"),
        QStringLiteral("linkage.pdb"),  QStringLiteral("search.pdb")};
    return files;
}

bool TUpdater::isLocalOnlyField(const QString& name)
{
    static const QStringList local = {
        QStringLiteral("PROXY"),   QStringLiteral("PROXYPORT"), QStringLiteral("PROXYUSER"), QStringLiteral("PROXYPASSW"),
        QStringLiteral("SMTPSER"), QStringLiteral("SMTPPORT"),  QStringLiteral("SMTPUSER"),  QStringLiteral("SMTPPASS"),
        QStringLiteral("DAPPNAME"), QStringLiteral("DNAME"),    QStringLiteral("DWWW"),      QStringLiteral("DEMAIL"),
        QStringLiteral("DORDURL"), QStringLiteral("DSUPURL"),   QStringLiteral("DNUMB"),     QStringLiteral("DUPURL")};
    return local.contains(name.toUpper());
}

QString TUpdater::publicKeySetting()
{
    return QStringLiteral("UpdatePublicKey");
}

TUpdater::TUpdater(TFtpReport* report, QObject* parent) : QObject(parent), m_report(report) {}

TUpdater::~TUpdater() = default;

void TUpdater::setBusy(bool busy)
{
    m_busy = busy;
    if (busy)
        m_running = true;
    emit busyChanged(busy);
}

void TUpdater::progress(int position)
{
    if (m_report)
        m_report->Progress(m_maximum, position);
}

void TUpdater::Terminate()
{
    if (!m_busy)
        return;
    m_stop.store(true);
    if (Ftp* ftp = m_ftp.load())
        ftp->abort();
    if (Http::Abort* abort = m_httpAbort.load())
        abort->abort();
    setBusy(false);
}

bool TUpdater::Download(const QString& localPath)
{
    if (showStatus)
        showStatus(QString());
    if (!m_server.baseUrl.isEmpty())
        return downloadHttp(localPath);
    if (m_server.host.isEmpty())
        return false;
    return downloadFtp(localPath);
}

bool TUpdater::downloadFtp(const QString& localPath)
{
    Ftp::Settings settings;
    settings.host = fromQ(m_server.host);
    const QString port = m_server.port.isEmpty() || m_server.port == QStringLiteral("ftp") ? QStringLiteral("21")
                                                                                         : m_server.port;
    settings.port = port.toInt();
    settings.user = fromQ(m_server.user);
    settings.password = fromQ(m_server.password);
    settings.binary = true;
    settings.passive = true;
    if (m_server.viaProxy && !m_server.proxyHost.isEmpty()) {
        settings.proxyHost = fromQ(m_server.proxyHost);
        const QString p = m_server.proxyPort;
        settings.port = p.isEmpty() || p == QStringLiteral("21") || p == QStringLiteral("ftp") ? 21 : p.toInt();
    }
    const QString name = QFileInfo(localPath).fileName();
    const std::string folder = fromQ(m_server.path);
    Ftp ftp(settings);
    Ftp::Result login;
    Ftp::Result got;
    std::atomic<qint64> bytes{0};
    m_ftp.store(&ftp);
    if (m_stop.load())
        ftp.abort();
    RunPumped([&] {
        login = ftp.login();
        if (!login.ok())
            return;
        got = ftp.get(folder, fromQ(name), fromQ(localPath),
                      [&](std::uint64_t done, std::uint64_t) { bytes.store(static_cast<qint64>(done)); });
        ftp.quit();
    });
    m_ftp.store(nullptr);
    if (m_report) {
        if (!login.ok()) {
            if (login.failure == Ftp::Failure::Login)
                m_report->Error(tr("Incorrect Username or Password."));
            else if (login.failure != Ftp::Failure::Aborted)
                m_report->Error(tr("Incorrect Hostname (%1)").arg(m_server.host));
        } else if (!got.ok() && got.failure != Ftp::Failure::Aborted) {
            m_report->Error(tr("No file:%1").arg(m_server.path + name));
        }
    }
    progress(static_cast<int>(std::min<qint64>(bytes.load(), m_maximum)));
    return login.ok() && got.ok();
}

bool TUpdater::downloadHttp(const QString& localPath)
{
    const QUrl base(m_server.baseUrl.endsWith(QLatin1Char('/')) ? m_server.baseUrl
                                                                  : m_server.baseUrl + QLatin1Char('/'));
    if (base.scheme() != QStringLiteral("https") && base.scheme() != QStringLiteral("http"))
        return false;
    const QString name = QFileInfo(localPath).fileName();
    Http::Request request;
    request.url = fromQ(base.resolved(QUrl(QString::fromLatin1(QUrl::toPercentEncoding(name)))).toString());
    request.maxRedirects = 5;
    request.connectTimeoutMs = 60000;
    request.kind = Http::Kind::Download;
    Http::Response response;
    Http::Abort abort;
    m_httpAbort.store(&abort);
    if (m_stop.load())
        abort.abort();
    RunPumped([&] {
        Http http;
        response = http.perform(request, &abort);
    });
    m_httpAbort.store(nullptr);
    bool ok = response.completed() && response.status == 200;
    if (ok) {
        // Written beside the target, then renamed, so a reader never sees half a file.
        const QString partial = localPath + QStringLiteral(".part");
        QFile f(partial);
        ok = f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
             f.write(response.body.data(), static_cast<qint64>(response.body.size())) ==
                 static_cast<qint64>(response.body.size()) &&
             f.flush();
        f.close();
        QFile::remove(localPath);
        ok = ok && QFile::rename(partial, localPath);
        if (!ok)
            QFile::remove(partial);
    }
    if (m_report) {
        if (!ok && !abort.isAborted()) {
            if (response.limit != Http::Limit::None)
                m_report->Error(toQ(response.error));
            else if (!response.completed())
                m_report->Error(tr("Incorrect Hostname (%1)").arg(base.host()));
            else
                m_report->Error(tr("No file:%1").arg(base.path() + name));
        }
    }
    return ok;
}

TUpdater::Outcome TUpdater::UpdateDatabase(TMySimpleTable& system, const QString& home, bool checkOnly)
{
    // Terminate clears the busy flag at once, but the stopped operation is
    // still unwinding: nothing new starts before it has returned.
    if (m_busy || m_running)
        return Outcome::Busy;
    if (m_report)
        m_report->clearLines();
    m_stop.store(false);
    if (online && !online())
        return Outcome::Offline;
    setBusy(true);
    struct Done {
        TUpdater* u;
        ~Done()
        {
            u->setBusy(false);
            u->m_running = false;
        }
    } done{this};

    bool ok = false;
    const int localVersion = versionNumber(systemText(system, "Version"), &ok);
    m_server = UpdateServer::read(system);
    const QDir homeDir(home);
    const QString dbDir = homeDir.filePath(QStringLiteral("db"));
    // Everything arrives in a private folder beside the tables, so the final
    // renames stay on one file system.
    const QString stage = QDir(dbDir).filePath(QStringLiteral(".update"));
    QDir(stage).removeRecursively();
    QDir().mkpath(stage);
    struct Cleanup {
        QString dir;
        ~Cleanup() { QDir(dir).removeRecursively(); }
    } cleanup{stage};

    const QString serverSystem = QDir(stage).filePath(QStringLiteral("system.pdb"));
    Download(serverSystem);
    if (m_stop.load()) {
        Prompt::message(tr(kTerminated));
        return Outcome::Terminated;
    }
    if (!QFileInfo::exists(serverSystem)) {
        Prompt::message(tr(kLatest));
        return Outcome::Latest;
    }
    TMyTable server;
    bool valid = checkTable(serverSystem, QStringLiteral("system"));
    try {
        valid = valid && server.LoadFromFile(fromQ(serverSystem)) && server.RecordCount() > 0;
    } catch (...) {
        valid = false;
    }
    if (!valid) {
        Prompt::message(tr("system.pdb not correctly downloaded!\rPlease try to download another time"),
                        Prompt::Kind::Error);
        return Outcome::BadSystemFile;
    }
    server.First();
    bool serverOk = false;
    m_serverDatabaseVersion = versionNumber(toQ(server.FieldByName("Version")->AsString()), &serverOk);
    if (!serverOk || m_serverDatabaseVersion <= localVersion) {
        if (showStatus)
            showStatus(tr(kLatest));
        Prompt::message(tr(kLatest));
        return Outcome::Latest;
    }
    if (checkOnly)
        return Outcome::Done;

    Prompt::message(tr(kMessageTakes));
    if (Prompt::message(tr("Before you update your database, would you like to make a backup of your "
                           "current database?"),
                        Prompt::Kind::Confirmation, Prompt::Yes | Prompt::No) == Prompt::Yes &&
        backup)
        backup();
    if (m_stop.load()) {
        Prompt::message(tr(kTerminated));
        return Outcome::Terminated;
    }

    // Fetch every shared file, then check them all; the tables in db/ are
    // replaced only when every arrived file passed.
    m_maximum = 100;
    progress(0);
    if (m_report)
        m_report->Status(tr("Connected, - Downloading file"));
    static const int steps[] = {20, 35, 50, 75, 85};
    QStringList arrived;
    for (int i = 0; i < sharedFiles().size(); ++i) {
        if (m_stop.load())
            break;
        const QString name = sharedFiles().at(i);
        if (Download(QDir(stage).filePath(name)))
            arrived << name;
        if (i < 5)
            progress(steps[i]);
    }
    if (m_stop.load()) {
        Prompt::message(tr(kTerminated));
        return Outcome::Terminated;
    }
    QStringList bad;
    for (const QString& name : arrived) {
        const QString path = QDir(stage).filePath(name);
        const bool good = isPlainShared(name) ? checkPlainFile(path, name)
                                              : checkTable(path, QFileInfo(name).completeBaseName());
        if (!good)
            bad << name;
    }
    if (!bad.isEmpty()) {
        if (m_report)
            m_report->Error(tr("Not a valid table: %1").arg(bad.join(QStringLiteral(", "))));
        Prompt::message(tr("The downloaded database is damaged (%1); nothing was changed.\rPlease try to "
                           "download another time")
                            .arg(bad.join(QStringLiteral(", "))),
                        Prompt::Kind::Error);
        return Outcome::Refused;
    }
    // Replace: the old files are kept aside until every rename succeeded.
    const QString aside = QDir(stage).filePath(QStringLiteral("old"));
    QDir().mkpath(aside);
    QStringList moved;
    bool replaced = true;
    for (const QString& name : arrived) {
        const QString target = QDir(dbDir).filePath(name);
        const QString kept = QDir(aside).filePath(name);
        if (QFileInfo::exists(target) && !QFile::rename(target, kept)) {
            replaced = false;
            break;
        }
        moved << name;
        if (!QFile::rename(QDir(stage).filePath(name), target)) {
            replaced = false;
            break;
        }
    }
    if (!replaced) {
        for (const QString& name : moved) {
            const QString target = QDir(dbDir).filePath(name);
            const QString kept = QDir(aside).filePath(name);
            if (QFileInfo::exists(kept)) {
                QFile::remove(target);
                QFile::rename(kept, target);
            }
        }
        Prompt::message(tr("The database could not be replaced; nothing was changed."), Prompt::Kind::Error);
        return Outcome::Refused;
    }
    progress(100);
    if (m_report)
        m_report->Status(tr("Finished"));
    if (tablesReplaced)
        tablesReplaced();

    // The server's settings and version, keeping the user's own fields.
    if (system.RecNo() < 0)
        system.First();
    for (int i = 0; i < server.FieldCount(); ++i) {
        const QString name = toQ(server.FieldName(i));
        if (isLocalOnlyField(name) || system.MetaRecord().IndexOf(server.FieldName(i)) < 0)
            continue;
        system.Edit();
        system.FieldByName(server.FieldName(i))->SetAsString(server.Fields(i)->AsString());
        system.Post();
    }
    if (showStatus)
        showStatus(tr("Updated."));
    Prompt::message(tr("Database updating completed."));
    return Outcome::Done;
}

bool TUpdater::verifyProgramUpdate(const QString& file)
{
    const std::string path = fromQ(file);
    return UpdateSignature::verifyFile(path, UpdateSignature::signaturePath(path),
                                       fromQ(setting("UpdatePublicKey").trimmed()));
}

TUpdater::Outcome TUpdater::UpdateProgram(TMySimpleTable& system, const QString& home, const QString& currentVersion,
                                          bool checkOnly)
{
    // Terminate clears the busy flag at once, but the stopped operation is
    // still unwinding: nothing new starts before it has returned.
    if (m_busy || m_running)
        return Outcome::Busy;
    if (!checkOnly && askFirst &&
        Prompt::message(tr("Do you want test for new main program updates?"), Prompt::Kind::Confirmation,
                        Prompt::Yes | Prompt::No) != Prompt::Yes)
        return Outcome::Declined;
    setBusy(true);
    struct Done {
        TUpdater* u;
        int maximum;
        ~Done()
        {
            u->m_maximum = maximum;
            u->setBusy(false);
            u->m_running = false;
        }
    } done{this, m_maximum};
    m_maximum = 8;
    if (m_report)
        m_report->clearLines();
    m_stop.store(false);
    if (online && !online())
        return Outcome::Offline;
    m_server = UpdateServer::read(system);
    const QDir dir(home);
    const QString versionFile = dir.filePath(QStringLiteral("version.txt"));
    QFile::remove(versionFile);
    if (!Download(versionFile)) {
        if (!m_stop.load())
            Prompt::message(tr("Cannot open file \"%1\".").arg(QDir::toNativeSeparators(versionFile)),
                            Prompt::Kind::Error);
        return m_stop.load() ? Outcome::Terminated : Outcome::Refused;
    }
    QFile vf(versionFile);
    vf.open(QIODevice::ReadOnly);
    m_serverVersion = QString::fromUtf8(vf.readAll()).trimmed();
    vf.close();
    Outcome outcome = Outcome::Latest;
    if (m_serverVersion != currentVersion.trimmed()) {
        if (checkOnly)
            return Outcome::Done;
        m_maximum = 1600000;
        Prompt::message(tr(kMessageTakes));
        const QString waiting = dir.filePath(QStringLiteral("pl.temp"));
        const QString signature = dir.filePath(QStringLiteral("pl.temp.sig"));
        QFile::remove(waiting);
        QFile::remove(signature);
        const bool got = !m_stop.load() && Download(waiting) && !m_stop.load() && Download(signature);
        if (got && verifyProgramUpdate(waiting)) {
            outcome = Outcome::Done;
            if (QFileInfo::exists(QCoreApplication::applicationFilePath() + QStringLiteral(".esn"))) {
                m_maximum = 1999000;
                Download(dir.filePath(QStringLiteral("pl.esn")));
            }
            Prompt::message(tr("Please reboot the main program..."));
        } else {
            // Only a program signed by the update key may ever replace this one.
            QFile::remove(waiting);
            QFile::remove(signature);
            outcome = m_stop.load() ? Outcome::Terminated : Outcome::Refused;
            if (got) {
                if (m_report)
                    m_report->Error(tr("The program update is not signed by the update key."));
                Prompt::message(tr("The downloaded program update has no valid signature and was "
                                   "deleted.\rThe program was not changed."),
                                Prompt::Kind::Error);
            }
        }
    } else {
        Prompt::message(tr(kLatest));
    }
    if (m_report)
        m_report->Status(tr("Finished"));
    Prompt::message(tr("Finished downloading"));
    return outcome;
}

TUpdater::Outcome TUpdater::DownloadScheduler(TMySimpleTable& system, const QString& home)
{
    // Terminate clears the busy flag at once, but the stopped operation is
    // still unwinding: nothing new starts before it has returned.
    if (m_busy || m_running)
        return Outcome::Busy;
    if (askFirst && Prompt::message(tr("External Scheduler is only used if you plan to schedule submissions with "
                                       "the program closed.\rDownload Scheduler now?"),
                                    Prompt::Kind::Confirmation, Prompt::Yes | Prompt::No) != Prompt::Yes)
        return Outcome::Declined;
    setBusy(true);
    struct Done {
        TUpdater* u;
        int maximum;
        ~Done()
        {
            u->m_maximum = maximum;
            u->setBusy(false);
            u->m_running = false;
        }
    } done{this, m_maximum};
    m_maximum = 1300000;
    if (m_report)
        m_report->clearLines();
    m_stop.store(false);
    if (online && !online())
        return Outcome::Offline;
    m_server = UpdateServer::read(system);
    const QDir dir(home);
    if (!m_stop.load()) {
        Prompt::message(tr(kMessageTakes));
        Download(dir.filePath(QStringLiteral("Scheduler.exe")));
        if (!m_stop.load() &&
            QFileInfo::exists(QCoreApplication::applicationFilePath() + QStringLiteral(".esn"))) {
            m_maximum = 700000;
            Download(dir.filePath(QStringLiteral("Scheduler.esn")));
        }
    }
    if (m_report)
        m_report->Status(tr("Finished"));
    Prompt::message(tr("Finished downloading"));
    return m_stop.load() ? Outcome::Terminated : Outcome::Done;
}
