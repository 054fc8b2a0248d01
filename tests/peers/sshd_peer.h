#pragma once

#include "peers/server_process.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTcpServer>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

// A real OpenSSH sshd on 127.0.0.1 serving SFTP (internal-sftp) to one
// password account, with a throwaway configuration and host key in a work
// folder. The account exists only for this server: sshd runs in its own mount
// namespace where copies of /etc/passwd and /etc/shadow that add the user are
// mounted over the system's, so the machine's accounts are never touched.
// It runs as root, as in CI; unavailable() says why a test must skip.
class SshdPeer {
public:
    static QString unavailable()
    {
        if (!QFile::exists(binary()))
            return QStringLiteral("sshd is not installed (scripts/install-deps.sh installs openssh-server)");
        if (geteuid() != 0)
            return QStringLiteral("sshd tests need root (sshd checks passwords and changes user itself)");
        if (QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("ssh-keygen")).isEmpty())
            return QStringLiteral("unshare or ssh-keygen is missing");
        QProcess probe;
        probe.start(QStringLiteral("unshare"), {QStringLiteral("-m"), QStringLiteral("true")});
        if (!probe.waitForFinished(10000) || probe.exitCode() != 0)
            return QStringLiteral("no private mount namespace here (unshare -m) for the throwaway account");
        return {};
    }

    explicit SshdPeer(const QString& workDir) : m_work(workDir)
    {
        m_root = m_work + QStringLiteral("/root");
        QDir().mkpath(m_root + QStringLiteral("/www"));
        // The account must reach its folder through the test's private folders:
        // each folder above may be passed through (not read) by others.
        ::chmod(QFile::encodeName(m_work).constData(), 0755);
        ::chmod(QFile::encodeName(m_root).constData(), 0755);
        for (QDir up(m_work); up.cdUp() && !up.isRoot();) {
            struct stat st {};
            const QByteArray path = QFile::encodeName(up.absolutePath());
            if (::stat(path.constData(), &st) == 0 && !(st.st_mode & S_IXOTH))
                ::chmod(path.constData(), (st.st_mode & 07777) | S_IXOTH);
        }
        if (::chown(QFile::encodeName(www()).constData(), kUid, kUid) != 0)
            throw std::runtime_error("cannot hand the upload folder to the test account");
        m_hostKey = m_work + QStringLiteral("/host_key");
        if (runTool(QStringLiteral("ssh-keygen"), {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"),
                                                   QStringLiteral("-N"), QString(), QStringLiteral("-f"), m_hostKey}) != 0)
            throw std::runtime_error("ssh-keygen could not make a host key");
        QByteArray hash;
        if (runTool(QStringLiteral("openssl"), {QStringLiteral("passwd"), QStringLiteral("-6"), password()}, &hash) != 0)
            throw std::runtime_error("openssl could not hash the password");
        appendTo(QStringLiteral("/etc/passwd"), m_work + QStringLiteral("/passwd"),
                 QStringLiteral("%1:x:%2:%2::%3:/bin/sh\n").arg(user()).arg(kUid).arg(m_root).toUtf8());
        appendTo(QStringLiteral("/etc/shadow"), m_work + QStringLiteral("/shadow"),
                 user().toUtf8() + ':' + hash.trimmed() + ":20000:0:99999:7:::\n");
        // sshd wants its privilege separation folder, as its service start makes it.
        QDir().mkpath(QStringLiteral("/run/sshd"));

        for (int attempt = 0; attempt < 5 && m_port == 0; ++attempt) {
            int port = 0;
            {
                QTcpServer probe;  // a free port a moment ago
                if (!probe.listen(QHostAddress::LocalHost))
                    throw std::runtime_error("no free port");
                port = probe.serverPort();
            }
            const QString conf = m_work + QStringLiteral("/sshd_config");
            QFile f(conf);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                throw std::runtime_error("cannot write sshd_config");
            f.write(QStringLiteral("Port %1\nListenAddress 127.0.0.1\nHostKey %2\nPidFile %3/sshd.pid\n"
                                   "UsePAM no\nStrictModes no\nPasswordAuthentication yes\n"
                                   "KbdInteractiveAuthentication no\nPubkeyAuthentication no\n"
                                   "PermitRootLogin no\nAllowUsers %4\nSubsystem sftp internal-sftp\n"
                                   "ForceCommand internal-sftp\nMaxAuthTries 3\nLogLevel FATAL\n")
                        .arg(port)
                        .arg(m_hostKey, m_work, user())
                        .toUtf8());
            f.close();
            m_process.setProcessChannelMode(QProcess::ForwardedChannels);
            // exec: the process the test ends is sshd itself.
            m_process.start(QStringLiteral("unshare"),
                            {QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
                             QStringLiteral("mount --bind \"$1/passwd\" /etc/passwd && mount --bind \"$1/shadow\" "
                                            "/etc/shadow && exec %1 -D -e -f \"$1/sshd_config\"")
                                 .arg(binary()),
                             QStringLiteral("sshd-peer"), m_work});
            if (!m_process.waitForStarted(10000))
                throw std::runtime_error("sshd did not start");
            if (ServerProcess::AwaitGreeting(m_process, port, "SSH-2.0"))
                m_port = port;
        }
        if (m_port == 0)
            throw std::runtime_error("sshd did not answer");
    }
    ~SshdPeer()
    {
        ServerProcess::Stop(m_process);
    }
    SshdPeer(const SshdPeer&) = delete;
    SshdPeer& operator=(const SshdPeer&) = delete;

    int port() const { return m_port; }
    static QString user() { return QStringLiteral("zsftp"); }
    static QString password() { return QStringLiteral("pw-Zs3cret-9"); }
    // The account's folder on disk and its writable folder; SFTP paths are
    // the server's absolute paths, so these are the remote paths too.
    QString root() const { return m_root; }
    QString www() const { return m_root + QStringLiteral("/www"); }
    // The host key's fingerprint as ssh-keygen -l shows it ("SHA256:...").
    QString fingerprint() const
    {
        QByteArray out;
        runTool(QStringLiteral("ssh-keygen"), {QStringLiteral("-l"), QStringLiteral("-f"), m_hostKey + QStringLiteral(".pub")},
                &out);
        return QString::fromLatin1(out).section(QLatin1Char(' '), 1, 1);
    }

private:
    static constexpr uid_t kUid = 47111;
    static QString binary() { return QStringLiteral("/usr/sbin/sshd"); }

    static int runTool(const QString& program, const QStringList& args, QByteArray* out = nullptr)
    {
        QProcess p;
        p.start(program, args);
        if (!p.waitForFinished(30000))
            p.kill();
        if (out)
            *out = p.readAllStandardOutput();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    // A copy of a system file with one more line, private to the server.
    static void appendTo(const QString& from, const QString& to, const QByteArray& line)
    {
        QFile in(from);
        QFile out(to);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error("cannot copy the account files");
        out.write(in.readAll());
        out.write(line);
        out.close();
        ::chmod(QFile::encodeName(to).constData(), from.endsWith(QLatin1String("shadow")) ? 0600 : 0644);
    }

    QString m_work, m_root, m_hostKey;
    QProcess m_process;
    int m_port = 0;
};
