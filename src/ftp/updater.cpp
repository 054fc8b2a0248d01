#include "ftp/updater.h"

#include "app/service_settings.h"
#include "ftp/ftp_report.h"
#include "ftp/pumped_call.h"
#include "ftp/update_manifest.h"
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

// Bounds of the two files that come before any size is known: the signed list
// (a line per file) and its signature (128 hexadecimal digits).
constexpr std::uint64_t kListBytes = std::uint64_t{1} << 20;
constexpr std::uint64_t kSignatureBytes = 4096;

// The language modules lie beside the program, named after it (zephlon.esn
// beside zephlon and zephlon.bin alike).
QString languageModuleBase()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') +
           QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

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

// The server's or the transfer library's own words, after ours.
QString reason(const std::string& message)
{
    return message.empty() ? QString() : QStringLiteral(": ") + toQ(message);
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

bool TUpdater::Download(const QString& localPath, std::uint64_t maxBytes)
{
    if (showStatus)
        showStatus(QString());
    if (!m_server.baseUrl.isEmpty())
        return downloadHttp(localPath, maxBytes);
    if (m_server.host.isEmpty())
        return false;
    return downloadFtp(localPath, maxBytes);
}

bool TUpdater::downloadFtp(const QString& localPath, std::uint64_t maxBytes)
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
                      [&](std::uint64_t done, std::uint64_t) { bytes.store(static_cast<qint64>(done)); },
                      static_cast<std::int64_t>(std::min<std::uint64_t>(maxBytes, INT64_MAX)));
        ftp.quit();
    });
    m_ftp.store(nullptr);
    if (m_report) {
        if (!login.ok()) {
            if (login.failure == Ftp::Failure::Login)
                m_report->Error(tr("Incorrect Username or Password."));
            else if (login.failure != Ftp::Failure::Aborted)
                m_report->Error(tr("Incorrect Hostname (%1)").arg(m_server.host) + reason(login.message));
        } else if (got.overSize) {
            m_report->Error(toQ(got.message));
        } else if (!got.ok() && got.failure != Ftp::Failure::Aborted) {
            m_report->Error(tr("No file:%1").arg(m_server.path + name) + reason(got.message));
        }
    }
    progress(static_cast<int>(std::min<qint64>(bytes.load(), m_maximum)));
    return login.ok() && got.ok();
}

bool TUpdater::downloadHttp(const QString& localPath, std::uint64_t maxBytes)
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
    // The size the signed list gives (or the small bound of the list itself);
    // the download setting still caps what nobody may exceed. A declared 0
    // would mean "unknown": an empty file is let through by one byte and
    // then fails its hash.
    if (maxBytes < Http::limits().downloadBodyBytes)
        request.declaredBytes = static_cast<std::size_t>(std::max<std::uint64_t>(maxBytes, 1));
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
                m_report->Error(tr("No file:%1").arg(base.path() + name) +
                                reason(fromQ(QStringLiteral("HTTP %1").arg(response.status))));
        }
    }
    return ok;
}

TUpdater::ManifestCheck TUpdater::fetchManifest(const QString& folder, UpdateManifest* manifest)
{
    // No update server at all is not a server that failed: there is simply nothing newer.
    if (m_server.baseUrl.isEmpty() && m_server.host.isEmpty())
        return ManifestCheck::NoServer;
    const QString list = QDir(folder).filePath(QLatin1String(UpdateManifest::fileName()));
    const QString signature = QDir(folder).filePath(QLatin1String(UpdateManifest::signatureName()));
    QFile::remove(list);
    QFile::remove(signature);
    if (!Download(list, kListBytes))
        return m_stop.load() ? ManifestCheck::Stopped : ManifestCheck::Unreachable;
    if (m_stop.load())
        return ManifestCheck::Stopped;
    // The signature is checked before a byte of the list is believed.
    if (!Download(signature, kSignatureBytes))
        return m_stop.load() ? ManifestCheck::Stopped : ManifestCheck::Unsigned;
    const ManifestCheck read = readSignedList(list, signature, m_server.publicKey, manifest);
    return read == ManifestCheck::Unsigned && m_stop.load() ? ManifestCheck::Stopped : read;
}

TUpdater::ManifestCheck TUpdater::readSignedList(const QString& list, const QString& signature,
                                                 const QString& publicKey, UpdateManifest* manifest)
{
    if (!UpdateSignature::verifyFile(fromQ(list), fromQ(signature), fromQ(publicKey)))
        return ManifestCheck::Unsigned;
    QFile f(list);
    if (!f.open(QIODevice::ReadOnly))
        return ManifestCheck::Malformed;
    return UpdateManifest::parse(f.readAll().toStdString(), manifest) ? ManifestCheck::Ok : ManifestCheck::Malformed;
}

TUpdater::Fetched TUpdater::fetchListed(const UpdateManifest& manifest, const QString& stage, const QString& name)
{
    const auto entry = manifest.files.find(fromQ(name));
    if (entry == manifest.files.end())
        return Fetched::NotListed;
    // No byte past the size the publisher signed is taken.
    const QString staged = QDir(stage).filePath(name);
    if (!Download(staged, entry->second.size))
        return Fetched::Missing;
    return manifest.matches(fromQ(name), fromQ(staged)) ? Fetched::Ok : Fetched::Mismatch;
}

QString TUpdater::manifestProblem(ManifestCheck check) const
{
    switch (check) {
    case ManifestCheck::Unreachable:
        return tr("The update server could not be reached (%1).").arg(m_server.baseUrl.isEmpty() ? m_server.host
                                                                                                : m_server.baseUrl);
    case ManifestCheck::Unsigned: return tr("The update is not signed by the update key.");
    case ManifestCheck::Malformed: return tr("The update's list of files is damaged.");
    default: return {};
    }
}

void TUpdater::fail(const QString& what, const QString& consequence)
{
    // Nothing was taken: a full bar would say otherwise.
    progress(0);
    if (m_report)
        m_report->Error(what);
    Prompt::message(what + QLatin1Char('\r') + consequence, Prompt::Kind::Error);
    if (showStatus)
        showStatus(tr("Update failed."));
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

    const QString unchanged = tr("The database was not changed.");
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

    UpdateManifest manifest;
    const ManifestCheck check = fetchManifest(stage, &manifest);
    if (check == ManifestCheck::Stopped) {
        Prompt::message(tr(kTerminated));
        return Outcome::Terminated;
    }
    if (check == ManifestCheck::NoServer) {
        Prompt::message(tr(kLatest));
        return Outcome::Latest;
    }
    if (check != ManifestCheck::Ok) {
        fail(manifestProblem(check), unchanged);
        return check == ManifestCheck::Unreachable ? Outcome::Unreachable : Outcome::Refused;
    }
    m_serverDatabaseVersion = manifest.databaseVersion;
    if (manifest.databaseVersion <= localVersion) {
        if (showStatus)
            showStatus(tr(kLatest));
        Prompt::message(tr(kLatest));
        return Outcome::Latest;
    }
    if (checkOnly)
        return Outcome::Done;
    if (!manifest.files.count("system.pdb")) {
        fail(tr("The update lists no system.pdb."), unchanged);
        return Outcome::Refused;
    }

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

    // Fetch every file the signed list names, then check them all; the tables
    // in db/ are replaced only when every one arrived whole and matches.
    m_maximum = 100;
    progress(0);
    if (m_report)
        m_report->Status(tr("Connected, - Downloading file"));
    static const int steps[] = {20, 35, 50, 75, 85};
    QStringList wanted{QStringLiteral("system.pdb")};
    for (const QString& name : sharedFiles())
        if (manifest.files.count(fromQ(name)))
            wanted << name;
    QStringList missing, bad;
    for (int i = 0; i < wanted.size(); ++i) {
        if (m_stop.load())
            break;
        const QString name = wanted.at(i);
        const Fetched got = fetchListed(manifest, stage, name);
        if (got == Fetched::Missing || got == Fetched::NotListed)
            missing << name;
        else if (got == Fetched::Mismatch)
            bad << name;
        if (i >= 1 && i <= 5)
            progress(steps[i - 1]);
    }
    if (m_stop.load()) {
        Prompt::message(tr(kTerminated));
        return Outcome::Terminated;
    }
    if (!missing.isEmpty()) {
        fail(tr("Not downloaded: %1").arg(missing.join(QStringLiteral(", "))), unchanged);
        return Outcome::Refused;
    }
    if (!bad.isEmpty()) {
        fail(tr("Not the published file (its SHA-256 differs from the signed list): %1")
                 .arg(bad.join(QStringLiteral(", "))),
             unchanged);
        return Outcome::Refused;
    }
    // Signed files are still read as tables: a publisher's mistake must not
    // leave a table the program cannot open.
    for (const QString& name : wanted) {
        const QString path = QDir(stage).filePath(name);
        const bool good = isPlainShared(name) ? checkPlainFile(path, name)
                                              : checkTable(path, QFileInfo(name).completeBaseName());
        if (!good)
            bad << name;
    }
    TMyTable server;
    if (bad.isEmpty()) {
        try {
            if (!server.LoadFromFile(fromQ(QDir(stage).filePath(QStringLiteral("system.pdb")))) ||
                server.RecordCount() == 0)
                bad << QStringLiteral("system.pdb");
        } catch (...) {
            bad << QStringLiteral("system.pdb");
        }
    }
    if (!bad.isEmpty()) {
        fail(tr("Not a valid table: %1").arg(bad.join(QStringLiteral(", "))), unchanged);
        return Outcome::Refused;
    }
    wanted.removeAll(QStringLiteral("system.pdb"));
    // Replace: the old files are kept aside until every rename succeeded.
    const QString aside = QDir(stage).filePath(QStringLiteral("old"));
    QDir().mkpath(aside);
    QStringList moved;
    bool replaced = true;
    for (const QString& name : wanted) {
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
        fail(tr("The database could not be replaced."), unchanged);
        return Outcome::Refused;
    }
    progress(100);
    if (m_report)
        m_report->Status(tr("Finished"));
    if (tablesReplaced)
        tablesReplaced();

    // The server's settings, keeping the user's own fields and the update
    // account: whoever could change an update must not redirect the next one.
    if (system.RecNo() < 0)
        system.First();
    server.First();
    for (int i = 0; i < server.FieldCount(); ++i) {
        const QString name = toQ(server.FieldName(i));
        if (isLocalOnlyField(name) || isUpdateServerField(name) ||
            system.MetaRecord().IndexOf(server.FieldName(i)) < 0)
            continue;
        system.Edit();
        system.FieldByName(server.FieldName(i))->SetAsString(server.Fields(i)->AsString());
        system.Post();
    }
    // The version is the signed one.
    system.Edit();
    system.FieldByName("Version")->SetAsString(std::to_string(manifest.databaseVersion));
    system.Post();
    if (showStatus)
        showStatus(tr("Updated."));
    Prompt::message(tr("Database updating completed."));
    return Outcome::Done;
}

bool TUpdater::isUpdateServerField(const QString& name)
{
    static const QStringList fields = {QStringLiteral("FTPHOST"), QStringLiteral("FTPPORT"),
                                       QStringLiteral("FTPPATH"), QStringLiteral("FTPUSER"),
                                       QStringLiteral("FTPPASSWD")};
    return fields.contains(name.toUpper());
}

QStringList TUpdater::programUpdateCompanions(const QString& file)
{
    return {file + QStringLiteral(".manifest"), file + QStringLiteral(".manifest.sig"), file + QStringLiteral(".sig")};
}

bool TUpdater::verifyProgramUpdate(const QString& file)
{
    // The signed list that came with the file, and the file's own line in it.
    const QString list = file + QStringLiteral(".manifest");
    UpdateManifest manifest;
    return readSignedList(list, list + QStringLiteral(".sig"), setting("UpdatePublicKey").trimmed(), &manifest) ==
               ManifestCheck::Ok &&
           manifest.matches("pl.temp", fromQ(file));
}

bool TUpdater::fetchVerified(const UpdateManifest& manifest, const QString& stage, const QString& name,
                             const QString& target)
{
    const Fetched got = fetchListed(manifest, stage, name);
    if (m_report && got == Fetched::NotListed)
        m_report->Error(tr("%1 is not in the update's signed list.").arg(name));
    if (m_report && got == Fetched::Mismatch)
        m_report->Error(tr("Not the published file (its SHA-256 differs from the signed list): %1").arg(name));
    if (got != Fetched::Ok)
        return false;
    QFile::remove(target);
    return QFile::rename(QDir(stage).filePath(name), target);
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
    const QString stage = dir.filePath(QStringLiteral(".update-program"));
    QDir(stage).removeRecursively();
    QDir().mkpath(stage);
    struct Cleanup {
        QString dir;
        ~Cleanup() { QDir(dir).removeRecursively(); }
    } cleanup{stage};
    const QString unchanged = tr("The program was not changed.");

    UpdateManifest manifest;
    const ManifestCheck check = fetchManifest(stage, &manifest);
    if (check == ManifestCheck::Stopped)
        return Outcome::Terminated;
    if (check == ManifestCheck::NoServer) {
        if (!checkOnly)
            Prompt::message(tr(kLatest));
        return Outcome::Latest;
    }
    if (check != ManifestCheck::Ok) {
        fail(manifestProblem(check), unchanged);
        return check == ManifestCheck::Unreachable ? Outcome::Unreachable : Outcome::Refused;
    }
    m_serverVersion = toQ(manifest.programVersion).trimmed();
    Outcome outcome = Outcome::Latest;
    if (!m_serverVersion.isEmpty() && m_serverVersion != currentVersion.trimmed()) {
        if (checkOnly)
            return Outcome::Done;
        m_maximum = 1600000;
        Prompt::message(tr(kMessageTakes));
        const QString waiting = dir.filePath(QStringLiteral("pl.temp"));
        const QStringList waitingFiles = programUpdateCompanions(waiting) << waiting;
        for (const QString& f : waitingFiles)
            QFile::remove(f);
        // The signed list stays beside the waiting program, so the swap at
        // close checks the file again.
        const QString list = QDir(stage).filePath(QLatin1String(UpdateManifest::fileName()));
        const bool got = !m_stop.load() && fetchVerified(manifest, stage, QStringLiteral("pl.temp"), waiting) &&
                         QFile::copy(list, waiting + QStringLiteral(".manifest")) &&
                         QFile::copy(list + QStringLiteral(".sig"), waiting + QStringLiteral(".manifest.sig")) &&
                         verifyProgramUpdate(waiting);
        if (got) {
            outcome = Outcome::Done;
            if (QFileInfo::exists(languageModuleBase() + QStringLiteral(".esn")) &&
                manifest.files.count("pl.esn")) {
                m_maximum = 1999000;
                fetchVerified(manifest, stage, QStringLiteral("pl.esn"), dir.filePath(QStringLiteral("pl.esn")));
            }
            Prompt::message(tr("Please reboot the main program..."));
        } else {
            // Only a program the publisher signed may ever replace this one.
            for (const QString& f : waitingFiles)
                QFile::remove(f);
            if (m_stop.load())
                return Outcome::Terminated;
            fail(tr("The downloaded program update does not match the update's signed list and was deleted."),
                 unchanged);
            return Outcome::Refused;
        }
    } else {
        if (checkOnly)
            return Outcome::Latest;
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
    const QString stage = dir.filePath(QStringLiteral(".update-scheduler"));
    QDir(stage).removeRecursively();
    QDir().mkpath(stage);
    struct Cleanup {
        QString dir;
        ~Cleanup() { QDir(dir).removeRecursively(); }
    } cleanup{stage};
    // A program file is taken only when the signed list names it.
    UpdateManifest manifest;
    const ManifestCheck check = fetchManifest(stage, &manifest);
    if (check == ManifestCheck::Stopped)
        return Outcome::Terminated;
    if (check == ManifestCheck::NoServer)
        return Outcome::Latest;
    if (check != ManifestCheck::Ok) {
        fail(manifestProblem(check), tr("Nothing was downloaded."));
        return check == ManifestCheck::Unreachable ? Outcome::Unreachable : Outcome::Refused;
    }
    bool ok = true;
    if (!m_stop.load()) {
        Prompt::message(tr(kMessageTakes));
        ok = fetchVerified(manifest, stage, QStringLiteral("Scheduler.exe"), dir.filePath(QStringLiteral("Scheduler.exe")));
        if (ok && !m_stop.load() &&
            QFileInfo::exists(languageModuleBase() + QStringLiteral(".esn"))) {
            m_maximum = 700000;
            ok = fetchVerified(manifest, stage, QStringLiteral("Scheduler.esn"),
                               dir.filePath(QStringLiteral("Scheduler.esn")));
        }
    }
    if (m_report)
        m_report->Status(tr("Finished"));
    Prompt::message(tr("Finished downloading"));
    if (m_stop.load())
        return Outcome::Terminated;
    return ok ? Outcome::Done : Outcome::Refused;
}
