// Submission from the window, as a user does it, in the program's own loop.

#include "flows/program_flow.h"
#include "submission/ui/form_submiters.h"
#include "submission/ui/form_submitter_st.h"
#include "support/http_peer.h"

#include <QTreeView>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <atomic>
#include <mutex>
#include <set>

namespace {

class SubmitFlow : public ProgramFlow {
protected:
    void SetUp() override
    {
        ProgramFlow::SetUp();
        peer.server().Get("/add", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_mutex);
            received.insert(req.get_param_value("u"));
            res.set_content("Thanks for adding your site", "text/html");
        });
        // The site itself, for a crawl.
        peer.server().Get("/", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html><body><a href=\"a.html\">a</a> <a href=\"b.html\">b</a></body></html>", "text/html");
        });
        peer.server().Get("/a.html", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html><body>A</body></html>", "text/html");
        });
        peer.server().Get("/b.html", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html><body>B, edition " + std::to_string(edition.load()) + "</body></html>", "text/html");
        });
        peer.start();
        site = QString::fromStdString(peer.url("/"));
        cli({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Shop"), QStringLiteral("--url"), site});
        // The project's category, chosen when the project was made.
        cli({QStringLiteral("project"), QStringLiteral("set"), QStringLiteral("Shop"), QStringLiteral("DEF_CAT_ID=101")});
        cli({QStringLiteral("urls"), QStringLiteral("Shop"), QStringLiteral("add"), site + QStringLiteral("a.html"),
             site + QStringLiteral("b.html")});
        // Only loopback engines in this home: one that takes a URL per request.
        rewriteTable(QStringLiteral("db/engine.pdb"), [](const Row&) { return false; },
                     {{{"ENGINE_ID", "flow1"},
                       {"DESC", "Loopback engine"},
                       {"SUBMITURL", peer.url("/add")},
                       {"PARAMS", "u=$url"},
                       {"METHOD", "GET"},
                       {"SUCCESS", "Thanks"},
                       {"CLASS_ID", "USA"},
                       {"REALCOUNT", "1"}}});
        openAtStart(projectId("Shop"));
    }

    std::set<std::string> receivedUrls()
    {
        std::lock_guard lock(m_mutex);
        return received;
    }

    HttpPeer peer;
    QString site;
    std::set<std::string> received;
    std::atomic<int> edition{1};

    std::mutex m_mutex;
};

QAbstractButton* namedButton(QWidget* in, const char* name)
{
    return in ? in->findChild<QAbstractButton*>(QLatin1String(name)) : nullptr;
}

TEST_F(SubmitFlow, SubmitRunsToTheStatisticsAndTheProgramKeepsRunning)
{
    WindowFlow flow;
    bool mainHiddenDuringRun = false;
    flow.step(QStringLiteral("main window shown"), [] { return mainWindow() && mainWindow()->isVisible(); },
              [] { click(namedButton(mainWindow(), "toolButton2")); });
    flow.step(
        QStringLiteral("submission page open"),
        [] {
            QWidget* page = mainWindow()->findChild<QWidget*>(QStringLiteral("FrameSubmiter"));
            return page && page->isVisible();
        },
        [] {
            QWidget* page = mainWindow()->findChild<QWidget*>(QStringLiteral("FrameSubmiter"));
            click(namedButton(page, "buttonCheckAllClasses"));
            click(namedButton(page, "buttonCheckAllUrls"));
            click(namedButton(page, "buttonCheckAllEngines"));
            click(namedButton(page, "buttonSubmit"));
        });
    flow.step(QStringLiteral("junk e-mail warning"), [] { return WindowFlow::windowTitled(QStringLiteral("Warning")); },
              [] { click(WindowFlow::button(WindowFlow::windowTitled(QStringLiteral("Warning")), QStringLiteral("Submit As Is"))); });
    answerBox(flow, QStringLiteral("Submission Complete!"), QStringLiteral("No"));
    flow.step(
        QStringLiteral("run window done"),
        [] {
            auto* run = WindowFlow::visible<TFormSubmiters>();
            return run && run->completed() && namedButton(run, "buttonDone")->isEnabled();
        },
        [&] {
            mainHiddenDuringRun = !mainWindow()->isVisible();
            click(namedButton(WindowFlow::visible<TFormSubmiters>(), "buttonDone"));
        });
    flow.step(QStringLiteral("statistics shown"), [] { return WindowFlow::visible<TFormSubmitterSt>() != nullptr; },
              [] { click(namedButton(WindowFlow::visible<TFormSubmitterSt>(), "buttonClose")); });
    flow.step(QStringLiteral("main window back"), [] {
        return mainWindow()->isVisible() && !WindowFlow::visible<TFormSubmitterSt>();
    });
    exitProgram(flow);

    ASSERT_TRUE(runProgram(flow));
    EXPECT_TRUE(mainHiddenDuringRun);
    const std::string a = (site + QStringLiteral("a.html")).toStdString(), b = (site + QStringLiteral("b.html")).toStdString();
    EXPECT_EQ(receivedUrls(), (std::set<std::string>{a, b}));

    // What the user keeps: one result per URL and engine in the project's table.
    std::set<std::string> rows;
    for (const Row& row : tableRows(QStringLiteral("db/projects/proj_shop/lnk_stat.pdb")))
        rows.insert(row.at("Engine_id") + "|" + row.at("LinkUrl") + "|" + row.at("Status"));
    EXPECT_EQ(rows, (std::set<std::string>{"flow1|" + a + "|Registered", "flow1|" + b + "|Registered"}));
}

// "Changed pages only": after a crawl the run sends only what changed since
// the last submission, and the statistics say how each page was sent.
TEST_F(SubmitFlow, ChangedPagesOnlySendsWhatTheLastCrawlFoundChanged)
{
    const QString shop = QStringLiteral("Shop");
    cli({QStringLiteral("spider"), shop, QStringLiteral("--yes")});
    cli({QStringLiteral("submit"), shop, QStringLiteral("--changed"), QStringLiteral("--engines"), QStringLiteral("flow1")});
    ++edition;
    cli({QStringLiteral("spider"), shop, QStringLiteral("--yes")});
    const std::string b = (site + QStringLiteral("b.html")).toStdString();
    {
        std::lock_guard lock(m_mutex);
        received.clear();
    }

    WindowFlow flow;
    QString shownChanges;
    flow.step(QStringLiteral("main window shown"), [] { return mainWindow() && mainWindow()->isVisible(); },
              [] { click(namedButton(mainWindow(), "toolButton2")); });
    flow.step(
        QStringLiteral("submission page open"),
        [] {
            QWidget* page = mainWindow()->findChild<QWidget*>(QStringLiteral("FrameSubmiter"));
            return page && page->isVisible();
        },
        [] {
            QWidget* page = mainWindow()->findChild<QWidget*>(QStringLiteral("FrameSubmiter"));
            click(namedButton(page, "buttonCheckAllClasses"));
            click(namedButton(page, "buttonCheckAllUrls"));
            click(namedButton(page, "buttonCheckAllEngines"));
            click(namedButton(page, "checkChangedOnly"));
            click(namedButton(page, "buttonSubmit"));
        });
    flow.step(QStringLiteral("junk e-mail warning"), [] { return WindowFlow::windowTitled(QStringLiteral("Warning")); },
              [] { click(WindowFlow::button(WindowFlow::windowTitled(QStringLiteral("Warning")), QStringLiteral("Submit As Is"))); });
    answerBox(flow, QStringLiteral("Submission Complete!"), QStringLiteral("No"));
    flow.step(
        QStringLiteral("run window done"),
        [] {
            auto* run = WindowFlow::visible<TFormSubmiters>();
            return run && run->completed() && namedButton(run, "buttonDone")->isEnabled();
        },
        [] { click(namedButton(WindowFlow::visible<TFormSubmiters>(), "buttonDone")); });
    flow.step(QStringLiteral("statistics shown"), [] { return WindowFlow::visible<TFormSubmitterSt>() != nullptr; },
              [&] {
                  auto* statistics = WindowFlow::visible<TFormSubmitterSt>();
                  if (auto* list = statistics->findChild<QPlainTextEdit*>(QStringLiteral("listChanges")); list && list->isVisible())
                      shownChanges = list->toPlainText();
                  click(namedButton(statistics, "buttonClose"));
              });
    flow.step(QStringLiteral("main window back"), [] {
        return mainWindow()->isVisible() && !WindowFlow::visible<TFormSubmitterSt>();
    });
    exitProgram(flow);

    ASSERT_TRUE(runProgram(flow));
    EXPECT_EQ(receivedUrls(), std::set<std::string>{b});
    EXPECT_EQ(shownChanges, QStringLiteral("Sent as changed: ") + QString::fromStdString(b));
    // The submitted pages now hold b.html as the latest crawl found it.
    std::map<std::string, std::string> audit, submitted;
    for (const Row& row : tableRows(QStringLiteral("db/projects/proj_shop/audit.pdb")))
        audit[row.at("URL")] = row.at("HASH");
    for (const Row& row : tableRows(QStringLiteral("db/projects/proj_shop/submitted.pdb")))
        submitted[row.at("URL")] = row.at("HASH");
    EXPECT_EQ(submitted, audit);
}

} // namespace
