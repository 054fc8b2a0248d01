// The keyed search APIs against loopback peers that answer as their
// documentation describes: request shape, key, JSON pages, refusals, quotas.
#include "platform/registry.h"
#include "ranking/brave_search_source.h"
#include "ranking/mojeek_api_source.h"
#include "support/http_peer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

namespace {

// Addresses r<first>.example ..., with `site` at 1-based place `at` (0: nowhere).
QJsonArray results(int first, int count, int at = 0, const QString& site = {})
{
    QJsonArray out;
    for (int i = first; i < first + count; ++i) {
        const QString url = i == at ? site : QStringLiteral("https://r%1.example/page").arg(i);
        out.append(QJsonObject{{QStringLiteral("url"), url}, {QStringLiteral("title"), QStringLiteral("t")}});
    }
    return out;
}

std::string json(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString();
}

struct Seen {
    std::string token, accept, q, count, offset, apiKey, fmt, s, t;
};

class SearchApiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_settings.isValid());
        Registry::useFile(m_settings.filePath(QStringLiteral("settings.ini")));
        m_peer.server().Get("/brave", [this](const httplib::Request& req, httplib::Response& res) {
            record(req);
            m_brave(req, res);
        });
        m_peer.server().Get("/mojeek", [this](const httplib::Request& req, httplib::Response& res) {
            record(req);
            m_mojeek(req, res);
        });
        // One request per connection, so stopping the peer never waits for an idle client.
        m_peer.server().set_keep_alive_max_count(1);
        m_peer.start();
        Registry::setValue(QLatin1String(BraveSearchSource::kEndpointSetting), QString::fromStdString(m_peer.url("/brave")));
        Registry::setValue(QLatin1String(MojeekApiSource::kEndpointSetting), QString::fromStdString(m_peer.url("/mojeek")));
    }
    void TearDown() override { Registry::useFile({}); }

    void record(const httplib::Request& req)
    {
        std::lock_guard lock(m_mutex);
        m_seen.push_back({req.get_header_value("X-Subscription-Token"), req.get_header_value("Accept"),
                          req.get_param_value("q"), req.get_param_value("count"), req.get_param_value("offset"),
                          req.get_param_value("api_key"), req.get_param_value("fmt"), req.get_param_value("s"),
                          req.get_param_value("t")});
    }
    std::vector<Seen> seen()
    {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }

    static RankQuery query(const std::string& keyword, int depth, const std::string& site = "https://www.myshop.example/")
    {
        RankQuery q;
        q.site = site;
        q.keyword = keyword;
        q.depth = depth;
        return q;
    }

    QTemporaryDir m_settings;
    HttpPeer m_peer;
    std::mutex m_mutex;
    std::vector<Seen> m_seen;
    std::function<void(const httplib::Request&, httplib::Response&)> m_brave, m_mojeek;
};

BraveSearchSource brave(const char* key = "brave-key-1")
{
    return BraveSearchSource([key] { return std::optional<QString>(QString::fromLatin1(key)); });
}

MojeekApiSource mojeek(const char* key = "mojeek key&1")
{
    return MojeekApiSource([key] { return std::optional<QString>(QString::fromLatin1(key)); });
}

TEST_F(SearchApiTest, BravePagesTwentyAtATimeWithTheTokenHeader)
{
    m_brave = [](const httplib::Request& req, httplib::Response& res) {
        const int offset = std::stoi(req.get_param_value("offset"));
        // The second page repeats one result of the first (pages may overlap),
        // then has the site's subdomain at its sixth place.
        QJsonArray list = results(offset * 20 + 1, 20, offset == 1 ? 26 : 0, QStringLiteral("https://blog.myshop.example/a"));
        if (offset == 1)
            list[0] = QJsonObject{{QStringLiteral("url"), QStringLiteral("https://r20.example/page")}};
        res.set_content(json({{QStringLiteral("web"), QJsonObject{{QStringLiteral("results"), list}}},
                              {QStringLiteral("query"), QJsonObject{{QStringLiteral("more_results_available"), true}}}}),
                        "application/json");
    };
    Http::Abort abort;
    BraveSearchSource source = brave();
    const RankAnswer a = source.Rank(query("blue shoes & socks", 100), abort);
    EXPECT_EQ(a.outcome, RankAnswer::Outcome::Found) << a.detail;
    EXPECT_EQ(a.rank, 25);
    const std::vector<Seen> s = seen();
    ASSERT_EQ(s.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(s[i].token, "brave-key-1");
        EXPECT_EQ(s[i].accept, "application/json");
        EXPECT_EQ(s[i].q, "blue shoes & socks");
        EXPECT_EQ(s[i].count, "20");
        EXPECT_EQ(s[i].offset, std::to_string(i));
    }

    // Within a depth of 20 the site is not there; one page is asked.
    m_seen.clear();
    EXPECT_EQ(source.Rank(query("blue shoes", 20), abort).outcome, RankAnswer::Outcome::NotFound);
    EXPECT_EQ(seen().size(), 1u);
}

TEST_F(SearchApiTest, BraveStopsWhenNoMoreResultsAndAtTheTenthPage)
{
    m_brave = [](const httplib::Request& req, httplib::Response& res) {
        const int offset = std::stoi(req.get_param_value("offset"));
        const bool more = req.get_param_value("q") != "few" || offset < 2;
        res.set_content(json({{QStringLiteral("web"), QJsonObject{{QStringLiteral("results"), results(offset * 20 + 1, 20)}}},
                              {QStringLiteral("query"), QJsonObject{{QStringLiteral("more_results_available"), more}}}}),
                        "application/json");
    };
    Http::Abort abort;
    EXPECT_EQ(brave().Rank(query("few", 200), abort).outcome, RankAnswer::Outcome::NotFound);
    EXPECT_EQ(seen().size(), 3u);
    m_seen.clear();
    // offset goes 0 to 9 at most: 200 results whatever the depth.
    EXPECT_EQ(brave().Rank(query("many", 1000), abort).outcome, RankAnswer::Outcome::NotFound);
    EXPECT_EQ(seen().size(), 10u);
    EXPECT_EQ(seen().back().offset, "9");
}

TEST_F(SearchApiTest, BraveRefusalsQuotasAndBrokenAnswersAreFailuresNotPositions)
{
    struct Case {
        int status;
        const char* reset;
        const char* remaining;
        const char* body;
        RankAnswer::Outcome outcome;
        const char* detail;
        size_t requests;
    };
    const Case cases[] = {
        {401, "", "", "{\"type\":\"ErrorResponse\"}", RankAnswer::Outcome::Refused, "refused the key (HTTP 401)", 1},
        // The month is used up: no wait, a refusal.
        {429, "1, 86400", "0, 0", "{}", RankAnswer::Outcome::Refused, "rate limit or quota reached", 1},
        {500, "", "", "oops", RankAnswer::Outcome::Failed, "answered HTTP 500", 1},
        {200, "", "", "<html>not json</html>", RankAnswer::Outcome::Failed, "not JSON", 1},
    };
    for (const Case& c : cases) {
        m_seen.clear();
        m_brave = [&c](const httplib::Request&, httplib::Response& res) {
            res.status = c.status;
            if (*c.reset)
                res.set_header("X-RateLimit-Reset", c.reset);
            if (*c.remaining)
                res.set_header("X-RateLimit-Remaining", c.remaining);
            res.set_content(c.body, "application/json");
        };
        Http::Abort abort;
        const RankAnswer a = brave().Rank(query("shoes", 10), abort);
        EXPECT_EQ(a.outcome, c.outcome) << c.status;
        EXPECT_NE(a.detail.find(c.detail), std::string::npos) << a.detail;
        EXPECT_EQ(a.detail.find("brave-key-1"), std::string::npos);
        EXPECT_EQ(seen().size(), c.requests) << c.status;
    }
}

TEST_F(SearchApiTest, BraveWaitsOnceForAFullSecondWindow)
{
    int calls = 0;
    m_brave = [&calls](const httplib::Request&, httplib::Response& res) {
        if (++calls == 1) {
            res.status = 429;
            // The window reopens at once; the month has queries left.
            res.set_header("X-RateLimit-Reset", "0, 86400");
            res.set_header("X-RateLimit-Remaining", "0, 900");
            return;
        }
        res.set_content(json({{QStringLiteral("web"), QJsonObject{{QStringLiteral("results"),
                                                                 results(1, 20, 3, QStringLiteral("http://myshop.example"))}}}}),
                        "application/json");
    };
    Http::Abort abort;
    const RankAnswer a = brave().Rank(query("shoes", 10), abort);
    EXPECT_EQ(a.outcome, RankAnswer::Outcome::Found) << a.detail;
    EXPECT_EQ(a.rank, 3);
    EXPECT_EQ(calls, 2);
}

TEST_F(SearchApiTest, MojeekAsksOneBasedPagesWithTheKeyAndJson)
{
    m_mojeek = [](const httplib::Request& req, httplib::Response& res) {
        const int s = std::stoi(req.get_param_value("s"));
        // "notmyshop.example" is another site; the real one is 13th.
        QJsonArray list = results(s, 10, 13, QStringLiteral("https://www.myshop.example/shoes"));
        if (s == 1)
            list[1] = QJsonObject{{QStringLiteral("url"), QStringLiteral("https://notmyshop.example/")}};
        res.set_content(json({{QStringLiteral("response"),
                               QJsonObject{{QStringLiteral("status"), QStringLiteral("OK")}, {QStringLiteral("results"), list}}}}),
                        "application/json");
    };
    Http::Abort abort;
    const RankAnswer a = mojeek().Rank(query("red boots", 50, "myshop.example"), abort);
    EXPECT_EQ(a.outcome, RankAnswer::Outcome::Found) << a.detail;
    EXPECT_EQ(a.rank, 13);
    const std::vector<Seen> s = seen();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].apiKey, "mojeek key&1");
    EXPECT_EQ(s[0].q, "red boots");
    EXPECT_EQ(s[0].fmt, "json");
    EXPECT_EQ(s[0].t, "10");
    EXPECT_EQ(s[0].s, "1");
    EXPECT_EQ(s[1].s, "11");
}

TEST_F(SearchApiTest, MojeekErrorStatusIsARefusalAndShortListsEndTheWalk)
{
    m_mojeek = [](const httplib::Request& req, httplib::Response& res) {
        if (req.get_param_value("q") == "limit") {
            res.set_content(R"({"response":{"status":"ERROR: Daily Limit Reached"}})", "application/json");
            return;
        }
        res.set_content(json({{QStringLiteral("response"), QJsonObject{{QStringLiteral("status"), QStringLiteral("OK")},
                                                                        {QStringLiteral("results"), results(1, 4)}}}}),
                        "application/json");
    };
    Http::Abort abort;
    const RankAnswer limit = mojeek().Rank(query("limit", 10), abort);
    EXPECT_EQ(limit.outcome, RankAnswer::Outcome::Refused);
    EXPECT_EQ(limit.detail, "Mojeek Search API: ERROR: Daily Limit Reached");
    m_seen.clear();
    EXPECT_EQ(mojeek().Rank(query("rare", 100), abort).outcome, RankAnswer::Outcome::NotFound);
    EXPECT_EQ(seen().size(), 1u);
}

TEST_F(SearchApiTest, NoKeyMeansUnavailableAndCancelEndsAStalledQuestionAtOnce)
{
    const BraveSearchSource none([] { return std::optional<QString>(); });
    EXPECT_NE(none.Unavailable().find("zephlon account add brave"), std::string::npos);
    EXPECT_TRUE(brave().Unavailable().empty());

    m_mojeek = [this](const httplib::Request&, httplib::Response& res) {
        m_peer.stall();
        res.set_content("{}", "application/json");
    };
    Http::Abort abort;
    std::thread canceller([&abort] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        abort.abort();
    });
    const auto started = std::chrono::steady_clock::now();
    const RankAnswer a = mojeek().Rank(query("shoes", 10), abort);
    const auto took = std::chrono::steady_clock::now() - started;
    canceller.join();
    m_peer.release();
    EXPECT_EQ(a.outcome, RankAnswer::Outcome::Failed);
    EXPECT_LT(took, std::chrono::seconds(1) + std::chrono::milliseconds(200));
}

} // namespace
