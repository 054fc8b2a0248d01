/*
 * Drives whole submission runs against a local HTTP peer and checks what they leave in the status,
 * links, project and history tables. The fixture starts a peer that answers /fail with 500, delays
 * /slow and answers every other path with the success text, while counting how many requests
 * overlap; the clock is fixed so stored dates compare exactly. Each test fills engine rows with
 * addEngine, builds a TSubmissionRun over the tables, calls SetTiming, SetLists and Prepare in
 * that order, then runs it through waitFor or its own event loop. The last test goes through
 * TSubmitterWithoutUI, which loads a project's tables from the data files itself.
 */
#include "../app/data_home.h"
#include "../support/http_peer.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "record_store/my_table.h"
#include "record_store/schemas.h"
#include "submission/submission_run.h"
#include "submission/submitter_without_ui.h"

#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <thread>

namespace {

class SubmissionRunTest : public DataHome {
protected:
    void SetUp() override
    {
        DataHome::SetUp();
        // Every run here gets a 5000 ms request time-out; TearDown puts it back to 0 so other
        // suites do not inherit it.
        TSubmiter::SetRequestTimeoutMs(5000);
        auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            const int now = ++m_inFlight;
            // Raises m_maxInFlight to the current overlap only when that is higher. A failed weak
            // compare-exchange reloads `seen`, so the loop ends once the stored maximum is at
            // least `now`. With eight handlers inside at once, `now` reaches 8 and the maximum
            // becomes 8.
            for (int seen = m_maxInFlight.load(); now > seen && !m_maxInFlight.compare_exchange_weak(seen, now);) {
            }
            // The 150 ms pause keeps requests open long enough for the concurrency and abort tests
            // to catch them in flight.
            if (req.path == "/slow")
                std::this_thread::sleep_for(std::chrono::milliseconds(150));
            if (req.path == "/fail")
                res.status = 500;
            else
                res.set_content("Thank you", "text/html");
            // Decremented only after the answer is set, so the counter is back at 0 only when
            // every handler has returned, which the abort test checks.
            --m_inFlight;
        };
        m_peer.server().Get(".*", handler);
        m_peer.server().Post(".*", handler);
        m_peer.start();
        // Nothing is sent until the accept loop runs.
        while (!m_peer.server().is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // A fixed clock lets EVDATE and LastURLSubmit be compared with this exact value.
        Clock::setNow(45000.25);
    }

    void TearDown() override
    {
        m_peer.stop();
        Clock::resetNow();
        TSubmiter::SetRequestTimeoutMs(0);
        DataHome::TearDown();
    }

    // Every engine posts u=$url and counts an answer containing "Thank you" as success. `weight`
    // goes into REALCOUNT, and `extra` adds further columns such as CLASSLIMIT or the limit
    // counts.
    static void addEngine(TMySimpleTable& engines, const std::string& id, const std::string& url,
                          const std::string& weight = "1", const Row& extra = {})
    {
        Row row{{"ENGINE_ID", id}, {"SUBMITURL", url}, {"PARAMS", "u=$url"}, {"METHOD", "post"},
                {"SUCCESS", "Thank you"}, {"REALCOUNT", weight}};
        row.insert(extra.begin(), extra.end());
        appendRow(engines, row);
    }

    static void waitFor(TSubmissionRun& run)
    {
        QEventLoop loop;
        run.OnCompleted = [&] { loop.quit(); };
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        run.Start();
        // Start may complete the run before returning; a quit issued then would not end a later
        // exec, so the loop is entered only when the run is still going. The 20 s timer keeps a
        // stuck run from hanging the suite.
        if (!run.Completed())
            loop.exec();
        ASSERT_TRUE(run.Completed());
    }

    // Every run in this file is given this timing through SetTiming.
    static constexpr TSubmissionRun::Timing kFast{10, 50, 5};
    HttpPeer m_peer;
    std::atomic<int> m_inFlight{0}, m_maxInFlight{0};
    TMyTable m_engines{BuiltInSchema("engine")};
    TMyTable m_status{BuiltInSchema("lnk_stat")};
    TMyTable m_links{BuiltInSchema("links")};
    TMyTable m_project{BuiltInSchema("project")};
};

TEST_F(SubmissionRunTest, StoresOneWeightedRowPerUrlAndEngine)
{
    // Weights 5, 1 and 1. picky only takes .de hosts, so each .test URL is skipped for it.
    addEngine(m_engines, "good", m_peer.url("/ok"), "5");
    addEngine(m_engines, "bad", m_peer.url("/fail"), "1");
    addEngine(m_engines, "picky", m_peer.url("/ok"), "1", {{"CLASSLIMIT", ".de"}});
    for (const char* id : {"11", "12", "13"})
        appendRow(m_links, {{"Link_ID", id}, {"Url", std::string("http://site.test/") + id}});
    // The blank line between the keywords is dropped when the project values are read.
    appendRow(m_project, {{"Name", "site"}, {"KeyWords", "seo\r\n\r\nweb"}, {"Email", "a@b.test"}});
    // A stale row from an earlier run; Prepare must remove it.
    appendRow(m_status, {{"ENGINE_ID", "old"}, {"STATUS", "Registered"}});

    TSubmissionRun run(TSubmissionRun::Mode::Interactive, {&m_engines, nullptr, &m_status, &m_links, {}, &m_project});
    run.SetTiming(kFast);
    run.SetLists({"http://site.test/11", "http://site.test/12", "http://site.test/13"}, {"11", "12", "13"},
                 {"good", "bad", "picky"});
    const auto values = TSubmissionRun::ProjectValuesFrom(m_project);
    // Non-empty keyword lines are joined with ", ".
    EXPECT_EQ(values.keywords, "seo, web");
    run.Prepare(values);
    EXPECT_EQ(m_status.RecordCount(), 0);
    // Engines are counted by weight: 5 + 1 + 1 = 7.
    EXPECT_EQ(run.Caption(), "Submitting 3 URL(s) on 7 engine(s)");
    // Each engine's weight times the three URLs: 5×3 + 1×3 + 1×3 = 21.
    EXPECT_EQ(run.GrandTotal(), 15 + 3 + 3);
    waitFor(run);

    // One row per URL and engine, whatever the weight: 3 engines × 3 URLs = 9.
    ASSERT_EQ(m_status.RecordCount(), 9);
    std::map<std::string, std::map<std::string, std::string>> status; // engine -> link -> status
    for (m_status.First(); !m_status.Eof(); m_status.Next()) {
        status[m_status.FieldByName("ENGINE_ID")->AsString()][m_status.FieldByName("LINK_ID")->AsString()] =
            m_status.FieldByName("STATUS")->AsString();
        EXPECT_EQ(m_status.FieldByName("LastSub")->AsString(), "true");
        EXPECT_EQ(m_status.FieldByName("LINKURL")->AsString(), "http://site.test/" + m_status.FieldByName("LINK_ID")->AsString());
        EXPECT_DOUBLE_EQ(m_status.FieldByName("EVDATE")->AsFloat(), 45000.25);
        const bool weighted = m_status.FieldByName("ENGINE_ID")->AsString() == "good";
        // Only good carries weight 5 into RealCount; the others store 1.
        EXPECT_EQ(m_status.FieldByName("RealCount")->AsInteger(), weighted ? 5 : 1);
    }
    for (const char* link : {"11", "12", "13"}) {
        EXPECT_EQ(status["good"][link], "Registered");
        EXPECT_EQ(status["bad"][link], "Server Error");
        EXPECT_EQ(status["picky"][link], "Skipped");
    }
    // Submitted is good's three registrations at weight 5 (15). Failed is bad's three server
    // errors plus picky's three skips at weight 1 (6).
    EXPECT_EQ(run.SubmittedSum(), 15);
    EXPECT_EQ(run.FailedSum(), 6);
    EXPECT_EQ(run.QueueSum(), 0);
    EXPECT_EQ(run.Gauge(), 100);
    // Row 2 is picky: skipped URLs still bring its progress to 100.
    EXPECT_EQ(run.Row(2).Percent(), 100);
    m_status.First();
    // The project's LastSUB holds the SUB_ID of the run's first status row.
    EXPECT_EQ(m_project.FieldByName("LastSUB")->AsString(), m_status.FieldByName("SUB_ID")->AsString());
    for (m_links.First(); !m_links.Eof(); m_links.Next())
        EXPECT_DOUBLE_EQ(m_links.FieldByName("LastURLSubmit")->AsFloat(), 45000.25);
}

TEST_F(SubmissionRunTest, SiteLimitSkipsTheThirdRegistrationWithinADay)
{
    // Site limit of two registrations in 24 hours. The three URLs count toward the same limit, so
    // the third is skipped.
    addEngine(m_engines, "e", m_peer.url("/ok"), "1", {{"RCURLSCNT", "2"}, {"RCURLSPER", "24"}});
    TSubmissionRun run(TSubmissionRun::Mode::Interactive, {&m_engines, nullptr, &m_status, nullptr, {}, nullptr});
    run.SetTiming(kFast);
    run.SetLists({"http://a.test/", "http://b.test/", "http://c.test/"}, {"1", "2", "3"}, {"e"});
    run.Prepare({});
    waitFor(run);
    ASSERT_EQ(m_status.RecordCount(), 3);
    EXPECT_EQ(m_status.Records(2)->Value(m_status.MetaRecord().IndexOf("STATUS")), "Skipped");
    // The skipped URL counts as one failure of the only submitter.
    EXPECT_EQ(run.Submiter(0)->Failures(), 1);
}

// Each run empties the status table, yet the limits hold across runs: the
// project's registrations are counted from its history on disk, and a skipped
// URL says which limit held it back.
TEST_F(SubmissionRunTest, LimitsCountTheRegistrationsOfEarlierRuns)
{
    addEngine(m_engines, "once", m_peer.url("/ok"), "1", {{"RCURLCNT", "1"}, {"RCURLPER", "24"}});
    addEngine(m_engines, "pair", m_peer.url("/ok"), "1", {{"RCURLSCNT", "2"}, {"RCURLSPER", "24"}});
    const std::vector<std::string> urls = {"http://site.test/1", "http://site.test/2", "http://site.test/3"};
    for (size_t i = 0; i < urls.size(); ++i)
        appendRow(m_links, {{"Link_ID", std::to_string(i + 1)}, {"Url", urls[i]}});
    appendRow(m_project, {{"Name", "Site"}});
    // The project folder is created under the projects path before the first run; HistoryFileOf
    // gives the file read back below.
    ASSERT_TRUE(QDir().mkpath(Paths::projects() + QStringLiteral("proj_site")));
    const std::string history = TSubmissionRun::HistoryFileOf("Site");

    // engine/link -> "status|reason" of one run.
    auto runOnce = [&] {
        TSubmissionRun run(TSubmissionRun::Mode::Interactive, {&m_engines, nullptr, &m_status, &m_links, {}, &m_project});
        run.SetTiming(kFast);
        run.SetLists(urls, {"1", "2", "3"}, {"once", "pair"});
        run.Prepare(TSubmissionRun::ProjectValuesFrom(m_project));
        waitFor(run);
        std::map<std::string, std::string> out;
        for (m_status.First(); !m_status.Eof(); m_status.Next())
            out[m_status.FieldByName("ENGINE_ID")->AsString() + "/" + m_status.FieldByName("LINK_ID")->AsString()] =
                m_status.FieldByName("STATUS")->AsString() + "|" + m_status.FieldByName("REASON")->AsString();
        return out;
    };
    // The REASON texts stored with a skip, one per kind of limit.
    const std::string urlLimit = "Skipped|limit reached: 1 registration(s) of this URL in 24 hour(s)";
    const std::string siteLimit = "Skipped|limit reached: 2 registration(s) of the site in 24 hour(s)";
    // First run: once registers each URL one time; pair reaches its limit of two, so URL 3 is
    // skipped.
    EXPECT_EQ(runOnce(), (std::map<std::string, std::string>{{"once/1", "Registered|"}, {"once/2", "Registered|"},
                                                             {"once/3", "Registered|"}, {"pair/1", "Registered|"},
                                                             {"pair/2", "Registered|"}, {"pair/3", siteLimit}}));
    TMyTable kept;
    ASSERT_TRUE(kept.LoadFromFile(history));
    // The history keeps the five registrations: 3 from once and 2 from pair.
    EXPECT_EQ(kept.RecordCount(), 5);

    // A minute later nothing goes again.
    Clock::setNow(45000.25 + 1.0 / 1440);
    // One minute (1/1440 of a day) later, each URL already has once's single registration and pair
    // already has two, so all six rows are skipped.
    EXPECT_EQ(runOnce(), (std::map<std::string, std::string>{{"once/1", urlLimit}, {"once/2", urlLimit},
                                                             {"once/3", urlLimit}, {"pair/1", siteLimit},
                                                             {"pair/2", siteLimit}, {"pair/3", siteLimit}}));
    // A day later the limits have let go.
    Clock::setNow(45001.5);
    // 45001.5 is 1.25 days (30 hours) after the first run, past both 24-hour windows: once
    // registers three URLs and pair two again, 5 in all.
    const auto later = runOnce();
    EXPECT_EQ(std::count_if(later.begin(), later.end(), [](const auto& r) { return r.second == "Registered|"; }), 5);
}

TEST_F(SubmissionRunTest, StarterRunsAtMostEightEnginesAtATime)
{
    std::vector<std::string> ids;
    for (int i = 0; i < 20; ++i) {
        ids.push_back("e" + std::to_string(i));
        // Twenty engines on /slow, so the first eight are still answering when the others are due.
        addEngine(m_engines, ids.back(), m_peer.url("/slow"));
    }
    TSubmissionRun run(TSubmissionRun::Mode::Unattended, {&m_engines, nullptr, &m_status, nullptr, {}, nullptr});
    run.SetTiming(kFast);
    run.SetLists({"http://a.test/", "http://b.test/"}, {"1", "2"}, ids);
    run.Prepare({});
    int maxActive = 0;
    std::vector<int> order;
    // Called as each engine's row starts; Active() read here gives the peak the starter allows.
    run.OnRowStarted = [&](int row) {
        order.push_back(row);
        maxActive = std::max(maxActive, run.Active());
    };
    waitFor(run);
    // The run's own count and the overlap the peer saw must both peak at exactly 8.
    EXPECT_EQ(maxActive, 8);
    EXPECT_EQ(m_maxInFlight.load(), 8);
    ASSERT_EQ(order.size(), 20u);
    // Rows start in ascending order: a new engine takes the next row, never an earlier one.
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    // 20 engines × 2 URLs = 40 rows.
    EXPECT_EQ(m_status.RecordCount(), 40);
}

TEST_F(SubmissionRunTest, UnattendedAbortStopsEverySubmitterWithoutReportingTheEnd)
{
    std::vector<std::string> ids;
    for (int i = 0; i < 12; ++i) {
        ids.push_back("e" + std::to_string(i));
        // 12 engines × 4 slow URLs: eight are busy well past the first stored row, so engines 8 to
        // 11 have not started when the abort comes.
        addEngine(m_engines, ids.back(), m_peer.url("/slow"));
    }
    TSubmissionRun run(TSubmissionRun::Mode::Unattended, {&m_engines, nullptr, &m_status, nullptr, {}, nullptr});
    run.SetTiming(kFast);
    run.SetLists({"http://a.test/", "http://b.test/", "http://c.test/", "http://d.test/"}, {"1", "2", "3", "4"}, ids);
    run.Prepare({});
    bool completed = false;
    run.OnCompleted = [&] { completed = true; };
    run.Start();
    QEventLoop loop;
    QTimer poll;
    // Polls every millisecond and stops waiting at the first stored status row.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (m_status.RecordCount() > 0)
            loop.quit();
    });
    poll.start(1);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_GT(m_status.RecordCount(), 0);
    poll.stop();
    run.AbortAll();
    const int rowsAtAbort = m_status.RecordCount();
    // Long enough for every slow answer in flight to come back and be judged.
    QTimer::singleShot(600, &loop, &QEventLoop::quit);
    loop.exec();

    // An aborted unattended run never calls OnCompleted.
    EXPECT_FALSE(completed);
    // After the abort, only answers already on the wire may add rows, at most one per running
    // engine.
    EXPECT_LE(m_status.RecordCount(), rowsAtAbort + 8) << "at most the answers in flight";
    std::map<std::string, int> perEngine;
    for (int i = 0; i < m_status.RecordCount(); ++i)
        ++perEngine[m_status.Records(i)->FieldByName("ENGINE_ID")->AsString()];
    // Two rows at most per engine: the one stored before the abort and one answer in flight.
    for (const auto& [engine, rows] : perEngine)
        EXPECT_LE(rows, 2) << engine << ": no URL is sent after the abort";
    for (int i = 8; i < 12; ++i)
        EXPECT_EQ(perEngine.count(ids[static_cast<size_t>(i)]), 0u) << "not started after the abort";
    // Every handler has returned, so no request is left open.
    EXPECT_EQ(m_inFlight.load(), 0);
}

TEST_F(SubmissionRunTest, ResubmissionKeepsOnlyFailedEnginesAndTheirUrls)
{
    addEngine(m_engines, "good", m_peer.url("/ok"));
    addEngine(m_engines, "flaky", m_peer.url("/ok"));
    // good's failed row has LastSub false, so it belongs to an older run and does not count.
    appendRow(m_status, {{"ENGINE_ID", "good"}, {"STATUS", "Server Error"}, {"LastSub", "false"}});
    appendRow(m_status, {{"ENGINE_ID", "good"}, {"LINK_ID", "1"}, {"LINKURL", "http://a.test/"}, {"STATUS", "Registered"}, {"LastSub", "true"}});
    appendRow(m_status, {{"ENGINE_ID", "flaky"}, {"LINK_ID", "1"}, {"LINKURL", "http://a.test/"}, {"STATUS", "Registered"}, {"LastSub", "true"}});
    appendRow(m_status, {{"ENGINE_ID", "flaky"}, {"LINK_ID", "2"}, {"LINKURL", "http://b.test/"}, {"STATUS", "Failed Registration"}, {"LastSub", "true"}});

    // Only flaky has a failed row in the last run (link 2).
    const auto kept = TSubmissionRun::FilterEngines({"good", "flaky"}, m_status);
    EXPECT_EQ(kept, std::vector<std::string>{"flaky"});

    TSubmissionRun run(TSubmissionRun::Mode::Interactive, {&m_engines, nullptr, &m_status, nullptr, {}, nullptr});
    run.SetTiming(kFast);
    run.SetLists({"http://a.test/", "http://b.test/"}, {"1", "2"}, kept);
    run.SetResubmit(true);
    run.Prepare({});
    // With resubmit set, flaky gets only the URL that failed, not both.
    EXPECT_EQ(run.Submiter(0)->Urls(), std::vector<std::string>{"http://b.test/"});
    // Prepare still empties the status table before sending.
    EXPECT_EQ(m_status.RecordCount(), 0);
    waitFor(run);
    ASSERT_EQ(m_status.RecordCount(), 1);
    // Once link 2 is registered, no engine has a failure left to retry.
    EXPECT_TRUE(TSubmissionRun::FilterEngines({"good", "flaky"}, m_status).empty());
}

TEST_F(SubmissionRunTest, UnattendedRunSubmitsTheProjectsSelectedUrls)
{
    createSharedTables();
    writeTable(dbFile("rep_sett.pdb"), {{"ID", 5}, {"UserName", 1}, {"PROJ_ID", 4}, {"EMAILS", 1}}, {});
    {
        TMyTable engines(BuiltInSchema("engine"));
        addEngine(engines, "one", m_peer.url("/ok"), "2");
        addEngine(engines, "two", m_peer.url("/fail"));
        // unassigned is not in the project's eassign table, so it is left out.
        addEngine(engines, "unassigned", m_peer.url("/ok"));
        ASSERT_TRUE(engines.SaveToFile(dbFile("engine.pdb")));
        TMyTable projects(BuiltInSchema("project"));
        appendRow(projects, {{"Name", "Shop"}, {"Title", "Shop"}});
        // The open project (the current record) is another one: Shop's links are stamped in its file.
        appendRow(projects, {{"Name", "Other"}});
        ASSERT_TRUE(projects.SaveToFile(dbFile("project.pdb")));
    }
    const std::string dir = fromQ(Paths::projects()) + "proj_shop/";
    ASSERT_TRUE(QDir().mkpath(toQ(dir)));
    // Only the selected URL is submitted; the other stays unsent.
    writeTable(dir + "links.pdb", {{"Link_ID", 5}, {"Selected", 6}, {"Url", 1}, {"LastURLSubmit", 1}},
               {{{"Selected", "true"}, {"Url", "http://shop.test/"}}, {{"Selected", "false"}, {"Url", "http://shop.test/x"}}});
    // gone has no engine row and is dropped, leaving one and two with their weights.
    writeTable(dir + "eassign.pdb", {{"ENGINE_ID", 1}}, {{{"ENGINE_ID", "one"}}, {{"ENGINE_ID", "two"}}, {{"ENGINE_ID", "gone"}}});
    auto data = std::make_unique<TData>();
    Data->Project->First();
    const std::string projectId = Data->Project->FieldByName("PROJ_ID")->AsString();
    // Moves the current project away from Shop, so Load must find Shop by its id.
    Data->Project->Last();
    // As the scheduler leaves it: the run's status table read from the project and emptied.
    Data->RunStat = std::make_unique<TLnk_StatTable>(BuiltInSchema("lnk_stat"));

    TSubmitterWithoutUI run;
    run.SetTiming(kFast);
    std::vector<QString> lines;
    run.AddLine = [&](const QString& line) { lines.push_back(line); };
    run.AppendToLastLine = [&](const QString& text) { lines.back() += text; };
    QEventLoop loop;
    std::string completed;
    run.OnCompleted = [&](const std::string& id, const std::string& signature) {
        completed = id + "/" + signature;
        loop.quit();
    };
    // An unknown project id makes Load return -1; success returns 0 and starts the run.
    EXPECT_EQ(run.Load("999", "x"), -1);
    ASSERT_EQ(run.Load(projectId, "sig"), 0);
    EXPECT_EQ(run.EngineIds(), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(run.EngineWeights(), (std::vector<std::string>{"2", "1"}));
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(completed, projectId + "/sig");
    // Two engines × one selected URL.
    ASSERT_EQ(Data->RunStat->RecordCount(), 2);
    // The second line is built by AddLine and finished by AppendToLastLine.
    EXPECT_EQ(lines[1], QStringLiteral("Loading sites... Done"));
    // The engines run side by side: either one may report last.
    EXPECT_TRUE(lines.back().startsWith(QStringLiteral("[  t")) || lines.back().startsWith(QStringLiteral("[  o")))
        << lines.back().toStdString();
    EXPECT_TRUE(std::count(lines.begin(), lines.end(), QStringLiteral("[  one  ]   http://shop.test/  -  Registered")));
    EXPECT_TRUE(std::count(lines.begin(), lines.end(), QStringLiteral("[  two  ]   http://shop.test/  -  Server Error")));

    TMyTable links(BuiltInSchema("links"));
    ASSERT_TRUE(links.LoadFromFile(dir + "links.pdb"));
    links.First();
    // The stamp lands in Shop's own links file on disk.
    EXPECT_DOUBLE_EQ(links.FieldByName("LastURLSubmit")->AsFloat(), 45000.25);
    // The data module is destroyed before the fixture's TearDown runs.
    data.reset();
}

} // namespace
