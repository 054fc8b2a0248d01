// The FTP transfer thread and the Ftp layer against pyftpdlib on 127.0.0.1.
#include "ftp/ftp_client_thread.h"
#include "ftp/ftp_report.h"
#include "peers/ftp_server_peer.h"
#include "platform/core/ftp_listing.h"
#include "platform/ftp.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A failed ASSERT here returns from this helper only; the calling test goes on.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// An empty array for a missing file, so an absent upload compares equal to QByteArray() as
// FtpRetry expects.
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A port on 127.0.0.1 where nothing listens.
int ClosedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    // addr is zeroed, so sin_port is 0 and bind asks the kernel for a free port, which getsockname
    // then reads back.
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    // The socket is closed before returning, so connections to this port are refused.
    return ntohs(addr.sin_port);
}

// Runs one transfer and keeps its report and result for the checks that follow.
struct Transfer {
    TFtpReport report;
    int result = -1;

    // wait() runs the event loop for up to 30 s until transferFinished; the first argument of its
    // first emission is the result compared with Success or Error.
    void run(TFTPClientThread::Params params)
    {
        // The thread writes into report, and the thread object is destroyed when run returns.
        TFTPClientThread thread(std::move(params), &report);
        QSignalSpy finished(&thread, &TFTPClientThread::transferFinished);
        ASSERT_TRUE(finished.wait(30000));
        result = finished.at(0).at(0).toInt();
    }
};

// Each test gets a fresh temporary folder with a server root, a local folder and an FTP peer
// serving the root.
class FtpThreadTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    // Declared after tmp, so tmp is built first and its path is valid here.
    QString serverRoot = tmp.path() + QStringLiteral("/server");
    QString local = tmp.path() + QStringLiteral("/local");
    std::unique_ptr<FtpServerPeer> peer;

    void SetUp() override
    {
        QDir().mkpath(serverRoot);
        QDir().mkpath(local);
        // Made in SetUp after serverRoot exists, so the peer starts on an existing folder.
        peer = std::make_unique<FtpServerPeer>(serverRoot);
    }

    // Connection settings for the peer's own account; direction and lowerCaseNames keep their
    // defaults, which the upload cases use.
    TFTPClientThread::Params params(const QString& localPath, const QString& remote = {}) const
    {
        TFTPClientThread::Params p;
        p.localPath = localPath;
        p.host = QStringLiteral("127.0.0.1");
        p.port = QString::number(peer->port());
        p.userName = peer->user();
        p.password = peer->password();
        p.remoteFolder = remote;
        p.tls = Ftp::Settings::Tls::Try;  // pyftpdlib here speaks plain FTP only
        return p;
    }
};

// The test account on pyftpdlib (plain FTP).
Ftp::Settings PlainAccount(int port)
{
    // The same user and password that FtpRetry gives its peer explicitly, and that the fixture's
    // peer accepts in DownloadAndListing.
    Ftp::Settings s;
    s.host = "127.0.0.1";
    s.port = port;
    s.user = "tester";
    s.password = "s3cret-pw";
    return s;
}

// Whether a report line starts with `prefix` (the rest is the server's or libcurl's words).
bool HasLine(const TFtpReport& report, const QString& prefix)
{
    // A prefix match, because the rest of the line is words from the server or libcurl that vary.
    for (const QString& line : report.lines())
        if (line.startsWith(prefix))
            return true;
    return false;
}

} // namespace

TEST_F(FtpThreadTest, UnreachableHostAndWrongPassword)
{
    WriteFile(local + QStringLiteral("/a.htm"), "x");
    {
        Transfer t;
        TFTPClientThread::Params p = params(local + QStringLiteral("/a.htm"));
        // A port where nothing listens, so the connection itself fails.
        p.port = QString::number(ClosedPort());
        t.run(p);
        EXPECT_EQ(t.result, TFTPClientThread::Error);
        // Exactly three lines: the status, an empty INFO and the error carrying libcurl's reason.
        ASSERT_EQ(t.report.lines().size(), 3);
        EXPECT_EQ(t.report.lines().mid(0, 2),
                  (QStringList{QStringLiteral("STATUS - Error. Disconnected"), QStringLiteral("INFO - ")}));
        // Our words, then libcurl's own reason.
        EXPECT_TRUE(t.report.lines().at(2).startsWith(QStringLiteral("ERROR - Incorrect Hostname (127.0.0.1): ")))
            << t.report.lines().at(2).toStdString();
        EXPECT_TRUE(t.report.lines().at(2).contains(QStringLiteral("connect"), Qt::CaseInsensitive));
        // On a failed connection the bar stays short of its maximum.
        EXPECT_NE(t.report.progressPosition(), t.report.progressMaximum());
    }
    {
        Transfer t;
        TFTPClientThread::Params p = params(local + QStringLiteral("/a.htm"));
        p.password = QStringLiteral("wrong-pw-1234");
        t.run(p);
        EXPECT_EQ(t.report.status(), QStringLiteral("Error. Disconnected"));
        EXPECT_TRUE(HasLine(t.report, QStringLiteral("ERROR - Incorrect Username or Password.")));
        // The wrong password must appear in no report line, and the file must not reach the
        // server.
        EXPECT_FALSE(t.report.lines().join(QLatin1Char('\n')).contains(QStringLiteral("wrong-pw-1234")));
        EXPECT_FALSE(QFile::exists(serverRoot + QStringLiteral("/a.htm")));
    }
}

TEST_F(FtpThreadTest, SingleFileIntoRootOrAnExistingFolderButNotAMissingOne)
{
    // A mixed-case name, so the lowerCaseNames cases can show the difference.
    WriteFile(local + QStringLiteral("/Page.HTM"), "<html>page</html>");
    // /www exists on the server and /nope does not.
    QDir().mkpath(serverRoot + QStringLiteral("/www"));
    const struct {
        QString remote;
        bool lowerCase;
        QString expectedFile;  // empty: nothing arrives
        QString error;
    } cases[] = {
        // A name keeps its case: links on a case-sensitive server depend on it.
        {QString(), false, QStringLiteral("/Page.HTM"), QString()},
        {QStringLiteral("/www"), false, QStringLiteral("/www/Page.HTM"), QString()},
        // The project setting that restores the old lower-casing.
        {QStringLiteral("/www"), true, QStringLiteral("/www/page.htm"), QString()},
        {QStringLiteral("/nope"), false, QString(), QStringLiteral("ERROR - Bad path:/nope: ")},
    };
    for (const auto& c : cases) {
        Transfer t;
        TFTPClientThread::Params p = params(local + QStringLiteral("/Page.HTM"), c.remote);
        // Set per case: false keeps Page.HTM, true gives page.htm.
        p.lowerCaseNames = c.lowerCase;
        t.run(p);
        if (c.error.isEmpty()) {
            EXPECT_EQ(t.result, TFTPClientThread::Success) << c.remote.toStdString();
            EXPECT_EQ(ReadFile(serverRoot + c.expectedFile), "<html>page</html>");
            EXPECT_EQ(t.report.status(), QStringLiteral("All done. Disconnected"));
            // On success the bar ends at 100 and the last report line is the hostname status.
            EXPECT_EQ(t.report.progressPosition(), 100);
            EXPECT_EQ(t.report.lines().last(), QStringLiteral("STATUS - Hostname - OK"));
        } else {
            EXPECT_EQ(t.result, TFTPClientThread::Error);
            EXPECT_TRUE(HasLine(t.report, c.error)) << t.report.lines().join(QLatin1Char('|')).toStdString();
            // A single-file upload does not create a missing folder, unlike the tree upload in the
            // next test.
            EXPECT_FALSE(QDir(serverRoot + QStringLiteral("/nope")).exists());
            // A failed transfer never shows a full bar.
            EXPECT_LT(t.report.progressPosition(), 100);
        }
    }
}

TEST_F(FtpThreadTest, FolderTreeMakesTheMissingRemoteFolders)
{
    WriteFile(local + QStringLiteral("/site/index.htm"), "i");
    WriteFile(local + QStringLiteral("/site/Img/Logo.png"), QByteArray(100000, '\x89'));
    WriteFile(local + QStringLiteral("/site/Img/deep/a.txt"), "a");
    // A hidden file, which must travel with the rest.
    WriteFile(local + QStringLiteral("/site/.hidden"), "h");
    // Into a folder that does not exist yet, two levels deep.
    Transfer t;
    // The trailing slash marks the local path as a folder; no part of /www/new/site exists on the
    // server yet.
    t.run(params(local + QStringLiteral("/site/"), QStringLiteral("/www/new/site")));
    EXPECT_EQ(t.result, TFTPClientThread::Success) << t.report.lines().join(QLatin1Char('\n')).toStdString();
    const QString top = serverRoot + QStringLiteral("/www/new/site");
    EXPECT_EQ(ReadFile(top + QStringLiteral("/index.htm")), "i");
    EXPECT_EQ(ReadFile(top + QStringLiteral("/Img/Logo.png")).size(), 100000);
    EXPECT_EQ(ReadFile(top + QStringLiteral("/Img/deep/a.txt")), "a");
    EXPECT_EQ(ReadFile(top + QStringLiteral("/.hidden")), "h");
    // Each created folder is reported with its full remote path and a trailing slash.
    EXPECT_TRUE(t.report.lines().contains(QStringLiteral("INFO - /www/new/site/Img/ - Created!")));
    EXPECT_TRUE(t.report.lines().contains(QStringLiteral("INFO - /www/new/site/Img/deep/ - Created!")));
    EXPECT_FALSE(HasLine(t.report, QStringLiteral("ERROR - ")));
    // The maximum equals the four files sent: index.htm, Logo.png, a.txt and .hidden.
    EXPECT_EQ(t.report.progressMaximum(), 4);
    EXPECT_EQ(t.report.progressPosition(), 4);
    // Each file went through a temporary name: none is left behind.
    QStringList leftovers;
    // Scans the whole server tree, hidden files included, for a name ending in .part.
    QDirIterator it(serverRoot, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        if (it.next().endsWith(QStringLiteral(".part")))
            leftovers << it.filePath();
    EXPECT_TRUE(leftovers.isEmpty()) << leftovers.join(QLatin1Char(' ')).toStdString();

    // Again with the lower-case setting: the old names.
    Transfer lower;
    TFTPClientThread::Params p = params(local + QStringLiteral("/site/"), QStringLiteral("/www/low"));
    p.lowerCaseNames = true;
    lower.run(p);
    EXPECT_EQ(lower.result, TFTPClientThread::Success);
    // Img/Logo.png arrives as img/logo.png with its 100,000 bytes intact.
    EXPECT_EQ(ReadFile(serverRoot + QStringLiteral("/www/low/img/logo.png")).size(), 100000);
}

// A server that refuses a transfer for a moment (426, 421) gets it again; one
// that keeps refusing gets an error line with its own words.
TEST(FtpRetry, TransientRefusalsAreRetriedABoundedNumberOfTimes)
{
    QTemporaryDir tmp;
    WriteFile(tmp.filePath(QStringLiteral("local/a.htm")), "retried");
    // failures is how many times the peer refuses before it accepts: 1 and 2 succeed, so at least
    // three attempts are made; 5 fails, so fewer than six are.
    for (const auto& [failures, succeeds] : {std::pair{1, true}, std::pair{2, true}, std::pair{5, false}}) {
        SCOPED_TRACE(failures);
        // A root per case, so a file from an earlier case cannot satisfy a later check.
        const QString root = tmp.filePath(QStringLiteral("server%1").arg(failures));
        QDir().mkpath(root);
        FtpServerPeer peer(root, QStringLiteral("tester"), QStringLiteral("s3cret-pw"), failures);
        Ftp ftp(PlainAccount(peer.port()));
        // Through Ftp directly, without the thread: the local file, the remote folder "/" and the
        // remote name.
        const Ftp::Result r = ftp.put(tmp.filePath(QStringLiteral("local/a.htm")).toStdString(), "/", "a.htm");
        EXPECT_EQ(r.ok(), succeeds) << r.message;
        // On failure ReadFile returns an empty array, meaning no a.htm arrived.
        EXPECT_EQ(ReadFile(root + QStringLiteral("/a.htm")), succeeds ? QByteArray("retried") : QByteArray());
        if (!succeeds) {
            // The last refusal's code 426 is kept in serverCode and appears in the message.
            EXPECT_EQ(r.serverCode, 426);
            EXPECT_NE(r.message.find("426"), std::string::npos) << r.message;
        }
    }
}

TEST_F(FtpThreadTest, DownloadAndListing)
{
    WriteFile(serverRoot + QStringLiteral("/pub/data.bin"), QByteArray(70000, 'd'));
    WriteFile(serverRoot + QStringLiteral("/pub/sub/x"), "x");
    Transfer t;
    // For a download the remote name is the local file's name inside the remote folder:
    // /pub/data.bin.
    TFTPClientThread::Params p = params(local + QStringLiteral("/data.bin"), QStringLiteral("/pub"));
    p.direction = TFTPClientThread::Download;
    t.run(p);
    EXPECT_EQ(t.result, TFTPClientThread::Success);
    EXPECT_EQ(ReadFile(local + QStringLiteral("/data.bin")).size(), 70000);

    Transfer missing;
    // The same params with a name the server lacks; the error line names /pub/none.bin and no
    // local file is made.
    p.localPath = local + QStringLiteral("/none.bin");
    missing.run(p);
    EXPECT_TRUE(HasLine(missing.report, QStringLiteral("ERROR - No file:/pub/none.bin: ")))
        << missing.report.lines().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(QFile::exists(local + QStringLiteral("/none.bin")));

    Ftp ftp(PlainAccount(peer->port()));
    // The listing is taken after an explicit login on this Ftp object.
    ASSERT_TRUE(ftp.login().ok());
    std::string listing;
    ASSERT_TRUE(ftp.list("/pub/", &listing).ok());
    std::vector<std::string> names;
    // Each parsed entry becomes its name, with a slash added for a folder; sorted so the check
    // does not depend on the server's order.
    for (const FtpListEntry& e : ParseFtpListing(listing))
        names.push_back(e.name + (e.isDir ? "/" : ""));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"data.bin", "sub/"}));
    // A missing remote folder is reported as a Path failure.
    EXPECT_EQ(ftp.changeDir("/pub/none/").failure, Ftp::Failure::Path);
}

TEST(FtpReport, InformationIsShortenedOnlyInTheStatusBar)
{
    TFtpReport report;
    const QString longText = QStringLiteral("There is not directory: /a/very/long/remote/folder/name/here/ ! Will be created!");
    // The text has 80 characters; the status bar shows "..." and its last 51, 54 in all, while the
    // report line keeps it whole.
    report.Information(longText);
    EXPECT_EQ(report.information(), QStringLiteral("...") + longText.right(51));
    EXPECT_EQ(report.lines().first(), QStringLiteral("INFO - ") + longText);
    // A 50-character text is shown unchanged.
    report.Information(QString(50, QLatin1Char('x')));
    EXPECT_EQ(report.information(), QString(50, QLatin1Char('x')));
}

TEST(FtpListing, LinesAreReadAsData)
{
    // Each listing line with the entry expected from it, or nullptr when the line must yield none.
    const struct {
        const char* line;
        const char* name;  // nullptr: not an entry
        bool dir;
        unsigned long long size;
    } cases[] = {
        {"-rw-r--r--   1 owner group     1234 Jan 01 12:00 index.htm", "index.htm", false, 1234},
        {"drwxr-xr-x   2 owner group     4096 Jan 01  2023 my folder", "my folder", true, 4096},
        {"lrwxrwxrwx   1 o g 7 Jan 01 12:00 link -> target", "link", false, 7},
        {"-rw-r--r--   1 ftp      512 Mar 03 10:00 nogroup.txt", "nogroup.txt", false, 512},
        {"01-31-24  09:15PM       <DIR>          Images", "Images", true, 0},
        {"01-31-24  09:15PM                 2048 file.zip\r", "file.zip", false, 2048},
        {"12-13-26  08:30AM                   10 Read Me.TXT", "Read Me.TXT", false, 10},
        // vsftpd's default: numeric owner and group.
        {"-rw-r--r--    1 1001     1001            6 Dec 13 18:52 hello.txt", "hello.txt", false, 6},
        {"drwxr-xr-x    2 102      0            4096 Dec 13 20:28 www", "www", true, 4096},
        // pyftpdlib.
        {"-rw-r--r--   1 tester   tester         10 Dec 13 20:27 a b.txt", "a b.txt", false, 10},
        // ProFTPD: a year in place of the time, a name that starts with digits.
        {"-rw-r--r--   1 ftp      ftp          1234 Jan 31  2023 2024 report.pdf", "2024 report.pdf", false, 1234},
        {"-rw-r--r--   1 1000     1000            5 Jan 31 12:00 UPPER_028.JPG", "UPPER_028.JPG", false, 5},
        // OpenSSH's SFTP server: the folder itself and its parent are no entries.
        {"drwxr-xr-x    3 zsftp    zsftp        4096 Dec 13 23:44 .", nullptr, false, 0},
        {"drwxr-xr-x    3 root     root         4096 Dec 13 23:44 ..", nullptr, false, 0},
        {"-rw-r--r--    1 zsftp    zsftp           8 Dec 13 23:44 ...", "...", false, 8},
        {"total 12", nullptr, false, 0},
        {"", nullptr, false, 0},
        {"-rw-r--r-- 1 o g notanumber Jan 01 12:00 x", nullptr, false, 0},
    };
    for (const auto& c : cases) {
        const auto e = ParseFtpListLine(c.line);
        if (!c.name) {
            EXPECT_FALSE(e.has_value()) << c.line;
            continue;
        }
        ASSERT_TRUE(e.has_value()) << c.line;
        EXPECT_EQ(e->name, c.name);
        EXPECT_EQ(e->isDir, c.dir);
        EXPECT_EQ(e->size, c.size);
    }
    // The parent and current-folder names, names with a slash, backslash, line break or colon, and
    // the empty name are refused.
    for (const char* bad : {"..", "../etc", "a/b", "a\\b", ".", "x\ny", "c:evil", ""})
        EXPECT_FALSE(IsSafeLocalName(bad)) << bad;
    // Dot-files and names with spaces are accepted.
    for (const char* good : {"index.htm", ".htaccess", "my file.txt"})
        EXPECT_TRUE(IsSafeLocalName(good)) << good;
}
