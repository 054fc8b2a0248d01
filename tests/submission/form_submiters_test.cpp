// The interactive run window against engines on a loopback peer, offscreen.
#include "form_run_home.h"

#include "submission/ui/submiter_pr.h"

#include <QPushButton>
#include <QTableView>

namespace {

class FormSubmitersTest : public FormRunHome {
protected:
    static QString cell(TFormSubmiters& w, int row, int column)
    {
        return w.grid()->model()->index(row, column).data().toString();
    }
    static std::vector<std::string> rowCells(TFormSubmiters& w, int row)
    {
        std::vector<std::string> cells;
        for (int c = TSubmiterPr::EngineColumn; c <= TSubmiterPr::FailedColumn; ++c)
            cells.push_back(cell(w, row, c).toStdString());
        return cells;
    }
    void clickCancel(TFormSubmiters& w, int row)
    {
        const QRect rect = w.grid()->visualRect(w.grid()->model()->index(row, TSubmiterPr::CancelColumn));
        QTest::mouseClick(w.grid()->viewport(), Qt::LeftButton, {}, rect.center());
    }
};

TEST_F(FormSubmitersTest, RunFillsGridPanelsAndOneStatusRowPerUrlAndEngine)
{
    addEngine("okEngine", "/ok", "5");
    addEngine("failEngine", "/fail", "1");
    addEngine("errEngine", "/err", "1");
    addEngine("mixedEngine", "/mixed", "3");
    const std::string linkA = addLink("http://site.test/a");
    addLink("http://site.test/b");
    Prompt::queueAnswer(Prompt::No);

    auto w = startRun();
    ASSERT_TRUE(waitForCompletion(*w));

    EXPECT_EQ(w->windowTitle(), QStringLiteral("Submitting 2 URL(s) on 10 engine(s)"));
    ASSERT_EQ(w->rowCount(), 4);
    // Weighted: Done grows by the weight, failures and errors by one per URL.
    const std::vector<std::string> expected[] = {
        {"okEngine", "100%", "0", "10", "0"},
        {"failEngine", "100%", "0", "0", "2"},
        {"errEngine", "100%", "0", "0", "2"},
        {"mixedEngine", "100%", "0", "3", "1"},
    };
    const int pictures[] = {3, 4, 4, 6};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(rowCells(*w, r), expected[r]) << r;
        EXPECT_EQ(w->row(r)->StatePicture(), pictures[r]) << r;
        EXPECT_EQ(w->row(r)->CancelPicture(), 2) << r;
    }
    EXPECT_EQ(w->panelText(QStringLiteral("Total")), QStringLiteral("20"));
    EXPECT_EQ(w->panelText(QStringLiteral("Queue")), QStringLiteral("0"));
    EXPECT_EQ(w->panelText(QStringLiteral("Submitted")), QStringLiteral("13"));
    EXPECT_EQ(w->panelText(QStringLiteral("Failed")), QStringLiteral("5"));
    EXPECT_EQ(w->gauge(), 100);
    EXPECT_TRUE(w->doneButton()->isEnabled());
    EXPECT_FALSE(w->cancelAllButton()->isEnabled());
    ASSERT_FALSE(Prompt::shown().empty());
    EXPECT_EQ(Prompt::shown().back().text,
              QStringLiteral(" Submission Complete! Would you like to view a report now?"));
    EXPECT_EQ(Prompt::shown().back().buttons, Prompt::Yes | Prompt::No);
    EXPECT_TRUE(w->isVisible()) << "No leaves the window open";

    const std::vector<std::string> rows = {
        "errEngine|http://site.test/a|Server Error|1",
        "errEngine|http://site.test/b|Server Error|1",
        "failEngine|http://site.test/a|Failed Registration|1",
        "failEngine|http://site.test/b|Failed Registration|1",
        "mixedEngine|http://site.test/a|Registered|3",
        "mixedEngine|http://site.test/b|Failed Registration|1",
        "okEngine|http://site.test/a|Registered|5",
        "okEngine|http://site.test/b|Registered|5",
    };
    EXPECT_EQ(statRows(), rows);
    // The first stored row is the run's start for the reports; every URL got its stamp.
    EXPECT_EQ(Data->Project->FieldByName("LastSUB")->AsString(),
              Data->Lnk_Stat->Records(0)->FieldByName("SUB_ID")->AsString());
    for (int i = 0; i < Data->Links->RecordCount(); ++i)
        EXPECT_FALSE(Data->Links->Records(i)->FieldByName("LastURLSubmit")->AsString().empty());

    if (const QByteArray dir = qgetenv("ZEPHLON_SHOT_DIR"); !dir.isEmpty())
        w->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/form_submiters.png"));

    w->doneButton()->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->result(), QDialog::Accepted);
}

TEST_F(FormSubmitersTest, YesToTheCompletionQuestionClosesLikeDone)
{
    addEngine("okEngine", "/ok", "1");
    addLink("http://site.test/a");
    Prompt::queueAnswer(Prompt::Yes);
    auto w = startRun();
    ASSERT_TRUE(waitForCompletion(*w));
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->ReportWanted());
}

TEST_F(FormSubmitersTest, AtMostEightEnginesRunAndTheRunCannotCloseUntilCancelled)
{
    for (int i = 0; i < 10; ++i)
        addEngine("stall" + std::to_string(i), "/stall", "1");
    addLink("http://site.test/a");
    addLink("http://site.test/b");
    Prompt::queueAnswer(Prompt::No);

    auto w = startRun();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->run() && w->run()->Started() == 8; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return hits.at("/stall") == 8; }, 5000));
    QTest::qWait(100); // several ticks: the ninth engine still waits
    EXPECT_EQ(w->run()->Started(), 8);
    EXPECT_EQ(w->row(0)->StatePicture(), 7);
    EXPECT_EQ(w->row(0)->CancelPicture(), 1);
    EXPECT_EQ(w->row(8)->StatePicture(), 8);
    EXPECT_EQ(w->row(8)->CancelPicture(), -1);
    EXPECT_EQ(w->grid()->model()->index(0, TSubmiterPr::CancelColumn).data(Qt::ToolTipRole).toString(),
              QStringLiteral("Cancel"));

    // The close box and Escape do nothing while engines run.
    w->close();
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());

    // Cancelling one engine from its row frees a place for the ninth.
    clickCancel(*w, 0);
    EXPECT_EQ(cell(*w, 0, TSubmiterPr::ProgressColumn), QStringLiteral("100%"));
    EXPECT_EQ(w->row(0)->CancelPicture(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->run()->Started() == 9; }, 5000));
    EXPECT_FALSE(w->completed());

    w->cancelAllButton()->click();
    ASSERT_TRUE(w->completed());
    for (int r = 0; r < w->rowCount(); ++r)
        EXPECT_EQ(cell(*w, r, TSubmiterPr::ProgressColumn), QStringLiteral("100%")) << r;
    EXPECT_EQ(w->run()->Started(), 9) << "no engine starts after Cancel All";
    EXPECT_EQ(Prompt::shownTexts().count(QStringLiteral(" Submission Complete! Would you like to view a report now?")),
              1);
    EXPECT_TRUE(w->doneButton()->isEnabled());
    EXPECT_FALSE(w->cancelAllButton()->isEnabled());
    QTest::qWait(50); // answers of the stopped requests may still arrive
    w->close();
    EXPECT_FALSE(w->isVisible());
}

TEST_F(FormSubmitersTest, ResubmitRunsOnlyTheFailuresOfTheLastRun)
{
    addEngine("okEngine", "/ok", "1");
    addEngine("mixedEngine", "/mixed", "1");
    addEngine("errEngine", "/err", "1");
    addLink("http://site.test/a");
    addLink("http://site.test/b");
    Prompt::queueAnswer(Prompt::No);
    {
        auto w = startRun();
        ASSERT_TRUE(waitForCompletion(*w));
    }
    for (auto& [path, n] : hits)
        n = 0;

    Prompt::queueAnswer(Prompt::No);
    auto again = std::make_unique<TFormSubmiters>();
    again->SetLists(urls, linkIds, engineIds);
    again->SetEngineWeights(engineWeights);
    again->SetResubmit(true);
    ASSERT_EQ(again->FilterEngines(), 2);
    EXPECT_EQ(again->EngineIds(), (std::vector<std::string>{"mixedEngine", "errEngine"}));
    again->show();
    ASSERT_TRUE(waitForCompletion(*again));
    EXPECT_EQ(hits.at("/ok"), 0);
    EXPECT_EQ(hits.at("/mixed"), 1);
    EXPECT_EQ(hits.at("/err"), 2);
    EXPECT_EQ(again->windowTitle(), QStringLiteral("Submitting 2 URL(s) on 2 engine(s)"));
    EXPECT_EQ(statRows(), (std::vector<std::string>{"errEngine|http://site.test/a|Server Error|1",
                                                    "errEngine|http://site.test/b|Server Error|1",
                                                    "mixedEngine|http://site.test/b|Failed Registration|1"}));
}

TEST_F(FormSubmitersTest, ResubmitAfterAllRegisteredLeavesNoEngine)
{
    addEngine("okEngine", "/ok", "1");
    addLink("http://site.test/a");
    Prompt::queueAnswer(Prompt::No);
    {
        auto w = startRun();
        ASSERT_TRUE(waitForCompletion(*w));
    }
    TFormSubmiters again;
    again.SetLists(urls, linkIds, engineIds);
    again.SetResubmit(true);
    EXPECT_EQ(again.FilterEngines(), 0);
}

} // namespace
