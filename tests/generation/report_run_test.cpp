#include "generation/charts/qt_chart_renderer.h"
#include "generation/report_generator.h"
#include "platform/core/regex.h"
#include "report_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QChartView>
#include <QDateTime>
#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

namespace fs = std::filesystem;

namespace {

const std::string kReports = std::string(ZEPHLON_SOURCE_DIR) + "/data/reports";

// Every src= and href= of a page that is not a web address must be a file in the folder.
std::vector<std::string> missingReferences(const fs::path& dir, const std::string& page)
{
    static const Regex ref("(?i)(src|href)=\"?([^\" >]+)");
    std::vector<std::string> missing;
    const std::string text = readWholeFile(dir / page);
    for (const Regex::Match& m : ref.findAll(text)) {
        const std::string target = m.group(text, 2);
        if (target.rfind("http://", 0) == 0 || target.rfind("https://", 0) == 0 || target.rfind("mailto:", 0) == 0)
            continue;
        if (!fs::exists(dir / target))
            missing.push_back(page + " -> " + target);
    }
    return missing;
}

} // namespace

TEST(ReportRun, EveryKindWritesItsPagesPicturesAndText)
{
    ReportFixtureTables t;
    t.fillSmallProject();
    for (int k = 0; k < kReportKindCount; ++k) {
        const ReportKind kind = static_cast<ReportKind>(k);
        QTemporaryDir target;
        ReportSettings s;
        s.companyName = "Acme <Promotion>";
        s.companyUrl = "acme.example";
        s.clientName = "Boot Co";
        ReportGenerator g(t.tables(), s, kind, kReports, target.path().toStdString());
        g.setChartRenderer(RenderChartsWithQt);
        std::string text;
        ASSERT_TRUE(g.expandText(text)) << g.error();
        ASSERT_TRUE(g.writeFile(reportKindInfo(kind).textOutput, text));
        EXPECT_EQ(text.find("<<"), std::string::npos) << text;
        EXPECT_NE(text.find("Project : Boots"), std::string::npos);
        EXPECT_NE(text.find("REPORT COMPILED FOR :"), std::string::npos);
        ASSERT_TRUE(g.buildHtml()) << g.error();
        const fs::path dir = target.path().toStdString();
        for (const std::string& page : g.htmlPages()) {
            const std::string html = readWholeFile(dir / (page + ".htm"));
            EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u) << page;
            EXPECT_EQ(html.find("<!--"), std::string::npos) << page;
            EXPECT_EQ(html.find("<<"), std::string::npos) << page;
            EXPECT_EQ(html.find("<script>"), std::string::npos) << page;
            EXPECT_EQ(missingReferences(dir, page + ".htm"), std::vector<std::string>()) << page;
        }
        for (const std::string& line : g.log())
            EXPECT_NE(line.rfind("##", 0), 0u) << reportKindInfo(kind).entry << ": " << line;
        if (kind == ReportKind::Full || kind == ReportKind::Ranking) {
            EXPECT_EQ(g.htmlPages().back(), "rh_20");
            QImage chart(QString::fromStdString((dir / "LastRank.jpg").string()));
            EXPECT_EQ(chart.size(), QSize(500, 320));
            EXPECT_TRUE(fs::exists(dir / "RankHis_10_1.jpg"));
        }
    }
}

TEST(ReportRun, CommentMarkersGoAndTheirBlocksRun)
{
    QTemporaryDir reports, target;
    const fs::path dir = reports.path().toStdString();
    std::ofstream(dir / "rh.htm") << "<p><!-- <<?GetRHDetName>> --></p>";
    for (const char* page : {"home", "ranklast", "rankhis"})
        std::ofstream(dir / (std::string(page) + ".htm")) << "x";
    ReportFixtureTables t;
    t.fillSmallProject();
    ReportGenerator g(t.tables(), {}, ReportKind::Ranking, dir.string(), target.path().toStdString());
    ASSERT_TRUE(g.buildHtml());
    EXPECT_EQ(readWholeFile(fs::path(target.path().toStdString()) / "rh_10.htm"),
              "<p> <a href=\"http://finder.example\">Finder</a> </p>\r\n");
}

TEST(ReportRun, MissingTemplateStopsWithAnError)
{
    QTemporaryDir reports, target;
    ReportFixtureTables t;
    t.fillSmallProject();
    ReportGenerator g(t.tables(), {}, ReportKind::ProjectData, reports.path().toStdString(), target.path().toStdString());
    std::string text;
    EXPECT_FALSE(g.expandText(text));
    EXPECT_NE(g.error().find("pt_pr.txt"), std::string::npos);
    EXPECT_FALSE(g.buildHtml());
}

// A home made before a page was added has no template for it: the page comes
// from the installation's reports instead of failing the report.
TEST(ReportRun, TemplateMissingFromAnOlderHomeComesFromTheInstallation)
{
    QTemporaryDir reports, target;
    const fs::path dir = reports.path().toStdString();
    for (const fs::directory_entry& e : fs::directory_iterator(kReports))
        if (e.path().filename() != "audit.htm")
            fs::copy_file(e.path(), dir / e.path().filename());
    ReportFixtureTables t;
    t.fillSmallProject();
    ReportGenerator old(t.tables(), {}, ReportKind::Full, dir.string(), target.path().toStdString());
    EXPECT_FALSE(old.buildHtml());
    EXPECT_NE(old.error().find("audit.htm"), std::string::npos) << old.error();

    ReportGenerator g(t.tables(), {}, ReportKind::Full, dir.string(), target.path().toStdString());
    g.setFallbackReportsDir(kReports);
    g.setChartRenderer(RenderChartsWithQt);
    ASSERT_TRUE(g.buildHtml()) << g.error();
    EXPECT_NE(readWholeFile(fs::path(target.path().toStdString()) / "audit.htm").find("has not been crawled yet"),
              std::string::npos);
}

TEST(ReportChecks, LargeReportQuestionsFollowKindSizeAndAnswers)
{
    struct Case {
        const char* name;
        ReportKind kind;
        int rows;
        ReportOutputs in;
        std::vector<LargeReportAnswer> answers;
        std::vector<std::string> asked; // continue texts, "+" when a skip button was offered
        bool ok;
        ReportOutputs out;
    };
    using A = LargeReportAnswer;
    const Case cases[] = {
        {"701 rows, HTML only", ReportKind::LastSubmission, 701, {true, false, false}, {A::Continue},
         {"Create HTML Report+"}, true, {true, false, false}},
        {"700 rows ask nothing", ReportKind::LastSubmission, 700, {true, true, true}, {}, {}, true, {true, true, true}},
        {"701 rows, HTML and e-mail: only HTML", ReportKind::LastSubmission, 701, {true, false, true}, {A::Continue},
         {"Create HTML Report+"}, true, {true, false, true}},
        {"2601 rows, HTML and e-mail: both", ReportKind::LastSubmission, 2601, {true, false, true},
         {A::Continue, A::Continue}, {"Create HTML Report+", "Create E-Mail Report+"}, true, {true, false, true}},
        {"HTML skipped: the last one has no skip", ReportKind::LastSubmission, 2601, {true, false, true},
         {A::Skip, A::Continue}, {"Create HTML Report+", "Create E-Mail Report"}, true, {false, false, true}},
        {"text only instead of HTML", ReportKind::Promotional, 0, {true, false, false}, {A::Skip},
         {"Create HTML Report+"}, true, {false, true, false}},
        {"empty full report still warns", ReportKind::Full, 0, {false, true, false}, {A::Continue},
         {"Create Text Report"}, true, {false, true, false}},
        {"all three, e-mail skipped after HTML skipped", ReportKind::Full, 0, {true, true, true},
         {A::Skip, A::Skip, A::Continue}, {"Create HTML Report+", "Create E-Mail Report+", "Create Text Report"}, true,
         {false, true, false}},
        {"cancel", ReportKind::Full, 0, {true, true, false}, {A::Cancel}, {"Create HTML Report+"}, false,
         {true, true, false}},
        {"ranking never warns", ReportKind::Ranking, 99999, {true, true, true}, {}, {}, true, {true, true, true}},
    };
    for (const Case& c : cases) {
        ReportOutputs out = c.in;
        std::vector<std::string> asked;
        std::size_t next = 0;
        const bool ok = CheckLargeReport(c.kind, c.rows, out, [&](const LargeReportQuestion& q) {
            asked.push_back(q.continueText + (q.skipText.empty() ? "" : "+"));
            EXPECT_EQ(q.aboutHtml, q.continueText == "Create HTML Report") << c.name;
            return next < c.answers.size() ? c.answers[next++] : LargeReportAnswer::Cancel;
        });
        EXPECT_EQ(asked, c.asked) << c.name;
        EXPECT_EQ(ok, c.ok) << c.name;
        EXPECT_EQ(std::tie(out.html, out.text, out.email), std::tie(c.out.html, c.out.text, c.out.email)) << c.name;
    }
    EXPECT_NE(LargeReportText(true).find("at this time, or viewing a \"Text Only\" report"), std::string::npos);
    EXPECT_EQ(LargeReportText(false).substr(LargeReportText(false).size() - 13), "at this time.");
}

TEST(ReportChecks, ReportsFolderAndRecipients)
{
    for (const char* typed : {"/home/u/zephlon/reports", "/home/u/zephlon/reports/", "/home/u/Zephlon/REPORTS\\",
                              "\\home\\u\\zephlon\\reports"})
        EXPECT_TRUE(IsReportsFolder(typed, "/home/u/zephlon/reports/")) << typed;
    EXPECT_FALSE(IsReportsFolder("/home/u/zephlon/YourReports", "/home/u/zephlon/reports/"));

    std::string bad;
    EXPECT_FALSE(CheckRecipients({"ann@example.com", "bob@localhost"}, &bad));
    EXPECT_EQ(bad, "bob@localhost");
    EXPECT_TRUE(CheckRecipients({"ann@example.com", "Bob <bob@mail.example.org>"}, &bad));
    std::vector<std::string> to;
    EXPECT_TRUE(ParseRecipients({"ann@example.com", "Bob Smith <bob@mail.example.org>, kim@example.com"}, &to, &bad));
    EXPECT_EQ(to, (std::vector<std::string>{"ann@example.com", "bob@mail.example.org", "kim@example.com"}));
    EXPECT_FALSE(CheckRecipients({"ann@example.com", "Bob Smith"}, &bad));
    EXPECT_EQ(bad, "Bob Smith");
    EXPECT_FALSE(CheckRecipients({" , "}, &bad)); // no address at all
    EXPECT_FALSE(CheckRecipients({"ann@example.com\r\nRCPT TO:<x@evil.example>"}, &bad));
    EXPECT_TRUE(IsSenderAddress("reports@acme.example"));
    EXPECT_FALSE(IsSenderAddress("Acme <reports@acme.example>"));
}

namespace {

// A project whose last submission went to `rows` URL and engine pairs.
void fillLastSubmission(ReportFixtureTables& t, int rows)
{
    ReportFixtureTables::add(*t.project, {{"PROJ_ID", "1"}, {"Name", "Boots"}, {"URL", "boots.example"}, {"LastSUB", "1"}});
    TMySimpleTable& stat = *t.lnkStat;
    const int link = stat.MetaRecord().IndexOf("LinkUrl"), engine = stat.MetaRecord().IndexOf("Engine_id"),
              status = stat.MetaRecord().IndexOf("Status"), date = stat.MetaRecord().IndexOf("EvDate"),
              last = stat.MetaRecord().IndexOf("LastSub");
    for (int k = 0; k < rows; ++k) {
        stat.Append();
        stat.Fields(link)->SetAsString("http://boots.example/p" + std::to_string(k % 1000));
        stat.Fields(engine)->SetAsString("Engine" + std::to_string(k / 1000));
        stat.Fields(status)->SetAsString("Registered");
        stat.Fields(date)->SetAsString("46000.5");
        stat.Fields(last)->SetAsString("true");
        stat.Post();
    }
}

std::size_t count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

} // namespace

// The last-submission page holds every row however large it grows: the rows go
// to the file in pieces, never through one script string.
TEST(ReportRun, LastSubmissionPageOfTwoMillionRowsIsComplete)
{
    constexpr int kRows = 2'000'000;
    ReportFixtureTables t;
    fillLastSubmission(t, kRows);
    QTemporaryDir target;
    ReportGenerator g(t.tables(), {}, ReportKind::LastSubmission, kReports, target.path().toStdString());
    ASSERT_TRUE(g.buildHtml()) << g.error();
    const std::string page = readWholeFile(fs::path(target.path().toStdString()) / "sublast.htm");
    EXPECT_EQ(count(page, "<td><a href=\"http://boots.example/p"), static_cast<std::size_t>(kRows));
    EXPECT_EQ(count(page, "Engine: Engine"), static_cast<std::size_t>(kRows / 1000));
    EXPECT_NE(page.find("http://boots.example/p999</a>"), std::string::npos);
    EXPECT_EQ(page.substr(page.size() - 9), "</html>\r\n");
    EXPECT_EQ(count(page, "\n"), count(page, "\r\n"));
    for (const std::string& line : g.log())
        EXPECT_NE(line.rfind("##", 0), 0u) << line;
}

// The text report is written as it is expanded: its last-submission list
// is complete however far past a script string's size it goes, and the
// e-mail gets the same text.
TEST(ReportRun, TextReportStreamsTheLastSubmission)
{
    constexpr int kRows = 3000;
    ReportFixtureTables t;
    fillLastSubmission(t, kRows);
    QTemporaryDir target;
    const fs::path file = fs::path(target.path().toStdString()) / "lstsub.txt";
    ReportGenerator g(t.tables(), {}, ReportKind::LastSubmission, kReports, target.path().toStdString());
    ScriptLimits limits;
    limits.maxStringLength = 64 * 1024; // the list is more than twice as long
    g.templateHost().script().setLimits(limits);
    std::string mail;
    ASSERT_TRUE(g.writeText(&mail)) << g.error();
    const std::string text = readWholeFile(file);
    EXPECT_GT(text.size(), 2u * limits.maxStringLength);
    EXPECT_EQ(count(text, "   -Result: Registered\r\n"), static_cast<std::size_t>(kRows));
    EXPECT_EQ(count(text, "`-Engine: Engine"), static_cast<std::size_t>(kRows / 1000));
    EXPECT_EQ(count(text, "\n"), count(text, "\r\n"));
    EXPECT_EQ(text.substr(text.size() - 32), "End of the report for Boots.\r\n\r\n");
    EXPECT_EQ(ReportGenerator::fileText(mail), text);
    for (const std::string& line : g.log())
        EXPECT_NE(line.rfind("##", 0), 0u) << line;

    // The list as one string, as an older template asks for it, fails the report instead.
    QTemporaryDir reports;
    std::ofstream(fs::path(reports.path().toStdString()) / "pt_lstsub.txt") << "<<?GetLastSubmitted>>\nend\n";
    ReportGenerator old(t.tables(), {}, ReportKind::LastSubmission, reports.path().toStdString(),
                        target.path().toStdString());
    old.templateHost().script().setLimits(limits);
    EXPECT_FALSE(old.writeText());
    EXPECT_EQ(old.error().rfind("The report is too large to write: pt_lstsub.txt: GETLASTSUBMITTED gives ", 0), 0u)
        << old.error();
}

// A section that is still built as one string (a template of the user's)
// fails the report with a message instead of leaving an empty table.
TEST(ReportRun, SectionBeyondTheStringLimitFailsTheReport)
{
    ReportFixtureTables t;
    fillLastSubmission(t, 3000);
    QTemporaryDir reports, target;
    const fs::path dir = reports.path().toStdString();
    std::ofstream(dir / "home.htm") << "<p>home</p>";
    std::ofstream(dir / "sublast.htm") << "<div><<?GetLastSubmittedHTML>></div>";
    ReportGenerator g(t.tables(), {}, ReportKind::LastSubmission, dir.string(), target.path().toStdString());
    ScriptLimits limits;
    limits.maxStringLength = 64 * 1024;
    g.templateHost().script().setLimits(limits);
    EXPECT_FALSE(g.buildHtml());
    EXPECT_EQ(g.error().rfind("The report is too large to write: sublast.htm: GETLASTSUBMITTEDHTML gives ", 0), 0u)
        << g.error();
    // The streaming form of the same section fits.
    std::ofstream(dir / "sublast.htm", std::ios::trunc) << "<div><<begin WriteLastSubmittedHTML end.>></div>";
    ASSERT_TRUE(g.buildHtml()) << g.error();
    EXPECT_EQ(count(readWholeFile(fs::path(target.path().toStdString()) / "sublast.htm"), "<td><a href=\"http://"), 3000u);
}

// The left axis labels positions at round steps: a best position, then
// multiples of a step that keeps the labels within the limit.
TEST(ReportChartAxis, PositionsAreLabelledAtRoundSteps)
{
    struct Case {
        std::vector<std::optional<int>> positions;
        std::vector<std::string> labels; // top of the axis (best position) last
    };
    const Case cases[] = {
        {{3, 5, std::nullopt}, {"5", "4", "3"}},
        {{1, 60}, {"60", "50", "40", "30", "20", "10", "1"}},
        {{9, 200}, {"200", "180", "160", "140", "120", "100", "80", "60", "40", "20", "9"}},
        {{std::nullopt}, {"2", "1"}},
    };
    for (const Case& c : cases) {
        ReportChart chart;
        chart.series.push_back({"Engine", c.positions});
        std::vector<std::string> labels;
        int previous = 0;
        for (const auto& [height, label] : chart.axisTicks(10)) {
            EXPECT_GT(height, previous) << label;
            previous = height;
            EXPECT_EQ(chart.axisLabel(height), label);
            labels.push_back(label);
        }
        EXPECT_EQ(labels, c.labels);
    }
}

namespace {

// The texts a drawn chart shows: title, axis labels and titles, legend.
QStringList DrawnTexts(const ReportChart& job, const char* screenshot)
{
    QChartView view(BuildReportChart(job));
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.resize(job.width, job.height);
    view.show();
    QApplication::processEvents();
    QDir().mkpath(QStringLiteral(ZEPHLON_BINARY_DIR "/screenshots"));
    view.grab().save(QStringLiteral(ZEPHLON_BINARY_DIR "/screenshots/") + QLatin1String(screenshot));
    QStringList texts;
    for (QGraphicsItem* item : view.scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
            texts << text->toPlainText();
    return texts;
}

} // namespace

// Names are shown as written, never read as markup, and no label is cut to
// an ellipsis: ranks up to 60, twenty dated runs, a legend of every engine.
TEST(ReportChartDrawing, LabelsArePlainReadableAndComplete)
{
    ReportChart last;
    last.title = "Last Ranking Chart";
    last.bottomTitle = "Keywords";
    last.legend = true;
    last.categories = {"<b>x</b>", "boots & shoes"};
    last.series = {{"Other <Engine> & Co", {60, 3}}, {"Finder", {3, std::nullopt}}, {"Seeker", {17, 41}}};
    const QStringList texts = DrawnTexts(last, "report_chart_last.png");
    for (const char* shown : {"<b>x</b>", "boots & shoes", "Other <Engine> & Co", "Finder", "Seeker", "60", "3"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(shown))) << shown << " in " << texts.join(u'|').toStdString();
    for (const QString& text : texts)
        EXPECT_FALSE(text.contains(QChar(0x2026)) || text.contains(QChar(0x22EE)) || text.contains(QStringLiteral("..."))) << text.toStdString();
    EXPECT_LE(texts.size(), 20);

    ReportChart trend;
    trend.title = "Ranking Trend For Keyword(s) \"<i>boots</i>\"";
    trend.bottomTitle = "Date";
    trend.width = 500;
    trend.height = 350;
    trend.verticalLabels = true;
    ReportChart::Series series{"boots", {}};
    for (int run = 0; run < 20; ++run) {
        trend.categories.push_back(QDateTime(QDate(2026, 3, 1 + run), QTime(14, 30, 5))
                                       .toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"))
                                       .toStdString());
        series.positions.push_back(run % 4 == 0 ? std::nullopt : std::optional<int>(run * 3 + 1));
    }
    trend.series.push_back(series);
    const QStringList trendTexts = DrawnTexts(trend, "report_chart_trend.png");
    EXPECT_TRUE(trendTexts.contains(QStringLiteral("Ranking Trend For Keyword(s) \"<i>boots</i>\"")));
    int dates = 0;
    for (const QString& text : trendTexts) {
        EXPECT_FALSE(text.contains(QChar(0x2026)) || text.contains(QChar(0x22EE)) || text.contains(QStringLiteral("..."))) << text.toStdString();
        dates += text.startsWith(QStringLiteral("03/")) ? 1 : 0;
    }
    EXPECT_EQ(dates, 20);
}
