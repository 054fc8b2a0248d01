#include "generation/report_host.h"
#include "report_fixture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace fs = std::filesystem;

namespace {

struct HostRun {
    ReportFixtureTables t;
    TemplateHost host{TemplateHost::LineBreak::CrLf};
    std::unique_ptr<ReportHost> report;
    QTemporaryDir target;

    explicit HostRun(bool small = true, ReportSettings settings = {}, ReportKind kind = ReportKind::Full)
    {
        if (small)
            t.fillSmallProject();
        report = std::make_unique<ReportHost>(host, t.tables(), std::move(settings), kind,
                                              std::string(ZEPHLON_SOURCE_DIR) + "/data/reports",
                                              target.path().toStdString());
        report->setDateFormatter([](double d) { return "D" + std::to_string(static_cast<int>(d)); });
    }
    std::string expand(const std::string& text) { return host.expand(text); }
};

} // namespace

TEST(ReportHost, FiguresCountOnlyTheProjectsUrlsAndKeywords)
{
    HostRun r;
    struct Case {
        const char* block;
        const char* expected;
    };
    const Case cases[] = {
        {"<<?GetTotalAttept>>", "12"},
        {"<<?GetTotalSuccessful>>", "6"},
        {"<<?GetTotalFailed>>", "6"},
        {"<<?GetLastSitesSubmitted>>", "6"},
        {"<<?GetLastSubmittedAtt>>", "7"},
        {"<<?GetLastSubmittedSkipped>>", "1"},
        {"<<?GetLastSubmittedFailed>>", "N\\A"},
        {"<<?GetLastSubmittedSerErr>>", "N\\A"},
        {"<<?GetLastDateSubmitted>>", "D46000"},
        {"<<?GetRankingTotal('all')>>", "5"},
        {"<<?GetRankingSiteFound('all')>>", "3"},
        {"<<?GetRankingSiteNotFound('all')>>", "1"},
        {"<<?GetRankingKeywordsNotFound('all')>>", "1"},
        {"<<?GetRankingTotal('last')>>", "4"},
        // 3.5 and 2.5 round to the even number.
        {"<<?GetRankingAveragePosition('last')>>", "4"},
        {"<<?GetProjectCategory>>", "Shopping"},
        {"<<?GetProjectURL('URL')>>", "http://boots.example"},
        {"<<?GetProject('name')>>", "Boots"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(r.expand(c.block), c.expected) << c.block;
    r.report->setHtmlPage("rh_10");
    EXPECT_EQ(r.expand("<<?GetRankingAveragePosition('x')>>/<<?GetRankingTotal('x')>>"), "2/3");
    EXPECT_TRUE(r.host.log().empty());
}

TEST(ReportHost, TextListsOfSubmissionsAndRankings)
{
    HostRun r;
    EXPECT_EQ(r.expand("<<?GetLastSubmitted>>"),
              "`-Engine: Alpha\r\n `-URL: http://boots.example/\r\n   -  Date: D46000\r\n   -Result: Registered\r\n"
              " `-URL: http://boots.example/sale\r\n   -  Date: D46000\r\n"
              "   -Result: Skipped through antispamming policy\r\n"
              "`-Engine: Beta\r\n `-URL: http://boots.example/\r\n   -  Date: D46000\r\n   -Result: Registered\r\n"
              " `-URL: http://other.example/\r\n   -  Date: D46000\r\n   -Result: Registered\r\n");
    const std::string rule(22, '-');
    EXPECT_EQ(r.expand("<<?GetSubmittedReport>>"),
              rule + "\r\nEngine Name          : Alpha\r\nTotal Submissions    : 2\r\nSucessful Submissions: 1\r\n"
                     "Failed Submissions   : 1\r\n" +
                  rule + "\r\nEngine Name          : Beta\r\nTotal Submissions    : 10\r\nSucessful Submissions: 5\r\n"
                         "Failed Submissions   : 5\r\n" +
                  rule + "\r\n");
    const std::string promo = r.expand("<<?GetPromotionalRes>>");
    EXPECT_NE(promo.find("Class limit : USA engines\r\n"), std::string::npos);
    EXPECT_NE(promo.find("Sub. Number Limit for each URL : No\r\nTotal Submission Number Limit  : 2\r\n"
                         "Total Submission Period Limit  : 24 (hours)\r\n"),
              std::string::npos);
    const std::string last = r.expand("<<?GetLastRanking>>");
    EXPECT_EQ(last.rfind("Last Date Ranking:  D46001\r\nLast Count Ranking:  4\r\nSite Found Total: 3\r\n"
                         "Site Not Found Total: 1\r\nKeywords Not Found Total: 1\r\n`-Engine: Finder\r\n"
                         " `-Keyword(s): boots\r\n   -  Date: D46001\r\n   -Result: 3\r\n",
                         0),
              0u)
        << last;
    EXPECT_EQ(r.expand("<<?GetRankingHistory>>").rfind("`-Engine: Finder", 0), 0u);
}

TEST(ReportHost, NeverRankedProjectSaysSoEverywhere)
{
    HostRun r(false);
    ReportFixtureTables::add(*r.t.project, {{"Name", "Fresh"}});
    r.report->refresh();
    for (const char* f : {"GetRankingTotal", "GetRankingSiteFound", "GetRankingSiteNotFound",
                          "GetRankingKeywordsNotFound", "GetRankingAveragePosition"})
        EXPECT_EQ(r.expand(std::string("<<?") + f + "('last')>>"), "N/A") << f;
    EXPECT_EQ(r.expand("<<?GetLastRanking>>"), "You have not selected to Rank this project.\r\n");
    r.report->setHtmlPage("ranklast");
    EXPECT_EQ(r.expand("<<?GetRankingLastHTML>>"), "You have not selected to Rank this project.");
    EXPECT_EQ(r.expand("<<?GetLastSitesSubmitted>>|<<?GetLastDateSubmitted>>|<<?GetTotalAttept>>"), "N/A|N/A|N\\A");
    EXPECT_TRUE(r.report->takeCharts().empty());
}

TEST(ReportHost, BufferFunctionsReplaceWhatTheBlockWrote)
{
    ReportSettings s;
    s.companyName = "Acme Promotion";
    s.clientName = "Boot Co";
    s.city = "Springfield";
    HostRun r(true, s);
    EXPECT_EQ(r.expand("[<<?GetCompanyName>>]"), "[Acme Promotion]");
    EXPECT_EQ(r.expand("[<<begin Write('junk'); Write(GetCompanyName) end.>>]"), "[Acme Promotion]");
    EXPECT_EQ(r.expand("[<<?GetState>>][<<?GetCity>>]"), "[][City: Springfield\r\n]");
    EXPECT_EQ(r.expand("<<?GetClientInfo>>"),
              "REPORT COMPILED FOR :\r\n  Clients Company Name: Boot Co\r\n  City: Springfield\r\n");
}

TEST(ReportHost, HtmlPagesEscapeTableValuesTextReportsDoNot)
{
    HostRun r;
    EXPECT_EQ(r.expand("<<?GetProject('Title')>>"), "Boots & <script>");
    r.report->setHtmlPage("projset");
    EXPECT_EQ(r.expand("<<?GetProject('Title')>>"), "Boots &amp; &lt;script&gt;");
    r.report->setHtmlPage("ranklast");
    const std::string table = r.expand("<<?GetRankingLastHTML>>");
    EXPECT_NE(table.find("&lt;b&gt;sale&lt;/b&gt;"), std::string::npos);
    EXPECT_EQ(table.find("<b>sale"), std::string::npos);
    // Finder: found at 2 for boots, keyword not found for sale; Seeker: 5, site not found.
    EXPECT_NE(table.find("<td>Finder</td><td>2</td><td>Keywords not found</td>"), std::string::npos) << table;
    EXPECT_NE(table.find("<IMG src=\"LastRank.jpg\""), std::string::npos);
    const std::vector<ReportChart> charts = r.report->takeCharts();
    ASSERT_EQ(charts.size(), 1u);
    EXPECT_EQ(charts[0].series.size(), 2u);
    EXPECT_EQ(charts[0].barHeight(2), 5); // max 5: position 2 is 5 - 2 + 2 high
    EXPECT_EQ(charts[0].axisTop(), 5);
    EXPECT_EQ(charts[0].axisLabel(5), "2");
    EXPECT_FALSE(charts[0].series[0].positions[1].has_value());
}

TEST(ReportHost, RhPagesNavigateAndChartTheLastTwentyResults)
{
    HostRun r;
    for (int k = 0; k < 25; ++k)
        ReportFixtureTables::add(*r.t.rankStat, {{"KWRD_ID", "1"}, {"KeywordName", "boots"}, {"POP_ID", "20"},
                                                 {"POPName", "Seeker"}, {"RANK", std::to_string(k + 1)},
                                                 {"Status", "Keywords found"}, {"EvDate", std::to_string(46100 + k)}});
    r.report->refresh();
    const std::vector<std::string> pages = r.report->rhPageNames();
    ASSERT_EQ(pages, (std::vector<std::string>{"rh_10", "rh_20"}));
    r.report->setRhPages(pages);
    r.report->setHtmlPage("rh_10");
    EXPECT_EQ(r.expand("<<?GetRHDetPrev>>"), "");
    EXPECT_NE(r.expand("<<?GetRHDetNext>>").find("href=\"rh_20.htm\""), std::string::npos);
    EXPECT_EQ(r.expand("<<?GetRHDetName>>"), "<a href=\"http://finder.example\">Finder</a>");
    r.report->setHtmlPage("rh_20");
    EXPECT_EQ(r.expand("<<?GetRHDetNext>>"), "");
    EXPECT_NE(r.expand("<<?GetRHDetPrev>>").find("arrow_left.gif"), std::string::npos);
    r.report->takeCharts();
    const std::string detail = r.expand("<<?GetRHDetHTML>>");
    // boots at Seeker: the earlier row plus 25 new ones in the table.
    const std::size_t from = detail.find("Keyword(s): boots"), to = detail.find("Keyword(s): &lt;b&gt;");
    ASSERT_NE(from, std::string::npos);
    std::size_t rows = 0;
    for (std::size_t at = detail.find("<tr class=\"r", from); at < to; at = detail.find("<tr class=\"r", at + 1))
        ++rows;
    EXPECT_EQ(rows, 26u);
    const std::vector<ReportChart> charts = r.report->takeCharts();
    ASSERT_EQ(charts.size(), 2u);
    EXPECT_EQ(charts[0].categories.size(), 20u);
    EXPECT_EQ(charts[0].categories.front(), "D46105");
    EXPECT_TRUE(charts[0].verticalLabels);
    EXPECT_EQ(fs::path(charts[0].file).filename(), "RankHis_20_1.jpg");
    EXPECT_NE(detail.find("<IMG src=RankHis_20_1.jpg"), std::string::npos);
}

TEST(ReportHost, CopyFileTakesOnlyPlainNamesFromTheReportsFolder)
{
    HostRun r;
    const fs::path target = r.target.path().toStdString();
    for (const char* name : {"../reports/logo.gif", "..", "/etc/hostname", "sub/bullet.gif", "..\\logo.gif", "",
                             "C:bullet.gif"})
        r.expand(std::string("<<?CopyFileSC('") + name + "')>>");
    EXPECT_TRUE(fs::is_empty(target));
    r.expand("<<?CopyFileSC('bullet.gif')>><<?CopyFileSC('no-such.gif')>>");
    EXPECT_TRUE(fs::exists(target / "bullet.gif"));
    EXPECT_FALSE(fs::exists(target / "no-such.gif"));
    // The logo: the shipped one unless a logo file is set.
    r.expand("<<?CopyLogoFileSC('ignored')>>");
    EXPECT_EQ(readWholeFile(target / "logo.gif"),
              readWholeFile(fs::path(ZEPHLON_SOURCE_DIR) / "data" / "reports" / "logo.gif"));
}

TEST(ReportHost, MenuAndOverviewFollowTheReportKind)
{
    HostRun r(true, {}, ReportKind::LastSubmission);
    r.report->setHtmlPage("sublast");
    const std::string menu = r.expand("<<?GetMenu('Submission')>>");
    EXPECT_NE(menu.find("href=\"home.htm\""), std::string::npos);
    EXPECT_EQ(menu.find("projset.htm"), std::string::npos);
    EXPECT_EQ(menu.find("ranklast.htm"), std::string::npos);
    EXPECT_NE(menu.find("klitze-klein_over.gif\" alt=\"\" width=\"6\" height=\"6\"> Last Submission"), std::string::npos);
    const std::string overview = r.expand("<<?GetOverview>>");
    EXPECT_NE(overview.find("Submission:</a>"), std::string::npos);
    EXPECT_EQ(overview.find("Engines:"), std::string::npos);
}

// A rank source (an API, search-console data) is an engine of its own in the
// reports, below zero; a refused or unanswered query is no "site not found".
TEST(ReportHost, SourcesHavePagesOfTheirOwnAndFailuresAreNoMisses)
{
    HostRun r;
    for (const auto& [rank, status] : {std::pair{"7", "Keywords found"}, std::pair{"-1", "Engine refused the query"},
                                      std::pair{"-1", "Engine did not answer"}})
        ReportFixtureTables::add(*r.t.rankStat, {{"KWRD_ID", "1"}, {"KeywordName", "boots"}, {"POP_ID", "-4"},
                                                 {"POPName", "Brave Search API"}, {"RANK", rank}, {"Status", status},
                                                 {"EvDate", "46002"}, {"LastPop", "true"}, {"SOURCE", "brave"}});
    r.report->refresh();
    EXPECT_EQ(r.expand("<<?GetRankingSiteNotFound('all')>>"), "1");
    EXPECT_EQ(r.expand("<<?GetRankingSiteFound('all')>>"), "4");
    const std::vector<std::string> pages = r.report->rhPageNames();
    ASSERT_EQ(pages, (std::vector<std::string>{"rh_10", "rh_20", "rh_-4"}));
    r.report->setRhPages(pages);
    r.report->setHtmlPage("rh_-4");
    EXPECT_EQ(r.expand("<<?GetRHDetName>>"), "Brave Search API");
    EXPECT_EQ(r.expand("<<?GetRankingTotal('x')>>/<<?GetRankingSiteFound('x')>>"), "3/1");
    EXPECT_NE(r.expand("<<?GetRHDetHTML>>").find("Engine refused the query"), std::string::npos);
}
