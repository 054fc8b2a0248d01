/*
 * Exercises a single TSubmiter, and the THttpThreed under it, against a local HTTP peer whose
 * paths act out answers, redirects, status codes, a 1 MiB body and a stalled reply. The peer's
 * handler runs on server threads and records each request under a mutex; seen() hands back a copy.
 * Each submitter comes from make for engine e1, gets its URLs from job and is run until
 * OnFinished, with results collecting the status and link id of every OnResult. The status index
 * over the engine and status tables decides which engines exist and what the limits admit; tests
 * that change engine rows call Reset afterwards.
 */
#include "../support/http_peer.h"
#include "../support/http_proxy_peer.h"
#include "app/command_line.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "record_store/my_table.h"
#include "record_store/schemas.h"
#include "submission/http_threed.h"
#include "submission/lnk_stat_index.h"
#include "submission/submiter.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <atomic>
#include <mutex>

namespace {

struct Seen {
    std::string method, target, body, referer, userAgent, accept, contentType, version;
};

class SubmiterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        ASSERT_TRUE(Paths::setHome(m_home.path(), false));
        CommandLine::setArguments({QStringLiteral("zephlon")});
        TSubmiter::SetRequestTimeoutMs(5000);
        auto record = [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(m_mutex);
                m_seen.push_back({req.method, req.target, req.body, req.get_header_value("Referer"),
                                  req.get_header_value("User-Agent"), req.get_header_value("Accept"),
                                  req.get_header_value("Content-Type"), req.version});
            }
            const std::string path = req.path;
            // /hopN redirects to /hop(N-1) until /hop0 answers, and /statusNNN answers with that
            // code.
            if (path == "/ok" || path == "/page.html" || path == "/add.cgi")
                res.set_content("Thank you, site added", "text/html");
            else if (path == "/to-html")
                res.set_redirect("/page.html?x=1", 302);
            else if (path == "/to-cgi")
                res.set_redirect("/add.cgi", 302);
            else if (path == "/moved")
                res.set_redirect("/ok", 301);
            else if (path == "/no-location")
                res.status = 302;
            else if (path == "/loop")
                res.set_redirect("/loop", 302);
            else if (path.rfind("/hop", 0) == 0 && path.size() > 4 && path[4] > '0')
                res.set_redirect("/hop" + std::string(1, static_cast<char>(path[4] - 1)), 302);
            else if (path == "/hop0")
                res.set_content("Thank you", "text/html");
            else if (path.rfind("/status", 0) == 0)
                res.status = std::stoi(path.substr(7));
            else if (path == "/missing")
                res.status = 404;
            else if (path == "/empty")
                res.status = 200;
            else if (path == "/big")
                res.set_content(std::string(1 << 20, 'x'), "text/plain");
            else if (path == "/silent")
                m_peer.stall(std::chrono::seconds(10));
            else
                res.status = 500;
        };
        m_peer.server().Get(".*", record);
        m_peer.server().Post(".*", record);
        m_peer.start();
        // A peer stopped before its accept loop runs would never stop.
        while (!m_peer.server().is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // e1 is added before the index is built, so make's submitters find their engine.
        m_engines = std::make_unique<TMyTable>(BuiltInSchema("engine"));
        m_status = std::make_unique<TMyTable>(BuiltInSchema("lnk_stat"));
        addEngine("e1");
        m_index = std::make_unique<TLnkStatIndex>(m_engines.get(), m_status.get());
    }

    void TearDown() override
    {
        m_peer.stop();
        CommandLine::setArguments({});
        TSubmiter::SetRequestTimeoutMs(0);
    }

    void addEngine(const std::string& id, const std::string& siteCount = "0", const std::string& siteHours = "0")
    {
        m_engines->Append();
        m_engines->FieldByName("ENGINE_ID")->SetAsString(id);
        m_engines->FieldByName("RCURLSCNT")->SetAsString(siteCount);
        m_engines->FieldByName("RCURLSPER")->SetAsString(siteHours);
        m_engines->Post();
    }

    // A submitter of engine e1 posting to `path` on the peer.
    std::unique_ptr<TSubmiter> make(const std::string& path, const std::string& params = "u=$url",
                                    const std::string& method = "POST", const std::string& success = "Thank you",
                                    const std::string& classLimit = "")
    {
        auto sub = std::make_unique<TSubmiter>();
        sub->SetStatusIndex(m_index.get());
        sub->SetEngine("e1", m_peer.url(path), params, success, method, classLimit, "http://engine.test/add");
        // Records the status and link id of every result; the other string goes unused here.
        sub->OnResult = [this](TSubmiter*, int status, const std::string&, const std::string& link) {
            results.emplace_back(status, link);
        };
        return sub;
    }

    void job(TSubmiter& sub, const std::vector<std::string>& urls, const std::string& keywords = "seo, web")
    {
        std::vector<std::string> links;
        for (size_t i = 0; i < urls.size(); ++i)
            links.push_back(std::to_string(i + 1));
        sub.SetJob(urls, links, "Business", "My Site", "me@site.test", "1", keywords, "A site", "Ann");
    }

    // Starts and waits for OnFinished.
    void run(TSubmiter& sub)
    {
        QEventLoop loop;
        bool finished = false;
        sub.OnFinished = [&](TSubmiter*) {
            finished = true;
            loop.quit();
        };
        QTimer::singleShot(15000, &loop, &QEventLoop::quit);
        sub.Start();
        if (!finished)
            loop.exec();
        ASSERT_TRUE(finished);
    }

    std::vector<Seen> seen()
    {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }

    QTemporaryDir m_home;
    HttpPeer m_peer;
    std::mutex m_mutex;
    std::vector<Seen> m_seen;
    std::unique_ptr<TMyTable> m_engines, m_status;
    std::unique_ptr<TLnkStatIndex> m_index;
    std::vector<std::pair<int, std::string>> results;
};

TEST_F(SubmiterTest, PlaceholdersAreReplacedInOrderAndFormEncoded)
{
    const struct {
        std::string params, keywords, expected;
    } cases[] = {
        {"q=$keywords&k=$keyword", "seo, web", "q=seo%2C+web&k=seo"},
        {"q=$keyword", "single", "q=single"},
        {"a=$address1&b=$address&c=$address2", "x", "a=&b=&c="},
        {"t=$title&e=$email&n=$username/$personname&d=$description&c=$category", "x",
         "t=My+Site&e=me%40site%2Etest&n=Ann/Ann&d=A+site&c=Business"},
        {"k=$keywords$phone", "a$title-._~", "k=a%24title%2D%2E%5F%7E"},
    };
    // Expected texts show the rules: $keywords gives the whole list and $keyword only its first
    // item; unknown fields such as the addresses and $phone become empty; every character except
    // letters and digits is percent-encoded, with space as "+". A value is not scanned again, so a
    // literal "$title" inside the keywords stays as text.
    for (const auto& c : cases) {
        auto sub = make("/ok", c.params);
        job(*sub, {"http://site.test/"}, c.keywords);
        EXPECT_EQ(sub->BuildParams(), c.expected) << c.params;
    }
}

TEST_F(SubmiterTest, MethodTextChoosesGetOnlyWhenItContainsGet)
{
    for (const auto& [method, get] : std::vector<std::pair<std::string, bool>>{
             {"GET", true}, {"get", true}, {"xGeTx", true}, {"post", false}, {"", false}, {"put", false}}) {
        TSubmiter sub;
        sub.SetEngine("e1", "u", "", "", method, "", "");
        // Any case of "get" anywhere in the text selects GET; everything else, empty included,
        // posts.
        EXPECT_EQ(sub.UseGet(), get) << method;
    }
}

TEST_F(SubmiterTest, RequestsCarryTheFixedHeadersByMethod)
{
    auto post = make("/ok", "u=$url", "POST");
    job(*post, {"http://site.test/a b"});
    run(*post);
    auto get = make("/ok", "u=$url", "Get");
    job(*get, {"http://site.test/"});
    run(*get);
    auto bare = make("/ok", "", "get");
    job(*bare, {"http://site.test/"});
    run(*bare);

    const auto s = seen();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].method, "POST");
    EXPECT_EQ(s[0].target, "/ok");
    // POST sends the form in the body, GET puts it in the query string, and empty parameters add
    // no "?".
    EXPECT_EQ(s[0].body, "u=http%3A%2F%2Fsite%2Etest%2Fa+b");
    EXPECT_EQ(s[1].method, "GET");
    EXPECT_EQ(s[1].target, "/ok?u=http%3A%2F%2Fsite%2Etest%2F");
    EXPECT_EQ(s[2].target, "/ok");
    for (const Seen& one : s) {
        EXPECT_EQ(one.version, "HTTP/1.0");
        EXPECT_EQ(one.referer, "http://engine.test/add");
        EXPECT_EQ(one.userAgent, THttpThreed::kUserAgent);
        EXPECT_EQ(one.accept, THttpThreed::kAccept);
        EXPECT_EQ(one.contentType, THttpThreed::kContentType);
    }
    EXPECT_EQ(results, (std::vector<std::pair<int, std::string>>{{0, "1"}, {0, "1"}, {0, "1"}}));
    // One URL at weight 1 gives Done 1 and Remaining 0.
    EXPECT_EQ(post->Done(), 1);
    EXPECT_EQ(post->Remaining(), 0);
}

TEST_F(SubmiterTest, RedirectsFollowTheLocationsExtension)
{
    auto toHtml = make("/to-html", "a=1");
    job(*toHtml, {"http://site.test/"});
    run(*toHtml);
    auto toCgi = make("/to-cgi", "a=1");
    job(*toCgi, {"http://site.test/"});
    run(*toCgi);
    auto moved = make("/moved", "a=1");
    job(*moved, {"http://site.test/"});
    run(*moved);

    const auto s = seen();
    // to-html and to-cgi take two requests each; the 301 from /moved is not followed, giving five
    // in all.
    ASSERT_EQ(s.size(), 5u);
    // A Location ending in .html is fetched with GET, while one ending in .cgi is posted again
    // with the same body.
    EXPECT_EQ(s[1].method, "GET");
    EXPECT_EQ(s[1].target, "/page.html?x=1");
    EXPECT_EQ(s[3].method, "POST");
    EXPECT_EQ(s[3].target, "/add.cgi");
    EXPECT_EQ(s[3].body, "a=1");
    EXPECT_EQ(results, (std::vector<std::pair<int, std::string>>{{0, "1"}, {0, "1"}, {ssServerError, "1"}}));
    EXPECT_EQ(moved->Errors(), 1);

    // A bare host and .shtml, in any case and despite dots in the query, mean GET; .php keeps
    // POST.
    EXPECT_EQ(THttpThreed::RedirectMethod("http://127.0.0.1:80/go"), "get");
    EXPECT_EQ(THttpThreed::RedirectMethod("/a.SHTML?b.c"), "get");
    EXPECT_EQ(THttpThreed::RedirectMethod("/add.php"), "post");
}

TEST_F(SubmiterTest, RedirectsWithoutLocationOrPastTenAreServerErrors)
{
    const struct {
        std::string path;
        // Requests expected: /no-location is never asked again, /loop stops after the first
        // request plus ten redirects, and /hop9 to /hop0 is ten requests with nine redirects.
        int status;
        size_t requests;
    } cases[] = {
        {"/no-location", ssServerError, 1},  // never asked again
        {"/loop", ssServerError, 11},        // the first request and ten redirects
        {"/hop9", ssRegistered, 10},         // nine redirects are followed
    };
    for (const auto& c : cases) {
        results.clear();
        const size_t before = seen().size();
        auto sub = make(c.path, "", "get");
        job(*sub, {"http://site.test/"});
        run(*sub);
        ASSERT_EQ(results.size(), 1u) << c.path;
        EXPECT_EQ(results[0].first, c.status) << c.path;
        EXPECT_EQ(seen().size() - before, c.requests) << c.path;
        EXPECT_EQ(sub->Errors(), c.status == ssServerError ? 1 : 0);
    }
}

TEST_F(SubmiterTest, StatusRuleJudgesByTheFinalStatusAlone)
{
    // Only the upper-case "HTTP:" prefix turns the success text into a list of status codes.
    EXPECT_EQ(TSubmiter::StatusRule("HTTP:200, 202"), (std::vector<int>{200, 202}));
    EXPECT_TRUE(TSubmiter::StatusRule("http:200").empty()) << "other texts keep their meaning";
    EXPECT_TRUE(TSubmiter::StatusRule("Thank you").empty());
    const struct {
        std::string path;
        int status;
        std::string reason;
    } cases[] = {
        {"/empty", ssRegistered, ""},  // 200 with an empty body
        {"/status202", ssRegistered, ""},
        {"/status403", ssFailedRegistration, "403 key not valid"},
        {"/status422", ssFailedRegistration, "422 URL not of this host"},
        {"/status429", ssFailedRegistration, "429 too many requests"},
        {"/missing", ssServerError, "answered 404"},  // a 404 is no acceptance here
        {"/other", ssServerError, "answered 500"},
    };
    for (const auto& c : cases) {
        results.clear();
        auto sub = make(c.path, "", "get", "HTTP:200,202");
        job(*sub, {"http://site.test/"});
        run(*sub);
        ASSERT_EQ(results.size(), 1u) << c.path;
        EXPECT_EQ(results[0].first, c.status) << c.path;
        EXPECT_EQ(sub->LastReason(), c.reason) << c.path;
    }
}

TEST_F(SubmiterTest, SubmitAddressTakesTheUrlAndKeyAsTheyStand)
{
    auto sub = make("/save/$url", "key=$indexnowkey", "get", "HTTP:200");
    sub->SetIndexNowKey("0123abcd0123abcd");
    job(*sub, {"http://site.test/a"});
    run(*sub);
    ASSERT_EQ(seen().size(), 1u) << (results.empty() ? -1 : results[0].first) << " " << sub->LastReason();
    // $url in the submit address is inserted as it stands, and the key goes into the query string.
    EXPECT_EQ(seen()[0].target, "/save/http://site.test/a?key=0123abcd0123abcd");
}

TEST_F(SubmiterTest, AnUnexpectedErrorEndsThatSubmitterOnlyAndIsLogged)
{
    const QString log = m_home.filePath(QStringLiteral("debug.txt"));
    DebugLog::setFile(log);
    DebugLog::setEnabled(true);
    auto broken = make("/ok");
    broken->OnResult = [](TSubmiter*, int, const std::string&, const std::string&) {
        throw std::runtime_error("result could not be stored");
    };
    // broken throws from OnResult on its first URL: it stops and finishes without sending the
    // second, while sound is unaffected.
    job(*broken, {"http://a.test/", "http://b.test/"});
    auto sound = make("/ok");
    job(*sound, {"http://a.test/", "http://b.test/"});
    run(*broken);
    run(*sound);
    DebugLog::setEnabled(false);
    EXPECT_TRUE(broken->Stopped());
    EXPECT_TRUE(broken->Finished());
    EXPECT_EQ(results, (std::vector<std::pair<int, std::string>>{{0, "1"}, {0, "2"}}));
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The log line holds the exception text, then " - " and the URL being handled.
    EXPECT_TRUE(file.readAll().contains("result could not be stored - http://a.test/"));
    // Only the first URL was sent for the broken one.
    EXPECT_EQ(seen().size(), 3u);
}

TEST_F(SubmiterTest, AnswersAreJudgedByStatusAndSuccessText)
{
    const struct {
        std::string path, success;
        int status;
    } cases[] = {
        {"/ok", "Thank you", ssRegistered},         {"/ok", "Rejected", ssFailedRegistration},
        {"/ok", "", ssRegistered},                  {"/empty", "", ssFailedRegistration},
        {"/missing", "Thank you", ssRegistered},    {"/other", "", ssServerError},
    };
    for (const auto& c : cases) {
        results.clear();
        auto sub = make(c.path, "", "post", c.success);
        job(*sub, {"http://site.test/"});
        run(*sub);
        ASSERT_EQ(results.size(), 1u) << c.path;
        EXPECT_EQ(results[0].first, c.status) << c.path << " " << c.success;
    }
}

TEST_F(SubmiterTest, ClassLimitSkipsOtherHostsWithoutARequest)
{
    // The class limit list is trimmed. Hosts match it without regard to case, user or port, so
    // site.com is skipped without a request.
    auto sub = make("/ok", "", "post", "", " .de,.at ");
    sub->SetWeight(3);
    job(*sub, {"http://www.site.DE/x", "http://site.com/", "https://user@shop.at:8080/"});
    // Total is weight × URLs: 3 × 3 = 9.
    EXPECT_EQ(sub->Total(), 9);
    run(*sub);
    EXPECT_EQ(results, (std::vector<std::pair<int, std::string>>{{0, "1"}, {ssSkipped, "2"}, {0, "3"}}));
    EXPECT_EQ(seen().size(), 2u);
    EXPECT_EQ(sub->Failures(), 1);
    // Only the two sent URLs count toward Done: 2 × 3 = 6; the skip is one failure.
    EXPECT_EQ(sub->Done(), 6);
    EXPECT_EQ(sub->Remaining(), 0);
}

TEST_F(SubmiterTest, UnknownEngineSkipsEveryUrl)
{
    auto sub = make("/ok");
    // No engine row has this id, so every URL is skipped without a request.
    sub->SetEngine("nowhere", m_peer.url("/ok"), "", "", "post", "", "");
    job(*sub, {"http://a.test/", "http://b.test/"});
    run(*sub);
    EXPECT_EQ(results, (std::vector<std::pair<int, std::string>>{{ssSkipped, "1"}, {ssSkipped, "2"}}));
    EXPECT_TRUE(seen().empty());
}

TEST_F(SubmiterTest, SilentEngineEndsAfterTheTimeOutWithTheRestUnsent)
{
    // The peer stalls for 10 s, so this 300 ms time-out ends the first request.
    TSubmiter::SetRequestTimeoutMs(300);
    auto sub = make("/silent");
    job(*sub, {"http://a.test/", "http://b.test/", "http://c.test/"});
    run(*sub);
    // Lets the stalled handler return so the peer can stop.
    m_peer.release();
    // Only the first URL gets a result (a failed registration); the other two are never sent or
    // reported, yet Remaining drops to 0.
    EXPECT_EQ(results, (std::vector<std::pair<int, std::string>>{{ssFailedRegistration, "1"}}));
    EXPECT_EQ(seen().size(), 1u);
    EXPECT_TRUE(sub->Stopped());
    EXPECT_EQ(sub->Remaining(), 0);
}

TEST_F(SubmiterTest, QuickModeJudgesByStatusButNotWithoutAnAnswer)
{
    auto big = make("/big", "", "post", "never there");
    big->SetQuickMode(true);
    job(*big, {"http://a.test/"});
    run(*big);
    auto refused = make("/ok", "", "post", "");
    refused->SetQuickMode(true);
    refused->SetEngine("e1", "http://127.0.0.1:1/ok", "", "", "post", "", "");
    job(*refused, {"http://a.test/"});
    run(*refused);
    // Quick mode registers /big on its status even though the success text never appears. A
    // refused connection on port 1 has no status and fails.
    EXPECT_EQ(results, (std::vector<std::pair<int, std::string>>{{ssRegistered, "1"}, {ssFailedRegistration, "1"}}));
}

TEST_F(SubmiterTest, QuickModeStopsReadingAfterTenBytes)
{
    THttpThreed thread;
    thread.SetUrl(m_peer.url("/big"));
    thread.SetQuickMode(true);
    thread.SetReceiveBufferSize(200);
    QEventLoop loop;
    thread.OnDone = [&](THttpThreed*) { loop.quit(); };
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    thread.Resume();
    loop.exec();
    EXPECT_EQ(thread.StatusCode(), 200);
    // One read of up to 200 bytes may bring more than ten, but reading stops well short of the 1
    // MiB body.
    EXPECT_GT(thread.Answer().size(), 10u);
    EXPECT_LT(thread.Answer().size(), 1u << 20);
}

TEST_F(SubmiterTest, ProxyWithUserAndPassword)
{
    HttpProxyPeer proxy("agent", "s3cret");
    auto sub = make("/ok");
    sub->SetProxy("127.0.0.1", std::to_string(proxy.port()), "agent", "s3cret");
    job(*sub, {"http://a.test/"});
    run(*sub);
    // The proxy, which checks the user and password, forwards the single request and refuses none.
    EXPECT_EQ(proxy.forwarded(), 1);
    EXPECT_EQ(proxy.refused(), 0);
    EXPECT_EQ(results, (std::vector<std::pair<int, std::string>>{{ssRegistered, "1"}}));
}

TEST_F(SubmiterTest, AnswerDumpStaysInsideItsFolder)
{
    // The /d argument makes the submitter write each answer into HTMLRESULT under the debug
    // folder.
    CommandLine::setArguments({QStringLiteral("zephlon"), QStringLiteral("/d")});
    auto sub = make("/ok");
    sub->SetEngine("../../escape/me", m_peer.url("/ok"), "", "", "post", "", "");
    // The engine must exist in the index, or every URL would be skipped unsent.
    addEngine("../../escape/me");
    m_index->Reset();
    job(*sub, {"http://a.test/"});
    run(*sub);
    const QString folder = Paths::debugDir() + QStringLiteral("/HTMLRESULT");
    const QStringList files = QDir(folder).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    // The separators and dots of the id are replaced, so the dump is a plain file name inside that
    // folder.
    EXPECT_EQ(files[0], QStringLiteral("_______escape_me.htm"));
    QFile dump(folder + QStringLiteral("/") + files[0]);
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    EXPECT_EQ(dump.readAll(), QByteArray("Thank you, site added"));
}

TEST_F(SubmiterTest, AntiSpamCountsRegisteredRowsWithinTheirPeriods)
{
    Clock::setNow(45000.5);
    auto addRow = [this](const std::string& engine, const std::string& link, const std::string& status, double date) {
        m_status->Append();
        m_status->FieldByName("ENGINE_ID")->SetAsString(engine);
        m_status->FieldByName("LINK_ID")->SetAsString(link);
        m_status->FieldByName("STATUS")->SetAsString(status);
        m_status->FieldByName("EVDATE")->SetAsFloat(date);
        m_status->Post();
    };
    m_engines->First();
    m_engines->FieldByName("RCURLCNT")->SetAsString("1");
    m_engines->FieldByName("RCURLPER")->SetAsString("30"); // a day and six hours
    m_engines->FieldByName("RCURLSCNT")->SetAsString("2");
    m_engines->FieldByName("RCURLSPER")->SetAsString("24");
    m_index->Reset();
    // Cutoff subtracts the hours as days: 30 / 24 = 1.25.
    EXPECT_DOUBLE_EQ(TLnkStatIndex::Cutoff(45000.5, 30), 45000.5 - 1.25);
    EXPECT_TRUE(m_index->Admits("e1", "7", Clock::now()));
    // 1.2 days is 28.8 hours: inside the 30-hour URL window, so link 7 is refused, but outside the
    // 24-hour site window, so link 8 is admitted.
    addRow("e1", "7", "Registered", 45000.5 - 1.2); // within 30 h, outside 24 h
    EXPECT_FALSE(m_index->Admits("e1", "7", Clock::now()));
    EXPECT_TRUE(m_index->Admits("e1", "8", Clock::now()));
    addRow("e1", "8", "Failed Registration", 45000.4);
    addRow("e2", "9", "Registered", 45000.4);
    addRow("e1", "9", "Registered", 45000.4);
    // The failed row and e2's row do not count; e1's link 9 makes one registration of the site,
    // below the limit of two.
    EXPECT_TRUE(m_index->Admits("e1", "10", Clock::now()));
    addRow("e1", "11", "Registered", 45000.3);
    // Link 11, 0.2 days back, is the second site registration within 24 hours, so link 10 is
    // refused.
    EXPECT_FALSE(m_index->Admits("e1", "10", Clock::now()));
    m_status->EmptyTable();
    // The index reads the live table: after emptying it, link 7 is admitted again without a Reset.
    EXPECT_TRUE(m_index->Admits("e1", "7", Clock::now()));
    Clock::resetNow();
}

} // namespace
