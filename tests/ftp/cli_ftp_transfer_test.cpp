// zephlon ftp put|get, run as the command-line program against a loopback FTP peer.
#include "peers/ftp_server_peer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct CliRun {
    int code = -1;
    QString out, err;
};

QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class CliFtpTransferTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir().mkpath(m_dir.filePath(QStringLiteral("tmp")));
        QDir().mkpath(m_served + QStringLiteral("/www"));
    }

    CliRun run(const QStringList& args, const QString& ftpPassword = {}) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), m_dir.filePath(QStringLiteral("tmp")));
        env.insert(QStringLiteral("HOME"), m_dir.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("ZEPHLON_DATA_DIR"), QStringLiteral(ZEPHLON_BINARY_DIR "/data"));
        env.remove(QStringLiteral("ZEPHLON_HOME"));
        env.remove(QStringLiteral("ZEPHLON_PASSWORD"));
        if (!m_password.isEmpty())
            env.insert(QStringLiteral("ZEPHLON_PASSWORD"), m_password);
        env.remove(QStringLiteral("ZEPHLON_FTP_PASSWORD"));
        if (!ftpPassword.isEmpty())
            env.insert(QStringLiteral("ZEPHLON_FTP_PASSWORD"), ftpPassword);
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(m_dir.path());
        p.start(QStringLiteral(ZEPHLON_BINARY_DIR "/zephlon-cli"),
                QStringList{QStringLiteral("--home"), m_dir.filePath(QStringLiteral("home"))} + args);
        CliRun r;
        if (!p.waitForFinished(60000))
            p.kill();
        r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    QTemporaryDir m_dir;
    QString m_password;
    QString m_served = m_dir.filePath(QStringLiteral("served"));
};

} // namespace

TEST_F(CliFtpTransferTest, PutTreeAndFileThenGetThroughProjectAndAddress)
{
    FtpServerPeer peer(m_served);
    ASSERT_EQ(run({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Shop"), QStringLiteral("--url"),
                   QStringLiteral("http://127.0.0.1/")})
                  .code,
              0);
    const CliRun set = run({QStringLiteral("project"), QStringLiteral("set"), QStringLiteral("Shop"),
                            QStringLiteral("FTPUrl=127.0.0.1"), QStringLiteral("FTPPORT=%1").arg(peer.port()),
                            QStringLiteral("FtpUser=") + peer.user(),
                            QStringLiteral("FTPPath=/www"),
                         QStringLiteral("FTPTLS=0")});
    ASSERT_EQ(set.code, 0) << set.err.toStdString();
    // The password never goes on the command line: it comes from the environment.
    m_password = peer.password();
    const CliRun password = run({QStringLiteral("project"), QStringLiteral("set"), QStringLiteral("Shop"),
                                 QStringLiteral("ftp-password")});
    m_password.clear();
    ASSERT_EQ(password.code, 0) << password.err.toStdString();

    // A folder goes up as a tree below the project's folder.
    const QString site = m_dir.filePath(QStringLiteral("site"));
    const QByteArray big(300 * 1024, 'b');
    Write(site + QStringLiteral("/index.htm"), "<html>home</html>");
    Write(site + QStringLiteral("/img/logo.png"), big);
    CliRun r = run({QStringLiteral("ftp"), QStringLiteral("put"), QStringLiteral("Shop"), site});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(Read(m_served + QStringLiteral("/www/index.htm")), QByteArray("<html>home</html>"));
    EXPECT_EQ(Read(m_served + QStringLiteral("/www/img/logo.png")), big);
    EXPECT_TRUE(r.err.contains(QStringLiteral("[####################] 100%"))) << r.err.toStdString();

    // One file by address, the password from the environment, into a named folder.
    const QString address =
        QStringLiteral("ftp://%1@127.0.0.1:%2/www/img").arg(peer.user()).arg(peer.port());
    r = run({QStringLiteral("ftp"), QStringLiteral("put"), address, site + QStringLiteral("/index.htm"),
             QStringLiteral("--allow-plain")},
            peer.password());
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(Read(m_served + QStringLiteral("/www/img/index.htm")), QByteArray("<html>home</html>"));
    EXPECT_FALSE(r.err.contains(peer.password()));

    // Downloads: a path below the project's folder into a named file; by address into the working folder.
    r = run({QStringLiteral("ftp"), QStringLiteral("get"), QStringLiteral("Shop"), QStringLiteral("img/logo.png"),
             m_dir.filePath(QStringLiteral("copy.png"))});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(Read(m_dir.filePath(QStringLiteral("copy.png"))), big);
    r = run({QStringLiteral("ftp"), QStringLiteral("get"), address, QStringLiteral("index.htm"),
             QStringLiteral("--allow-plain")},
            peer.password());
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(Read(m_dir.filePath(QStringLiteral("index.htm"))), QByteArray("<html>home</html>"));
}

TEST_F(CliFtpTransferTest, FailuresLeaveNothingBehind)
{
    FtpServerPeer peer(m_served);
    const QString address = QStringLiteral("ftp://%1:%2@127.0.0.1:%3/www")
                                .arg(peer.user(), peer.password())
                                .arg(peer.port());
    const struct {
        QStringList args;
        int code;
    } cases[] = {
        {{QStringLiteral("get"), address, QStringLiteral("missing.htm")}, 1},
        {{QStringLiteral("get"), address, QStringLiteral("nofolder/missing.htm")}, 1},
        {{QStringLiteral("put"), address, m_dir.filePath(QStringLiteral("absent.htm"))}, 1},
        {{QStringLiteral("put"), QStringLiteral("NoSuchProject"), m_served}, 1},
        {{QStringLiteral("get"), address}, 2},
    };
    for (const auto& c : cases) {
        const CliRun r = run(QStringList{QStringLiteral("ftp")} + c.args + QStringList{QStringLiteral("--allow-plain")});
        EXPECT_EQ(r.code, c.code) << c.args.join(QLatin1Char(' ')).toStdString() << "\n" << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(peer.password()));
    }
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("missing.htm"))));
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("missing.htm.part"))));
}
