// The Ranking page, the ranking wizard and the link-popularity window driven
// offscreen on a temporary home; the page dump of the TH switch.
#include "app/accounts.h"
#include "app/command_line.h"
#include "app/project_home.h"
#include "app/ui/linkage_page.h"
#include "app/ui/start_up.h"
#include "platform/clock.h"
#include "platform/core/base64.h"
#include "platform/file_dialogs.h"
#include "platform/registry.h"
#include "ranking/popular_thread.h"
#include "ranking/rank_store.h"
#include "ranking/ui/form_linkage_st.h"
#include "ranking/ui/form_popul.h"
#include "ranking/ui/form_popul_st.h"
#include "ranking/ui/form_wizard_rank.h"
#include "ranking/ui/frame_rank.h"
#include "scan_peer.h"
#include "submission/ui/sub_icons.h"
#include "support/language_module.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLineSeries>
#include <QValueAxis>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QElapsedTimer>
#include <QTimer>
#include <atomic>
#include <QTranslator>
#include <QTreeWidget>
#include <cmath>
#include <gtest/gtest.h>

namespace {

void screenshot(QWidget& widget, const char* name)
{
    QDir().mkpath(QStringLiteral(ZEPHLON_BINARY_DIR "/screenshots"));
    widget.grab().save(QStringLiteral(ZEPHLON_BINARY_DIR "/screenshots/") + QLatin1String(name));
}

std::vector<std::string> texts(QListWidget* list, bool checkedOnly = false)
{
    std::vector<std::string> out;
    for (int i = 0; i < list->count(); ++i)
        if (!checkedOnly || list->item(i)->checkState() == Qt::Checked)
            out.push_back(list->item(i)->text().toStdString());
    return out;
}

// The first line of each message shown (a help offer adds lines of its own).
std::vector<std::string> shownMessages()
{
    std::vector<std::string> out;
    for (const QString& text : Prompt::shownTexts())
        out.push_back(text.section(QStringLiteral("\r\n"), 0, 0).toStdString());
    return out;
}

// A project with four ranking engines (the first two chosen) and two keywords,
// "boots" with results of an earlier run.
class RankingWindowsTest : public ProjectHome {
protected:
    void SetUp() override
    {
        ProjectHome::SetUp();
        Prompt::installTestHook();
        FileDialogs::installTestHook();
        // A named project: the scratch project is never saved.
        ASSERT_EQ(OpenProject(QString::number(makeProject(QStringLiteral("Shop")))), QStringLiteral("1"));
        Data->Project->FieldByName("PURL")->SetAsString("https://www.shop.example/");
        for (int i = 1; i <= 4; ++i) {
            TPopulTable& popul = *Data->Popul;
            popul.Append();
            popul.FieldByName("POP_ID")->SetAsInteger(i);
            popul.FieldByName("Name")->SetAsString("Engine " + std::to_string(i));
            popul.FieldByName("URL")->SetAsString("https://engine" + std::to_string(i) + ".example/");
            popul.Post();
        }
        RankStore::StoreEngineChoice(*Data->PAssign, {1, 2});
        boots = RankStore::AppendKeyword(*Data->Keyword, "boots", true);
        RankStore::AppendKeyword(*Data->Keyword, "shoes", false);
        for (int run = 0; run < 2; ++run) {
            TMySimpleTable& stat = *Data->RankStat;
            stat.Append();
            stat.FieldByName("KWRD_ID")->SetAsInteger(boots);
            stat.FieldByName("KeywordName")->SetAsString("boots");
            stat.FieldByName("POP_ID")->SetAsInteger(1);
            stat.FieldByName("RANK")->SetAsInteger(3);
            stat.Post();
        }
        Prompt::clearShown();
    }
    void TearDown() override
    {
        FileDialogs::removeTestHook();
        Prompt::removeTestHook();
        ProjectHome::TearDown();
    }

    // A project table as saved on disk, one "a|b" line per row.
    std::vector<std::string> saved(const char* file, const std::vector<const char*>& fields)
    {
        EXPECT_EQ(SaveProject(), QStringLiteral("1"));
        TMyTable table;
        std::vector<std::string> rows;
        if (!table.LoadFromFile(fromQ(ProjectDirectory(CurrentProjectName()) + QLatin1String(file))))
            return rows;
        for (int i = 0; i < table.RecordCount(); ++i) {
            std::string line;
            for (const char* f : fields)
                line += (line.empty() ? "" : "|") + table.Records(i)->FieldByName(f)->AsString();
            rows.push_back(line);
        }
        return rows;
    }

    int boots = 0;
};

TEST_F(RankingWindowsTest, PageShowsTheProjectAndStoresTheChoice)
{
    TFrameRank page;
    page.resize(760, 520);
    page.ShowProject();
    page.pageOpened(false);
    EXPECT_EQ(page.siteEdit()->text(), QStringLiteral("https://www.shop.example/"));
    EXPECT_EQ(page.depth(), 100) << "no depth chosen: the page opens on 100";
    EXPECT_EQ(texts(page.engineList(), true), (std::vector<std::string>{"Engine 1", "Engine 2"}));
    EXPECT_EQ(texts(page.keywordList(), true), std::vector<std::string>{"boots"});

    // A keyword differing only in case and blanks is refused; a new one is kept.
    page.keywordEdit()->setText(QStringLiteral("  BOOTS "));
    page.addKeyword();
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"Duplicated keyword."});
    page.keywordEdit()->setText(QStringLiteral("leather boots"));
    page.addKeyword();
    page.engineList()->item(1)->setCheckState(Qt::Unchecked);
    page.engineList()->item(3)->setCheckState(Qt::Checked);
    screenshot(page, "ranking_page.png");

    std::vector<std::string> runEngines, runKeywords;
    int runDepth = 0;
    page.runWindows = [&](const std::vector<TFrameRank::Entry>& engines, const std::vector<TFrameRank::Entry>& keywords,
                          int depth, const QString&) {
        for (const auto& e : engines)
            runEngines.push_back(fromQ(e.name));
        for (const auto& k : keywords)
            runKeywords.push_back(fromQ(k.name));
        runDepth = depth;
    };
    page.rangeCombo()->setCurrentText(QStringLiteral("20"));
    page.btRankSearchClick();
    EXPECT_EQ(runEngines, (std::vector<std::string>{"Engine 1", "Engine 4"}));
    EXPECT_EQ(runKeywords, (std::vector<std::string>{"boots", "leather boots"}));
    EXPECT_EQ(runDepth, 20);
    EXPECT_EQ(saved("passign.pdb", {"POP_ID"}), (std::vector<std::string>{"1", "4"}));
    EXPECT_EQ(saved("keyword.pdb", {"Name", "Selected"}),
              (std::vector<std::string>{"boots|true", "shoes|false", "leather boots|true"}));

    // Deleting a keyword deletes its results with it.
    page.keywordList()->item(0)->setSelected(true);
    page.deleteSelectedKeywords();
    EXPECT_EQ(saved("keyword.pdb", {"Name"}), (std::vector<std::string>{"shoes", "leather boots"}));
    EXPECT_TRUE(saved("rankstat.pdb", {"KWRD_ID"}).empty());
}

TEST_F(RankingWindowsTest, PageWarnsWhenNothingCanRun)
{
    TFrameRank page;
    page.ShowProject();
    bool ran = false;
    page.runWindows = [&](auto&&...) { ran = true; };
    TFrameRank::setAllChecks(page.engineList(), false);
    page.btRankSearchClick();
    TFrameRank::setAllChecks(page.engineList(), true);  // four checked: the warning is asked, answered no
    TFrameRank::setAllChecks(page.keywordList(), false);
    page.btRankSearchClick();
    page.siteEdit()->setText(QStringLiteral("  "));
    page.btRankSearchClick();
    EXPECT_FALSE(ran);
    std::vector<std::string> warnings = shownMessages();
    ASSERT_FALSE(warnings.empty());
    EXPECT_EQ(warnings[1].rfind("If you select all engines", 0), 0u) << warnings[1] << ": checking all four asks first";
    warnings.erase(warnings.begin() + 1);
    EXPECT_EQ(warnings, (std::vector<std::string>{"Select Popularities.", "Select Keywords.",
                                                  "You must enter site URL before ranking."}));
}

// The page chooses where positions come from; a source that cannot answer
// is shown but cannot be checked, and says what it needs.
TEST_F(RankingWindowsTest, PageChoosesSourcesAndRunsThemBesideTheScan)
{
    qputenv("ZEPHLON_KEYRING", "off");
    HttpPeer api;
    std::atomic<int> asked{0};
    api.server().Get("/web", [&](const httplib::Request& req, httplib::Response& res) {
        ++asked;
        const bool keyed = req.get_header_value("X-Subscription-Token") == "window-key";
        res.status = keyed ? 200 : 401;
        res.set_content(R"({"web":{"results":[{"url":"https://a.example/"},{"url":"https://www.shop.example/boots"}]},)"
                        R"("query":{"more_results_available":false}})",
                        "application/json");
    });
    api.server().set_keep_alive_max_count(1);
    api.start();
    Registry::setValue(QStringLiteral("BraveSearchApiUrl"), QString::fromStdString(api.url("/web")));

    TFrameRank page;
    page.ShowProject();
    page.pageOpened(false);
    QListWidget* sources = page.sourceList();
    auto item = [&](const char* caption) -> QListWidgetItem* {
        for (int i = 0; i < sources->count(); ++i)
            if (sources->item(i)->text().startsWith(QLatin1String(caption)))
                return sources->item(i);
        return nullptr;
    };
    ASSERT_EQ(sources->count(), 5);
    EXPECT_EQ(sources->item(0)->text(), QStringLiteral("Result pages of the search engines"));
    EXPECT_EQ(sources->item(0)->checkState(), Qt::Checked);
    ASSERT_NE(item("Brave Search API"), nullptr);
    EXPECT_FALSE(item("Brave Search API")->flags() & Qt::ItemIsEnabled);
    EXPECT_EQ(item("Brave Search API")->text(), QStringLiteral("Brave Search API (not set up)"));
    EXPECT_TRUE(item("Brave Search API")->toolTip().contains(QStringLiteral("zephlon account add brave")));

    // A key kept meanwhile: the source can be chosen when the page opens again.
    ASSERT_TRUE(setAccountSecret(QStringLiteral("brave"), QStringLiteral("window-key")));
    page.pageOpened(false);
    ASSERT_TRUE(item("Brave Search API")->flags() & Qt::ItemIsEnabled);
    item("Brave Search API")->setCheckState(Qt::Checked);
    sources->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(page.engineList()->isEnabled()) << "the engines serve the scan only";
    EXPECT_EQ(Registry::value(QStringLiteral("RankSources")), QStringLiteral("brave"));

    std::vector<TFrameRank::Entry> chosen;
    page.runWindows = [&](const std::vector<TFrameRank::Entry>& engines, auto&&...) { chosen = engines; };
    page.btRankSearchClick();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].source, "brave");

    // The run from the windows: the source's row beside the others, named.
    page.runWindows = nullptr;
    TFormPopul::timingOverride = TRankRun::Timing{50, 0, 0};
    // The progress window closes once the run is done, then the results window.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* run = qobject_cast<TFormPopul*>(modal); run && run->run() && run->run()->AllFinished())
            run->accept();
        else if (auto* results = qobject_cast<TFormPopulSt*>(modal))
            results->close();
    });
    closer.start(20);
    page.btRankSearchClick();
    TFormPopul::timingOverride.reset();
    EXPECT_EQ(asked.load(), 1);
    EXPECT_EQ(saved("rankstat.pdb", {"KeywordName", "POPName", "RANK", "Status", "SOURCE"}).back(),
              "boots|Brave Search API|2|Keywords found|brave");
}

TEST_F(RankingWindowsTest, WizardChecksEachStepAndWritesBackOnFinish)
{
    TFrameRank page;
    page.ShowProject();
    page.pageOpened(false);
    TFormWizardRank wizard(&page);
    wizard.show();
    EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Wizard: Ranking.  Step 1 of 4"));
    EXPECT_FALSE(wizard.backButton()->isEnabled());
    EXPECT_TRUE(wizard.startRank()->isChecked());

    wizard.siteEdit()->setText(QStringLiteral(" "));
    wizard.next();
    wizard.siteEdit()->setText(QStringLiteral("https://www.shop.example/boots/"));
    wizard.next();
    EXPECT_EQ(wizard.step(), 2);
    TFrameRank::setAllChecks(wizard.engineList(), false);
    wizard.next();
    EXPECT_EQ(wizard.step(), 2);
    wizard.engineList()->item(2)->setCheckState(Qt::Checked);
    wizard.next();
    EXPECT_EQ(wizard.step(), 3);
    EXPECT_EQ(wizard.nextButton()->text(), QStringLiteral("Finish"));
    TFrameRank::setAllChecks(wizard.keywordList(), false);
    wizard.next();
    EXPECT_EQ(wizard.step(), 3);
    EXPECT_EQ(shownMessages(), (std::vector<std::string>{"Please indicate the site URL.",
                                                         "Please check at least one popularity engine.",
                                                         "Please check at least one keyword."}));

    // The wizard's own keyword list: "boots" removed, a new one added.
    wizard.keywordList()->item(0)->setSelected(true);
    wizard.deleteSelectedKeywords();
    wizard.keywordEdit()->setText(QStringLiteral("Shoes"));
    wizard.addKeyword();
    EXPECT_EQ(Prompt::shownTexts().size(), 4) << "a duplicate in the wizard's list is refused";
    wizard.keywordEdit()->setText(QStringLiteral("rain boots"));
    wizard.addKeyword();
    screenshot(wizard, "ranking_wizard_keywords.png");
    wizard.next();
    EXPECT_EQ(wizard.step(), 4);
    wizard.back();
    EXPECT_EQ(wizard.nextButton()->text(), QStringLiteral("Finish"));
    wizard.next();
    wizard.startRank()->setChecked(false);
    wizard.next();
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_FALSE(wizard.startWanted());

    // Nothing of the wizard reaches the page before Finish; then all of it.
    EXPECT_EQ(page.site(), QStringLiteral("https://www.shop.example/boots/"));
    EXPECT_EQ(texts(page.engineList(), true), std::vector<std::string>{"Engine 3"});
    EXPECT_EQ(texts(page.keywordList()), (std::vector<std::string>{"shoes", "rain boots"}));
    EXPECT_EQ(saved("keyword.pdb", {"Name", "Selected"}), (std::vector<std::string>{"shoes|false", "rain boots|true"}));
    EXPECT_TRUE(saved("rankstat.pdb", {"KWRD_ID"}).empty()) << "the removed keyword's results went with it";
}

TEST_F(RankingWindowsTest, HistoryChartKeepsRunsOfOneDayApart)
{
    // Three runs on one day; the middle one did not find the site.
    const double day = Clock::fromDateTime(QDateTime(QDate(2026, 3, 14), QTime(0, 0)));
    const std::pair<double, int> runs[] = {{day + 9.0 / 24, 4}, {day + 12.0 / 24, 0}, {day + 15.5 / 24, 2}};
    for (const auto& [when, rank] : runs) {
        TMySimpleTable& stat = *Data->RankStat;
        stat.Append();
        stat.FieldByName("KeywordName")->SetAsString("shoes");
        stat.FieldByName("POPName")->SetAsString("Engine 1");
        stat.FieldByName("RANK")->SetAsInteger(rank);
        stat.FieldByName("Status")->SetAsString(rank ? "Keywords found" : "Site not found in top 10 records");
        stat.FieldByName("EvDate")->SetAsFloat(when);
        stat.Post();
    }
    TFormPopulSt results;
    results.resize(820, 600);
    results.showHistory(QStringLiteral("shoes"));
    QChart* chart = results.chartView()->chart();
    const auto axes = chart->axes(Qt::Horizontal);
    ASSERT_EQ(axes.size(), 1);
    const auto* dates = qobject_cast<QDateTimeAxis*>(axes[0]);
    ASSERT_NE(dates, nullptr);
    QSet<QString> labels;
    for (const auto& [when, rank] : runs)
        labels.insert(Clock::toDateTime(when).toString(dates->format()));
    EXPECT_EQ(labels.size(), 3) << dates->format().toStdString();
    EXPECT_LE(dates->min(), Clock::toDateTime(runs[0].first));
    EXPECT_GE(dates->max(), Clock::toDateTime(runs[2].first));
    // The miss is a gap: two one-point segments of one engine, one legend entry.
    ASSERT_EQ(chart->series().size(), 2);
    int legendEntries = 0;
    for (QAbstractSeries* series : chart->series())
        for (QLegendMarker* marker : chart->legend()->markers(series))
            legendEntries += marker->isVisible() ? 1 : 0;
    EXPECT_EQ(legendEntries, 1);
    // Runs seconds apart still differ.
    EXPECT_NE(Clock::toDateTime(day + 10.0 / 86400).toString(TFormPopulSt::DateAxisFormat(day, day + 10.0 / 86400)),
              Clock::toDateTime(day).toString(TFormPopulSt::DateAxisFormat(day, day + 10.0 / 86400)));
    results.show();
    screenshot(results, "ranking_history_one_day.png");
}

// The run axis for runs seconds, hours, days and months apart, and for one
// run: its ends hold every run, its ticks sit on round steps, its labels tell
// the ticks apart on one line and stay within the number asked for.
TEST(HistoryDateAxis, TicksFallOnRoundStepsWithOneLineLabels)
{
    const double day = Clock::fromDateTime(QDateTime(QDate(2026, 3, 14), QTime(0, 0)));
    constexpr double kSecond = 1.0 / 86400;
    struct Case {
        double first, last;
        int most;
        double step;  // in seconds
        const char* format;
    };
    const Case cases[] = {
        {day + 0.5, day + 0.5 + 10 * kSecond, 8, 2, "HH:mm:ss"},
        {day + 9.0 / 24, day + 15.5 / 24, 4, 6 * 3600, "MM-dd HH:mm"},
        {day + 9.0 / 24, day + 9.0 / 24, 2, 2 * 3600, "MM-dd HH:mm"},
        {day + 8.0 / 24, day + 19 + 8.0 / 24, 8, 7 * 86400, "yyyy-MM-dd"},
        {day, day + 300, 6, 91 * 86400, "yyyy-MM-dd"},
    };
    for (const Case& c : cases) {
        const TFormPopulSt::DateTicks t = TFormPopulSt::DateAxisTicks(c.first, c.last, c.most);
        SCOPED_TRACE(c.format);
        EXPECT_LT(t.from, c.first);
        EXPECT_GT(t.to, c.last);
        EXPECT_LE(t.count, c.most);
        EXPECT_GE(t.count, 2);
        EXPECT_NEAR(t.step * 86400, c.step, 1e-3);
        EXPECT_NEAR(t.from + (t.count - 1) * t.step, t.to, 1e-9);
        EXPECT_NEAR(std::remainder(t.from, t.step), 0, 1e-9);
        EXPECT_EQ(t.format, QLatin1String(c.format));
        // Neighbouring ticks read differently.
        EXPECT_NE(Clock::toDateTime(t.from).toString(t.format), Clock::toDateTime(t.from + t.step).toString(t.format));
    }
}

// Twenty runs of three engines: ranks up to 60 at readable steps, a date axis
// of real dates (a row without a date left out), names drawn as written, every
// engine in the legend, and two engines at one rank both visible.
TEST_F(RankingWindowsTest, HistoryChartIsReadableWithManyRunsAndEngines)
{
    const double day = Clock::fromDateTime(QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
    auto add = [](const char* engine, double when, int rank) {
        TMySimpleTable& stat = *Data->RankStat;
        stat.Append();
        stat.FieldByName("KeywordName")->SetAsString("boots");
        stat.FieldByName("POPName")->SetAsString(engine);
        stat.FieldByName("RANK")->SetAsInteger(rank);
        stat.FieldByName("Status")->SetAsString(rank ? "Keywords found" : "Site not found in top 60 records");
        if (when > 0)
            stat.FieldByName("EvDate")->SetAsFloat(when);
        stat.Post();
    };
    for (int run = 0; run < 20; ++run) {
        const int rank = 3 * run + 3;
        add("<b>Bold</b>", day + run, rank);
        add("Other <Engine> & Co", day + run, rank);
        add("Never", day + run, 0);
    }
    add("<b>Bold</b>", 0, 7);
    TFormPopulSt results;
    results.resize(900, 640);
    results.show();
    results.showHistory(QStringLiteral("boots"));
    QApplication::processEvents();
    QChart* chart = results.chartView()->chart();
    screenshot(results, "ranking_history_many.png");

    // The run axis: every run inside it, its ticks at midnights a whole
    // number of days apart, no more labels than the width holds, each label
    // one line.
    const auto* dates = qobject_cast<QDateTimeAxis*>(chart->axes(Qt::Horizontal).value(0));
    ASSERT_NE(dates, nullptr);
    EXPECT_LT(dates->min(), QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
    EXPECT_GT(dates->max(), QDateTime(QDate(2026, 3, 20), QTime(8, 0)));
    EXPECT_GE(dates->min().date(), QDate(2026, 2, 20));
    EXPECT_LE(dates->max().date(), QDate(2026, 3, 31));
    EXPECT_GE(dates->tickCount(), 4);
    EXPECT_LE(dates->tickCount(), 9);
    EXPECT_EQ(dates->min().time(), QTime(0, 0));
    const qint64 days = dates->min().daysTo(dates->max());
    EXPECT_EQ(dates->max().time(), QTime(0, 0));
    EXPECT_EQ(days % (dates->tickCount() - 1), 0) << days << " days in " << dates->tickCount() << " ticks";
    EXPECT_FALSE(dates->format().contains(QLatin1Char('\n')));
    const auto* ranks = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
    ASSERT_NE(ranks, nullptr);
    EXPECT_GE(ranks->max(), 60);
    EXPECT_GE((ranks->max() - ranks->min()) / ranks->tickInterval(), 4);
    EXPECT_LE((ranks->max() - ranks->min()) / ranks->tickInterval(), 12);

    QStringList texts;
    for (QGraphicsItem* item : results.chartView()->scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
            texts << text->toPlainText();
    for (const char* name : {"<b>Bold</b>", "Other <Engine> & Co", "Never"})
        EXPECT_EQ(texts.count(QString::fromUtf8(name)), 1) << name << " in " << texts.join(u'|').toStdString();
    // Qt Charts cuts a label with three full stops.
    int dateLabels = 0;
    for (const QString& text : texts) {
        EXPECT_FALSE(text.contains(QChar(0x2026)) || text.contains(QStringLiteral("..."))) << text.toStdString();
        dateLabels += QDateTime::fromString(text, dates->format()).isValid() ? 1 : 0;
    }
    EXPECT_EQ(dateLabels, dates->tickCount()) << texts.join(u'|').toStdString();
    // Legend entries: the three engines, nothing unnamed.
    int named = 0;
    for (QLegendMarker* marker : chart->legend()->markers())
        if (marker->isVisible()) {
            EXPECT_FALSE(marker->label().isEmpty());
            ++named;
        }
    EXPECT_EQ(named, 3);

    // The two engines share every rank: the one drawn first has the bigger points.
    std::map<QString, qreal> pointSize;
    for (QAbstractSeries* series : chart->series())
        if (auto* line = qobject_cast<QLineSeries*>(series); line && line->count() > 0)
            pointSize[line->name()] = line->markerSize();
    ASSERT_EQ(pointSize.size(), 2u);
    EXPECT_NE(pointSize.begin()->second, std::next(pointSize.begin())->second);
}

// The link-popularity window against a loopback engine page.
class LinkageWindowTest : public RankingWindowsTest {
protected:
    void SetUp() override
    {
        RankingWindowsTest::SetUp();
        peer.server().Get("/count", [](const httplib::Request& req, httplib::Response& res) {
            const std::string q = req.get_param_value("q");
            res.set_content("<p>Results</p><span class=\"sb_count\">About " + std::string(q == "big.example" ? "1.234" : "10") +
                                " results</span>",
                            "text/html");
        });
        peer.start();
        TFormLinkageSt::startDelayMs = 1;
        // The engines page reads db/linkage.pdb: two engines, the second one's
        // page never has its marker.
        const std::string ini = "[Loop (pages mentioning the domain)]\nurl=" + peer.url("/count?q=[domain]") +
                                "\nbef=\"class=\"sb_count\"/%20About \"\naft=\" results\"\n"
                                "[Silent (pages linking to the domain)]\nurl=" +
                                peer.url("/count?q=[domain]&x=[domain]") + "\nbef=nowhere\naft=x\n";
        QFile file(Paths::db() + QStringLiteral("linkage.pdb"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(Base64::encode(ini, 76)));
    }

    std::vector<TLinkageEngine> checked(LinkagePage& page)
    {
        std::vector<TLinkageEngine> engines;
        for (const LinkagePage::Engine& e : page.checkedEngines())
            engines.push_back({fromQ(e.name), fromQ(e.url), fromQ(e.before), fromQ(e.after), fromQ(e.initial)});
        return engines;
    }

    HttpPeer peer;
};

TEST_F(LinkageWindowTest, CountsEachCheckedEngineAndExports)
{
    LinkagePage page;
    page.reload();
    ASSERT_EQ(page.engineList()->topLevelItemCount(), 2);
    page.checkAll();
    TFormLinkageSt window(checked(page), QStringLiteral("big.example"));
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.checkDone(); }, 20000));
    EXPECT_TRUE(window.explanation()->isVisible());
    const std::string url = peer.url("/count?q=big.example");
    EXPECT_EQ(window.exportText(), "Search Engine;URL;Links;Status\r\n"
                                   "Loop (pages mentioning the domain);" + url + ";1234;You Rule!\r\n"
                                   "Silent (pages linking to the domain);" + peer.url("/count?q=big.example&x=big.example") +
                                   ";0;Get Help Fast! \r\n");
    screenshot(window, "linkage_results.png");

    const QString csv = QDir(Paths::home()).filePath(QStringLiteral("links.csv"));
    FileDialogs::queueAnswer(csv);
    window.exportToExcel();
    QFile written(csv);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().toStdString(), window.exportText());
    window.close();

    // Showing the engines again clears the check marks.
    page.reload();
    EXPECT_TRUE(checked(page).empty());
}

TEST_F(LinkageWindowTest, NothingCheckedShowsAnEmptyListAndTheExplanation)
{
    LinkagePage page;
    page.reload();
    TFormLinkageSt window(checked(page), QStringLiteral("big.example"));
    EXPECT_FALSE(window.explanation()->isVisible());
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.checkDone(); }, 5000));
    EXPECT_EQ(window.list()->topLevelItemCount(), 0);
    EXPECT_TRUE(window.explanation()->isVisible());
    EXPECT_EQ(window.exportText(), "Search Engine;URL;Links;Status\r\n");
}

// An engine that gives no page shows that, not a count of 0 with a verdict and a tick.
TEST_F(LinkageWindowTest, AnEngineWithoutAnAnswerIsShownAsAFailure)
{
    HttpPeer engines;
    engines.server().Get("/ok", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<b>About 25 results</b>", "text/html");
    });
    engines.server().Get("/down", [](const httplib::Request&, httplib::Response& res) {
        res.status = 503;
        res.set_content("<b>About 25 results</b>", "text/html");
    });
    engines.start();
    TFormLinkageSt window({{"Up", engines.url("/ok?q=[domain]"), "About ", " results", ""},
                           {"Down", engines.url("/down?q=[domain]"), "About ", " results", ""}},
                          QStringLiteral("big.example"));
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.checkDone(); }, 20000));
    EXPECT_EQ(window.exportText(), "Search Engine;URL;Links;Status\r\n"
                                   "Up;" + engines.url("/ok?q=big.example") + ";25;Not bad... \r\n"
                                   "Down;" + engines.url("/down?q=big.example") + ";;Engine did not answer\r\n");
    EXPECT_EQ(window.list()->topLevelItem(1)->toolTip(3), QStringLiteral("HTTP 503"));
}

// "Close" while an engine is being asked ends the check: the request under way
// is dropped and no further engine is asked.
TEST_F(LinkageWindowTest, CloseDuringTheCheckCancelsIt)
{
    HttpPeer slow;
    std::atomic<int> asked{0};
    slow.server().Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        ++asked;
        slow.stall(std::chrono::seconds(30));
        res.set_content("late", "text/html");
    });
    slow.start();
    std::vector<TLinkageEngine> engines;
    for (const char* name : {"First", "Second", "Third"})
        engines.push_back({name, slow.url("/slow?q=[domain]&e=") + name, "a", "b", ""});
    TFormLinkageSt window(engines, QStringLiteral("big.example"));
    // The check runs inside the window's own loop: a timer presses Close once
    // the first engine has the request.
    QTimer press;
    QObject::connect(&press, &QTimer::timeout, &window, [&] {
        if (asked.load() == 1) {
            press.stop();
            window.findChild<QPushButton*>(QStringLiteral("ButtonClose"))->click();
        }
    });
    press.start(10);
    QElapsedTimer clock;
    clock.start();
    window.exec();
    QTest::qWait(300);
    EXPECT_EQ(asked.load(), 1) << "no engine is asked after Close";
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.checkDone() && window.explanation()->isVisible());
    // The window returned while the engine still had not answered.
    EXPECT_LT(clock.elapsed(), 25000);
}

// A missing or unreadable engine file is reported, not shown as an empty list.
TEST_F(LinkageWindowTest, AnUnreadableEngineFileGivesTheErrorBox)
{
    const QString file = Paths::db() + QStringLiteral("linkage.pdb");
    for (const bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "a folder" : "missing");
        QFile::remove(file);
        if (folder)
            ASSERT_TRUE(QDir().mkpath(file));
        Prompt::clearShown();
        LinkagePage page;
        page.reload();
        EXPECT_EQ(page.engineList()->topLevelItemCount(), 0);
        ASSERT_EQ(Prompt::shownTexts().size(), 1);
        EXPECT_EQ(Prompt::shownTexts()[0].section(u'\n', 0, 0), QStringLiteral("The link popularity engines could not be read."));
        EXPECT_TRUE(Prompt::shownTexts()[0].contains(file));
        ASSERT_FALSE(Prompt::shown().empty());
        EXPECT_EQ(Prompt::shown().front().kind, Prompt::Kind::Error);
        QDir(file).removeRecursively();
    }
}

// With the TH switch, every result page is dumped into <home>/debug/1.htm.
TEST_F(RankingWindowsTest, TheThSwitchDumpsTheLastResultPage)
{
    int served = 0;
    ScanPeer engine([&served](int offset, const std::string&) {
        ++served;
        return ScanPeer::ResultPage(ScanPeer::Results(offset + 1, 10)) + "<!-- page " + std::to_string(offset) + " -->";
    });
    const QStringList before = CommandLine::arguments();
    CommandLine::setArguments({QStringLiteral("zephlon"), QStringLiteral("/th")});
    ScanEngine e;
    bool done = false;
    QPointer<TPopularThread> scanner = new TPopularThread(e.name, engine.url("q=[search for this]&s=0"), e.nextParam,
                                                          e.initialVal, e.separator, e.beforeLink, e.afterLink, "boots",
                                                          "www.shop.example", "", "", "", "", e.head, e.tail, 10, 20);
    scanner->OnDone = [&](TPopularThread*, int, const std::string&) { done = true; };
    scanner->Start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return done && scanner.isNull(); }, 20000));
    CommandLine::setArguments(before);
    QFile dump(Paths::debugDir() + QStringLiteral("1.htm"));
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    const std::string text = dump.readAll().toStdString();
    EXPECT_EQ(served, 2);
    EXPECT_EQ(text, ScanPeer::ResultPage(ScanPeer::Results(11, 10)) + "<!-- page 10 -->") << "replaced, not appended";
}

// A language module turns the page's messages to its language, the warning
// about choosing every engine included; with none they are English.
TEST_F(RankingWindowsTest, LanguageModulesTranslateThePageMessages)
{
    TFrameRank page;
    page.ShowProject();
    QListWidget engines;
    for (int i = 0; i < 4; ++i)
        new QListWidgetItem(QStringLiteral("Engine"), &engines);
    struct Case {
        const char* extension; // empty: no module
        const char* duplicate;
        const char* allEngines; // the warning's first line
    };
    const Case cases[] = {
        {"", "Duplicated keyword.", "If you select all engines it could take 5-15 minutes or more to"},
        {".deu", "Doppeltes Keyword.", "Wenn Sie alle Suchmaschinen auswählen, kann die Verarbeitung je nach"},
        {".esn", "Palabra clave duplicada.",
         "Si selecciona todos los buscadores, el proceso puede tardar 5-15 minutos o más,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        const LanguageModuleInForce module(c.extension);
        ASSERT_TRUE(module.ok());
        Prompt::clearShown();
        page.keywordEdit()->setText(QStringLiteral("boots"));
        page.addKeyword();
        for (int i = 0; i < engines.count(); ++i)
            engines.item(i)->setCheckState(Qt::Checked);
        EXPECT_TRUE(TFrameRank::engineWarning(&engines));
        const QStringList shown = Prompt::shownTexts();
        ASSERT_EQ(shown.size(), 2);
        EXPECT_EQ(shown[0], QString::fromUtf8(c.duplicate));
        EXPECT_EQ(shown[1].section(QStringLiteral("\n\r"), 0, 0), QString::fromUtf8(c.allEngines));
    }
}

// The German module installed as the program installs it: the ranking
// windows speak German, while the statuses stay in rankstat as the scanner
// wrote them and the depth is still read from the range box.
TEST_F(RankingWindowsTest, GermanModuleTranslatesTheWindows)
{
    const std::pair<const char*, const char*> statuses[] = {
        {"Keywords found", "Keywords gefunden"},
        {"Site not found in top 100 records", "Website nicht unter den ersten 100 Ergebnissen"},
        {"Site not found (less 20 records)", "Website nicht gefunden (weniger als 20 Ergebnisse)"},
        {"Engine refused the query", "Suchmaschine hat die Anfrage abgelehnt"},
        {"Site not found in top  records", "Site not found in top  records"},
        {"Site not found in top 1e3 records", "Site not found in top 1e3 records"},
        {"Site not found", "Site not found"},
    };
    int engine = 0;
    for (const auto& [stored, shown] : statuses) {
        TMySimpleTable& stat = *Data->RankStat;
        stat.Append();
        stat.FieldByName("KeywordName")->SetAsString("boots");
        stat.FieldByName("POPName")->SetAsString("Engine " + std::to_string(++engine));
        stat.FieldByName("RANK")->SetAsInteger(engine == 1 ? 3 : 0);
        stat.FieldByName("Status")->SetAsString(stored);
        stat.FieldByName("LastPop")->SetAsString("true");
        stat.Post();
    }
    LanguageModuleInForce german(".deu");
    ASSERT_TRUE(german.ok());
    {
        TFrameRank page;
        page.resize(760, 520);
        page.ShowProject();
        page.pageOpened(false);
        EXPECT_EQ(page.findChild<QPushButton*>(QStringLiteral("btRankSearch"))->text(),
                  QStringLiteral("Mein Ranking prüfen"));
        QStringList boxes;
        for (const QGroupBox* box : page.findChildren<QGroupBox*>())
            boxes << box->title();
        EXPECT_EQ(boxes, (QStringList{QStringLiteral("Suchmaschinen"), QStringLiteral("Quellen"), QStringLiteral("Keywords")}));
        EXPECT_EQ(page.sourceList()->item(0)->text(), QStringLiteral("Ergebnisseiten der Suchmaschinen"));
        page.rangeCombo()->setCurrentText(QStringLiteral("50"));
        EXPECT_EQ(page.depth(), 50);
        screenshot(page, "ranking_page_deu.png");

        TFormWizardRank wizard(&page);
        wizard.show();
        EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Assistent: Ranking.  Schritt 1 von 4"));
        EXPECT_EQ(wizard.nextButton()->text(), QStringLiteral("Weiter"));
        screenshot(wizard, "ranking_wizard_deu.png");
        wizard.next();
        wizard.next();
        EXPECT_EQ(wizard.nextButton()->text(), QStringLiteral("Fertig stellen"));
        screenshot(wizard, "ranking_wizard_keywords_deu.png");
        wizard.reject();

        TFormPopul run;
        EXPECT_EQ(run.windowTitle(), QStringLiteral("Popularität"));
        screenshot(run, "ranking_run_deu.png");

        TFormPopulSt results;
        results.resize(820, 600);
        results.show();
        ASSERT_EQ(results.list()->topLevelItemCount(), static_cast<int>(std::size(statuses)));
        EXPECT_EQ(results.list()->headerItem()->text(0), QStringLiteral("Suchmaschine"));
        for (int i = 0; i < results.list()->topLevelItemCount(); ++i)
            EXPECT_EQ(results.list()->topLevelItem(i)->text(3), QString::fromUtf8(statuses[i].second)) << i;
        // Found and not found keep their pictures, which are told by the stored words.
        const auto picture = [&](int row) { return results.list()->topLevelItem(row)->icon(3).pixmap(16).toImage(); };
        EXPECT_EQ(picture(0), statusPicture(2).pixmap(16).toImage());
        EXPECT_EQ(picture(2), statusPicture(1).pixmap(16).toImage());
        EXPECT_EQ(picture(3), statusPicture(0).pixmap(16).toImage());
        screenshot(results, "ranking_results_deu.png");
        // The exported file stays English: the header and the stored statuses.
        const QStringList exported = QString::fromStdString(results.exportText()).split(QStringLiteral("\r\n"));
        EXPECT_EQ(exported.first(), QStringLiteral("Search Engine;Keywords;Position;Status"));
        for (int i = 0; i < results.list()->topLevelItemCount(); ++i)
            EXPECT_TRUE(exported[i + 1].endsWith(QLatin1Char(';') + QString::fromUtf8(statuses[i].first)))
                << exported[i + 1].toStdString();
        results.close();

        // An engine that cannot be reached counts nothing: it says so.
        TFormLinkageSt linkage({{"Nowhere", "http://127.0.0.1:9/?q=[domain]", "a", "b", ""}},
                               QStringLiteral("big.example"));
        linkage.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return linkage.checkDone(); }, 20000));
        EXPECT_EQ(linkage.windowTitle(), QStringLiteral("Ergebnis der Verlinkungsprüfung"));
        EXPECT_EQ(linkage.list()->topLevelItem(0)->text(3), QStringLiteral("Suchmaschine hat nicht geantwortet"));
        EXPECT_TRUE(static_cast<QLabel*>(linkage.explanation())->text().startsWith(QStringLiteral("Was bedeuten")));
        screenshot(linkage, "linkage_results_deu.png");
        EXPECT_EQ(linkage.exportText().substr(0, linkage.exportText().find("\r\n")), "Search Engine;URL;Links;Status");
        EXPECT_EQ(linkage.exportText().find("Schnell"), std::string::npos) << linkage.exportText();
        linkage.close();
    }
    german.remove();
    for (const auto& [stored, shown] : statuses)
        EXPECT_EQ(TFormPopulSt::StatusCaption(QString::fromUtf8(stored)), QString::fromUtf8(stored));
}

} // namespace
