#include "ftp/ftp_client_thread.h"

#include "ftp/ftp_report.h"
#include "platform/text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cmath>

long TFTPClientThread::timeoutSeconds = 600;

namespace {

QFileInfoList Entries(const QString& folder)
{
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name | QDir::DirsLast);
}

int CountFiles(const QString& folder)
{
    int count = 0;
    for (const QFileInfo& info : Entries(folder))
        count += info.isDir() && !info.isSymLink() ? CountFiles(info.filePath()) : 1;
    return count;
}

int Percent(double share)
{
    return static_cast<int>(std::lround(share));
}

} // namespace

TFTPClientThread::TFTPClientThread(Params params, TFtpReport* report, QObject* parent)
    : QThread(parent), m_params(std::move(params)), m_report(report)
{
    QString local = m_params.localPath;
    local.replace(QLatin1Char('\\'), QLatin1Char('/'));
    m_folder = m_params.direction == Upload &&
               (local.endsWith(QLatin1Char('/')) || QFileInfo(local).isDir());
    m_params.localPath = local;

    m_remoteRoot = m_params.remoteFolder.trimmed();
    m_remoteRoot.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (m_remoteRoot.isEmpty())
        m_remoteRoot = QStringLiteral("/");
    if (!m_remoteRoot.endsWith(QLatin1Char('/')))
        m_remoteRoot += QLatin1Char('/');

    Ftp::Settings s;
    s.host = fromQ(m_params.host.trimmed());
    s.port = m_params.port.trimmed().isEmpty() ? 21 : m_params.port.trimmed().toInt();
    s.user = fromQ(m_params.userName);
    s.password = fromQ(m_params.password);
    s.passive = (m_params.mode & (Passive | PassiveProxy)) != 0;
    if (m_params.mode & PassiveProxy)
        s.proxyHost = fromQ(m_params.proxyHost.trimmed());
    s.binary = m_params.binary;
    s.timeoutSeconds = timeoutSeconds;
    s.tls = m_params.tls;
    s.sftp = m_params.sftp;
    s.trustedFingerprint = fromQ(m_params.trustedFingerprint);
    m_ftp = std::make_unique<Ftp>(s);

    if (m_folder) {
        m_root = local.endsWith(QLatin1Char('/')) ? local : local + QLatin1Char('/');
        m_total = CountFiles(m_root);
        m_done = Percent(m_total * 0.05);
    } else {
        m_total = 100;
    }
    m_result = Success;
    start();
}

TFTPClientThread::~TFTPClientThread()
{
    Stop();
    // Reports wait for the main thread, so it keeps serving them until the end.
    while (!wait(10))
        QCoreApplication::processEvents();
}

void TFTPClientThread::Stop()
{
    m_stopped = true;
    requestInterruption();
    m_result = Stopped;
    m_ftp->abort();
}

QString TFTPClientThread::quoted(const std::string& message) const
{
    return toQ(m_ftp->scrub(message));
}

QString TFTPClientThread::remoteName(const QString& localName) const
{
    return m_params.lowerCaseNames ? localName.toLower() : localName;
}

void TFTPClientThread::failed(const QString& ours, const Ftp::Result& r)
{
    m_result = Error;
    if (r.failure == Ftp::Failure::Untrusted)
        m_presented = toQ(r.presentedFingerprint);
    error(r.message.empty() ? ours : ours + QStringLiteral(": ") + quoted(r.message));
}

void TFTPClientThread::status(const QString& text)
{
    if (TFtpReport* r = m_report.data())
        QMetaObject::invokeMethod(r, [r, text] { r->Status(text); }, Qt::BlockingQueuedConnection);
}

void TFTPClientThread::information(const QString& text)
{
    if (TFtpReport* r = m_report.data())
        QMetaObject::invokeMethod(r, [r, text] { r->Information(text); }, Qt::BlockingQueuedConnection);
}

void TFTPClientThread::error(const QString& text)
{
    if (TFtpReport* r = m_report.data())
        QMetaObject::invokeMethod(r, [r, text] { r->Error(text); }, Qt::BlockingQueuedConnection);
}

void TFTPClientThread::progress(int position)
{
    const int maximum = m_total;
    position = std::min(position, maximum);
    if (TFtpReport* r = m_report.data())
        QMetaObject::invokeMethod(r, [r, maximum, position] { r->Progress(maximum, position); },
                                  Qt::BlockingQueuedConnection);
}

void TFTPClientThread::endNotification()
{
    const int result = m_result.load();
    const int total = m_total;
    TFtpReport* r = m_report.data();
    QMetaObject::invokeMethod(
        this,
        [this, r, result, total] {
            if (r) {
                // A full bar means everything arrived; a failure or a stop leaves it where it stood.
                if (result == Success)
                    r->Progress(total, total);
                r->Information(QString());
                r->Status(result == Error     ? tr("Error. Disconnected")
                          : result == Success ? tr("All done. Disconnected")
                                              : tr("Disconnected"));
            }
            emit transferFinished(result);
        },
        Qt::BlockingQueuedConnection);
}

void TFTPClientThread::run()
{
    progress(0);
    const Ftp::Result login = m_ftp->login();
    if (login.failure == Ftp::Failure::Untrusted) {
        if (!m_stopped)
            failed(tr("Not connected to %1").arg(m_params.host), login);
        endNotification();
        return;
    }
    if (login.failure == Ftp::Failure::Connect || login.failure == Ftp::Failure::Aborted) {
        if (!m_stopped)
            failed(tr("Incorrect Hostname (%1)").arg(m_params.host), login);
        endNotification();
        return;
    }
    status(tr("Hostname - OK"));
    if (login.failure == Ftp::Failure::Login) {
        if (!m_stopped)
            failed(tr("Incorrect Username or Password."), login);
        endNotification();
        return;
    }
    if (!login.ok()) {
        if (!m_stopped) {
            m_result = Error;
            error(quoted(login.message));
        }
    } else {
        status(tr("Username, Password - OK"));
        if (m_params.direction == Upload) {
            progress(Percent(m_total * 0.05));
            status(tr("Connected, - Uploading file(s)"));
            if (m_folder)
                uploadFolder();
            else
                uploadFile();
        } else {
            download();
        }
    }
    m_ftp->quit();
    endNotification();
}

void TFTPClientThread::uploadFile()
{
    const QFileInfo info(m_params.localPath);
    const std::string folder = fromQ(m_remoteRoot);
    if (m_remoteRoot != QLatin1String("/")) {
        if (const Ftp::Result cd = m_ftp->changeDir(folder); !cd.ok()) {
            if (!m_stopped)
                failed(tr("Bad path:%1").arg(m_params.remoteFolder), cd);
            return;
        }
    }
    const auto onBytes = [this](std::uint64_t done, std::uint64_t total) {
        if (total == 0)
            return;
        const int percent = 5 + static_cast<int>(95 * done / total);
        if (percent != m_lastPercent && percent < 100) {
            m_lastPercent = percent;
            progress(percent);
        }
    };
    const Ftp::Result put = m_ftp->put(fromQ(m_params.localPath), folder, fromQ(remoteName(info.fileName())), onBytes);
    if (put.ok())
        progress(100);
    else if (!m_stopped)
        failed(tr("Not uploaded: %1").arg(m_params.localPath), put);
}

void TFTPClientThread::download()
{
    status(tr("Connected, - Downloading file"));
    const std::string folder = fromQ(m_remoteRoot);
    if (m_remoteRoot != QLatin1String("/")) {
        if (const Ftp::Result cd = m_ftp->changeDir(folder); !cd.ok()) {
            if (!m_stopped)
                failed(tr("Bad path:%1").arg(m_params.remoteFolder), cd);
            return;
        }
    }
    const QString name =
        m_params.remoteFile.isEmpty() ? remoteName(QFileInfo(m_params.localPath).fileName()) : m_params.remoteFile;
    const auto onBytes = [this](std::uint64_t done, std::uint64_t total) {
        if (total == 0)
            return;
        const int percent = static_cast<int>(100 * done / total);
        if (percent != m_lastPercent && percent < 100) {
            m_lastPercent = percent;
            progress(percent);
        }
    };
    const Ftp::Result got = m_ftp->get(folder, fromQ(name), fromQ(m_params.localPath), onBytes);
    if (got.ok())
        progress(100);
    else if (!m_stopped)
        failed(tr("No file:%1").arg(m_remoteRoot + name), got);
}

QString TFTPClientThread::relativeRemote(const QString& localFolder) const
{
    QString rel = QDir(m_root).relativeFilePath(localFolder);
    if (rel == QLatin1String("."))
        return {};
    if (m_params.lowerCaseNames)
        rel = rel.toLower();
    return rel.endsWith(QLatin1Char('/')) ? rel : rel + QLatin1Char('/');
}

void TFTPClientThread::uploadFolder()
{
    // The target folder may be new: it is made, with any missing parents.
    if (!m_ftp->changeDir(fromQ(m_remoteRoot)).ok() && !m_stopped) {
        const QStringList parts = m_remoteRoot.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        QString path = QStringLiteral("/");
        Ftp::Result made;
        // A parent may refuse both making and looking into it (a system
        // folder above an SFTP account's home): only the folder itself must
        // be there in the end.
        for (const QString& part : parts) {
            if (m_stopped)
                return;
            path += part + QLatin1Char('/');
            if (Ftp::Result r = m_ftp->makeDir(fromQ(path)); !r.ok())
                made = r;
        }
        if (m_stopped)
            return;
        if (const Ftp::Result there = m_ftp->changeDir(fromQ(m_remoteRoot)); !there.ok()) {
            if (made.ok())
                made = there;
            if (!m_stopped)
                failed(tr("Can't create directory: %1 !").arg(m_remoteRoot), made);
            return;
        }
        information(tr("%1 - Created!").arg(m_remoteRoot));
    }
    m_knownFolders << m_remoteRoot;
    makeRemoteTree(m_root);
    uploadTree(m_root);
}

void TFTPClientThread::makeRemoteTree(const QString& localFolder)
{
    for (const QFileInfo& info : Entries(localFolder)) {
        if (m_stopped)
            return;
        if (!info.isDir() || info.isSymLink())
            continue;
        const QString folder = m_remoteRoot + relativeRemote(info.filePath());
        // A folder that is there already counts as made; the upload step
        // reports a folder that is still missing.
        if (m_ftp->makeDir(fromQ(folder)).ok()) {
            m_knownFolders << folder;
            information(tr("%1 - Created!").arg(folder));
        }
        makeRemoteTree(info.filePath());
    }
}

void TFTPClientThread::uploadTree(const QString& localFolder)
{
    for (const QFileInfo& info : Entries(localFolder)) {
        if (m_stopped) {
            m_result = Stopped;
            return;
        }
        if (info.isDir() && !info.isSymLink()) {
            uploadTree(info.filePath());
            continue;
        }
        ++m_done;
        const QString rel = relativeRemote(info.path());
        const QString folder = m_remoteRoot + rel;
        if (!m_knownFolders.contains(folder)) {
            if (m_ftp->changeDir(fromQ(folder)).ok()) {
                m_knownFolders << folder;
            } else if (!m_stopped) {
                information(tr("There is not directory: %1 ! Will be created!").arg(folder));
                if (const Ftp::Result made = m_ftp->makeDir(fromQ(folder)); made.ok()) {
                    information(tr("%1 - Created!").arg(m_remoteRoot + rel));
                    m_knownFolders << folder;
                } else if (!m_stopped) {
                    failed(tr("Can't create directory: %1 !").arg(folder), made);
                }
            }
        }
        const Ftp::Result put = m_ftp->put(fromQ(info.filePath()), fromQ(folder), fromQ(remoteName(info.fileName())));
        if (!put.ok() && !m_stopped)
            failed(tr("Not uploaded: %1").arg(folder + remoteName(info.fileName())), put);
        progress(m_done);
    }
}
