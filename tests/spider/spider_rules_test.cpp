// The rules a crawl obeys: robots.txt, address spelling, robots directives and
// canonical addresses, and a site with every common fault planted in it.
#include "../support/http_peer.h"
#include "platform/clock.h"
#include "spider/page_facts.h"
#include "spider/site_audit.h"
#include "spider/spider_project.h"
#include "spider/robots_txt.h"
#include "spider/spider_thread.h"
#include "spider/spider_url.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>

namespace {

TEST(RobotsTxtTest, GroupsLongestMatchAndWildcards)
{
    const char* text = "\xEF\xBB\xBF# comment\n"
                       "User-agent: *\n"
                       "Disallow: /private/\n"
                       "Allow: /private/open\n"
                       "Disallow: /*.pdf$\n"
                       "Disallow: /tmp\n"
                       "Allow: /tmp\n"
                       "Disallow:\n"
                       "\n"
                       "User-agent: OtherBot\n"
                       "User-agent: zephlon/2.0\n"
                       "Disallow: /mine/\n"
                       "Crawl-delay: 2.5\n"
                       "Sitemap: http://example.org/sitemap.xml\n"
                       "User-agent: zephlon\n"
                       "Disallow: /more/ # trailing comment\n";
    const RobotsTxt own = RobotsTxt::parse(text, "Zephlon");
    const RobotsTxt other = RobotsTxt::parse(text, "SomeoneElse");
    struct Case {
        const char* path;
        bool own;
        bool other;
    };
    const Case cases[] = {
        // The own groups (merged) replace "*" entirely.
        {"/private/x.html", true, false},
        {"/private/open.html", true, true},
        {"/mine/a.html", false, true},
        {"/more/a.html", false, true},
        {"/doc.pdf", true, false},
        {"/doc.pdf?x=1", true, true},  // "$" anchors the end
        {"/tmp/a", true, true},        // equal length: Allow wins
        {"/", true, true},
        {"", true, true},
        {"/robots.txt", true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(own.allowed(c.path), c.own) << c.path;
        EXPECT_EQ(other.allowed(c.path), c.other) << c.path;
    }
    EXPECT_DOUBLE_EQ(own.crawlDelay(), 2.5);
    EXPECT_DOUBLE_EQ(other.crawlDelay(), 0);
    EXPECT_EQ(own.sitemaps(), std::vector<std::string>{"http://example.org/sitemap.xml"});

    struct Pattern {
        const char* pattern;
        const char* path;
        bool match;
    };
    const Pattern patterns[] = {
        {"/a*b", "/a/x/b/c", true}, {"/a*b$", "/a/x/b/c", false}, {"/a*b$", "/a/x/b", true}, {"*", "/", true},
        {"/a/$", "/a/", true},      {"/a/$", "/a/b", false},      {"/*/*/c", "/x/y/c", true}, {"/a", "/b/a", false},
    };
    for (const Pattern& p : patterns)
        EXPECT_EQ(RobotsTxt::matches(p.pattern, p.path), p.match) << p.pattern << " " << p.path;

    // Escapes compare in one spelling; bytes above 127 as escapes.
    const RobotsTxt escaped = RobotsTxt::parse("User-agent: *\nDisallow: /caf\xC3\xA9\nDisallow: /a%3cb\n", "Zephlon");
    EXPECT_FALSE(escaped.allowed("/caf%c3%a9/menu"));
    EXPECT_FALSE(escaped.allowed("/a%3Cb"));
}

TEST(RobotsTxtTest, AnswersWithoutAFileAndTheSizeCap)
{
    EXPECT_TRUE(RobotsTxt::fromStatus(404).allowed("/anything"));
    EXPECT_TRUE(RobotsTxt::fromStatus(403).allowed("/anything"));
    EXPECT_FALSE(RobotsTxt::fromStatus(503).allowed("/anything"));
    EXPECT_FALSE(RobotsTxt::fromStatus(0).allowed("/anything"));
    EXPECT_TRUE(RobotsTxt::fromStatus(503).allowed("/robots.txt"));

    // A rule past the first 500 KiB is not read.
    std::string big = "User-agent: *\nDisallow: /early\n";
    big.append(RobotsTxt::kMaxBytes, '#');
    big += "\nDisallow: /late\n";
    const RobotsTxt capped = RobotsTxt::parse(big, "Zephlon");
    EXPECT_FALSE(capped.allowed("/early"));
    EXPECT_TRUE(capped.allowed("/late"));
}

TEST(SpiderUrlRulesTest, NormalizeAndResolve)
{
    struct Case {
        const char* url;
        bool dropTracking;
        const char* normalized;
    };
    const Case cases[] = {
        {"HTTP://Example.ORG:80/Path/Page.html#top", true, "http://example.org/Path/Page.html"},
        {"https://example.org:443", true, "https://example.org/"},
        {"https://example.org:8443/a", true, "https://example.org:8443/a"},
        {"http://example.org/p.html?utm_source=x&id=2&UTM_medium=y&gclid=1&fbclid=2", true, "http://example.org/p.html?id=2"},
        {"http://example.org/p.html?utm_source=x", true, "http://example.org/p.html"},
        {"http://example.org/p.html?utm_source=x", false, "http://example.org/p.html?utm_source=x"},
        {"http://example.org/?a=1&gclidx=2", true, "http://example.org/?a=1&gclidx=2"},
        {"mailto:me@example.org", true, "mailto:me@example.org"},
        {"!http://example.org/a", true, "!http://example.org/a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpiderUrl::normalize(c.url, c.dropTracking), c.normalized) << c.url;

    struct Ref {
        const char* base;
        const char* ref;
        const char* resolved;
    };
    const Ref refs[] = {
        {"http://h.org/a/b.html", "c.html", "http://h.org/a/c.html"},
        {"http://h.org/a/b.html", "/c.html", "http://h.org/c.html"},
        {"http://h.org/a/b.html", "../c.html", "http://h.org/c.html"},
        {"http://h.org/a/b.html", "../../../c.html", "http://h.org/c.html"},
        {"http://h.org/a/b.html", "./", "http://h.org/a/"},
        {"http://h.org/a/b.html", "//other.org/x", "http://other.org/x"},
        {"http://h.org/a/b.html", "?q=1", "http://h.org/a/b.html?q=1"},
        {"http://h.org/a/b.html", "https://s.org/", "https://s.org/"},
        {"http://h.org", "x.html", "http://h.org/x.html"},
    };
    for (const Ref& r : refs)
        EXPECT_EQ(SpiderUrl::resolveReference(r.base, r.ref), r.resolved) << r.base << " + " << r.ref;
}

TEST(PageFactsTest, DirectivesCanonicalAndFacts)
{
    const std::string page = "<html><head><title>  A &amp; B\n page &#8212; &eacute;t&eacute; &bogus; </title>"
                             "<meta name=\"description\" content=\"About  us\">"
                             "<meta name=\"ROBOTS\" content=\"NoIndex\">"
                             "<meta name=\"otherbot\" content=\"nofollow\">"
                             "<meta http-equiv=\"refresh\" content=\"0; url='next.html'\">"
                             "<link rel=\"alternate canonical\" href=\" /main.html \"></head>"
                             "<body><h1>x</h1><h1>y</h1><a href=\"a.html\">a</a><a href=\"A.html\">a</a></body></html>";
    const PageFacts facts = PageFacts::read(page, "", "Zephlon");
    // Titles read as a browser shows them; an unknown name stays as written.
    EXPECT_EQ(facts.title, "A & B page \u2014 \u00e9t\u00e9 &bogus;");
    EXPECT_EQ(facts.description, "About us");
    EXPECT_EQ(facts.h1Count, 2);
    EXPECT_EQ(facts.canonical, "/main.html");
    EXPECT_EQ(facts.robots, "noindex");
    EXPECT_EQ(facts.links, (std::vector<std::string>{"next.html", "a.html"}));

    struct Header {
        Http::Headers headers;
        bool noindex;
        bool nofollow;
    };
    const Header cases[] = {
        {{{"X-Robots-Tag", "noindex, nofollow"}}, true, true},
        {{{"x-robots-tag", "none"}}, true, true},
        {{{"X-Robots-Tag", "otherbot: noindex"}}, false, false},
        {{{"X-Robots-Tag", "Zephlon: nofollow"}, {"X-Robots-Tag", "all"}}, false, true},
        {{{"X-Robots-Tag", "unavailable_after: 25 Jun 2010 15:00:00 PST"}}, false, false},
    };
    for (const Header& c : cases) {
        RobotsDirectives d;
        d.addHeaders(c.headers, "Zephlon");
        EXPECT_EQ(d.noindex, c.noindex) << c.headers.front().second;
        EXPECT_EQ(d.nofollow, c.nofollow) << c.headers.front().second;
    }
    EXPECT_EQ(CanonicalFromLinkHeaders({{"Link", "</style.css>; rel=preload, <https://h.org/p>; rel=\"canonical\""}}),
              "https://h.org/p");
    EXPECT_EQ(CanonicalFromLinkHeaders({{"Link", "<https://h.org/p>; rel=alternate"}}), "");
}

// A site with the faults that must never reach a search engine.
class PlantedSiteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        httplib::Server& s = m_peer.server();
        auto page = [&s](const std::string& path, std::string body, httplib::Headers headers = {}) {
            s.Get(path, [body, headers](const httplib::Request&, httplib::Response& res) {
                for (const auto& [name, value] : headers)
                    res.set_header(name, value);
                res.set_content(body, "text/html; charset=utf-8");
            });
        };
        auto redirect = [&s](const std::string& path, int status, std::string to) {
            s.Get(path, [status, to](const httplib::Request&, httplib::Response& res) {
                res.status = status;
                res.set_header("Location", to);
            });
        };
        s.Get("/robots.txt", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("User-agent: *\nDisallow: /private/\nAllow: /private/open.html\n\n"
                            "User-agent: otherbot\nDisallow: /\n\nSitemap: http://example.org/sitemap.xml\n",
                            "text/plain");
        });
        page("/", links({"about.html", "private/secret.html", "private/open.html", "noindex.html",
                         "post.html?utm_source=news", "post.html", "post.html?ref=feed", "old.html", "loop1.html",
                         "missing.html", "error.html", "hdr-noindex.html", "hdr-canonical.html", "nofollow.html", "#top",
                         "file-canonical.html"}));
        page("/about.html", links({"missing.html", "error.html", "post.html"}));
        page("/private/secret.html", links({}));
        page("/private/open.html", links({}));
        page("/noindex.html", "<meta name=robots content=noindex>" + links({"deep.html"}));
        page("/deep.html", links({"missing.html"}));
        s.Get("/post.html", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("<link rel=canonical href=\"/post.html\"><p>post " + req.get_param_value("ref") + "</p>",
                            "text/html");
        });
        redirect("/old.html", 301, "/mid.html");
        redirect("/mid.html", 302, "new.html");
        page("/new.html", links({}));
        redirect("/loop1.html", 301, "/loop2.html");
        redirect("/loop2.html", 301, "/loop1.html");
        s.Get("/error.html", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("oops", "text/plain");
        });
        page("/hdr-noindex.html", links({}), {{"X-Robots-Tag", "noindex"}});
        page("/hdr-canonical.html", links({}), {{"Link", "</post.html>; rel=\"canonical\""}});
        // A packaged copy of documentation names its file as the canonical address.
        page("/file-canonical.html", "<link rel=canonical href=\"file:///usr/share/doc/x/index.html\">" + links({}));
        page("/nofollow.html", "<meta name=robots content=nofollow>" + links({"hidden.html"}));
        page("/hidden.html", links({}));
        m_peer.start();
        while (!m_peer.server().is_running())
            QThread::msleep(1);
    }

    static std::string links(std::initializer_list<const char*> hrefs)
    {
        std::string out = "<html><body>";
        for (const char* href : hrefs)
            out += std::string("<a href=\"") + href + "\">x</a>";
        return out + "</body></html>";
    }

    std::unique_ptr<TSpiderThread> crawl(int connections, bool obeyRobots = true)
    {
        TSpiderThread::Settings s;
        s.StartUrl = m_peer.url("/");
        s.Extensions = {"html"};
        s.HostConnections = connections;
        s.ObeyRobots = obeyRobots;
        auto thread = std::make_unique<TSpiderThread>(s, TSpiderThread::Handlers{});
        QEventLoop loop;
        QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        thread->start();
        loop.exec();
        EXPECT_TRUE(thread->isFinished());
        QCoreApplication::processEvents();
        return thread;
    }

    std::string u(const char* path) const { return m_peer.url(path); }

    HttpPeer m_peer;
};

TEST_F(PlantedSiteTest, OnlyIndexableCanonicalPagesAnswering200AreListed)
{
    using V = TSpiderThread::Verdict;
    // One request at a time and several give the same result.
    for (int connections : {1, 4}) {
        SCOPED_TRACE(connections);
        const auto crawled = crawl(connections);
        EXPECT_EQ(crawled->ReturnValue(), TSpiderThread::Errors);
        EXPECT_EQ(crawled->Found(), (std::vector<std::string>{u("/"), u("/about.html"), u("/private/open.html"),
                                                               u("/post.html"), u("/nofollow.html"), u("/deep.html"),
                                                               u("/new.html")}));
        std::map<std::string, const TSpiderThread::Page*> byUrl;
        for (const TSpiderThread::Page& p : crawled->Pages())
            byUrl[p.url] = &p;
        struct Expect {
            const char* path;
            V verdict;
            long status;
        };
        const Expect expected[] = {
            {"/private/secret.html", V::Disallowed, 0},
            {"/noindex.html", V::Noindex, 200},
            {"/post.html?ref=feed", V::NotCanonical, 200},
            {"/old.html", V::Redirect, 301},
            {"/loop1.html", V::RedirectLoop, 301},
            {"/missing.html", V::ClientError, 404},
            {"/error.html", V::ServerError, 500},
            {"/hdr-noindex.html", V::Noindex, 200},
            {"/hdr-canonical.html", V::NotCanonical, 200},
            {"/file-canonical.html", V::NotCanonical, 200},
        };
        for (const Expect& e : expected) {
            ASSERT_TRUE(byUrl.count(u(e.path))) << e.path;
            EXPECT_EQ(byUrl[u(e.path)]->verdict, e.verdict) << e.path;
            EXPECT_EQ(byUrl[u(e.path)]->status, e.status) << e.path;
        }
        // The tracking parameter is gone, the nofollow page's link not taken,
        // the redirect's middle hop is no page of its own.
        EXPECT_FALSE(byUrl.count(u("/post.html?utm_source=news")));
        EXPECT_FALSE(byUrl.count(u("/hidden.html")));
        EXPECT_FALSE(byUrl.count(u("/mid.html")));
        EXPECT_EQ(byUrl[u("/old.html")]->chain, "301 " + u("/old.html") + " -> 302 " + u("/mid.html") + " -> " + u("/new.html"));
        EXPECT_EQ(byUrl[u("/old.html")]->redirect, u("/new.html"));
        EXPECT_EQ(byUrl[u("/post.html?ref=feed")]->canonical, u("/post.html"));
        EXPECT_EQ(byUrl[u("/hdr-canonical.html")]->canonical, u("/post.html"));
        auto referrers = [&](const char* path) {
            std::vector<std::string> out;
            for (uint32_t r : byUrl[u(path)]->referrers)
                out.push_back(crawled->Pages()[r].url);
            return out;
        };
        EXPECT_EQ(referrers("/missing.html"), (std::vector<std::string>{u("/"), u("/about.html"), u("/deep.html")}));
        EXPECT_EQ(referrers("/error.html"), (std::vector<std::string>{u("/"), u("/about.html")}));
        EXPECT_EQ(crawled->RobotsSitemaps(), std::vector<std::string>{"http://example.org/sitemap.xml"});
    }

    // For one's own staging site robots.txt can be set aside.
    const auto ignoring = crawl(1, false);
    const auto& found = ignoring->Found();
    EXPECT_NE(std::find(found.begin(), found.end(), u("/private/secret.html")), found.end());
}

} // namespace

namespace {

TEST_F(PlantedSiteTest, TheAuditKeepsFindingsAndReferrersAndTheirDates)
{
    QTemporaryDir project;
    const std::string dir = project.path().toStdString() + "/";
    const auto crawled = crawl(1);
    Clock::setNow(Clock::fromDateTime(QDateTime(QDate(2026, 3, 1), QTime(12, 0))));
    ASSERT_TRUE(StoreCrawlAudit(*crawled, dir));

    SiteAudit audit;
    ASSERT_TRUE(audit.load(dir + SiteAudit::kFileName));
    std::map<std::string, size_t> row;
    for (size_t i = 0; i < audit.rows.size(); ++i)
        row[audit.rows[i].url] = i;
    // Every address met is a row: the pages, the disallowed one, the broken ones.
    EXPECT_EQ(audit.rows.size(), crawled->Pages().size());
    struct Expect {
        const char* path;
        uint32_t findings;  // among the ones below
    };
    const uint32_t watched = SiteAudit::Broken | SiteAudit::Redirect | SiteAudit::Noindex | SiteAudit::Disallowed |
                             SiteAudit::NotCanonical;
    const Expect expected[] = {
        {"/missing.html", SiteAudit::Broken},
        {"/error.html", SiteAudit::Broken},
        {"/loop1.html", SiteAudit::Broken | SiteAudit::Redirect},
        {"/old.html", SiteAudit::Redirect},
        {"/noindex.html", SiteAudit::Noindex},
        {"/hdr-noindex.html", SiteAudit::Noindex},
        {"/private/secret.html", SiteAudit::Disallowed},
        {"/post.html?ref=feed", SiteAudit::NotCanonical},
        {"/hdr-canonical.html", SiteAudit::NotCanonical},
        {"/post.html", 0},
        {"/new.html", 0},
    };
    for (const Expect& e : expected) {
        ASSERT_TRUE(row.count(u(e.path))) << e.path;
        EXPECT_EQ(audit.findings[row[u(e.path)]] & watched, e.findings) << e.path << ": " << audit.findingText(row[u(e.path)]);
    }
    EXPECT_TRUE(audit.hasErrors());
    EXPECT_EQ(audit.counts()[0], 3);  // broken links
    const SiteAudit::Row& missing = audit.rows[row[u("/missing.html")]];
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.referrers, (std::vector<std::string>{u("/"), u("/about.html"), u("/deep.html")}));
    EXPECT_EQ(missing.inlinks, 3);
    const SiteAudit::Row& old = audit.rows[row[u("/old.html")]];
    EXPECT_EQ(old.redirect, u("/new.html"));
    EXPECT_EQ(old.referrers, std::vector<std::string>{u("/")});
    // The pages carry no title, description or h1: each listed page says so.
    const SiteAudit::Row& post = audit.rows[row[u("/post.html")]];
    EXPECT_EQ(audit.findings[row[u("/post.html")]] & (SiteAudit::MissingTitle | SiteAudit::MissingH1),
              SiteAudit::MissingTitle | SiteAudit::MissingH1);
    EXPECT_EQ(post.changed, "2026-03-01");
    EXPECT_EQ(post.hash.size(), 16u);

    // A later crawl keeps the date of content it has seen before.
    Clock::setNow(Clock::fromDateTime(QDateTime(QDate(2026, 4, 1), QTime(12, 0))));
    ASSERT_TRUE(StoreCrawlAudit(*crawl(1), dir));
    SiteAudit again;
    ASSERT_TRUE(again.load(dir + SiteAudit::kFileName));
    for (const SiteAudit::Row& r : again.rows) {
        if (r.url == u("/post.html")) {
            EXPECT_EQ(r.changed, "2026-03-01");
        }
    }
    Clock::resetNow();

    // A project from before the audit has none: it reads as empty.
    SiteAudit none;
    EXPECT_TRUE(none.load(dir + "absent/" + SiteAudit::kFileName));
    EXPECT_TRUE(none.rows.empty());
}

} // namespace
