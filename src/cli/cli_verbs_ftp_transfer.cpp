// zephlon ftp put|get: transfers through the FTP transfer thread, with a
// progress bar on stderr; Ctrl+C stops the transfer.
#include "cli/cli_verbs_ftp_transfer.h"

#include "cli/cli_context.h"
#include "cli/cli_home.h"
#include "ftp/ftp_client_thread.h"
#include "ftp/ftp_report.h"
#include "ftp/project_ftp.h"
#include "platform/text.h"
#include "record_store/my_field.h"
#include "record_store/project_table.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

namespace {

QString bar(int maximum, int position)
{
    const int percent = maximum > 0 ? std::clamp(100 * position / maximum, 0, 100) : 0;
    const int cells = percent / 5;
    return QStringLiteral("[") + QString(cells, QLatin1Char('#')) + QString(20 - cells, QLatin1Char('.')) +
           QStringLiteral("] %1%").arg(percent, 3);
}

int run(CliContext& cli, const TFTPClientThread::Params& p, const QString& what)
{
    TFtpReport report;
    QObject::connect(&report, &TFtpReport::lineAdded, [](const QString& line) {
        if (line.startsWith(QLatin1String("ERROR - ")))
            CliContext::message(line.mid(8));
    });
    QObject::connect(&report, &TFtpReport::progressChanged, [&cli, what](int maximum, int position) {
        cli.progress(what + QLatin1Char(' ') + bar(maximum, position));
    });
    QEventLoop loop;
    QTimer interrupt;
    TFTPClientThread thread(p, &report);
    QObject::connect(&thread, &TFTPClientThread::transferFinished, &loop, &QEventLoop::quit);
    QObject::connect(&interrupt, &QTimer::timeout, [&thread] {
        if (CliContext::interrupted().load())
            thread.Stop();
    });
    interrupt.start(100);
    if (thread.isRunning())
        loop.exec();
    thread.wait();
    cli.endProgress();
    if (!thread.presentedFingerprint().isEmpty())
        CliContext::message(QStringLiteral("If this is your server, trust it: --trust-fingerprint %1 (or the "
                                           "project's FTPTRUST setting).")
                                .arg(thread.presentedFingerprint()));
    switch (thread.Result()) {
    case TFTPClientThread::Success:
        return kExitDone;
    case TFTPClientThread::Stopped:
        return kExitInterrupted;
    default:
        return CliContext::fail(what + QStringLiteral(" failed."));
    }
}

} // namespace

bool CliResolveFtpTarget(const CliContext& cli, const QString& target, const QString& remote, CliFtpTarget* out)
{
    Ftp::Settings& s = out->settings;
    const QString scheme = target.section(QStringLiteral("://"), 0, 0).toLower();
    if (target.contains(QStringLiteral("://"))) {
        const QUrl url(target, QUrl::StrictMode);
        if (!url.isValid() || url.host().isEmpty() ||
            (scheme != QStringLiteral("ftp") && scheme != QStringLiteral("ftps") && scheme != QStringLiteral("sftp"))) {
            CliContext::message(QStringLiteral("Not an FTP address: %1").arg(url.toDisplayString(QUrl::RemovePassword)));
            return false;
        }
        s.host = fromQ(url.host());
        s.port = url.port() > 0 ? url.port() : 0;
        s.sftp = scheme == QStringLiteral("sftp");
        // An address asks for TLS as a new project does; --allow-plain lets it go.
        s.tls = Ftp::Settings::Tls::Require;
        s.user = fromQ(url.userName().isEmpty() ? QStringLiteral("anonymous") : url.userName());
        // A password left out of the address (and so out of the process list) comes from the environment.
        s.password = fromQ(url.password().isEmpty() ? qEnvironmentVariable("ZEPHLON_FTP_PASSWORD") : url.password());
        out->remotePath = url.path().isEmpty() ? QStringLiteral("/") : url.path();
        if (!remote.isEmpty())
            out->remotePath = remote.startsWith(QLatin1Char('/'))
                                  ? QDir::cleanPath(remote)
                                  : QDir::cleanPath(out->remotePath + QLatin1Char('/') + remote);
    } else {
        CliReadOnlyHome home;
        if (!home.open() || !home.openProject(target))
            return false;
        TProjectTable& project = home.projects();
        std::string folder;
        s = ProjectFtp::Settings(project, &folder);
        out->lowerCaseNames = ProjectFtp::LowerCaseNames(project);
        if (s.host.empty()) {
            CliContext::message(QStringLiteral("Project '%1' has no FTP host.").arg(target));
            return false;
        }
        QString base = toQ(folder);
        if (!base.startsWith(QLatin1Char('/')))
            base.prepend(QLatin1Char('/'));
        out->remotePath =
            remote.startsWith(QLatin1Char('/')) ? QDir::cleanPath(remote) : QDir::cleanPath(base + QLatin1Char('/') + remote);
    }
    if (cli.args.flags.contains(QStringLiteral("allow-plain")))
        s.tls = Ftp::Settings::Tls::Try;
    if (cli.args.values.contains(QStringLiteral("trust-fingerprint"))) {
        const std::string given = fromQ(cli.args.value(QStringLiteral("trust-fingerprint")));
        if (Ftp::normalFingerprint(given).empty()) {
            CliContext::message(QStringLiteral("--trust-fingerprint: give the SHA-256 fingerprint (64 hexadecimal "
                                               "digits, or SHA256:... for an SFTP host key)."));
            return false;
        }
        s.trustedFingerprint = given;
    }
    return true;
}

QString CliFtpFailure(const QString& what, const Ftp::Result& result)
{
    QString line = what + QStringLiteral(": ") + toQ(result.message);
    if (result.failure == Ftp::Failure::Untrusted && !result.presentedFingerprint.empty())
        line += QStringLiteral("\nIf this is your server, trust it: --trust-fingerprint %1 (or the project's "
                               "FTPTRUST setting).")
                    .arg(toQ(result.presentedFingerprint));
    return line;
}

int CliFtpTransfer(CliContext& cli)
{
    const QStringList& words = cli.args.positional;
    const bool put = words.value(0) == QLatin1String("put");
    if (words.size() < 3 || words.size() > 4)
        return CliContext::fail(put ? QStringLiteral("ftp put: give PROJECT-or-URL LOCAL [REMOTE-FOLDER].")
                                    : QStringLiteral("ftp get: give PROJECT-or-URL REMOTE-FILE [LOCAL]."),
                                kExitUsage);
    TFTPClientThread::Params p;
    p.mode = TFTPClientThread::Passive;
    QString remote;
    const auto resolve = [&](const QString& below) {
        CliFtpTarget t;
        if (!CliResolveFtpTarget(cli, words[1], below, &t))
            return false;
        p.host = toQ(t.settings.host);
        p.port = t.settings.port > 0 ? QString::number(t.settings.port) : QString();
        p.userName = toQ(t.settings.user);
        p.password = toQ(t.settings.password);
        p.tls = t.settings.tls;
        p.sftp = t.settings.sftp;
        p.trustedFingerprint = toQ(t.settings.trustedFingerprint);
        p.lowerCaseNames = t.lowerCaseNames;
        remote = t.remotePath;
        return true;
    };
    if (put) {
        const QFileInfo local(words[2]);
        if (!local.exists())
            return CliContext::fail(QStringLiteral("No such file or folder: %1").arg(words[2]));
        if (!resolve(words.value(3)))
            return kExitFailed;
        p.direction = TFTPClientThread::Upload;
        // A folder is uploaded as a tree into the remote folder.
        p.localPath = local.isDir() ? local.absoluteFilePath() + QLatin1Char('/') : local.absoluteFilePath();
        p.remoteFolder = remote;
        return run(cli, p, QStringLiteral("Uploading %1").arg(local.fileName()));
    }
    if (!resolve(words[2]))
        return kExitFailed;
    const int slash = remote.lastIndexOf(QLatin1Char('/'));
    p.remoteFolder = slash > 0 ? remote.left(slash) : QStringLiteral("/");
    p.remoteFile = remote.mid(slash + 1);
    if (p.remoteFile.isEmpty())
        return CliContext::fail(QStringLiteral("ftp get: give the remote file's name."), kExitUsage);
    QString target = words.value(3, p.remoteFile);
    if (QFileInfo(target).isDir())
        target = QDir(target).filePath(p.remoteFile);
    p.direction = TFTPClientThread::Download;
    p.localPath = QFileInfo(target).absoluteFilePath();
    const int code = run(cli, p, QStringLiteral("Downloading %1").arg(p.remoteFile));
    if (code == kExitDone)
        cli.fields({{QStringLiteral("Saved"), QDir::toNativeSeparators(p.localPath)}});
    return code;
}
