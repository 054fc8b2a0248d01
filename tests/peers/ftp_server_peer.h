#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <stdexcept>

// The loopback FTP server of tests/peers/ftp_peer.py (pyftpdlib) serving
// `root` to one account. It ends with this object, or with the test process.
class FtpServerPeer {
public:
    // `failStores`: the first uploads refused with a transient 426;
    // `endless`: file names whose download never ends.
    FtpServerPeer(const QString& root, const QString& user = QStringLiteral("tester"),
            const QString& password = QStringLiteral("s3cret-pw"), int failStores = 0,
            const QStringList& endless = {})
        : m_user(user), m_password(password)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral(ZEPHLON_SOURCE_DIR "/tests/peers/ftp_peer.py"), root, user, password,
                         QString::number(failStores), endless.join(QLatin1Char(','))});
        if (!m_process.waitForStarted(10000))
            throw std::runtime_error("FTP peer did not start");
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(10000))
                throw std::runtime_error("FTP peer gave no port");
        m_port = QString::fromUtf8(m_process.readLine()).trimmed().toInt();
    }
    ~FtpServerPeer()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished(3000);
    }
    FtpServerPeer(const FtpServerPeer&) = delete;
    FtpServerPeer& operator=(const FtpServerPeer&) = delete;

    int port() const { return m_port; }
    QString user() const { return m_user; }
    QString password() const { return m_password; }

private:
    QProcess m_process;
    QString m_user, m_password;
    int m_port = 0;
};
