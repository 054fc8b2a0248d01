// The statistics window over real lnk_stat rows, offscreen.
#include "form_run_home.h"

#include "platform/clock.h"
#include "submission/ui/form_submitter_st.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>

namespace {

class FormSubmitterStTest : public FormRunHome {
protected:
    void SetUp() override
    {
        FormRunHome::SetUp();
        Clock::setNow(45000.5);
    }
    void TearDown() override
    {
        Clock::resetNow();
        FormRunHome::TearDown();
    }

    void addStat(const std::string& engine, const std::string& linkId, const std::string& status,
                 const std::string& realCount, const std::string& lastSub = "true", const std::string& reason = "")
    {
        appendRow(*Data->Lnk_Stat, {{"Engine_id", engine},
                                    {"Link_ID", linkId},
                                    {"Status", status},
                                    {"RealCount", realCount},
                                    {"EvDate", "45000.5"},
                                    {"LastSub", lastSub},
                                    {"REASON", reason}});
    }

    std::unique_ptr<TFormSubmitterSt> showStatistics()
    {
        auto w = std::make_unique<TFormSubmitterSt>();
        w->SetResults(urls, linkIds, engineIds);
        w->show();
        QCoreApplication::processEvents();
        return w;
    }

    using Lines = std::vector<std::vector<std::string>>;
    static Lines lines(TFormSubmitterSt& w)
    {
        Lines out;
        for (int i = 0; i < w.lineCount(); ++i) {
            std::vector<std::string> cells;
            for (const QString& cell : w.lineCells(i))
                cells.push_back(cell.toStdString());
            out.push_back(cells);
        }
        return out;
    }

    static std::string dateText() { return Clock::toText(45000.5).toStdString(); }
};

TEST_F(FormSubmitterStTest, FullAndSummaryViewsFollowTheRunWithWeightedCounts)
{
    engineIds = {"one", "two", "ten", "google2"};
    const std::string a = addLink("http://site.test/a");
    const std::string b = addLink("http://site.test/b");
    addStat("one", a, "Registered", "1");
    addStat("two", b, "Failed Registration", "1", "true", "403 key not valid");
    addStat("two", a, "Registered", "1");
    addStat("ten", a, "Registered", "10");
    addStat("google", a, "Skipped", "1"); // a substring of a run engine's id
    addStat("one", b, "Server Error", "1");
    addStat("one", a, "Registered", "1", "false"); // an older run
    addStat("other", a, "Registered", "1");        // not an engine of this run

    auto w = showStatistics();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Submission statistics"));
    EXPECT_EQ(w->EngineFilter(), "'one', 'two', 'ten', 'google2'");
    EXPECT_TRUE(w->fullStatistics());
    const std::string d = dateText();
    const Lines full = {
        {"http://site.test/a", "one", "Registered", d},
        {"http://site.test/a", "two", "Registered", d},
        {"http://site.test/a", "ten", "Registered", d},
        {"http://site.test/a", "google", "Skipped through antispamming policy", d},
        {"http://site.test/b", "two", "Failed Registration", d},
        {"http://site.test/b", "one", "Server Error", d},
    };
    EXPECT_EQ(lines(*w), full);
    // A failed result's reason shows on its status.
    std::map<std::string, std::string> tips;
    for (const QAbstractItemView* view : w->findChildren<QAbstractItemView*>())
        for (int r = 0; view->model() && r < view->model()->rowCount(); ++r)
            tips[view->model()->index(r, 1).data().toString().toStdString() + "|" +
                 view->model()->index(r, 0).data().toString().toStdString()] =
                view->model()->index(r, 2).data(Qt::ToolTipRole).toString().toStdString();
    EXPECT_EQ(tips["two|http://site.test/b"], "Failed Registration: 403 key not valid");
    EXPECT_EQ(tips["two|http://site.test/a"], "Registered");

    w->findChild<QCheckBox*>(QStringLiteral("checkFullStatistics"))->click();
    EXPECT_FALSE(w->fullStatistics());
    const Lines summary = {
        {"http://site.test/a", "Skipped through antispamming policy", "1"},
        {"http://site.test/a", "Registered", "12"},
        {"http://site.test/b", "Server Error", "1"},
        {"http://site.test/b", "Failed Registration", "1"},
    };
    EXPECT_EQ(lines(*w), summary);
    EXPECT_EQ(w->list()->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Count"));

    if (const QByteArray dir = qgetenv("ZEPHLON_SHOT_DIR"); !dir.isEmpty()) {
        w->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/form_submitter_st_summary.png"));
        w->setFullStatistics(true);
        w->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/form_submitter_st_full.png"));
    }
}

TEST_F(FormSubmitterStTest, ExportWritesCaptionsAndLinesOfTheShownView)
{
    engineIds = {"one"};
    const std::string a = addLink("http://site.test/a");
    addStat("one", a, "Skipped", "1");
    auto w = showStatistics();

    const QString full = m_dir.filePath(QStringLiteral("full.csv"));
    FileDialogs::queueAnswer(full);
    w->findChild<QPushButton*>(QStringLiteral("buttonExport"))->click();
    ASSERT_FALSE(FileDialogs::asked().empty());
    EXPECT_EQ(FileDialogs::asked().back().kind, FileDialogs::Kind::Save);
    EXPECT_TRUE(FileDialogs::asked().back().filter.contains(QStringLiteral("*.csv")));
    EXPECT_EQ(fileBytes(full), QByteArray("URL;Engine;Status;Date\r\nhttp://site.test/a;one;Skipped through "
                                          "antispamming policy;") +
                                   QByteArray::fromStdString(dateText()) + "\r\n");

    w->setFullStatistics(false);
    const QString summary = m_dir.filePath(QStringLiteral("summary.csv"));
    FileDialogs::queueAnswer(summary);
    w->exportToExcel();
    EXPECT_EQ(fileBytes(summary),
              QByteArray("URL;Status;Count\r\nhttp://site.test/a;Skipped through antispamming policy;1\r\n"));

    // Cancelling the dialog writes nothing.
    w->exportToExcel();
    EXPECT_EQ(QDir(m_dir.path()).entryList({QStringLiteral("*.csv")}).size(), 2);
}

TEST_F(FormSubmitterStTest, EmptyStatusTableShowsNothingAndExportsTheHeaderOnly)
{
    engineIds = {"one"};
    addLink("http://site.test/a");
    auto w = showStatistics();
    EXPECT_EQ(w->lineCount(), 0);
    w->setFullStatistics(false);
    EXPECT_EQ(w->lineCount(), 0);
    const QString path = m_dir.filePath(QStringLiteral("empty.csv"));
    FileDialogs::queueAnswer(path);
    w->exportToExcel();
    EXPECT_EQ(fileBytes(path), QByteArray("URL;Status;Count\r\n"));
}

TEST_F(FormSubmitterStTest, EngineCellsLinkOnlyToWebHomePages)
{
    struct Case {
        const char* engine;
        const char* home;
        bool link;
    };
    const Case cases[] = {
        {"web", "http://engine.test/", true},        {"secure", "https://engine.test/home", true},
        {"mail", "mailto:owner@engine.test", false}, {"local", "file:///etc/passwd", false},
        {"script", "javascript:alert(1)", false},    {"none", "", false},
    };
    const std::string a = addLink("http://site.test/a");
    for (const Case& c : cases) {
        addEngine(c.engine, "/ok", "1", c.home);
        addStat(c.engine, a, "Registered", "1");
    }
    auto w = showStatistics();
    ASSERT_EQ(w->lineCount(), static_cast<int>(std::size(cases)));
    EXPECT_EQ(w->HomeUrls()[0], "http://engine.test/");

    QTableView* list = w->list();
    for (int i = 0; i < w->lineCount(); ++i) {
        const Case& c = cases[i];
        const QModelIndex cell = list->model()->index(i, 1);
        Shell::clearCalls();
        w->openLink(cell);
        EXPECT_EQ(!Shell::calls().empty(), c.link) << c.engine;
        EXPECT_EQ(cell.data(Qt::ForegroundRole).isValid(), c.link) << c.engine;
        if (c.link) {
            EXPECT_EQ(Shell::calls().front().target, QString::fromLatin1(c.home));
            emit list->entered(cell);
            EXPECT_EQ(w->findChild<QStatusBar*>()->currentMessage(), QString::fromLatin1(c.home));
        }
    }
    // Other columns are no links, and the summary view has none.
    Shell::clearCalls();
    w->openLink(list->model()->index(0, 0));
    w->setFullStatistics(false);
    w->openLink(list->model()->index(0, 1));
    EXPECT_TRUE(Shell::calls().empty());
}

TEST_F(FormSubmitterStTest, ButtonsSetTheirRequestAndClose)
{
    engineIds = {"one"};
    addLink("http://site.test/a");
    auto w = showStatistics();
    bool signalled = false;
    QObject::connect(w.get(), &TFormSubmitterSt::resubmitRequested, [&] { signalled = true; });
    w->findChild<QPushButton*>(QStringLiteral("buttonResubmit"))->click();
    EXPECT_TRUE(w->ResubmitRequested());
    EXPECT_FALSE(w->ReportRequested());
    EXPECT_TRUE(signalled);
    EXPECT_FALSE(w->isVisible());

    auto r = showStatistics();
    r->findChild<QPushButton*>(QStringLiteral("buttonHelp"))->click();
    EXPECT_EQ(helpTopics.back(), QStringLiteral("Submition_statistic.html"));
    r->findChild<QPushButton*>(QStringLiteral("buttonReport"))->click();
    EXPECT_TRUE(r->ReportRequested());
    EXPECT_FALSE(r->ResubmitRequested());
    EXPECT_FALSE(r->isVisible());
}

// After a real run the statistics list exactly the run's rows, and Resubmit
// hands back a run of the failed engines only.
TEST_F(FormSubmitterStTest, StatisticsOfARunAndItsResubmit)
{
    addEngine("okEngine", "/ok", "4");
    addEngine("failEngine", "/fail", "1");
    addLink("http://site.test/a");
    Prompt::queueAnswer(Prompt::No);
    {
        auto run = startRun();
        ASSERT_TRUE(waitForCompletion(*run));
        run->doneButton()->click();
    }
    auto w = showStatistics();
    w->setFullStatistics(false);
    EXPECT_EQ(lines(*w),
              (Lines{{"http://site.test/a", "Registered", "4"}, {"http://site.test/a", "Failed Registration", "1"}}));
    w->resubmit();
    ASSERT_TRUE(w->ResubmitRequested());

    TFormSubmiters again;
    again.SetLists(urls, linkIds, engineIds);
    again.SetEngineWeights(engineWeights);
    again.SetResubmit(true);
    EXPECT_EQ(again.FilterEngines(), 1);
    EXPECT_EQ(again.EngineIds(), std::vector<std::string>{"failEngine"});
}

} // namespace
