// The submission plan: what a run sends, decided once for the window, the
// command line and the scheduler.
#include "../app/data_home.h"
#include "record_store/my_table.h"
#include "record_store/schemas.h"
#include "submission/submission_plan.h"

#include <gtest/gtest.h>
#include <array>
#include <optional>

namespace {

using Plan = TSubmissionPlan;

// Four engines in a fixed table order, plus three classes looked up by NAME. Each test fills
// links, assignments and last-run rows, then builds a plan through make.
class SubmissionPlanTest : public DataHome {
protected:
    void SetUp() override
    {
        DataHome::SetUp();
        // Table order: dmoz, plain, indexnow, bing; two IndexNow endpoints.
        appendRow(m_engines, {{"ENGINE_ID", "dmoz"}, {"CLASS_ID", "DIR"}, {"REALCOUNT", "1"}});
        // plain has weight 5 and form parameters. indexnow below sends JSON with the key and URL
        // list, and bing belongs to the INDEXNOW class with the key in its address: two IndexNow
        // endpoints.
        appendRow(m_engines, {{"ENGINE_ID", "plain"}, {"CLASS_ID", "USA"}, {"REALCOUNT", "5"}, {"PARAMS", "u=$url"}});
        appendRow(m_engines, {{"ENGINE_ID", "indexnow"}, {"CLASS_ID", "USA"}, {"REALCOUNT", "1"},
                              {"PARAMS", R"({"key":$indexnowkey,"urlList":$urllist})"}, {"METHOD", "JSON"}});
        appendRow(m_engines, {{"ENGINE_ID", "bing"}, {"CLASS_ID", "INDEXNOW"}, {"REALCOUNT", "1"},
                              {"SUBMITURL", "https://b.test/indexnow?key=$indexnowkey"}});
        appendRow(m_classes, {{"CLASS_ID", "USA"}, {"NAME", "USA engines"}});
        appendRow(m_classes, {{"CLASS_ID", "INDEXNOW"}, {"NAME", "IndexNow engines"}});
        appendRow(m_classes, {{"CLASS_ID", "DIR"}, {"NAME", "Directories"}});
    }

    // Replaces the links; ids are numbered from 1 in the order given.
    void links(const std::vector<std::pair<std::string, bool>>& rows)
    {
        m_links.EmptyTable();
        int id = 1;
        for (const auto& [url, checked] : rows)
            appendRow(m_links, {{"Link_ID", std::to_string(id++)}, {"Url", url}, {"Selected", checked ? "true" : "false"}});
    }

    void lastRun(const std::vector<std::array<std::string, 3>>& rows) // engine, link, status
    {
        m_status.EmptyTable();
        for (const auto& [engine, link, status] : rows)
            appendRow(m_status, {{"ENGINE_ID", engine}, {"LINK_ID", link}, {"LINKURL", "http://s.test/" + link},
                                 {"STATUS", status}, {"LastSub", "true"}});
    }

    // The default project id "3" is not one of the refused ids ("0" and "") checked further down.
    Plan make(const Plan::Choice& choice, const std::string& projectId = "3")
    {
        Plan::Sources sources{&m_links, &m_assigned, &m_engines, &m_classes, &m_status, projectId};
        return Plan::Make(sources, choice);
    }

    TMyTable m_engines{BuiltInSchema("engine")};
    TMyTable m_classes{BuiltInSchema("class")};
    TMyTable m_links{BuiltInSchema("links")};
    TMyTable m_assigned{BuiltInSchema("eassign")};
    TMyTable m_status{BuiltInSchema("lnk_stat")};
};

using Ids = std::vector<std::string>;

TEST_F(SubmissionPlanTest, UrlsAreTheCheckedOnesOrAllWhenNoneIsChecked)
{
    // The assignment gives the plan an engine, so only the URLs decide the outcome.
    appendRow(m_assigned, {{"ENGINE_ID", "plain"}});
    struct Case {
        std::vector<std::pair<std::string, bool>> links;
        Ids urls;
        bool all;
        Plan::Outcome outcome;
    };
    const Case cases[] = {
        {{{"http://s.test/a", true}, {"http://s.test/b", false}, {"http://s.test/c", true}},
         {"http://s.test/a", "http://s.test/c"}, false, Plan::Outcome::Ready},
        {{{"http://s.test/a", false}, {"http://s.test/b", false}}, {"http://s.test/a", "http://s.test/b"}, true,
         Plan::Outcome::Ready},
        {{}, {}, false, Plan::Outcome::NoUrls},
    };
    for (const Case& c : cases) {
        links(c.links);
        // An empty choice: assigned engines, no resubmit.
        const Plan plan = make({});
        EXPECT_EQ(plan.outcome, c.outcome);
        EXPECT_EQ(plan.urls, c.urls);
        // urls and linkIds run in parallel, one id per URL.
        EXPECT_EQ(plan.urls.size(), plan.linkIds.size());
        // allUrls is checked only on a ready plan: true when no link was checked and every URL was
        // taken.
        if (plan.ready())
            EXPECT_EQ(plan.allUrls, c.all);
    }
}

TEST_F(SubmissionPlanTest, EnginesComeFromTheNamesTheClassesOrTheAssignmentInTableOrder)
{
    links({{"http://s.test/a", true}});
    appendRow(m_assigned, {{"ENGINE_ID", "plain"}});
    appendRow(m_assigned, {{"ENGINE_ID", "dmoz"}});
    appendRow(m_assigned, {{"ENGINE_ID", "gone"}}); // no longer in the engine table: left out
    struct Case {
        std::optional<Ids> named;
        Ids classes;
        Ids engines, weights;
        Plan::Outcome outcome = Plan::Outcome::Ready;
        std::string detail;
    };
    // Cases in order: no choice takes the assignment in table order; named ids are trimmed and put
    // in table order; a class name is matched to NAME without regard to case; names and classes
    // are joined; an unknown id or class stops the plan and names the culprit in detail; an empty
    // named list differs from no list and gives NoEngines.
    const Case cases[] = {
        {std::nullopt, {}, {"dmoz", "plain"}, {"1", "5"}},
        {Ids{" plain", "dmoz"}, {}, {"dmoz", "plain"}, {"1", "5"}},
        {std::nullopt, {"directories"}, {"dmoz"}, {"1"}},
        {Ids{"dmoz"}, {"IndexNow engines"}, {"dmoz", "bing"}, {"1", "1"}},
        {Ids{"nosuch"}, {}, {}, {}, Plan::Outcome::UnknownEngine, "nosuch"},
        {std::nullopt, {"Nowhere"}, {}, {}, Plan::Outcome::UnknownClass, "Nowhere"},
        {Ids{}, {}, {}, {}, Plan::Outcome::NoEngines},
    };
    for (const Case& c : cases) {
        Plan::Choice choice;
        choice.engineIds = c.named;
        choice.classNames = c.classes;
        const Plan plan = make(choice);
        EXPECT_EQ(plan.outcome, c.outcome) << plan.Message("Shop");
        EXPECT_EQ(plan.detail, c.detail);
        EXPECT_EQ(plan.engineIds, c.engines);
        EXPECT_EQ(plan.weights, c.weights);
    }
    m_assigned.EmptyTable();
    // With neither a choice nor an assignment, no engine is left.
    const Plan none = make({});
    EXPECT_EQ(none.outcome, Plan::Outcome::NoEngines);
}

TEST_F(SubmissionPlanTest, OneIndexNowEndpointPerRunAndTheDefaultProjectIsRefused)
{
    links({{"http://s.test/a", true}});
    Plan::Choice all;
    all.engineIds = Ids{"bing", "plain", "indexnow"};
    Plan plan = make(all);
    // Only one IndexNow endpoint is kept: indexnow, which comes before bing in table order, while
    // bing is reported as dropped.
    EXPECT_EQ(plan.engineIds, (Ids{"plain", "indexnow"}));
    EXPECT_EQ(plan.keptIndexNow, "indexnow");
    EXPECT_EQ(plan.droppedIndexNow, Ids{"bing"});
    EXPECT_TRUE(plan.usesIndexNow);

    all.engineIds = Ids{"plain"};
    plan = make(all);
    EXPECT_FALSE(plan.usesIndexNow);
    // Without an IndexNow engine there is no key file to check, so no problem comes back.
    EXPECT_TRUE(plan.KeyFileProblem("http://s.test/", "0123456789abcdef", nullptr).empty()) << "nothing to check";

    // Both "0" and an empty id are refused as the default project.
    for (const char* id : {"0", ""})
        EXPECT_EQ(make(all, id).outcome, Plan::Outcome::DefaultProject) << id;
}

// A project made on the command line has no engine assignment: re-submitting
// takes the engines of the last run.
TEST_F(SubmissionPlanTest, ResubmitTakesTheLastRunsEnginesWhenNoneIsNamed)
{
    links({{"http://s.test/1", false}, {"http://s.test/2", false}, {"http://s.test/3", false}});
    lastRun({{"plain", "1", "Registered"},
             {"plain", "2", "Server Error"},
             {"indexnow", "1", "Failed Registration"},
             {"indexnow", "3", "Skipped"},
             {"dmoz", "1", "Registered"}});
    Plan::Choice failed;
    failed.resubmit = Plan::Resubmit::Failed;
    Plan plan = make(failed);
    ASSERT_TRUE(plan.ready()) << plan.Message("Shop");
    EXPECT_EQ(plan.engineIds, (Ids{"plain", "indexnow"}));
    // Failed takes every engine with a non-Registered row and the links of those rows; a Skipped
    // row counts as failed, and dmoz, with only a registration, is left out. Links come in the
    // order of the rows: plain's 2, then indexnow's 1 and 3.
    EXPECT_EQ(plan.linkIds, (Ids{"2", "1", "3"}));

    Plan::Choice all;
    all.resubmit = Plan::Resubmit::All;
    plan = make(all);
    // All takes every engine and link of the last run, engines in table order and links by id.
    EXPECT_EQ(plan.engineIds, (Ids{"dmoz", "plain", "indexnow"}));
    EXPECT_EQ(plan.linkIds, (Ids{"1", "2", "3"}));

    // Named engines narrow it; one without failures leaves nothing to do.
    failed.engineIds = Ids{"dmoz"};
    plan = make(failed);
    // dmoz was named but has no failures, so there is nothing to send.
    EXPECT_EQ(plan.outcome, Plan::Outcome::NothingToResubmit);
    EXPECT_EQ(plan.Message("Shop"), "Nothing to re-submit: the last run has no failed results on these engines.");
    failed.engineIds = Ids{"indexnow"};
    plan = make(failed);
    EXPECT_EQ(plan.engineIds, Ids{"indexnow"});
    // Naming indexnow narrows the links to its own failures, 1 and 3.
    EXPECT_EQ(plan.linkIds, (Ids{"1", "3"}));

    lastRun({});
    failed.engineIds.reset();
    // An empty last run leaves nothing to re-submit either.
    EXPECT_EQ(make(failed).outcome, Plan::Outcome::NothingToResubmit);
}

} // namespace
