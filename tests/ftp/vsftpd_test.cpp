// The FTP verbs against a real vsftpd on 127.0.0.1: its listings (numeric
// owners), its refusals, TLS and trusting its certificate by fingerprint.
#include "cli_ftp_fixture.h"
#include "peers/vsftpd_peer.h"

using namespace ftptest;

namespace {

class VsftpdTest : public CliFtpFixture {
protected:
    void SetUp() override
    {
        const QString why = VsftpdPeer::unavailable();
        if (!why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        CliFtpFixture::SetUp();
    }

    static QString url(const VsftpdPeer& server, const QString& path = QStringLiteral("/www"))
    {
        return QStringLiteral("ftp://anonymous@127.0.0.1:%1%2").arg(server.port()).arg(path);
    }

    // The certificate's SHA-256 as OpenSSL prints it ("AB:CD:...").
    static QString fingerprint(const QString& pem)
    {
        QProcess p;
        p.start(QStringLiteral("openssl"), {QStringLiteral("x509"), QStringLiteral("-in"), pem, QStringLiteral("-noout"),
                                            QStringLiteral("-fingerprint"), QStringLiteral("-sha256")});
        p.waitForFinished(30000);
        return QString::fromLatin1(p.readAllStandardOutput()).trimmed().section(QLatin1Char('='), 1);
    }
};

} // namespace

TEST_F(VsftpdTest, ListingsMakeAndRemoveFoldersThroughAnAddress)
{
    VsftpdPeer server(m_dir.filePath(QStringLiteral("vsftpd")));
    Write(server.www() + QStringLiteral("/hello.txt"), "hello\n");
    Write(server.www() + QStringLiteral("/UPPER_028.JPG"), "jpg");
    Write(server.www() + QStringLiteral("/two words.htm"), "x");
    QDir().mkpath(server.www() + QStringLiteral("/sub"));

    const CliRun ls = run({QStringLiteral("ftp"), QStringLiteral("ls"), url(server), QStringLiteral("--allow-plain"),
                           QStringLiteral("--tsv")});
    ASSERT_EQ(ls.code, 0) << ls.err.toStdString();
    // vsftpd names owners by number: the names must still come out whole.
    QStringList rows = ls.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1);
    rows.sort();
    EXPECT_EQ(rows, (QStringList{QStringLiteral("dir\tsub"), QStringLiteral("file\tUPPER_028.JPG"),
                                 QStringLiteral("file\thello.txt"), QStringLiteral("file\ttwo words.htm")}));

    for (int round = 0; round < 2; ++round) {
        // Asking for a folder that is there already is no failure.
        const CliRun mk = run({QStringLiteral("ftp"), QStringLiteral("mkdir"), url(server), QStringLiteral("news"),
                               QStringLiteral("--allow-plain")});
        EXPECT_EQ(mk.code, 0) << mk.err.toStdString();
        EXPECT_FALSE(mk.err.contains(QStringLiteral("QUOT"))) << mk.err.toStdString();
        EXPECT_TRUE(QFileInfo(server.www() + QStringLiteral("/news")).isDir());
    }
    const CliRun rm = run({QStringLiteral("ftp"), QStringLiteral("rmdir"), url(server), QStringLiteral("news"),
                           QStringLiteral("--allow-plain")});
    EXPECT_EQ(rm.code, 0) << rm.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(server.www() + QStringLiteral("/news")));
    // Removing what is not there is a failure, in the server's words.
    const CliRun again = run({QStringLiteral("ftp"), QStringLiteral("rmdir"), url(server), QStringLiteral("news"),
                              QStringLiteral("--allow-plain")});
    EXPECT_EQ(again.code, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("550"))) << again.err.toStdString();
}

TEST_F(VsftpdTest, TreeGoesIntoANewFolderWithItsNamesAndNothingHalfDone)
{
    VsftpdPeer server(m_dir.filePath(QStringLiteral("vsftpd")));
    const QString site = m_dir.filePath(QStringLiteral("site"));
    Write(site + QStringLiteral("/index.html"), "<html>index</html>");
    Write(site + QStringLiteral("/Img/UPPER_028.JPG"), QByteArray(300000, '\xff'));
    Write(site + QStringLiteral("/Img/Deep/Readme.TXT"), "read me");
    const CliRun put = run({QStringLiteral("ftp"), QStringLiteral("put"), url(server), site,
                            QStringLiteral("new/Deeper"), QStringLiteral("--allow-plain")});
    ASSERT_EQ(put.code, 0) << put.err.toStdString();
    EXPECT_FALSE(put.err.contains(QStringLiteral("Bad error"))) << put.err.toStdString();
    EXPECT_EQ(Tree(server.www() + QStringLiteral("/new/Deeper")), Tree(site));

    // The root of this server is read-only: the refusal comes with vsftpd's own reason.
    const CliRun refused = run({QStringLiteral("ftp"), QStringLiteral("put"), url(server, QStringLiteral("/")),
                                site + QStringLiteral("/index.html"), QStringLiteral("--allow-plain")});
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("553"))) << refused.err.toStdString();
    EXPECT_FALSE(refused.err.contains(QStringLiteral("100%"))) << refused.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(server.root() + QStringLiteral("/index.html")));
}

TEST_F(VsftpdTest, TlsIsRequiredAndACertificateIsTrustedByItsFingerprint)
{
    const QString file = m_dir.filePath(QStringLiteral("page.htm"));
    Write(file, "over TLS");
    {
        // A server without TLS: the password is not sent.
        VsftpdPeer plain(m_dir.filePath(QStringLiteral("plain")));
        const CliRun r = run({QStringLiteral("ftp"), QStringLiteral("put"), url(plain), file});
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains(QStringLiteral("does not offer TLS"))) << r.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(plain.www() + QStringLiteral("/page.htm")));
    }
    VsftpdPeer server(m_dir.filePath(QStringLiteral("tls")), true, true);
    const QString own = fingerprint(server.certificate());
    ASSERT_EQ(own.size(), 95) << own.toStdString();
    QString other = own;
    other[0] = other[0] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    const struct {
        const char* name;
        QStringList extra;
        bool uploads;
    } cases[] = {
        {"self-signed, not trusted", {}, false},
        {"another certificate's fingerprint", {QStringLiteral("--trust-fingerprint"), other}, false},
        {"its own fingerprint, typed without colons in lower case",
         {QStringLiteral("--trust-fingerprint"), own.toLower().remove(QLatin1Char(':'))},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(server.www() + QStringLiteral("/page.htm"));
        const CliRun r = run(QStringList{QStringLiteral("ftp"), QStringLiteral("put"), url(server), file} + c.extra);
        EXPECT_EQ(r.code, c.uploads ? 0 : 1) << r.err.toStdString();
        EXPECT_EQ(Read(server.www() + QStringLiteral("/page.htm")), c.uploads ? QByteArray("over TLS") : QByteArray("<missing>"));
        if (!c.uploads) {
            // The user is shown what to compare and how to trust it.
            EXPECT_TRUE(r.err.contains(own)) << r.err.toStdString();
            EXPECT_TRUE(r.err.contains(QStringLiteral("--trust-fingerprint"))) << r.err.toStdString();
        }
    }
    const CliRun ls = run({QStringLiteral("ftp"), QStringLiteral("ls"), url(server), QStringLiteral("--trust-fingerprint"),
                           own, QStringLiteral("--tsv")});
    EXPECT_EQ(ls.code, 0) << ls.err.toStdString();
    EXPECT_TRUE(ls.out.contains(QStringLiteral("file\tpage.htm"))) << ls.out.toStdString();
}
