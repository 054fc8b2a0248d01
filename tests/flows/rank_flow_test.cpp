// Ranking from its page, as a user does it, in the program's own loop.

#include "flows/program_flow.h"
#include "ranking/scan_peer.h"
#include "ranking/ui/form_popul.h"
#include "ranking/ui/form_popul_st.h"

#include <QLineEdit>
#include <QListWidget>

namespace {

// The fixture has one search engine, pointing at a local ScanPeer, and a project Shop whose only
// keyword is "boots", opened at start.
class RankFlow : public ProgramFlow {
protected:
    void SetUp() override
    {
        ProgramFlow::SetUp();
        site = "https://shop.example/";
        // The keyword given here is the one the peer must later see in its first request.
        cli({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Shop"), QStringLiteral("--url"),
             QString::fromStdString(site), QStringLiteral("--keywords"), QStringLiteral("boots")});
        // The only search engine of this home: the site is the third result.
        ScanEngine e;
        // keep returns false for every row, so all engines already in the home are dropped and
        // only the one row given here stays. ScanEngine supplies the paging and markup fields that
        // match the peer's result page.
        rewriteTable(QStringLiteral("db/popul.pdb"), [](const Row&) { return false; },
                     {{{"POP_ID", "1"},
                       {"Step", std::to_string(e.step)},
                       {"Name", "Loop"},
                       {"URL", peer.url("")},
                       {"SEARCHURL", peer.url("q=[search for this]&s=0")},
                       {"NEXTPARAM", e.nextParam},
                       {"INITIALVAL", e.initialVal},
                       {"SEPARATOR", e.separator},
                       {"BEFORELINK", e.beforeLink},
                       {"AFTERLINK", e.afterLink},
                       {"HEAD", e.head},
                       {"TAIL", e.tail}}});
        openAtStart(projectId("Shop"));
    }

    std::string site;
    // Every request gets the same three results, whatever its arguments. The site's page is third,
    // so the stored rank must be 3.
    ScanPeer peer{[](int, const std::string&) {
        return ScanPeer::ResultPage({"https://a.example/", "https://b.example/", "https://shop.example/boots.html"});
    }};
};

// Returns null when either the widget or the button is missing, and click then records a failure
// instead of crashing.
QAbstractButton* namedButton(QWidget* in, const char* name)
{
    return in ? in->findChild<QAbstractButton*>(QLatin1String(name)) : nullptr;
}

TEST_F(RankFlow, RankingFromThePageStoresThePositionAndTheProgramKeepsRunning)
{
    WindowFlow flow;
    bool mainHiddenDuringRun = false;
    flow.step(QStringLiteral("main window shown"), [] { return mainWindow() && mainWindow()->isVisible(); },
              [] { clickMenu(QStringLiteral("menuTools"), QStringLiteral("Ranking")); });
    flow.step(
        QStringLiteral("ranking page open"),
        [] {
            QWidget* page = mainWindow()->findChild<QWidget*>(QStringLiteral("FrameRank"));
            return page && page->isVisible();
        },
        [] {
            QWidget* page = mainWindow()->findChild<QWidget*>(QStringLiteral("FrameRank"));
            // The site whose position is searched for among the results.
            QTest::keyClicks(page->findChild<QLineEdit*>(QStringLiteral("edRankSite")), QStringLiteral("shop.example"));
            click(namedButton(page, "btEngCheckAll"));
            // Loads the project's keyword, "boots", into the keyword list; checking all of them
            // then selects it for the search.
            click(namedButton(page, "btAddFromProject"));
            click(namedButton(page, "btKwCheckAll"));
            click(namedButton(page, "btRankSearch"));
        });
    answerBox(flow, QStringLiteral("Ranking complete"), QStringLiteral("OK"));
    flow.step(
        QStringLiteral("run window done"),
        [] {
            auto* run = WindowFlow::visible<TFormPopul>();
            // buttonDone becomes enabled once the run has finished.
            return run && namedButton(run, "buttonDone") && namedButton(run, "buttonDone")->isEnabled();
        },
        [&] {
            // The main window is expected to stay hidden while the run window is up.
            mainHiddenDuringRun = !mainWindow()->isVisible();
            click(namedButton(WindowFlow::visible<TFormPopul>(), "buttonDone"));
        });
    flow.step(QStringLiteral("results shown"), [] { return WindowFlow::visible<TFormPopulSt>() != nullptr; },
              [] {
                  // The results window is closed only if its Close button is found.
                  if (QAbstractButton* close = WindowFlow::button(WindowFlow::visible<TFormPopulSt>(), QStringLiteral("Close")))
                      click(close);
              });
    flow.step(QStringLiteral("main window back"),
              [] { return mainWindow()->isVisible() && !WindowFlow::visible<TFormPopulSt>(); });
    exitProgram(flow);

    ASSERT_TRUE(runProgram(flow));
    EXPECT_TRUE(mainHiddenDuringRun);
    // At least one request reached the peer, and the first carries the project's keyword.
    ASSERT_FALSE(peer.targets().empty());
    EXPECT_NE(peer.targets().front().find("q=boots"), std::string::npos);

    // What the user keeps: the position in the project's ranking history.
    const std::vector<Row> rows = tableRows(QStringLiteral("db/projects/proj_shop/rankstat.pdb"));
    // One engine times one keyword gives exactly one history row.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("RANK"), "3");
    EXPECT_EQ(rows[0].at("KeywordName"), "boots");
}

} // namespace
