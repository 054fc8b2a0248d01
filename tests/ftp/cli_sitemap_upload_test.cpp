// zephlon sitemap --upload: the sitemaps of a crawled site land in the
// project's FTP folder on a loopback FTP peer.
#include "cli_ftp_fixture.h"
#include "peers/ftp_server_peer.h"
#include "spider/site_audit.h"
#include "support/http_peer.h"

namespace {

using namespace ftptest;

// Adds a local HTTP site for the crawler and the folder the FTP peer serves.
class CliSitemapUploadTest : public CliFtpFixture {
protected:
    // Three pages, a page kept out of search engines and a link to nowhere.
    void serveSite()
    {
        // body is captured by value, so each handler keeps its own copy after page returns.
        auto page = [this](const char* path, std::string body) {
            m_site.server().Get(path, [body](const httplib::Request&, httplib::Response& res) {
                res.set_content(body, "text/html");
            });
        };
        // The second href is HTML-escaped and must be read as b&c.html, the path served below;
        // missing.html has no handler.
        page("/", "<a href=\"a.html\">a</a><a href=\"b&amp;c.html\">b</a><a href=\"hidden.html\">h</a>"
                  "<a href=\"missing.html\">m</a>");
        page("/a.html", "<a href=\"/\">home</a>");
        page("/b&c.html", "<p>b</p>");
        // noindex keeps this page out of the sitemap although the home page links to it.
        page("/hidden.html", "<meta name=robots content=noindex>");
        // Started after every route is registered.
        m_site.start();
    }

    HttpPeer m_site;
    // Initialised from the base's m_dir at construction.
    QString m_served = m_dir.filePath(QStringLiteral("served"));
};

} // namespace

TEST_F(CliSitemapUploadTest, SitemapsLandInTheProjectsFtpFolder)
{
    serveSite();
    QDir().mkpath(m_served + QStringLiteral("/www"));
    FtpServerPeer peer(m_served);
    // The URL of the site root ends in a slash, so site + "a.html" below forms the page URLs.
    const QString site = QString::fromStdString(m_site.url("/"));
    makeProject(QStringLiteral("Site"),
                {QStringLiteral("ftp-host=127.0.0.1"), QStringLiteral("FTPPORT=%1").arg(peer.port()),
                 QStringLiteral("ftp-user=") + peer.user(), QStringLiteral("ftp-folder=/www"), QStringLiteral("FTPTLS=0"),
                 QStringLiteral("site=") + site, QStringLiteral("spider-start=") + site},
                peer.password());
    // Before a crawl there is nothing to put in a sitemap, and nothing goes up.
    CliRun r = run({QStringLiteral("sitemap"), QStringLiteral("Site"), QStringLiteral("--upload")});
    // Exit 1 with "has no audit yet" when no crawl has been saved.
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("has no audit yet"))) << r.err.toStdString();
    r = run({QStringLiteral("spider"), QStringLiteral("Site")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();

    r = run({QStringLiteral("sitemap"), QStringLiteral("Site"), QStringLiteral("--upload")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The sitemap's public address, site + sitemap.xml, is printed on standard error.
    EXPECT_TRUE(r.err.contains(QStringLiteral("Sitemap: %1sitemap.xml").arg(site))) << r.err.toStdString();
    const QMap<QString, QByteArray> served = Tree(m_served);
    // Exactly one file on the server: nothing else was left in the folder.
    EXPECT_EQ(served.keys(), QStringList{QStringLiteral("www/sitemap.xml")});
    const QByteArray map = served.value(QStringLiteral("www/sitemap.xml"));
    EXPECT_TRUE(map.contains("xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\"")) << map.toStdString();
    // The listed pages are the root, a.html and b&c.html, the ampersand escaped as &amp; inside
    // <loc>.
    for (const QString& listed : {site, site + QStringLiteral("a.html"), site + QStringLiteral("b&amp;c.html")})
        EXPECT_TRUE(map.contains("<loc>" + listed.toUtf8() + "</loc>")) << listed.toStdString() << map.toStdString();
    EXPECT_FALSE(map.contains("hidden.html"));
    // Neither the noindex page nor the link to a page without a handler is listed.
    EXPECT_FALSE(map.contains("missing.html"));
    EXPECT_FALSE(r.err.contains(peer.password()));
    // Staged in a private folder that is gone.
    EXPECT_TRUE(QDir(m_dir.filePath(QStringLiteral("tmp"))).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));

    // Beyond 50,000 pages an index and its files go up together.
    SiteAudit large;
    // 50,001 rows, one more than 50,000, which makes the upload split into the index sitemap.xml
    // plus sitemap1.xml and sitemap2.xml, the last holding p50000.html.
    for (int i = 0; i < 50001; ++i) {
        SiteAudit::Row row;
        row.url = site.toStdString() + "p" + std::to_string(i) + ".html";
        row.status = 200;
        row.verdict = "listed";
        row.contentType = "text/html";
        large.rows.push_back(std::move(row));
    }
    // Saved over this project's audit in the home, so the next sitemap run reads these rows
    // instead of the crawl.
    ASSERT_TRUE(large.save((home() + QStringLiteral("/db/projects/proj_site/audit.pdb")).toStdString()));
    // Removed so the tree check below sees only files from the next upload.
    QFile::remove(m_served + QStringLiteral("/www/sitemap.xml"));
    r = run({QStringLiteral("sitemap"), QStringLiteral("Site"), QStringLiteral("--upload")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(Tree(m_served).keys(), (QStringList{QStringLiteral("www/sitemap.xml"), QStringLiteral("www/sitemap1.xml"),
                                                  QStringLiteral("www/sitemap2.xml")}));
    const QByteArray index = Read(m_served + QStringLiteral("/www/sitemap.xml"));
    EXPECT_TRUE(index.contains("<sitemapindex")) << index.left(300).toStdString();
    // The index points at its part files by their public URLs below the site.
    EXPECT_TRUE(index.contains("<loc>" + site.toUtf8() + "sitemap2.xml</loc>")) << index.toStdString();
    EXPECT_TRUE(Read(m_served + QStringLiteral("/www/sitemap2.xml")).contains("p50000.html"));

    // A wrong password: exit 1, the server's answer named, no password shown, nothing new on the server.
    QDir(m_served + QStringLiteral("/www")).removeRecursively();
    // An empty www again, so any file the failing run sends would show in Tree.
    QDir().mkpath(m_served + QStringLiteral("/www"));
    // Given through the environment as makeProject gives the real one, then cleared at once so
    // later runs carry no password.
    m_password = QStringLiteral("not-the-password");
    ASSERT_EQ(run({QStringLiteral("project"), QStringLiteral("set"), QStringLiteral("Site"), QStringLiteral("ftp-password")}).code, 0);
    m_password.clear();
    r = run({QStringLiteral("sitemap"), QStringLiteral("Site"), QStringLiteral("--upload")});
    EXPECT_EQ(r.code, 1);
    EXPECT_FALSE(r.err.contains(QStringLiteral("not-the-password")));
    // Nothing reaches the server and nothing is left in the private temporary folder after the
    // failure.
    EXPECT_TRUE(Tree(m_served).isEmpty());
    EXPECT_TRUE(QDir(m_dir.filePath(QStringLiteral("tmp"))).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}
