// The FTP verbs over SFTP against a real OpenSSH sshd on 127.0.0.1: a tree up
// and a file down through a project, the host key checked against
// known_hosts or trusted by its fingerprint, a wrong password refused unshown.
#include "cli_ftp_fixture.h"
#include "peers/sshd_peer.h"

using namespace ftptest;

namespace {

class SftpTest : public CliFtpFixture {
protected:
    void SetUp() override
    {
        const QString why = SshdPeer::unavailable();
        if (!why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        CliFtpFixture::SetUp();
    }
};

} // namespace

TEST_F(SftpTest, TreeUpAndFileDownThroughAProjectWithItsPinnedHostKey)
{
    SshdPeer server(m_dir.filePath(QStringLiteral("sshd")));
    ASSERT_NO_FATAL_FAILURE(makeProject(QStringLiteral("Shop"),
                                        {QStringLiteral("FTPUrl=127.0.0.1"), QStringLiteral("FTPPORT=%1").arg(server.port()),
                                         QStringLiteral("FtpUser=") + server.user(), QStringLiteral("FTPPath=") + server.www(),
                                         QStringLiteral("FTPSFTP=1"), QStringLiteral("FTPTRUST=") + server.fingerprint()},
                                        server.password()));
    const QString site = m_dir.filePath(QStringLiteral("site"));
    const QByteArray big(700 * 1024, '\xfe');
    Write(site + QStringLiteral("/index.html"), "<html>index</html>");
    Write(site + QStringLiteral("/Img/UPPER_028.JPG"), big);
    Write(site + QStringLiteral("/Img/Deep/two words.txt"), "read me");
    // Into a folder that is not there yet, then again into the same folder.
    const QString target = server.www() + QStringLiteral("/new/Deeper");
    for (int round = 0; round < 2; ++round) {
        const CliRun put = run({QStringLiteral("ftp"), QStringLiteral("put"), QStringLiteral("Shop"), site,
                                QStringLiteral("new/Deeper")});
        ASSERT_EQ(put.code, 0) << put.err.toStdString();
        EXPECT_FALSE(put.err.contains(server.password())) << put.err.toStdString();
        // Names keep their case, and no temporary upload name is left behind.
        EXPECT_EQ(Tree(target), Tree(site));
    }
    // One file into a folder that is not there: refused, nothing made.
    const CliRun lost = run({QStringLiteral("ftp"), QStringLiteral("put"), QStringLiteral("Shop"),
                             site + QStringLiteral("/index.html"), QStringLiteral("missing")});
    EXPECT_EQ(lost.code, 1) << lost.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(server.www() + QStringLiteral("/missing"))) << lost.err.toStdString();

    const CliRun get = run({QStringLiteral("ftp"), QStringLiteral("get"), QStringLiteral("Shop"),
                            QStringLiteral("new/Deeper/Img/UPPER_028.JPG"), m_dir.filePath(QStringLiteral("copy.jpg"))});
    EXPECT_EQ(get.code, 0) << get.err.toStdString();
    EXPECT_EQ(Read(m_dir.filePath(QStringLiteral("copy.jpg"))), big);
    const CliRun missing = run({QStringLiteral("ftp"), QStringLiteral("get"), QStringLiteral("Shop"),
                                QStringLiteral("new/none.jpg"), m_dir.filePath(QStringLiteral("none.jpg"))});
    EXPECT_EQ(missing.code, 1) << missing.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("none.jpg"))));
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("none.jpg.part"))));

    const CliRun mk = run({QStringLiteral("ftp"), QStringLiteral("mkdir"), QStringLiteral("Shop"),
                           server.www() + QStringLiteral("/news")});
    EXPECT_EQ(mk.code, 0) << mk.err.toStdString();
    EXPECT_TRUE(QFileInfo(server.www() + QStringLiteral("/news")).isDir());
    const CliRun ls = run({QStringLiteral("ftp"), QStringLiteral("ls"), QStringLiteral("Shop"), QStringLiteral("new/Deeper"),
                           QStringLiteral("--tsv")});
    EXPECT_EQ(ls.code, 0) << ls.err.toStdString();
    QStringList rows = ls.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1);
    rows.sort();
    EXPECT_EQ(rows, (QStringList{QStringLiteral("dir\tImg"), QStringLiteral("file\tindex.html")}));
    const CliRun rm = run({QStringLiteral("ftp"), QStringLiteral("rmdir"), QStringLiteral("Shop"),
                           server.www() + QStringLiteral("/news")});
    EXPECT_EQ(rm.code, 0) << rm.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(server.www() + QStringLiteral("/news")));
}

TEST_F(SftpTest, UnknownHostKeyIsNamedAndRefusedUntilTrustedAndAWrongPasswordIsNotShown)
{
    SshdPeer server(m_dir.filePath(QStringLiteral("sshd")));
    const QString own = server.fingerprint();
    ASSERT_TRUE(own.startsWith(QStringLiteral("SHA256:"))) << own.toStdString();
    QString other = own;
    other[10] = other[10] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    const QString file = m_dir.filePath(QStringLiteral("page.htm"));
    Write(file, "over SSH");
    const QString address = QStringLiteral("sftp://%1@127.0.0.1:%2%3").arg(server.user()).arg(server.port()).arg(server.www());
    const QString wrongPassword = QStringLiteral("not-the-pw-7731");
    const struct {
        const char* name;
        QStringList extra;
        QString password;
        bool uploads;
        QString says;
    } cases[] = {
        // Nothing in known_hosts (HOME is the test's folder): the key is shown, with how to trust it.
        {"unknown host key", {}, server.password(), false, own},
        {"another key's fingerprint", {QStringLiteral("--trust-fingerprint"), other}, server.password(), false, own},
        {"its own fingerprint", {QStringLiteral("--trust-fingerprint"), own}, server.password(), true, {}},
        {"wrong password", {QStringLiteral("--trust-fingerprint"), own}, wrongPassword, false,
         QStringLiteral("Incorrect Username or Password.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(server.www() + QStringLiteral("/page.htm"));
        const CliRun r = run(QStringList{QStringLiteral("ftp"), QStringLiteral("put"), address, file} + c.extra, c.password);
        EXPECT_EQ(r.code, c.uploads ? 0 : 1) << r.err.toStdString();
        EXPECT_EQ(Read(server.www() + QStringLiteral("/page.htm")), c.uploads ? QByteArray("over SSH") : QByteArray("<missing>"));
        EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
        if (c.says == own) {
            EXPECT_TRUE(r.err.contains(QStringLiteral("--trust-fingerprint"))) << r.err.toStdString();
        }
        EXPECT_FALSE(r.err.contains(c.password)) << r.err.toStdString();
        EXPECT_FALSE(r.out.contains(c.password)) << r.out.toStdString();
    }
    // A key written to known_hosts, as ssh itself keeps it, is trusted without a fingerprint.
    QFile pub(m_dir.filePath(QStringLiteral("sshd/host_key.pub")));
    ASSERT_TRUE(pub.open(QIODevice::ReadOnly));
    Write(m_dir.filePath(QStringLiteral(".ssh/known_hosts")),
          QStringLiteral("[127.0.0.1]:%1 ").arg(server.port()).toUtf8() + pub.readAll());
    const CliRun known = run({QStringLiteral("ftp"), QStringLiteral("put"), address, file}, server.password());
    EXPECT_EQ(known.code, 0) << known.err.toStdString();
    EXPECT_EQ(Read(server.www() + QStringLiteral("/page.htm")), QByteArray("over SSH"));
}
