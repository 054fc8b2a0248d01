#include "platform/registry.h"
#include "ranking/popular_thread.h"
#include "record_store/tables.h"
#include "scan_peer.h"

#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Outcome {
    bool done = false;
    int rank = -1;
    std::string status;
    int pages = 0;
    int calls = 0;
};

class ScannerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_settings.isValid());
        Registry::useFile(m_settings.filePath(QStringLiteral("settings.ini")));
    }
    void TearDown() override { Registry::useFile({}); }

    TPopularThread* make(const ScanEngine& e, const std::string& keyword, const std::string& site, int depth)
    {
        return new TPopularThread(e.name, e.searchUrl, e.nextParam, e.initialVal, e.separator, e.beforeLink,
                                  e.afterLink, keyword, site, "", "", "", "", e.head, e.tail, e.step, depth);
    }

    Outcome scan(const ScanEngine& e, const std::string& keyword, const std::string& site, int depth,
                 const std::function<void(TPopularThread*)>& whileRunning = {})
    {
        Outcome out;
        QPointer<TPopularThread> scanner = make(e, keyword, site, depth);
        scanner->OnDone = [&out](TPopularThread* sender, int rank, const std::string& status) {
            ++out.calls;
            out.done = true;
            out.rank = rank;
            out.status = status;
            out.pages = sender->Pages();
        };
        scanner->Start();
        if (whileRunning)
            whileRunning(scanner);
        EXPECT_TRUE(QTest::qWaitFor([&] { return out.done; }, 20000));
        // The scanner releases itself once its notification has returned.
        EXPECT_TRUE(QTest::qWaitFor([&] { return scanner.isNull(); }, 5000));
        QTest::qWait(20);
        EXPECT_EQ(out.calls, 1);
        return out;
    }

    QTemporaryDir m_settings;
};

// The preparation steps on bytes.
TEST_F(ScannerTest, PreparesMarkersKeywordAndSite)
{
    EXPECT_EQ(TPopularThread::DecodeMarker("class%3D%22ob%22+x"), "class=\"ob\" x");
    // A "%" without two hex digits leaves the whole value as stored.
    EXPECT_EQ(TPopularThread::DecodeMarker("a+%3Cb%zz"), "a+%3Cb%zz");
    EXPECT_EQ(TPopularThread::DecodeMarker("50%"), "50%");
    EXPECT_EQ(TPopularThread::EscapeLiteral("a.b(c)[d]{e}|f?g+h*i^j$k\\"),
              "a\\.b\\(c\\)\\[d\\]\\{e\\}\\|f\\?g\\+h\\*i\\^j\\$k\\\\");
    EXPECT_EQ(TPopularThread::EncodeKeyword("shoes & boots"), "shoes+%26+boots");
    EXPECT_EQ(TPopularThread::EncodeKeyword("caf\xc3\xa9-1"), "caf%c3%a9%2d1");
    EXPECT_EQ(TPopularThread::EncodeKeyword(""), "");

    const std::pair<const char*, const char*> sites[] = {
        {"http://www.MySite.com/shop/", "www.mysite.com/shop"},
        {"  https://user:pw@www.mysite.com:8080/a/b/  ", "www.mysite.com/a/b"},
        {"www.mysite.com", "www.mysite.com"},
        {"mysite.com/?q=1", "mysite.com/?q=1"},
        {"http://mysite.com//", "mysite.com/"},
    };
    for (const auto& [address, key] : sites)
        EXPECT_EQ(TPopularThread::SiteKey(address), key) << address;

    // A "%" that cannot be decoded keeps the stored marker, escaped as a literal.
    TPopularThread* scanner = make(ScanEngine{.beforeLink = "100%+sure"}, "k", "s", 10);
    EXPECT_EQ(scanner->BeforePattern(), "100%\\+sure");
    delete scanner;
}

// The site is its host or a subdomain, "www." aside, on host and path boundaries.
TEST_F(ScannerTest, SiteIsMatchedOnHostAndPathBoundaries)
{
    const struct {
        const char* text;
        const char* site;
        bool in;
    } cases[] = {
        {"href=\"https://myshop.example/\">", "myshop.example", true},
        {"href=\"https://www.myshop.example/a\">", "myshop.example", true},
        {"href=\"http://myshop.example/a\">", "www.myshop.example", true},
        {"href=\"https://blog.myshop.example/\">", "myshop.example", true},
        {"href=\"https://myshop.example:8443/shop/x\">", "myshop.example/shop", true},
        {"see myshop.example. more", "myshop.example", true},
        {"href=\"https://notmyshop.example/\">", "myshop.example", false},
        {"href=\"https://myshop.example.evil.example/\">", "myshop.example", false},
        {"href=\"https://my-myshop.example/\">", "myshop.example", false},
        {"href=\"https://myshop.examples/\">", "myshop.example", false},
        {"href=\"https://myshop.example/shopping\">", "myshop.example/shop", false},
        {"href=\"https://myshop.example/shop.html\">", "myshop.example/shop", false},
        {"href=\"https://myshop.example/shop?x=1\">", "myshop.example/shop", true},
        {"", "myshop.example", false},
        {"anything", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TPopularThread::SiteIn(c.text, c.site), c.in) << c.text << " / " << c.site;
}

TEST_F(ScannerTest, FifteenthResultCountsOnlyWithinTheDepth)
{
    ScanPeer peer([](int, const std::string&) {
        std::vector<std::string> links = ScanPeer::Results(1, 20);
        // The host without its first label is not the site, nor are hosts
        // and paths that only begin or end like it.
        links[4] = "https://notshop.mysite.com/shop/";
        links[6] = "https://shop.mysite.com.evil.example/shop/";
        links[7] = "https://shop.mysite.com/shopping/";
        links[9] = "https://mysite.com/shop/index.html";
        links[14] = "https://shop.mysite.com/shop/index.html";
        return ScanPeer::ResultPage(links);
    });
    ScanEngine e;
    e.searchUrl = peer.url("q=[search for this]&s=0");
    const struct {
        int depth;
        int rank;
        const char* status;
    } cases[] = {{10, 0, "Site not found in top 10 records"}, {20, 15, "Keywords found"}};
    for (const auto& c : cases) {
        const Outcome out = scan(e, "shoes", "http://shop.mysite.com/shop/", c.depth);
        EXPECT_EQ(out.rank, c.rank) << c.depth;
        EXPECT_EQ(out.status, c.status) << c.depth;
        EXPECT_EQ(out.pages, 1) << c.depth;
    }
}

TEST_F(ScannerTest, WalksPagesUntilFoundOrDepthReached)
{
    ScanPeer peer([](int offset, const std::string&) {
        std::vector<std::string> links = ScanPeer::Results(offset + 1, 10);
        if (offset == 20)
            links[3] = "http://target.example/";
        return ScanPeer::ResultPage(links);
    });
    ScanEngine e;
    e.searchUrl = peer.url("q=[search for this]&s=0&x=1");

    Outcome found = scan(e, "boots", "target.example", 50);
    EXPECT_EQ(found.rank, 24);
    EXPECT_EQ(found.status, "Keywords found");
    std::vector<std::string> targets = peer.targets();
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(targets[0], "/search?q=boots&s=0&x=1");
    EXPECT_EQ(targets[2], "/search?q=boots&s=20&x=1");

    // The walk goes on only while the count is below the depth.
    Outcome missing = scan(e, "boots", "absent.example", 20);
    EXPECT_EQ(missing.rank, 0);
    EXPECT_EQ(missing.status, "Site not found in top 20 records");
    EXPECT_EQ(missing.pages, 2);
}

TEST_F(ScannerTest, HeadMissingOnFirstOrLaterPage)
{
    ScanPeer peer([](int offset, const std::string&) {
        if (offset == 0 || offset == 1000)
            return offset == 0 ? ScanPeer::ResultPage(ScanPeer::Results(1, 10)) : std::string("<html>nothing</html>");
        return std::string("<html><body>No results for your query</body></html>");
    });
    ScanEngine e;
    e.searchUrl = peer.url("q=[search for this]&s=0");
    e.initialVal = "1000";
    Outcome first = scan(e, "k", "site.example", 10);
    EXPECT_EQ(first.rank, 0);
    EXPECT_EQ(first.status, "Site not found (less 10 records)");

    e.initialVal = "0";
    Outcome later = scan(e, "k", "site.example", 30);
    EXPECT_EQ(later.rank, 0);
    EXPECT_EQ(later.status, "Site not found in top 30 records");
    EXPECT_EQ(later.pages, 2);
}

TEST_F(ScannerTest, SearchUrlWithoutPagingRepeatsTheAddressUntilTheDepth)
{
    ScanPeer peer([](int, const std::string&) { return ScanPeer::ResultPage(ScanPeer::Results(1, 10)); });
    ScanEngine e;
    e.searchUrl = peer.url("q=[search for this]");
    const Outcome out = scan(e, "a b", "absent.example", 30);
    EXPECT_EQ(out.status, "Site not found in top 30 records");
    const std::vector<std::string> targets = peer.targets();
    ASSERT_EQ(targets.size(), 3u);
    for (const std::string& t : targets)
        EXPECT_EQ(t, "/search?q=a+b");
}

TEST_F(ScannerTest, KeywordWithAmpersandIsEncodedAndTheProgramNamesItself)
{
    ScanPeer peer([](int, const std::string&) { return ScanPeer::ResultPage({"https://www.shop.example/"}); });
    ScanEngine e;
    e.searchUrl = peer.url("q=[search for this]&s=0");
    const Outcome out = scan(e, "shoes & boots", "www.shop.example", 10);
    EXPECT_EQ(out.rank, 1);
    ASSERT_EQ(peer.targets().size(), 1u);
    EXPECT_EQ(peer.targets()[0], "/search?q=shoes+%26+boots&s=0");
    EXPECT_EQ(peer.versions()[0], "HTTP/1.1");
    EXPECT_EQ(peer.agents()[0].rfind("Zephlon/", 0), 0u) << peer.agents()[0];

    Registry::setValue(QStringLiteral("RankUserAgent"), QStringLiteral("MyAgent/1"));
    scan(e, "x", "www.shop.example", 10);
    EXPECT_EQ(peer.agents().back(), "MyAgent/1");
}

TEST_F(ScannerTest, CancellingInFlightReportsNotFound)
{
    ScanPeer peer([](int, const std::string&) { return ScanPeer::ResultPage({"https://www.shop.example/"}); });
    ScanEngine e;
    e.searchUrl = peer.url("q=[search for this]&s=0&stall=1");
    const Outcome out = scan(e, "k", "www.shop.example", 20, [&](TPopularThread* s) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !peer.targets().empty(); }, 5000));
        s->Stop();
    });
    peer.release();
    EXPECT_EQ(out.rank, 0);
    EXPECT_EQ(out.status, "Site not found (less 20 records)");
}

// An engine that refuses or does not answer is not a site that was not found.
TEST_F(ScannerTest, RefusedOrFailedQueryHasItsOwnStatusAndNoRank)
{
    ScanPeer peer([](int offset, const std::string& q) {
        if (offset == 7)
            return std::string("<html><body><form>Before you continue, we use cookies. Consent</form></body></html>");
        if (offset == 8)
            return std::string("<html><body>Our systems have detected unusual traffic. CAPTCHA</body></html>");
        // A last page with no results that echoes the query.
        if (offset == 9)
            return "<html><title>" + q + " - Search</title><body><p>No results for " + q + ".</p></body></html>";
        return ScanPeer::ResultPage({"https://www.shop.example/"});
    });
    ScanEngine e;
    const struct {
        const char* query;
        const char* offset;
        const char* keyword;
        int rank;
        const char* status;
    } cases[] = {
        {"q=[search for this]&status=403&s=0", "0", "k", -1, "Engine refused the query"},
        {"q=[search for this]&status=429&s=0", "0", "k", -1, "Engine refused the query"},
        {"q=[search for this]&s=0", "7", "k", -1, "Engine refused the query"},
        {"q=[search for this]&s=0", "8", "k", -1, "Engine refused the query"},
        {"q=[search for this]&status=500&s=0", "0", "k", -1, "Engine did not answer"},
        {"q=[search for this]&status=503&s=0", "0", "k", -1, "Engine did not answer"},
        // The query's words are no block page's markers.
        {"q=[search for this]&s=0", "9", "cookie consent", 0, "Site not found (less 10 records)"},
        {"q=[search for this]&s=0", "9", "blocked drains", 0, "Site not found (less 10 records)"},
        {"q=[search for this]&s=0", "9", "access denied error", 0, "Site not found (less 10 records)"},
    };
    for (const auto& c : cases) {
        e.searchUrl = peer.url(c.query);
        e.initialVal = c.offset;
        const Outcome out = scan(e, c.keyword, "www.shop.example", 10);
        EXPECT_EQ(out.rank, c.rank) << c.query << " " << c.offset << " " << c.keyword;
        EXPECT_EQ(out.status, c.status) << c.query << " " << c.offset << " " << c.keyword;
    }
    // No server at all (nothing listens on port 1).
    e.searchUrl = "http://127.0.0.1:1/search?q=[search for this]&s=0";
    e.initialVal = "0";
    const Outcome out = scan(e, "k", "www.shop.example", 10);
    EXPECT_EQ(out.rank, -1);
    EXPECT_EQ(out.status, "Engine did not answer");
}

TEST_F(ScannerTest, PagingValueOrStepNotWholeEndsTheScan)
{
    ScanPeer peer([](int, const std::string&) { return ScanPeer::ResultPage({"https://www.shop.example/"}); });
    ScanEngine e;
    e.searchUrl = peer.url("q=[search for this]&s=0");
    e.initialVal = "1.5";
    Outcome out = scan(e, "k", "www.shop.example", 10);
    EXPECT_EQ(out.status, "Engine did not answer");
    EXPECT_TRUE(peer.targets().empty());

    e.initialVal = "0";
    TPopularThread* scanner = make(e, "k", "www.shop.example", 10);
    scanner->MarkStepInvalid();
    bool done = false;
    std::string status;
    scanner->OnDone = [&](TPopularThread*, int, const std::string& s) {
        done = true;
        status = s;
    };
    scanner->Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    EXPECT_EQ(status, "Engine did not answer");
    EXPECT_TRUE(peer.targets().empty());
}

// Pages that add nothing while the count is between 1 and the depth would
// keep the walk going forever; it stops after depth + 5 pages.
TEST_F(ScannerTest, WalkHasAnUpperBoundOfPages)
{
    ScanPeer peer([](int offset, const std::string&) {
        return offset == 0 ? ScanPeer::ResultPage(ScanPeer::Results(1, 3)) : ScanPeer::ResultPage({});
    });
    ScanEngine e;
    e.searchUrl = peer.url("q=[search for this]&s=0");
    const Outcome out = scan(e, "k", "absent.example", 10);
    EXPECT_EQ(out.status, "Site not found in top 10 records");
    EXPECT_EQ(out.pages, 10 + TPopularThread::kExtraPages);
}

// The shipped Mojeek record pages as the engine counts: the first result is
// s=1 (s=0 is what gets an address rate-limited), the next page s=11.
TEST_F(ScannerTest, ShippedMojeekRecordAsksOneBasedPages)
{
    TPopulTable popul;
    ASSERT_TRUE(popul.LoadFromFile(ZEPHLON_BINARY_DIR "/data/db/popul.pdb"));
    ASSERT_TRUE(popul.Locate("Name", "Mojeek"));
    auto field = [&](const char* name) { return popul.FieldByName(name)->AsString(); };
    ScanPeer peer([](int, const std::string&) {
        return "<ul class=\"results-standard\">" + std::string("<li><a class=\"ob\" href=\"https://a.example/\"></h2></li>") +
               "</ul>";
    });
    ScanEngine e;
    const std::string shipped = field("SEARCHURL");
    ASSERT_EQ(shipped.rfind("https://www.mojeek.com/search?", 0), 0u) << shipped;
    e.searchUrl = peer.url(shipped.substr(shipped.find('?') + 1));
    e.nextParam = field("NEXTPARAM");
    e.initialVal = field("INITIALVAL");
    e.step = std::stoi(field("Step"));
    e.separator = field("SEPARATOR");
    e.beforeLink = field("BEFORELINK");
    e.afterLink = field("AFTERLINK");
    e.head = field("HEAD");
    e.tail = field("TAIL");
    scan(e, "red boots", "shop.example", 2);
    const std::vector<std::string> targets = peer.targets();
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0], "/search?q=red+boots&s=1");
    EXPECT_EQ(targets[1], "/search?q=red+boots&s=11");
}

} // namespace
