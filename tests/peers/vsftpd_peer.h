#pragma once

#include "peers/server_process.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTcpServer>
#include <grp.h>
#include <pwd.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

// A real vsftpd on 127.0.0.1 with a throwaway configuration, for tests that
// must meet a production server (its numeric owners, its replies, its TLS).
// vsftpd serves `root` to anonymous logins as the system user "ftp"; the root
// itself stays read-only (vsftpd refuses a writable chroot) and the folder
// root/www is where uploads go. It runs as root, as in CI; unavailable()
// says why a test must skip.
class VsftpdPeer {
public:
    // Empty when vsftpd can run here, else the reason a test skips.
    static QString unavailable()
    {
        if (!QFile::exists(binary()))
            return QStringLiteral("vsftpd is not installed (scripts/install-deps.sh installs it)");
        if (geteuid() != 0)
            return QStringLiteral("vsftpd tests need root (vsftpd drops to the user \"ftp\" itself)");
        if (!getpwnam("ftp"))
            return QStringLiteral("no system user \"ftp\" for vsftpd's anonymous logins");
        return {};
    }

    // `tls`: offer AUTH TLS with a self-signed certificate; `requireTls`: refuse logins without it.
    explicit VsftpdPeer(const QString& workDir, bool tls = false, bool requireTls = false) : m_work(workDir)
    {
        m_root = m_work + QStringLiteral("/root");
        QDir().mkpath(m_root + QStringLiteral("/www"));
        QDir().mkpath(m_work + QStringLiteral("/empty"));
        // The work folder may be a private temporary folder: the ftp user must reach the root.
        ::chmod(QFile::encodeName(m_work).constData(), 0755);
        ::chmod(QFile::encodeName(m_root).constData(), 0755);
        const passwd* ftp = getpwnam("ftp");
        if (!ftp || ::chown(QFile::encodeName(www()).constData(), ftp->pw_uid, ftp->pw_gid) != 0)
            throw std::runtime_error("cannot hand the upload folder to the ftp user");
        QString tlsConfig;
        if (tls) {
            const QString pem = m_work + QStringLiteral("/cert.pem");
            QProcess openssl;
            openssl.start(QStringLiteral("openssl"),
                          {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                           QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                           QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                           QStringLiteral("-keyout"), pem, QStringLiteral("-out"), pem});
            if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
                throw std::runtime_error("openssl could not make a certificate");
            m_certificate = pem;
            tlsConfig = QStringLiteral("ssl_enable=YES\nrsa_cert_file=%1\nrsa_private_key_file=%1\n"
                                 "allow_anon_ssl=YES\nssl_ciphers=HIGH\nrequire_ssl_reuse=NO\n"
                                 "force_anon_logins_ssl=%2\nforce_anon_data_ssl=%2\n")
                      .arg(pem, requireTls ? QStringLiteral("YES") : QStringLiteral("NO"));
        }
        for (int attempt = 0; attempt < 5 && m_port == 0; ++attempt) {
            int port = 0;
            {
                QTcpServer probe;  // a free port a moment ago
                if (!probe.listen(QHostAddress::LocalHost))
                    throw std::runtime_error("no free port");
                port = probe.serverPort();
            }
            const QString conf = m_work + QStringLiteral("/vsftpd.conf");
            QFile f(conf);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                throw std::runtime_error("cannot write vsftpd.conf");
            f.write(QStringLiteral("listen=YES\nlisten_address=127.0.0.1\nlisten_port=%1\nbackground=NO\n"
                                   "anonymous_enable=YES\nlocal_enable=NO\nno_anon_password=YES\nftp_username=ftp\n"
                                   "anon_root=%2\nwrite_enable=YES\nanon_upload_enable=YES\n"
                                   "anon_mkdir_write_enable=YES\nanon_other_write_enable=YES\nanon_umask=022\n"
                                   "secure_chroot_dir=%3\nseccomp_sandbox=NO\npasv_enable=YES\n"
                                   "pasv_address=127.0.0.1\nxferlog_enable=NO\nuse_localtime=NO\n%4")
                        .arg(port)
                        .arg(m_root, m_work + QStringLiteral("/empty"), tlsConfig)
                        .toUtf8());
            f.close();
            ::chmod(QFile::encodeName(conf).constData(), 0600);  // vsftpd wants its own file private
            m_process.setProcessChannelMode(QProcess::ForwardedChannels);
            m_process.start(binary(), {conf});
            if (!m_process.waitForStarted(10000))
                throw std::runtime_error("vsftpd did not start");
            if (ServerProcess::AwaitGreeting(m_process, port, "220"))
                m_port = port;
        }
        if (m_port == 0)
            throw std::runtime_error("vsftpd did not answer");
    }
    ~VsftpdPeer()
    {
        ServerProcess::Stop(m_process);
    }
    VsftpdPeer(const VsftpdPeer&) = delete;
    VsftpdPeer& operator=(const VsftpdPeer&) = delete;

    int port() const { return m_port; }
    static QString user() { return QStringLiteral("anonymous"); }
    static QString password() { return QStringLiteral("tester@example.org"); }
    // The served tree on disk, and its writable folder (remote "/www").
    QString root() const { return m_root; }
    QString www() const { return m_root + QStringLiteral("/www"); }
    QString certificate() const { return m_certificate; }

private:
    static QString binary() { return QStringLiteral("/usr/sbin/vsftpd"); }

    QString m_work, m_root, m_certificate;
    QProcess m_process;
    int m_port = 0;
};
