// Submissions to engines whose answers never end: in every mode the request
// ends at its bound, a cut answer is a server error and never an acceptance,
// and the run goes on to the next address.
#include "app/command_line.h"
#include "peers/hostile_http_peer.h"
#include "platform/paths.h"
#include "record_store/my_table.h"
#include "record_store/schemas.h"
#include "submission/lnk_stat_index.h"
#include "submission/submiter.h"
#include "support/http_limits.h"

#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using Act = HostileHttpPeer::Act;

TEST(SubmissionHostileTest, EndlessOrTricklingAnswersAreServerErrorsInEveryMode)
{
    QTemporaryDir home;
    ASSERT_TRUE(Paths::setHome(home.path(), false));
    CommandLine::setArguments({QStringLiteral("zephlon")});
    // The submitter's own time-out is far away: only the HTTP bounds can end these.
    TSubmiter::SetRequestTimeoutMs(30000);
    ScopedHttpLimits bounds(64 * 1024, 300, 1500);
    const std::string thanks = "<html>Thank you, site added</html>";
    HostileHttpPeer peer;
    peer.on("/endless", Act::EndlessBody, thanks);
    peer.on("/trickle", Act::TrickleBody, thanks);
    peer.on("/status", Act::TrickleStatus, thanks);
    peer.on("/huge", Act::HugeDeclared);
    peer.on("/overlong", Act::Overlong, thanks);
    peer.start();

    TMyTable engines(BuiltInSchema("engine"));
    TMyTable status(BuiltInSchema("lnk_stat"));
    engines.Append();
    engines.FieldByName("ENGINE_ID")->SetAsString("e1");
    engines.Post();
    TLnkStatIndex index(&engines, &status);

    struct Case {
        std::string path;
        bool quick;
        int result;
    };
    const Case cases[] = {
        {"/endless", false, ssServerError},     {"/trickle", false, ssServerError},
        {"/status", false, ssServerError},      {"/huge", false, ssServerError},
        {"/status", true, ssServerError},
        // Quick mode reads ten bytes and judges by the status: the cap never comes into it.
        {"/huge", true, ssRegistered},          {"/endless", true, ssRegistered},
        {"/overlong", false, ssRegistered},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + (c.quick ? " quick" : ""));
        TSubmiter sub;
        sub.SetStatusIndex(&index);
        sub.SetQuickMode(c.quick);
        sub.SetEngine("e1", peer.url(c.path), "u=$url", "Thank you", "POST", "", "http://engine.test/add");
        std::vector<std::pair<int, std::string>> results;
        sub.OnResult = [&](TSubmiter*, int result, const std::string&, const std::string& link) {
            results.emplace_back(result, link);
        };
        sub.SetJob({"http://a.test/", "http://b.test/"}, {"1", "2"}, "Business", "My Site", "me@site.test", "1",
                   "seo", "A site", "Ann");
        QEventLoop loop;
        bool finished = false;
        sub.OnFinished = [&](TSubmiter*) {
            finished = true;
            loop.quit();
        };
        QTimer::singleShot(15000, &loop, &QEventLoop::quit);
        const auto started = std::chrono::steady_clock::now();
        sub.Start();
        if (!finished)
            loop.exec();
        ASSERT_TRUE(finished);
        EXPECT_LT(std::chrono::steady_clock::now() - started, 8s);
        EXPECT_EQ(results, (std::vector<std::pair<int, std::string>>{{c.result, "1"}, {c.result, "2"}}));
    }
    EXPECT_LT(peer.bodyBytesSent(), 128ll << 20);
    TSubmiter::SetRequestTimeoutMs(0);
    CommandLine::setArguments({});
}

} // namespace
