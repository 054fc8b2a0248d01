// The scanner and the link count against engines that never finish an answer:
// each request ends at its bound, and a cut result page is never read as one.
#include "peers/hostile_http_peer.h"
#include "platform/registry.h"
#include "ranking/linkage_check.h"
#include "ranking/popular_thread.h"
#include "scan_peer.h"
#include "support/http_limits.h"

#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using Act = HostileHttpPeer::Act;

class RankingHostileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_settings.isValid());
        Registry::useFile(m_settings.filePath(QStringLiteral("settings.ini")));
    }
    void TearDown() override { Registry::useFile({}); }

    QTemporaryDir m_settings;
    ScopedHttpLimits m_bounds{64 * 1024, 300, 1500};
};

TEST_F(RankingHostileTest, ScannerEndsOnAnEndlessOrTricklingResultPage)
{
    // The site is on the first result page, but the page never ends.
    const std::string page = ScanPeer::ResultPage({"https://www.shop.example/"});
    HostileHttpPeer peer;
    peer.on("/endless", Act::EndlessBody, page);
    peer.on("/trickle", Act::TrickleBody, page);
    peer.on("/status", Act::TrickleStatus, page);
    peer.start();
    for (const char* path : {"/endless", "/trickle", "/status"}) {
        SCOPED_TRACE(path);
        ScanEngine e;
        QPointer<TPopularThread> scanner =
            new TPopularThread(e.name, peer.url(std::string(path) + "?q=[search for this]&s=0"), e.nextParam,
                               e.initialVal, e.separator, e.beforeLink, e.afterLink, "k", "www.shop.example", "", "",
                               "", "", e.head, e.tail, e.step, 10);
        bool done = false;
        int rank = -1;
        std::string status;
        scanner->OnDone = [&](TPopularThread*, int r, const std::string& s) {
            done = true;
            rank = r;
            status = s;
        };
        const auto started = std::chrono::steady_clock::now();
        scanner->Start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
        EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
        // No page to read is no statement about the site.
        EXPECT_EQ(rank, -1);
        EXPECT_EQ(status, "Engine did not answer");
        EXPECT_TRUE(QTest::qWaitFor([&] { return scanner.isNull(); }, 5000));
    }
    EXPECT_LT(peer.bodyBytesSent(), 64ll << 20);
}

// An engine that takes the request and never answers: the row is not left
// "In Progress", the scan ends at the no-progress bound as a failure.
TEST_F(RankingHostileTest, SilentEngineEndsAsAFailureAtTheBound)
{
    ScanPeer peer([](int, const std::string&) { return ScanPeer::ResultPage({"https://www.shop.example/"}); });
    ScanEngine e;
    QPointer<TPopularThread> scanner =
        new TPopularThread(e.name, peer.url("q=[search for this]&s=0&stall=1"), e.nextParam, e.initialVal, e.separator,
                           e.beforeLink, e.afterLink, "k", "www.shop.example", "", "", "", "", e.head, e.tail, e.step, 10);
    bool done = false;
    int rank = 0;
    std::string status, detail;
    scanner->OnDone = [&](TPopularThread* sender, int r, const std::string& s) {
        done = true;
        rank = r;
        status = s;
        detail = sender->Detail();
    };
    const auto started = std::chrono::steady_clock::now();
    scanner->Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
    EXPECT_EQ(rank, -1);
    EXPECT_EQ(status, "Engine did not answer");
    EXPECT_EQ(detail.rfind("Time-out", 0), 0u) << detail;
    peer.release();
}

TEST_F(RankingHostileTest, LinkageCountOfAnEndlessOrTricklingPageIsAFailedRequest)
{
    const std::string page = "<span class=\"sb_count\">About 1,234 results</span>";
    HostileHttpPeer peer;
    peer.on("/endless", Act::EndlessBody, page);
    peer.on("/huge", Act::HugeDeclared);
    peer.on("/trickle", Act::TrickleBody, page);
    peer.on("/fine", Act::Page, page);
    peer.start();
    for (const char* path : {"/endless", "/huge", "/trickle"}) {
        SCOPED_TRACE(path);
        const auto started = std::chrono::steady_clock::now();
        const LinkageCheck::Fetched fetched = LinkageCheck::Fetch(peer.url(path), {});
        EXPECT_FALSE(fetched.ok);
        EXPECT_FALSE(fetched.error.empty());
        EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    }
    EXPECT_EQ(LinkageCheck::Count(LinkageCheck::Fetch(peer.url("/fine"), {}).page, "About ", " results", ""), 1234);
}

} // namespace
