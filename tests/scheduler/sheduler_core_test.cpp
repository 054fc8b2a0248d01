#include "../app/data_home.h"
#include "../support/http_peer.h"
#include "app/modal_flag.h"
#include "platform/clock.h"
#include "record_store/my_table.h"
#include "record_store/schemas.h"
#include "record_store/tables.h"
#include "platform/scripted_dial_up.h"
#include "scheduler/crawl_submit_job.h"
#include "scheduler/schedule_period.h"
#include "scheduler/shed_dialer.h"
#include "scheduler/scheduler_service.h"
#include "scheduler/sheduler_core.h"
#include "submission/submiter.h"
#include "submission/submitter_without_ui.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>
#include <atomic>
#include <thread>

namespace {

constexpr double kNow = 46000.5;  // noon

QByteArray fileBytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(SchedulePeriod, BothSpellingsAndUnknownNames)
{
    const struct {
        const char* name;
        int days;
        bool once;
    } cases[] = {{"Once", 0, true},           {"Daily", 1, false},          {"1 Day", 1, false},
                 {"Weekly", 7, false},        {"1 Week", 7, false},         {"Every 2 Months", 60, false},
                 {"2 Months", 60, false},     {"Once Per Year", 365, false}, {"1 Year", 365, false},
                 {"every 2 months", 0, true}, {"", 0, true},                {"Fortnightly", 0, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(SchedulePeriods::days(c.name), c.days) << c.name;
        EXPECT_EQ(SchedulePeriods::runsOnce(c.name), c.once) << c.name;
    }
    // Either spelling finds the dialog's entry (the first name).
    EXPECT_STREQ(SchedulePeriods::all()[SchedulePeriods::indexOf("2 Months")].name, "Every 2 Months");
    EXPECT_STREQ(SchedulePeriods::all()[SchedulePeriods::indexOf("Every 2 Months")].name, "Every 2 Months");
}

TEST(SchedulePeriod, DueTimes)
{
    // A weekly task three weeks (and a bit) late moves once, to one to seven days ahead.
    const double late = NextDueTime(kNow - 21.25, "Weekly", kNow);
    EXPECT_GT(late, kNow);
    EXPECT_LE(late, kNow + 7);
    EXPECT_DOUBLE_EQ(late, kNow - 21.25 + 28);
    // Exactly on the time is not later than it: no step.
    EXPECT_DOUBLE_EQ(NextDueTime(kNow, "Weekly", kNow), kNow);
    EXPECT_DOUBLE_EQ(NextDueTime(kNow - 3, "Once", kNow), kNow - 3);
    // Added for a past time: one period on, still due when that is past too.
    EXPECT_DOUBLE_EQ(FirstDueTime(kNow - 0.5, "Daily", kNow), kNow + 0.5);
    EXPECT_DOUBLE_EQ(FirstDueTime(kNow - 3, "Daily", kNow), kNow - 2);
    EXPECT_DOUBLE_EQ(FirstDueTime(kNow - 1, "1 Week", kNow), kNow + 6);
    EXPECT_DOUBLE_EQ(FirstDueTime(kNow + 1, "1 Week", kNow), kNow + 1);
    EXPECT_DOUBLE_EQ(FirstDueTime(kNow - 1, "Once", kNow), kNow - 1);
}

TEST(SchedulePeriod, Signature)
{
    // 7 + mean("ab") 97.5 -> 98 (half to even) + mean("1.5") (49+46+53)/3 = 49.33 -> 49 + 1
    EXPECT_EQ(TaskSignature("7", "ab", "1.5", true), 7 + 98 + 49 + 1);
    // mean("ac") 98 exactly; mean("a`") 96.5 -> 96
    EXPECT_EQ(TaskSignature("7", "a`", "", false), 7 + 96);
    EXPECT_EQ(TaskSignature("3", "", "", false), 3);
}

TEST(SchedulerLog, MailBodyStartsAfterTheLastCut)
{
    EXPECT_EQ(TShedulerCore::MailBody({QStringLiteral("a"), QStringLiteral("b")}), QStringLiteral("a\r\nb"));
    EXPECT_EQ(TShedulerCore::MailBody({QStringLiteral("a"), QStringLiteral("--"), QStringLiteral("b"),
                                       QStringLiteral("--"), QStringLiteral("c"), QStringLiteral("d")}),
              QStringLiteral("c\r\nd"));
    EXPECT_EQ(TShedulerCore::MailBody({QStringLiteral("a"), QStringLiteral("--")}), QString());
}

TEST(SchedulerService, SystemdUnitWrittenEnabledAndRemoved)
{
    QTemporaryDir dir;
    std::vector<QStringList> commands;
    SchedulerService::Environment env;
    env.program = QStringLiteral("/opt/zeph lon/zephlon");
    env.home = dir.filePath(QStringLiteral("home 100%"));
    env.unitFolder = dir.filePath(QStringLiteral("systemd/user"));
    env.autostartFolder = dir.filePath(QStringLiteral("autostart"));
    env.systemd = true;
    env.run = [&](const QString& program, const QStringList& args) {
        commands.push_back(QStringList{program} + args);
        return 0;
    };
    ASSERT_TRUE(SchedulerService::install(env));
    EXPECT_TRUE(SchedulerService::installed(env));
    const QString unit = QString::fromUtf8(fileBytesOf(env.unitFolder + QStringLiteral("/zephlon-scheduler.service")));
    EXPECT_TRUE(unit.contains(QStringLiteral("ExecStart=\"/opt/zeph lon/zephlon\" \"--home\" \"") +
                              dir.filePath(QStringLiteral("home 100%%")) + QStringLiteral("\" \"scheduler\"\n")))
        << unit.toStdString();
    EXPECT_TRUE(unit.contains(QStringLiteral("WantedBy=default.target")));
    // SIGTERM lets the run in progress finish: systemd must wait longer than its 90 s default.
    EXPECT_TRUE(unit.contains(QStringLiteral("\nTimeoutStopSec=2h\n"))) << unit.toStdString();
    const std::vector<QStringList> enabled = {
        {QStringLiteral("systemctl"), QStringLiteral("--user"), QStringLiteral("daemon-reload")},
        {QStringLiteral("systemctl"), QStringLiteral("--user"), QStringLiteral("enable"),
         QStringLiteral("zephlon-scheduler.service")}};
    EXPECT_EQ(commands, enabled);
    EXPECT_FALSE(QDir(env.autostartFolder).exists());

    commands.clear();
    ASSERT_TRUE(SchedulerService::uninstall(env));
    EXPECT_FALSE(SchedulerService::installed(env));
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].mid(2), (QStringList{QStringLiteral("disable"), QStringLiteral("zephlon-scheduler.service")}));

    // A failing enable is reported, not hidden.
    env.run = [](const QString&, const QStringList& args) { return args.contains(QStringLiteral("enable")) ? 1 : 0; };
    QString error;
    EXPECT_FALSE(SchedulerService::install(env, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(SchedulerService, AutostartEntryWithoutSystemd)
{
    QTemporaryDir dir;
    SchedulerService::Environment env;
    env.program = QStringLiteral("/usr/bin/zephlon");
    env.home = QStringLiteral("/data/$HOME \"x\"");
    env.unitFolder = dir.filePath(QStringLiteral("systemd/user"));
    env.autostartFolder = dir.filePath(QStringLiteral("autostart"));
    env.systemd = false;
    int ran = 0;
    env.run = [&](const QString&, const QStringList&) { return ++ran, 0; };
    ASSERT_TRUE(SchedulerService::install(env));
    const QString entry = QString::fromUtf8(fileBytesOf(env.autostartFolder + QStringLiteral("/zephlon-scheduler.desktop")));
    EXPECT_TRUE(entry.contains(QStringLiteral("Exec=\"/usr/bin/zephlon\" \"--home\" \"/data/\\$HOME \\\"x\\\"\" \"scheduler\"\n")))
        << entry.toStdString();
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(QDir(env.unitFolder).exists());
    ASSERT_TRUE(SchedulerService::uninstall(env));
    EXPECT_FALSE(SchedulerService::installed(env));
}

// ---- the due check on a real home, with engines on a loopback peer ----------

class ShedulerCoreTest : public DataHome {
protected:
    void SetUp() override
    {
        DataHome::SetUp();
        TSubmiter::SetRequestTimeoutMs(5000);
        TShedulerCore::StatusFileWaitMs = 0;
        auto handler = [this](const httplib::Request&, httplib::Response& res) {
            ++m_hits;
            if (m_stall)
                m_peer.stall();
            res.set_content("Thank you", "text/html");
        };
        m_peer.server().Get(".*", handler);
        m_peer.server().Post(".*", handler);
        m_peer.start();
        Clock::setNow(kNow);
    }

    void TearDown() override
    {
        m_core.reset();
        m_tasks.reset();
        m_data.reset();
        m_peer.stop();
        ModalFlag::clear();
        Clock::resetNow();
        TSubmiter::SetRequestTimeoutMs(0);
        TShedulerCore::StatusFileWaitMs = 1000;
        DataHome::TearDown();
    }

    // A home with the project "Shop" (one selected URL, one engine on the peer),
    // and the given tasks in db/schedul.pdb.
    void makeHome(const std::vector<Row>& tasks)
    {
        createSharedTables();
        writeTable(dbFile("rep_sett.pdb"), {{"ID", 5}, {"UserName", 1}, {"PROJ_ID", 4}, {"EMAILS", 1}}, {});
        TMyTable engines(BuiltInSchema("engine"));
        appendRow(engines, {{"ENGINE_ID", "one"}, {"SUBMITURL", m_peer.url("/ok")}, {"PARAMS", "u=$url"},
                            {"METHOD", "post"}, {"SUCCESS", "Thank you"}, {"REALCOUNT", "1"}});
        ASSERT_TRUE(engines.SaveToFile(dbFile("engine.pdb")));
        TMyTable projects(BuiltInSchema("project"));
        appendRow(projects, {{"Name", "Shop"}, {"Title", "Shop"}});
        projects.Edit();
        projects.FieldByName("PROJ_ID")->SetAsString("1");
        projects.Post();
        ASSERT_TRUE(projects.SaveToFile(dbFile("project.pdb")));
        const std::string dir = fromQ(Paths::projects()) + "proj_shop/";
        ASSERT_TRUE(QDir().mkpath(toQ(dir)));
        writeTable(dir + "links.pdb", {{"Link_ID", 5}, {"Selected", 6}, {"Url", 1}, {"LastURLSubmit", 1}},
                   {{{"Selected", "true"}, {"Url", "http://shop.test/"}}});
        writeTable(dir + "eassign.pdb", {{"ENGINE_ID", 1}}, {{{"ENGINE_ID", "one"}}});
        ASSERT_TRUE(CreateTableFile("lnk_stat", dir));
        TMyTable schedul(BuiltInSchema("schedul"));
        for (const Row& task : tasks)
            appendRow(schedul, task);
        ASSERT_TRUE(schedul.SaveToFile(dbFile("schedul.pdb")));

        m_data = std::make_unique<TData>();
        m_tasks = std::make_unique<TSchedulTable>(BuiltInSchema("schedul"));
        ASSERT_TRUE(TShedulerCore::LoadTasks(*m_tasks, dbFile("schedul.pdb")));
        m_core = std::make_unique<TShedulerCore>(*m_tasks, dbFile("schedul.pdb"));
        m_core->ConfigureRun = [](TSubmitterWithoutUI& run) { run.SetTiming({10, 50, 10}); };
    }

    // The due check, then the run it started to its end.
    void checkAndWait()
    {
        QEventLoop loop;
        m_core->RunEnded = [&] { loop.quit(); };
        m_core->DueCheck();
        if (m_core->RunActive()) {
            QTimer::singleShot(20000, &loop, &QEventLoop::quit);
            loop.exec();
        }
        ASSERT_FALSE(m_core->RunActive());
    }

    // The tasks as saved on disk.
    std::vector<Row> tasksOnDisk() const
    {
        TMyTable table(BuiltInSchema("schedul"));
        EXPECT_TRUE(table.LoadFromFile(dbFile("schedul.pdb")));
        std::vector<Row> rows;
        for (table.First(); !table.Eof(); table.Next()) {
            Row row;
            for (int i = 0; i < table.FieldCount(); ++i)
                row[table.FieldName(i)] = table.Fields(i)->AsString();
            rows.push_back(row);
        }
        return rows;
    }

    int statusRowsOnDisk() const
    {
        TMyTable table(BuiltInSchema("lnk_stat"));
        EXPECT_TRUE(table.LoadFromFile(fromQ(Paths::projects()) + "proj_shop/lnk_stat.pdb"));
        return table.RecordCount();
    }

    int logCount(const QString& prefix) const
    {
        int n = 0;
        for (const QString& line : m_core->Log())
            n += line.startsWith(prefix) ? 1 : 0;
        return n;
    }

    static Row task(const std::string& projectId, const std::string& period, double lastTime, bool submited)
    {
        return {{"PROJ_ID", projectId}, {"PROJ_NAME", "old name"}, {"PERIOD", period},
                {"TIME", std::to_string(lastTime)}, {"LASTTIME", std::to_string(lastTime)},
                {"Notes", "n"}, {"Submited", submited ? "true" : "false"}};
    }

    HttpPeer m_peer;
    std::atomic<int> m_hits{0};
    std::atomic<bool> m_stall{false};
    std::unique_ptr<TData> m_data;
    std::unique_ptr<TSchedulTable> m_tasks;
    std::unique_ptr<TShedulerCore> m_core;
};

TEST_F(ShedulerCoreTest, WeeklyTaskThreeWeeksLateRunsOnceAndMovesAhead)
{
    makeHome({task("1", "1 Week", kNow - 21.25, true)});
    checkAndWait();
    EXPECT_EQ(m_hits.load(), 1);
    const std::vector<Row> rows = tasksOnDisk();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("PROJ_NAME"), "Shop");
    EXPECT_EQ(rows[0].at("Submited"), "true");
    const double next = std::stod(rows[0].at("LASTTIME"));
    EXPECT_GT(next, kNow);
    EXPECT_LE(next, kNow + 7);
    EXPECT_EQ(statusRowsOnDisk(), 1);
    EXPECT_EQ(logCount(QStringLiteral("Begin project submit: (1) Shop [")), 1);
    EXPECT_EQ(logCount(QStringLiteral("End project submit: (1) Shop [")), 1);
    // Not due again until its new date.
    checkAndWait();
    EXPECT_EQ(m_hits.load(), 1);
}

TEST_F(ShedulerCoreTest, OnceTaskRunsOnceThenIsPassedOver)
{
    makeHome({task("1", "Once", kNow - 0.1, false)});
    checkAndWait();
    Clock::setNow(kNow + 30);
    checkAndWait();
    EXPECT_EQ(m_hits.load(), 1);
    const std::vector<Row> rows = tasksOnDisk();
    EXPECT_EQ(rows[0].at("Submited"), "true");
    EXPECT_DOUBLE_EQ(std::stod(rows[0].at("LASTTIME")), kNow - 0.1);
}

TEST_F(ShedulerCoreTest, DeletedProjectsTaskGoesAtItsFirstCheck)
{
    makeHome({task("77", "Daily", kNow + 1, false)});
    // Not due yet: kept.
    checkAndWait();
    EXPECT_EQ(tasksOnDisk().size(), 1u);
    Clock::setNow(kNow + 2);
    checkAndWait();
    EXPECT_TRUE(tasksOnDisk().empty());
    EXPECT_EQ(m_hits.load(), 0);
}

TEST_F(ShedulerCoreTest, NothingStartsWhileAModalDialogOrTheTaskDialogIsOpen)
{
    makeHome({task("1", "Daily", kNow - 1, false)});
    {
        ModalFlag::Guard modal;
        checkAndWait();
    }
    bool dialogOpen = true;
    m_core->TaskDialogOpen = [&] { return dialogOpen; };
    checkAndWait();
    EXPECT_EQ(m_hits.load(), 0);
    EXPECT_EQ(tasksOnDisk()[0].at("Submited"), "false");
    EXPECT_TRUE(m_core->Log().isEmpty());
    dialogOpen = false;
    checkAndWait();
    EXPECT_EQ(m_hits.load(), 1);
}

TEST_F(ShedulerCoreTest, AbortLeavesTheTaskDueForTheNextCheck)
{
    makeHome({task("1", "Daily", kNow - 1, false)});
    m_stall = true;
    m_core->DueCheck();
    ASSERT_TRUE(m_core->RunActive());
    for (int i = 0; i < 400 && m_hits.load() == 0; ++i) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(m_hits.load(), 1);
    EXPECT_TRUE(m_core->Abort());
    EXPECT_FALSE(m_core->RunActive());
    m_stall = false;
    m_peer.release();
    EXPECT_EQ(tasksOnDisk()[0].at("Submited"), "false");
    EXPECT_DOUBLE_EQ(std::stod(tasksOnDisk()[0].at("LASTTIME")), kNow - 1);
    // Due again: the next check starts it.
    checkAndWait();
    EXPECT_EQ(tasksOnDisk()[0].at("Submited"), "true");
    EXPECT_EQ(logCount(QStringLiteral("Begin project submit:")), 2);
}

TEST_F(ShedulerCoreTest, StandsDownWhileAnotherProgramRunsTheTasks)
{
    makeHome({task("1", "Daily", kNow - 1, false)});
    m_core->MayRunTasks = [](QString* why) {
        *why = QStringLiteral("The external scheduler is running the tasks.");
        return false;
    };
    checkAndWait();
    EXPECT_EQ(m_hits.load(), 0);
    EXPECT_EQ(m_core->StandDown(), QStringLiteral("The external scheduler is running the tasks."));
    m_core->MayRunTasks = {};
    checkAndWait();
    EXPECT_TRUE(m_core->StandDown().isEmpty());
    EXPECT_EQ(m_hits.load(), 1);
}

TEST_F(ShedulerCoreTest, TasksAddedBothWaysWithOneTaskPerProject)
{
    makeHome({});
    EXPECT_TRUE(m_core->AddTask("1", "Shop", kNow - 1, "1 Week", "bulk", false));
    EXPECT_FALSE(m_core->AddTask("1", "Shop", kNow, "Once", "", false));
    const std::vector<Row> rows = tasksOnDisk();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(std::stod(rows[0].at("LASTTIME")), kNow + 6);
    EXPECT_TRUE(m_core->PendingTasks());
    m_core->ModifyTask(0, kNow - 1, "Once", "x", true);
    EXPECT_FALSE(m_core->PendingTasks());
}

} // namespace

namespace {

TEST(ShedDialer, UsesAnActiveConnectionAndRedialsAfterFailures)
{
    TShedDialer::RedialMs = 0;
    TShedDialer::AfterHangUpMs = 0;
    ScriptedDialUp* last = nullptr;
    DialUp::setFactory([&last] {
        auto dial = std::make_unique<ScriptedDialUp>();
        last = dial.get();
        return dial;
    });
    {
        // Already connected: neither dials nor hangs up.
        TShedDialer dialer(QStringLiteral("ISP"), true);
        last->setActiveConnections({DialUpConnection{QStringLiteral("h1"), {}, {}, QStringLiteral("ISP"), 8, {}}});
        EXPECT_TRUE(dialer.Connect());
        EXPECT_EQ(dialer.Status(), QStringLiteral("Connected AUTO"));
        EXPECT_EQ(dialer.Attempts(), 0);
        dialer.Finish();
        EXPECT_EQ(last->hangUps(), 0);
    }
    {
        // An error, a failed attempt, then a connection: hung up twice before, once after.
        TShedDialer dialer(QStringLiteral("ISP"), true);
        using E = ScriptedDialUp::Event;
        last->queueDial({E{E::Dialing}, E{E::Error, 691, QStringLiteral("denied")}});
        last->queueDial({E{E::Dialing}, E{E::NotConnected, 678, QStringLiteral("no answer")}});
        last->queueDial({E{E::Dialing}, E{E::Connected}});
        EXPECT_TRUE(dialer.Connect());
        EXPECT_EQ(dialer.Status(), QStringLiteral("Connected"));
        EXPECT_EQ(dialer.Attempts(), 3);
        EXPECT_EQ(last->hangUps(), 2);
        dialer.Finish();
        EXPECT_EQ(last->hangUps(), 3);
    }
    {
        // Stopped: no further attempt, no connection, the check ends.
        TShedDialer dialer(QStringLiteral("ISP"), true);
        using E = ScriptedDialUp::Event;
        last->queueDial({E{E::Error, 1, QStringLiteral("x")}});
        dialer.Stopped = [] { return true; };
        EXPECT_FALSE(dialer.Connect());
        EXPECT_EQ(dialer.Attempts(), 0);
    }
    DialUp::setFactory({});
    TShedDialer::RedialMs = 4000;
    TShedDialer::AfterHangUpMs = 4000;
}

} // namespace

// A task table from before task kinds gains the kind field on disk, and its
// tasks stay plain submissions.
TEST_F(ShedulerCoreTest, TasksFromBeforeTaskKindsStaySubmissions)
{
    createSharedTables();
    writeTable(dbFile("schedul.pdb"),
               {{"PROJ_ID", 4}, {"PROJ_NAME", 1}, {"PERIOD", 1}, {"LASTTIME", 3}, {"TIME", 3}, {"Notes", 1}, {"Submited", 6}},
               {task("1", "Weekly", kNow + 1, false), task("2", "Once", kNow + 2, true)});
    TSchedulTable tasks(BuiltInSchema("schedul"));
    ASSERT_TRUE(TShedulerCore::LoadTasks(tasks, dbFile("schedul.pdb")));
    TShedulerCore core(tasks);
    EXPECT_EQ(core.TaskKind(0), TCrawlSubmitJob::kSubmit);
    const std::vector<Row> rows = tasksOnDisk();
    ASSERT_EQ(rows.size(), 2u);
    for (const Row& row : rows) {
        EXPECT_EQ(row.at("KIND"), "Submit");
        EXPECT_EQ(row.at("PERIOD"), row.at("PROJ_ID") == "1" ? "Weekly" : "Once");
    }
    core.ModifyTask(1, kNow + 2, "Once", "n", true, TCrawlSubmitJob::kCrawlSubmit);
    EXPECT_EQ(core.TaskKind(1), "Crawl and submit changes");
}
