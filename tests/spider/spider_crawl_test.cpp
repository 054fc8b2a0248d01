// The crawl against a generated site: served by a loopback peer and read from
// its folder in local mode.
#include "../support/http_peer.h"
#include "spider/spider_thread.h"
#include "spider/spider_url.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Parent folders are created first. A failed ASSERT inside this void helper returns only from the
// helper, so the calling test keeps running with the file unwritten.
void writeFile(const QString& path, const std::string& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.data(), static_cast<qint64>(text.size()));
}

// Puts one anchor for each href, inserted verbatim with no escaping, so an href must not contain a
// double quote.
std::string links(std::initializer_list<const char*> hrefs)
{
    std::string page = "<html><body>\n";
    for (const char* href : hrefs)
        page += std::string("<a href=\"") + href + "\">x</a>\n";
    return page + "</body></html>\n";
}

// One crawl's report: handler lines in arrival order, plus results read after the thread finished.
// pages also holds judged addresses that are not in urls, such as failures and twins, and each
// referrer is an index into pages.
struct Outcome {
    QStringList urls;  // the crawl's pages, in order
    QStringList statuses;
    QStringList hosts;
    QStringList errors;
    int returnValue = -1;
    std::vector<TSpiderThread::Page> pages;
    QString limit;

    // Linear search by exact URL string; returns nullptr when the crawl never recorded that
    // address.
    const TSpiderThread::Page* page(const QString& url) const
    {
        for (const TSpiderThread::Page& p : pages)
            if (p.url == url.toStdString())
                return &p;
        return nullptr;
    }
};

// A crawl whose reading of one page fails in a way the download does not foresee.
class FailingSpider : public TSpiderThread {
public:
    using TSpiderThread::TSpiderThread;
    // Set through crawl's setUp before the thread starts, because download reads it on the crawl
    // thread.
    std::string failing;

protected:
    // Throws where a response is expected. The tested error line is the crawl's own prefix
    // followed by this message, which is why the message starts with ": ".
    Http::Response download(Http& http, const std::string& url, Http::Abort* abort) override
    {
        if (url == failing)
            throw std::runtime_error(": connection reset by peer");
        return TSpiderThread::download(http, url, abort);
    }
};

class SpiderCrawlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_site = m_root.path() + QStringLiteral("/site");
        // The start page mixes links that must not become pages: a fragment, a case variant, a
        // non-html file, mailto in two cases, a bare host, a foreign host, an absolute image and a
        // javascript link, next to the real pages.
        writeFile(m_site + QLatin1String("/index.html"),
                  links({"dir/index.html", "about.html#top", "about.html", "About.html", "doc.pdf", "mailto:me@x.org",
                         "MAILTO:You@X.org", "example.org", "http://foreign.example.com/page.html", "dir/",
                         "/img/logo.png", "javascript:void(0)"}));
        writeFile(m_site + QLatin1String("/about.html"), links({"/", "index.html#top"}));
        writeFile(m_site + QLatin1String("/dir/index.html"), links({"contact.html", "../about.html", "sub/deep.html"}));
        writeFile(m_site + QLatin1String("/dir/contact.html"), links({"../index.html"}));
        writeFile(m_site + QLatin1String("/dir/sub/deep.html"), links({"../../about.html"}));
        writeFile(m_site + QLatin1String("/doc.pdf"), "%PDF");
        // The peer serves the folder as static files. /slow.html gets its own handler, which
        // stalls before it sets its content; the Terminate test relies on this.
        m_peer.server().set_mount_point("/", m_site.toStdString());
        m_peer.server().Get("/slow.html", [this](const httplib::Request&, httplib::Response& res) {
            m_peer.stall();
            res.set_content(links({"late.html"}), "text/html");
        });
        m_peer.start();
        // A peer stopped before its accept loop runs would never stop.
        while (!m_peer.server().is_running())
            QThread::msleep(1);
        // m_base is the peer's root URL, used as the start of every crawl here.
        m_base = m_peer.url("/");
    }

    // A value of 0 leaves the crawl unbounded in these tests: remote() crawls the whole site and
    // reports no limit text.
    TSpiderThread::Settings remote(int maxLinks = 0, int maxLevel = 0)
    {
        TSpiderThread::Settings s;
        s.StartUrl = m_base;
        s.MaxLinks = maxLinks;
        s.MaxLevel = maxLevel;
        s.Extensions = {"htm", "html"};
        return s;
    }

    // Keeps the remote start URL but reads pages from the site folder, taking the folder of
    // index.html as the site root.
    TSpiderThread::Settings local()
    {
        TSpiderThread::Settings s = remote();
        s.UseLocal = true;
        s.LocalFile = (m_site + QLatin1String("/index.html")).toStdString();
        return s;
    }

    // Thread lets a subclass be built, and setUp runs before start. The handlers capture out by
    // reference. whileRunning runs on the test thread after start and before the loop, so it must
    // pump events itself.
    template <class Thread = TSpiderThread>
    Outcome crawl(TSpiderThread::Settings settings, const std::function<void(TSpiderThread&, Outcome&)>& whileRunning = {},
                  const std::function<void(Thread&)>& setUp = {})
    {
        Outcome out;
        TSpiderThread::Handlers h;
        h.status = [&out](const QString& text) { out.statuses << text; };
        h.host = [&out](const QString& text) { out.hosts << text; };
        h.error = [&out](const QString& text) { out.errors << text; };
        Thread thread(std::move(settings), h);
        if (setUp)
            setUp(thread);
        QEventLoop loop;
        QObject::connect(&thread, &QThread::finished, &loop, &QEventLoop::quit);
        // The 20 s timer only ends the wait; a crawl still running then fails the isFinished check
        // instead of hanging the test.
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        thread.start();
        if (whileRunning)
            whileRunning(thread, out);
        loop.exec();
        EXPECT_TRUE(thread.isFinished());
        // Delivers any events still queued once the loop has quit, so the handler lists are
        // complete before the results are read.
        QCoreApplication::processEvents();
        out.returnValue = thread.ReturnValue();
        for (const std::string& url : thread.Found())
            out.urls << QString::fromStdString(url);
        out.pages = thread.Pages();
        out.limit = thread.LimitText();
        return out;
    }

    QString u(const char* path) const { return QString::fromStdString(m_peer.url(path)); }

    QTemporaryDir m_root;
    QString m_site;
    HttpPeer m_peer;
    std::string m_base;
};

TEST_F(SpiderCrawlTest, RemoteAndLocalCrawlsFindTheSamePagesOnce)
{
    // Level by level; "dir/index.html" and "index.html" answer what "dir/"
    // and "/" answer, so only the directory addresses are pages.
    const QStringList expected = {u("/"), u("/about.html"), u("/dir/"), u("/dir/contact.html"), u("/dir/sub/deep.html")};
    for (bool useLocal : {false, true}) {
        SCOPED_TRACE(useLocal ? "local" : "remote");
        const Outcome out = crawl(useLocal ? local() : remote());
        EXPECT_EQ(out.urls, expected);
        EXPECT_EQ(out.returnValue, TSpiderThread::Success);
        EXPECT_TRUE(out.errors.isEmpty()) << out.errors.join(u'\n').toStdString();
        EXPECT_EQ(out.statuses.value(0), QStringLiteral("Processing..."));
        // dir/index.html is still recorded, as a SameAs twin that points at dir/.
        const TSpiderThread::Page* twin = out.page(u("/dir/index.html"));
        ASSERT_NE(twin, nullptr);
        EXPECT_EQ(twin->verdict, TSpiderThread::Verdict::SameAs);
        EXPECT_EQ(twin->sameAs, m_peer.url("/dir/"));
        // Every page that links to about.html is its referrer, each once.
        const TSpiderThread::Page* about = out.page(u("/about.html"));
        ASSERT_NE(about, nullptr);
        QStringList referrers;
        // Referrers are indices into pages. index.html, although it is itself a twin of the root,
        // still counts as a referrer of about.html.
        for (uint32_t r : about->referrers)
            referrers << QString::fromStdString(out.pages[r].url);
        EXPECT_EQ(referrers, (QStringList{u("/"), u("/dir/index.html"), u("/dir/"), u("/dir/sub/deep.html"), u("/index.html")}));
        EXPECT_TRUE(out.limit.isEmpty());
    }
}

// Each chain page links the next two, and the start page links only p0, so the chain runs deeper
// than the count limit.
TEST_F(SpiderCrawlTest, LimitsOfCountAndDepth)
{
    QString chain;
    for (int i = 0; i < 30; ++i)
        writeFile(m_site + QStringLiteral("/p/p%1.html").arg(i),
                  links({("p" + std::to_string(i + 1) + ".html").c_str(), ("p" + std::to_string(i + 2) + ".html").c_str()}));
    writeFile(m_site + QLatin1String("/index.html"), links({"p/p0.html"}));
    // With MaxLinks 10 the crawl stops at ten pages, and pages holds exactly ten as well, so
    // nothing beyond the limit is recorded.
    const Outcome ten = crawl(remote(10));
    EXPECT_EQ(ten.urls.size(), 10);
    EXPECT_EQ(ten.pages.size(), 10u);
    EXPECT_EQ(ten.urls.first(), u("/"));
    EXPECT_EQ(ten.limit, QStringLiteral("limit of 10 pages reached"));

    // No link here names dir/, so dir/index.html has no directory twin in this crawl and counts as
    // a page.
    writeFile(m_site + QLatin1String("/index.html"), links({"dir/index.html", "about.html"}));
    const Outcome one = crawl(remote(0, 1));
    // The start page's links are read to be judged, not followed.
    EXPECT_EQ(one.urls, (QStringList{u("/"), u("/dir/index.html"), u("/about.html")}));
    EXPECT_EQ(one.limit, QStringLiteral("limit of 1 levels reached"));
    // A site that ends within the limit hit none.
    EXPECT_TRUE(crawl(remote(0, 3)).limit.isEmpty());
}

// At level 1 the start page's doc.pdf link counts as a page only when pdf is among the extensions.
// An empty list leaves only the start page, just as isPage rejects even a directory with no
// extensions.
TEST_F(SpiderCrawlTest, PdfIsAPageOnlyWhenItsExtensionIsChecked)
{
    TSpiderThread::Settings s = remote(0, 1);
    s.Extensions = {"htm", "html", "pdf"};
    EXPECT_TRUE(crawl(s).urls.contains(u("/doc.pdf")));
    EXPECT_FALSE(crawl(remote(0, 1)).urls.contains(u("/doc.pdf")));
    s.Extensions.clear();
    EXPECT_EQ(crawl(s).urls, QStringList{u("/")});
}

// missing.html answers 404: it gives an error line and turns the result into Errors, but the crawl
// still reads about.html.
TEST_F(SpiderCrawlTest, AnUnreachablePageGivesItsErrorLineAndTheCrawlGoesOn)
{
    writeFile(m_site + QLatin1String("/index.html"), links({"missing.html", "about.html"}));
    const Outcome out = crawl(remote());
    EXPECT_EQ(out.returnValue, TSpiderThread::Errors);
    EXPECT_TRUE(out.errors.contains(QStringLiteral("Can't get %1 ! Will be skipped!").arg(u("/missing.html"))));
    EXPECT_TRUE(out.urls.contains(u("/about.html")));
    // A page that is not there is never one of the crawl's pages.
    EXPECT_FALSE(out.urls.contains(u("/missing.html")));
    // The failed address is kept in pages with its status even though it is not in urls.
    ASSERT_NE(out.page(u("/missing.html")), nullptr);
    EXPECT_EQ(out.page(u("/missing.html"))->status, 404);
}

TEST_F(SpiderCrawlTest, AnUnforeseenFailureOfAPageIsAnErrorAndTheCrawlGoesOn)
{
    writeFile(m_site + QLatin1String("/index.html"), links({"broken.html", "about.html"}));
    writeFile(m_site + QLatin1String("/broken.html"), links({"dir/index.html"}));
    writeFile(m_site + QLatin1String("/about.html"), links({}));
    const std::string broken = m_peer.url("/broken.html");
    // crawl<FailingSpider> builds the subclass, and setUp names the page whose download throws.
    const Outcome out = crawl<FailingSpider>(remote(), {}, [&](FailingSpider& s) { s.failing = broken; });
    EXPECT_EQ(out.returnValue, TSpiderThread::Errors);
    EXPECT_EQ(out.errors, QStringList{QStringLiteral("An error occured while connecting server: connection reset by peer")});
    // The failed page's links are not followed; the next page is read.
    EXPECT_EQ(out.urls, (QStringList{u("/"), u("/about.html")}));
    // The thrown page is recorded as Unreachable. Its body is never read, so its link to
    // dir/index.html is never recorded.
    EXPECT_EQ(out.page(u("/broken.html"))->verdict, TSpiderThread::Verdict::Unreachable);
    EXPECT_EQ(out.page(u("/dir/index.html")), nullptr);
}

TEST_F(SpiderCrawlTest, ParentStepsBeyondTheRootEachGiveTheirLine)
{
    // ../../x.html from the root steps two levels beyond it. Each step gives its own line, and the
    // second line's address carries one "!" from the first step, as in the resolve cases below.
    writeFile(m_site + QLatin1String("/index.html"), links({"../../x.html", "about.html"}));
    const Outcome out = crawl(remote(0, 1));
    const QString root = u("/");
    EXPECT_EQ(out.returnValue, TSpiderThread::Errors);
    EXPECT_EQ(out.errors, (QStringList{QStringLiteral("URL with error: ") + root,
                                       QStringLiteral("URL with error: !") + root}));
    EXPECT_EQ(out.urls, (QStringList{root, u("/about.html")}));
}

// The folder of the local file stands for the site root: a start page in a
// subfolder of the base is looked for one folder too deep, which must not pass
// for a crawl of an empty site.
TEST_F(SpiderCrawlTest, LocalStartPageThatIsNotWhereTheRulesLookIsAnError)
{
    writeFile(m_site + QLatin1String("/sub/start.html"), links({"a.html"}));
    TSpiderThread::Settings s = local();
    s.LocalFile = (m_site + QLatin1String("/sub/start.html")).toStdString();
    s.StartUrl = m_base + "sub/start.html";
    // The start URL is resolved against the copy's folder, which here is m_site/sub, so
    // sub/start.html is looked for at m_site/sub/sub/start.html. The error line names that file
    // path, and no page is found.
    const Outcome missing = crawl(s);
    EXPECT_EQ(missing.returnValue, TSpiderThread::Errors);
    EXPECT_EQ(missing.errors,
              QStringList{QStringLiteral("Can't get %1/sub/sub/start.html ! Will be skipped!").arg(m_site)});
    EXPECT_TRUE(missing.urls.isEmpty());

    // The same page as the root of its own copy is read.
    writeFile(m_site + QLatin1String("/sub/a.html"), links({}));
    // With the base as start, a.html linked from start.html resolves to the peer's /a.html and is
    // read from m_site/sub/a.html.
    s.StartUrl = m_base;
    const Outcome found = crawl(s);
    EXPECT_EQ(found.returnValue, TSpiderThread::Success);
    EXPECT_TRUE(found.errors.isEmpty());
    EXPECT_TRUE(found.urls.contains(u("/a.html")));
}

TEST_F(SpiderCrawlTest, TerminateStopsAStalledRequestAndTheCrawl)
{
    writeFile(m_site + QLatin1String("/index.html"), links({"slow.html", "about.html"}));
    const Outcome out = crawl(remote(), [this](TSpiderThread& thread, Outcome& o) {
        // Wait until the crawl hangs on the stalled page, then stop it.
        const QString slow = QStringLiteral("Processing host %1").arg(u("/slow.html"));
        // Polls for up to 2000 × 5 ms for the host line that names the slow page, pumping events
        // so that queued handler calls arrive.
        for (int i = 0; i < 2000 && !o.hosts.contains(slow); ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
        QThread::msleep(100);
        thread.Terminate();
    });
    // The stalled request is cut by Terminate. late.html, linked only from the stalled body, is
    // never recorded.
    EXPECT_EQ(out.returnValue, TSpiderThread::Terminated);
    // Only what was read before the stop counts.
    EXPECT_EQ(out.urls, (QStringList{u("/")}));
    EXPECT_EQ(out.page(u("/late.html")), nullptr);
}

// The https link has the same host and port as the peer, but a different scheme.
TEST_F(SpiderCrawlTest, HttpsLinksAreFollowedAndAnHttpsStartKeepsItsScheme)
{
    // No TLS peer here: the https page fails its handshake, which shows it was
    // listed and requested rather than dropped.
    const std::string secure = "https://127.0.0.1:" + std::to_string(m_peer.port()) + "/secure.html";
    writeFile(m_site + QLatin1String("/index.html"), links({secure.c_str()}));
    TSpiderThread::Settings s = remote();
    // UseForeign lets the crawl follow the https link, which otherwise would not count as the same
    // site.
    s.UseForeign = true;
    // The https site's robots.txt cannot be read, which bars its pages.
    const QString unread = QStringLiteral("https://127.0.0.1:%1/robots.txt could not be read: nothing of "
                                          "https://127.0.0.1:%1 is crawled.").arg(m_peer.port());
    const Outcome out = crawl(s);
    EXPECT_EQ(out.errors, QStringList{unread});
    EXPECT_EQ(out.page(QString::fromStdString(secure))->verdict, TSpiderThread::Verdict::Disallowed);
    // With robots ignored the page itself is requested, and the failed handshake gives the usual
    // skip line instead of the robots line.
    s.ObeyRobots = false;
    EXPECT_EQ(crawl(s).errors, QStringList{QStringLiteral("Can't get %1 ! Will be skipped!").arg(QString::fromStdString(secure))});

    s.StartUrl = "https://127.0.0.1:" + std::to_string(m_peer.port()) + "/";
    const Outcome https = crawl(s);
    EXPECT_TRUE(https.urls.isEmpty());
    // An https start yields no pages; its start address is recorded with status 0 because no HTTP
    // answer arrived.
    EXPECT_EQ(https.page(QString::fromStdString(s.StartUrl))->status, 0);
    s.StartUrl = "127.0.0.1:" + std::to_string(m_peer.port()) + "/";
    EXPECT_EQ(crawl(s).urls.first(), u("/"));
}

// Three links aim at a file outside the copy's folder: an absolute URL climbing above the base, a
// root-relative path with .., and a symlink inside the folder.
TEST_F(SpiderCrawlTest, LocalModeReadsNothingOutsideTheCopysFolder)
{
    writeFile(m_root.path() + QLatin1String("/outside/secret.html"), links({"leaked.html"}));
    const std::string climb = m_base + "../outside/secret.html";
    writeFile(m_site + QLatin1String("/index.html"), links({climb.c_str(), "/../outside/secret.html", "alias.html"}));
    ASSERT_TRUE(QFile::link(m_root.path() + QLatin1String("/outside/secret.html"), m_site + QLatin1String("/alias.html")));
    const Outcome out = crawl(local());
    // secret.html links leaked.html, so no recorded address containing "leaked" shows that
    // secret.html's body was never read.
    for (const TSpiderThread::Page& page : out.pages)
        EXPECT_EQ(page.url.find("leaked"), std::string::npos) << page.url;
    // The link out of the copy is not read as a page of the copy.
    EXPECT_FALSE(out.urls.contains(u("/alias.html")));
}

TEST(SpiderUrlTest, PageTestAndLinkResolution)
{
    const std::vector<std::string> html = {"htm", "html"};
    struct PageCase {
        const char* link;
        std::vector<std::string> extensions;
        bool page;
    };
    // The extension is taken from the path, not the query, and must match exactly. Directory URLs
    // and bare hosts are pages when extensions are given, and an empty list rejects everything.
    const PageCase pages[] = {
        {"http://example.org/dir/", html, true},
        {"http://example.org/dir", html, true},
        {"http://example.org", html, true},
        {"http://example.org/file.pdf", html, false},
        {"http://example.org/file.pdf", {"html", "pdf"}, true},
        {"http://example.org/a.php?x=1.html", {"php"}, true},
        {"http://example.org/index.html", {"htm"}, false},
        {"http://example.org/a.html.bak", html, false},
        {"http://example.org/dir/", {}, false},
    };
    for (const PageCase& c : pages)
        EXPECT_EQ(SpiderUrl::isPage(c.link, SpiderUrl::parse(c.link), c.extensions), c.page) << c.link;

    struct ResolveCase {
        const char* page;
        const char* link;
        const char* resolved;
        std::vector<std::string> errors;
    };
    // Links resolve against the page's folder. Backslash also counts as a separator, so ../..\\../
    // is three steps. Each step beyond the root adds one leading "!" and reports the address as it
    // was before that step.
    const ResolveCase cases[] = {
        {"http://host.org/dir/index.html", "contact.html", "http://host.org/dir/contact.html", {}},
        {"http://host.org/dir/index.html", "example.org", "http://example.org", {}},
        {"http://host.org/dir/index.html", "/a.html", "http://host.org/a.html", {}},
        {"http://host.org/dir/index.html", "./a.html", "http://host.org/dir/a.html", {}},
        {"http://host.org/dir/sub/x.html", "../../a.html", "http://host.org/a.html", {}},
        {"http://host.org/dir/x.html", "../../a.html", "!http://host.org/a.html", {"URL with error: http://host.org/"}},
        // Every step beyond the root says so.
        {"http://host.org/x.html", "../..\\../a.html", "!!!http://host.org/a.html",
         {"URL with error: http://host.org/", "URL with error: !http://host.org/", "URL with error: !!http://host.org/"}},
        {"http://host.org:8080/x.html", "b.htm?q=1", "http://host.org:8080/b.htm?q=1", {}},
        {"http://host.org/x.html", "http://other.org/a.html", "http://other.org/a.html", {}},
        {"https://host.org/dir/x.html", "/a.html", "https://host.org/a.html", {}},
        {"https://host.org", "a.html", "https://host.org/a.html", {}},
    };
    for (const ResolveCase& c : cases) {
        std::vector<std::string> errors;
        const std::string resolved =
            SpiderUrl::resolve(c.link, SpiderUrl::parse(c.link), SpiderUrl::context(c.page), html, &errors);
        EXPECT_EQ(resolved, c.resolved) << c.page << " + " << c.link;
        EXPECT_EQ(errors, c.errors) << c.link;
    }
    EXPECT_EQ(SpiderUrl::withScheme("www.site.org"), "http://www.site.org");
    EXPECT_EQ(SpiderUrl::withScheme("HTTPS://site.org/"), "HTTPS://site.org/");
}

} // namespace
