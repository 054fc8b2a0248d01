// Link popularity from its page, as a user does it, in the program's own loop.

#include "flows/program_flow.h"
#include "platform/core/base64.h"
#include "platform/file_dialogs.h"
#include "ranking/ui/form_linkage_st.h"
#include "support/http_peer.h"

#include <QFile>
#include <QLineEdit>
#include <atomic>

namespace {

class LinkageFlow : public ProgramFlow {
protected:
    // A local HTTP peer stands in for the search page and answers every /count request with the
    // same result snippet. The project Shop is created, the linkage engine file is written, Shop
    // is opened at start, and file dialogs are hooked so the flow can answer them.
    void SetUp() override
    {
        ProgramFlow::SetUp();
        peer.server().Get("/count", [this](const httplib::Request& req, httplib::Response& res) {
            // Only queries for the project's domain are counted, so the final check of 1 proves
            // that exactly one request was made with the site the user typed.
            if (req.get_param_value("q") == "shop.example")
                ++queries;
            // The page gives "1.234". The CSV must hold 1234, so the dot has to be dropped when
            // the count is read between the markers.
            res.set_content("<span class=\"sb_count\">About 1.234 results</span>", "text/html");
        });
        peer.start();
        cli({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Shop"), QStringLiteral("--url"),
             QStringLiteral("https://shop.example/")});
        // The engine's url carries a [domain] placeholder. The exported row expects it to read
        // /count?q=shop.example once the typed site is filled in. bef and aft are the text around
        // the count.
        const std::string ini = "[Loop (pages mentioning the domain)]\nurl=" + peer.url("/count?q=[domain]") +
                                "\nbef=\"class=\"sb_count\"/%20About \"\naft=\" results\"\n";
        QFile file(home + QStringLiteral("db/linkage.pdb"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The linkage file is stored Base64-encoded rather than as plain INI text.
        file.write(QByteArray::fromStdString(Base64::encode(ini, 76)));
        file.close();
        openAtStart(projectId("Shop"));
        // Installed after the program's home is ready. It lets FileDialogs::queueAnswer supply the
        // path of the save dialog that Export opens.
        FileDialogs::installTestHook();
    }

    void TearDown() override
    {
        // The hook is removed before the base teardown resets the registry file and the
        // environment.
        FileDialogs::removeTestHook();
        ProgramFlow::TearDown();
    }

    HttpPeer peer;
    // Atomic because the httplib handler runs on the server's own threads, while the test body
    // reads the count on the main thread.
    std::atomic<int> queries{0};
};

TEST_F(LinkageFlow, CountFromThePageIsShownAndExportedAndTheProgramKeepsRunning)
{
    const QString csv = home + QStringLiteral("links.csv");
    WindowFlow flow;
    // Recorded inside a step and checked only after runProgram returns.
    bool mainHiddenDuringCheck = false;
    flow.step(QStringLiteral("main window shown"), [] { return mainWindow() && mainWindow()->isVisible(); },
              [] { clickMenu(QStringLiteral("menuTools"), QStringLiteral("Linkage")); });
    flow.step(
        QStringLiteral("linkage page open"),
        [] {
            QWidget* page = mainWindow()->findChild<QWidget*>(QStringLiteral("linkagePage"));
            return page && page->isVisible();
        },
        [] {
            QWidget* page = mainWindow()->findChild<QWidget*>(QStringLiteral("linkagePage"));
            auto* site = page->findChild<QLineEdit*>(QStringLiteral("siteAddress"));
            // The field may already hold the project's address, so it is cleared before the domain
            // is typed key by key.
            site->clear();
            QTest::keyClicks(site, QStringLiteral("shop.example"));
            click(page->findChild<QAbstractButton*>(QStringLiteral("checkAll")));
            click(page->findChild<QAbstractButton*>(QStringLiteral("bLinkA")));
        });
    flow.step(
        QStringLiteral("counts shown"),
        [] {
            auto* window = WindowFlow::visible<TFormLinkageSt>();
            // checkDone turns true once the results window has fetched every checked engine's
            // count.
            return window && window->checkDone();
        },
        [&] {
            // While the results window is up, the main window is expected to be hidden.
            mainHiddenDuringCheck = !mainWindow()->isVisible();
            // The answer is queued before the click, so it is waiting when Export opens its save
            // dialog.
            FileDialogs::queueAnswer(csv);
            click(WindowFlow::button(WindowFlow::visible<TFormLinkageSt>(), QStringLiteral("Export to Excel")));
            click(WindowFlow::button(WindowFlow::visible<TFormLinkageSt>(), QStringLiteral("Close")));
        });
    flow.step(QStringLiteral("main window back"),
              [] { return mainWindow()->isVisible() && !WindowFlow::visible<TFormLinkageSt>(); });
    exitProgram(flow);

    ASSERT_TRUE(runProgram(flow));
    EXPECT_TRUE(mainHiddenDuringCheck);
    EXPECT_EQ(queries.load(), 1);
    QFile written(csv);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The exported line is engine name, URL with the domain filled in, and count, separated by
    // semicolons.
    EXPECT_NE(written.readAll().toStdString().find("Loop (pages mentioning the domain);" + peer.url("/count?q=shop.example") +
                                                   ";1234;"),
              std::string::npos);
}

} // namespace
