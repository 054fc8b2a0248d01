// A scheduled submission run by the window program's own scheduler, in its
// own loop: a daily task that is due reaches a loopback IndexNow endpoint,
// its results are the project's lnk_stat rows, and the task moves on a day.

#include "flows/tool_flow.h"
#include "platform/clock.h"
#include "scheduler/sheduler_module.h"
#include "scheduler/ui/frame_sheduler.h"
#include "support/http_peer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QTableWidget>
#include <QTimer>
#include <cstdlib>
#include <mutex>
#include <set>

namespace {

constexpr const char* kKey = "5e1f0c2a9b7d4e6f8a0b1c2d3e4f5a6b";

class SchedulerFlow : public ToolFlow {
protected:
    void SetUp() override
    {
        ToolFlow::SetUp();
        m_firstCheck = TShedulerCore::FirstCheckMs;
        m_statusWait = TShedulerCore::StatusFileWaitMs;
        // The first due check comes at once instead of after ten seconds.
        TShedulerCore::FirstCheckMs = 200;
        TShedulerCore::StatusFileWaitMs = 0;

        peer.server().Get(std::string("/") + kKey + ".txt", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kKey, "text/plain");
        });
        peer.server().Post("/indexnow", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_mutex);
            m_bodies.push_back(QByteArray::fromStdString(req.body));
            res.status = 202;
        });
        peer.start();
        site = QString::fromStdString(peer.url("/"));
        cli({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Shop"), QStringLiteral("--url"), site});
        cli({QStringLiteral("urls"), QStringLiteral("Shop"), QStringLiteral("add"), site + QStringLiteral("a.html"),
             site + QStringLiteral("b.html")});
        cli({QStringLiteral("urls"), QStringLiteral("Shop"), QStringLiteral("select"), QStringLiteral("--all")});
        // The shipped IndexNow engine, pointed at the loopback endpoint.
        rewriteTable(QStringLiteral("db/engine.pdb"), [](const Row& row) { return row.at("ENGINE_ID") == "indexnow"; }, {});
        setFields(QStringLiteral("db/engine.pdb"), anyRow, {{"SUBMITURL", peer.url("/indexnow")}});
        ASSERT_EQ(rowsOf(QStringLiteral("db/engine.pdb")).size(), 1u);
        cli({QStringLiteral("project"), QStringLiteral("engines"), QStringLiteral("Shop"), QStringLiteral("--assign"),
             QStringLiteral("indexnow")});
        setFields(QStringLiteral("db/project.pdb"), [](const Row& row) { return row.at("Name") == "Shop"; },
                  {{"INDEXNOWKEY", kKey}});
        // Daily from two days ago: due since yesterday.
        const QString twoDaysAgo = Clock::toDateTime(Clock::now() - 2).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        cli({QStringLiteral("tasks"), QStringLiteral("add"), QStringLiteral("Shop"), QStringLiteral("--at"), twoDaysAgo,
             QStringLiteral("--period"), QStringLiteral("Daily"), QStringLiteral("--notes"), QStringLiteral("nightly")});
        ASSERT_EQ(rowsOf(QStringLiteral("db/schedul.pdb")).size(), 1u);
        ASSERT_LT(std::stod(rowsOf(QStringLiteral("db/schedul.pdb")).front().at("LASTTIME")), Clock::now());
        openAtStart(projectId("Shop"));
    }

    void TearDown() override
    {
        TShedulerCore::FirstCheckMs = m_firstCheck;
        TShedulerCore::StatusFileWaitMs = m_statusWait;
        ToolFlow::TearDown();
    }

    std::vector<QByteArray> bodies()
    {
        std::lock_guard lock(m_mutex);
        return m_bodies;
    }

    static TShedulerCore* core()
    {
        TShedulerModule* module = TShedulerModule::instance();
        return module ? &module->core() : nullptr;
    }

    HttpPeer peer;
    QString site;

private:
    std::mutex m_mutex;
    std::vector<QByteArray> m_bodies;
    int m_firstCheck = 0, m_statusWait = 0;
};

TEST_F(SchedulerFlow, DueTaskRunsInTheWindowProgramAndMovesOn)
{
    const double started = Clock::now();
    QStringList gridRow, log;
    WindowFlow flow;
    // Nothing is pressed: the program's scheduler finds the task due.
    flow.step(
        QStringLiteral("scheduled run done"),
        [this] {
            TShedulerCore* c = core();
            return mainWindow() && mainWindow()->isVisible() && c && !bodies().empty() && !c->RunActive() &&
                   c->Log().join(u'\n').contains(QStringLiteral("End project submit:"));
        },
        [] { clickMenu(QStringLiteral("menuTools"), QStringLiteral("Scheduler")); });
    flow.step(
        QStringLiteral("scheduler page shows the task"),
        [] { return shownPage<TFrameSheduler>(TfmSpider::Tool::Scheduler) != nullptr; },
        [&gridRow, &log] {
            TFrameSheduler* page = shownPage<TFrameSheduler>(TfmSpider::Tool::Scheduler);
            for (int c = 0; c < page->grid()->columnCount(); ++c)
                gridRow << (page->grid()->item(0, c) ? page->grid()->item(0, c)->text() : QString());
            for (int i = 0; i < page->log()->count(); ++i)
                log << page->log()->item(i)->text();
            screenshot(mainWindow(), "flow_scheduler_page");
        });
    exitProgram(flow);
    // The daily task stays pending: when the window is gone the program offers
    // the external scheduler, and the user declines.
    bool offered = false;
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&offered] {
        QMessageBox* box = messageBox();
        if (!box || !box->text().contains(QStringLiteral("Do you want to start external scheduler now?")))
            return;
        offered = true;
        if (QAbstractButton* no = WindowFlow::button(box, QStringLiteral("No")))
            QTest::mouseClick(no, Qt::LeftButton);
    });
    answer.start();

    ASSERT_TRUE(runProgram(flow));
    EXPECT_TRUE(offered);

    // At the peer: one IndexNow request with the project's key and both URLs.
    const std::vector<QByteArray> sent = bodies();
    ASSERT_EQ(sent.size(), 1u);
    const QJsonObject request = QJsonDocument::fromJson(sent.front()).object();
    EXPECT_EQ(request.value(QStringLiteral("key")).toString(), QLatin1String(kKey));
    QStringList urls;
    for (const QJsonValue& v : request.value(QStringLiteral("urlList")).toArray())
        urls << v.toString();
    urls.sort();
    EXPECT_EQ(urls, (QStringList{site + QStringLiteral("a.html"), site + QStringLiteral("b.html")}));

    // The page: the task submitted, the run's begin and end in the log.
    ASSERT_GE(gridRow.size(), 5);
    EXPECT_EQ(gridRow[0], QStringLiteral("Shop"));
    EXPECT_EQ(gridRow[4], QStringLiteral("Yes"));
    EXPECT_TRUE(log.join(u'\n').contains(QStringLiteral("Begin project submit: (%1) Shop").arg(QString::fromStdString(projectId("Shop")))))
        << log.join(u'\n').toStdString();

    // On disk: a result per URL, and the task submitted and due again tomorrow.
    std::set<std::string> rows;
    for (const Row& row : rowsOf(projectTable("Shop", "lnk_stat.pdb")))
        rows.insert(row.at("Engine_id") + "|" + row.at("LinkUrl") + "|" + row.at("Status"));
    const std::string a = (site + QStringLiteral("a.html")).toStdString(), b = (site + QStringLiteral("b.html")).toStdString();
    EXPECT_EQ(rows, (std::set<std::string>{"indexnow|" + a + "|Registered", "indexnow|" + b + "|Registered"}));
    for (const Row& row : rowsOf(projectTable("Shop", "links.pdb")))
        EXPECT_GT(std::atof(row.at("LastURLSubmit").c_str()), started - 1e-6) << row.at("Url");
    const std::vector<Row> tasks = rowsOf(QStringLiteral("db/schedul.pdb"));
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks.front().at("Submited"), "true");
    const double next = std::stod(tasks.front().at("LASTTIME"));
    EXPECT_GT(next, started);
    EXPECT_LT(next, started + 1.0 + 1e-6);
}

} // namespace
