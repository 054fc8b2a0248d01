// zephlon ftp put|get, run as the command-line program against a loopback FTP peer.
#include "cli_ftp_fixture.h"
#include "peers/ftp_server_peer.h"

using namespace ftptest;

namespace {

// Adds the served folder with www already made, the folder the project and the addresses below
// point at.
class CliFtpTransferTest : public ftptest::CliFtpFixture {
protected:
    void SetUp() override
    {
        // The base SetUp asserts the temporary folder is valid and makes tmp before www is created
        // in it.
        CliFtpFixture::SetUp();
        QDir().mkpath(m_served + QStringLiteral("/www"));
    }

    // Initialised at construction from m_dir, which the base class has already made, so SetUp and
    // the tests use the same path.
    QString m_served = m_dir.filePath(QStringLiteral("served"));
};

} // namespace

TEST_F(CliFtpTransferTest, PutTreeAndFileThenGetThroughProjectAndAddress)
{
    FtpServerPeer peer(m_served);
    ASSERT_NO_FATAL_FAILURE(makeProject(QStringLiteral("Shop"),
                                        {QStringLiteral("FTPUrl=127.0.0.1"), QStringLiteral("FTPPORT=%1").arg(peer.port()),
                                         QStringLiteral("FtpUser=") + peer.user(), QStringLiteral("FTPPath=/www"),
                                         QStringLiteral("FTPTLS=0")},
                                        peer.password()));

    // A folder goes up as a tree below the project's folder.
    const QString site = m_dir.filePath(QStringLiteral("site"));
    // 300 × 1024 = 307,200 bytes, sent up and fetched back, then compared byte for byte both
    // times.
    const QByteArray big(300 * 1024, 'b');
    Write(site + QStringLiteral("/index.htm"), "<html>home</html>");
    Write(site + QStringLiteral("/img/logo.png"), big);
    // A folder's contents go straight under /www: index.htm lands at /www/index.htm, not below a
    // site folder.
    CliRun r = run({QStringLiteral("ftp"), QStringLiteral("put"), QStringLiteral("Shop"), site});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(Read(m_served + QStringLiteral("/www/index.htm")), QByteArray("<html>home</html>"));
    EXPECT_EQ(Read(m_served + QStringLiteral("/www/img/logo.png")), big);
    // The progress bar is written to standard error and must reach 100%.
    EXPECT_TRUE(r.err.contains(QStringLiteral("[####################] 100%"))) << r.err.toStdString();

    // One file by address, the password from the environment, into a named folder.
    const QString address =
        QStringLiteral("ftp://%1@127.0.0.1:%2/www/img").arg(peer.user()).arg(peer.port());
    // The address names the user but no password; the password comes through ZEPHLON_FTP_PASSWORD,
    // and --allow-plain is given for both address runs but not for the project runs.
    r = run({QStringLiteral("ftp"), QStringLiteral("put"), address, site + QStringLiteral("/index.htm"),
             QStringLiteral("--allow-plain")},
            peer.password());
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(Read(m_served + QStringLiteral("/www/img/index.htm")), QByteArray("<html>home</html>"));
    // The password given through the environment must not appear in the messages.
    EXPECT_FALSE(r.err.contains(peer.password()));

    // Downloads: a path below the project's folder into a named file; by address into the working folder.
    r = run({QStringLiteral("ftp"), QStringLiteral("get"), QStringLiteral("Shop"), QStringLiteral("img/logo.png"),
             m_dir.filePath(QStringLiteral("copy.png"))});
    // A relative remote path is taken below the project's folder, so img/logo.png is
    // /www/img/logo.png, the 307,200-byte file from the first put.
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(Read(m_dir.filePath(QStringLiteral("copy.png"))), big);
    // With no local name the file lands in the working folder, which run() sets to <dir>.
    r = run({QStringLiteral("ftp"), QStringLiteral("get"), address, QStringLiteral("index.htm"),
             QStringLiteral("--allow-plain")},
            peer.password());
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(Read(m_dir.filePath(QStringLiteral("index.htm"))), QByteArray("<html>home</html>"));
}

TEST_F(CliFtpTransferTest, FailuresLeaveNothingBehind)
{
    FtpServerPeer peer(m_served);
    // Here the password is part of the address itself, so each failure message is checked for it.
    const QString address = QStringLiteral("ftp://%1:%2@127.0.0.1:%3/www")
                                .arg(peer.user(), peer.password())
                                .arg(peer.port());
    // Each case pairs the verb's arguments with the expected exit code: 1 for an operation that
    // fails, 2 for a get without a remote path.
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
        // --allow-plain is appended to every case, the project case included.
        const CliRun r = run(QStringList{QStringLiteral("ftp")} + c.args + QStringList{QStringLiteral("--allow-plain")});
        EXPECT_EQ(r.code, c.code) << c.args.join(QLatin1Char(' ')).toStdString() << "\n" << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(peer.password()));
    }
    // No downloaded file is left under its own name or with the .part suffix.
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("missing.htm"))));
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("missing.htm.part"))));
}
