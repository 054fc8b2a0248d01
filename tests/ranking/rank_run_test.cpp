#include "app/project_home.h"
#include "ranking/linkage_check.h"
#include "ranking/pop_pr.h"
#include "ranking/popular_thread.h"
#include "ranking/rank_run.h"
#include "ranking/rank_store.h"
#include "ranking/ui/form_popul.h"
#include "ranking/ui/form_popul_st.h"
#include "record_store/meta_record.h"
#include "record_store/my_table.h"
#include "scan_peer.h"

#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

std::string cell(TMySimpleTable& t, int row, const char* field)
{
    return std::string(t.Records(row)->Value(t.MetaRecord().IndexOf(field)));
}

// A home with the loopback engine in popul as engines 1..n.
class RankRunTest : public ProjectHome {
protected:
    void SetUp() override
    {
        ProjectHome::SetUp();
        Prompt::installTestHook();
        peer = std::make_unique<ScanPeer>([](int offset, const std::string& q) {
            std::vector<std::string> links = ScanPeer::Results(offset + 1, 10);
            // "boots" ranks 3rd; other keywords are not found.
            if (q == "boots" && offset == 0)
                links[2] = "https://www.shop.example/";
            return ScanPeer::ResultPage(links);
        });
        TFormPopul::timingOverride = TRankRun::Timing{50, 0, 0};
    }
    void TearDown() override
    {
        TFormPopul::timingOverride.reset();
        Prompt::removeTestHook();
        ProjectHome::TearDown();
    }

    std::vector<TRankRun::Engine> addEngines(int count, const std::string& query = "q=[search for this]&s=0")
    {
        std::vector<TRankRun::Engine> engines;
        for (int i = 1; i <= count; ++i) {
            TPopulTable& popul = *Data->Popul;
            popul.Append();
            popul.FieldByName("POP_ID")->SetAsInteger(100 + i);
            popul.FieldByName("Name")->SetAsString("Engine " + std::to_string(i));
            popul.FieldByName("URL")->SetAsString("https://engine" + std::to_string(i) + ".example/");
            ScanEngine e;
            popul.FieldByName("SEARCHURL")->SetAsString(peer->url(query));
            popul.FieldByName("NEXTPARAM")->SetAsString(e.nextParam);
            popul.FieldByName("INITIALVAL")->SetAsString(e.initialVal);
            popul.FieldByName("Step")->SetAsString("10");
            popul.FieldByName("SEPARATOR")->SetAsString(e.separator);
            popul.FieldByName("BEFORELINK")->SetAsString(e.beforeLink);
            popul.FieldByName("AFTERLINK")->SetAsString(e.afterLink);
            popul.FieldByName("HEAD")->SetAsString(e.head);
            popul.FieldByName("TAIL")->SetAsString(e.tail);
            popul.Post();
            engines.push_back({100 + i, "Engine " + std::to_string(i), "https://engine" + std::to_string(i) + ".example/"});
        }
        return engines;
    }
    std::vector<TRankRun::Keyword> addKeywords(const std::vector<std::string>& names)
    {
        std::vector<TRankRun::Keyword> keywords;
        for (const std::string& n : names)
            keywords.push_back({RankStore::AppendKeyword(*Data->Keyword, n, true), n});
        return keywords;
    }

    std::unique_ptr<ScanPeer> peer;
};

TEST_F(RankRunTest, TwoEnginesThreeKeywordsWriteSixRowsOfTheLatestRun)
{
    // A row of an older run.
    Data->RankStat->Append();
    Data->RankStat->FieldByName("LastPop")->SetAsString("true");
    Data->RankStat->Post();

    const auto engines = addEngines(2);
    const auto keywords = addKeywords({"shoes", "boots", "socks"});
    TFormPopul window;
    window.SetLists(engines, keywords, 10, "http://www.shop.example/");
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.run() && window.run()->AllFinished(); }, 30000));
    EXPECT_EQ(window.panelText(QStringLiteral("Total")), QStringLiteral("6"));
    EXPECT_EQ(window.panelText(QStringLiteral("Found")), QStringLiteral("2"));
    EXPECT_EQ(window.panelText(QStringLiteral("Not found")), QStringLiteral("4"));
    EXPECT_EQ(window.panelText(QStringLiteral("Queue")), QStringLiteral("0"));
    EXPECT_EQ(window.gauge(), 100);
    EXPECT_TRUE(window.completeShown());
    EXPECT_TRUE(Prompt::shownTexts().contains(QStringLiteral("Ranking complete")));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Popularity 3 Keywords(s) on 2 engine(s)"));

    TRankStatTable& stat = *Data->RankStat;
    ASSERT_EQ(stat.RecordCount(), 7);
    EXPECT_EQ(cell(stat, 0, "LastPop"), "false");
    int found = 0;
    for (int i = 1; i < 7; ++i) {
        EXPECT_EQ(cell(stat, i, "LastPop"), "true");
        if (cell(stat, i, "KeywordName") == "boots") {
            EXPECT_EQ(cell(stat, i, "RANK"), "3");
            EXPECT_EQ(cell(stat, i, "Status"), "Keywords found");
            ++found;
        } else {
            EXPECT_EQ(cell(stat, i, "RANK"), "0");
            EXPECT_EQ(cell(stat, i, "Status"), "Site not found in top 10 records");
        }
    }
    EXPECT_EQ(found, 2);
    EXPECT_EQ(Data->Project->FieldByName("LASTPOP")->AsString(), cell(stat, 1, "RANK_ID"));

    // The results window lists this run's rows and draws the history.
    TFormPopulSt results;
    results.show();
    EXPECT_EQ(results.list()->topLevelItemCount(), 6);
    const std::string csv = results.exportText();
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")), "Search Engine;Keywords;Position;Status");
    EXPECT_NE(csv.find("Engine 1;boots;3;Keywords found\r\n"), std::string::npos);
    results.keywordChoice()->setCurrentText(QStringLiteral("boots"));
    results.showHistory(QStringLiteral("boots"));
    QDir().mkpath(QStringLiteral(ZEPHLON_BINARY_DIR "/screenshots"));
    results.grab().save(QStringLiteral(ZEPHLON_BINARY_DIR "/screenshots/ranking_results.png"));
    window.grab().save(QStringLiteral(ZEPHLON_BINARY_DIR "/screenshots/ranking_progress.png"));
}

TEST_F(RankRunTest, TenEnginesStartEightThenTheRestAtALaterTick)
{
    const auto engines = addEngines(10, "q=[search for this]&s=0&stall=1");
    const auto keywords = addKeywords({"shoes"});
    TRankRun::Tables tables{Data->Popul.get(), Data->RankStat, Data->Project.get(), Data->System.get()};
    TRankRun run(tables, TRankRun::Timing{60000, 0, 0});
    run.SetLists(engines, keywords, 10, "www.shop.example");
    run.Prepare();
    run.Start();
    EXPECT_EQ(run.Started(), 8);
    run.StarterTick();
    EXPECT_EQ(run.Started(), 8) << "eight are still in progress";
    EXPECT_EQ(run.Row(8).StatePicture(), 8);
    // "Cancel All" before the last two start: they finish at once without rows.
    run.CancelAll();
    peer->release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.AllFinished(); }, 20000));
    EXPECT_TRUE(run.Cancelled());
    EXPECT_EQ(Data->RankStat->RecordCount(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(cell(*Data->RankStat, i, "Status"), "Site not found (less 10 records)");
    EXPECT_EQ(run.Row(9).Cell(2), QStringLiteral("100%"));
}

TEST_F(RankRunTest, AResultTheTableCannotHoldIsDroppedAndTheRunGoesOn)
{
    // A history table without a field the run writes: storing throws after Append.
    TMetaRecord narrow;
    for (const auto& [name, type] : std::vector<std::pair<const char*, uint8_t>>{
             {"RANK_ID", 5}, {"KWRD_ID", 4}, {"POP_ID", 4}, {"RANK", 4}, {"Status", 1}, {"EvDate", 3}})
        narrow.AddField(name, type);
    TMyTable stat(&narrow);
    const auto engines = addEngines(1);
    const auto keywords = addKeywords({"a", "b", "c"});
    TRankRun::Tables tables{Data->Popul.get(), &stat, Data->Project.get(), Data->System.get()};
    TRankRun run(tables, TRankRun::Timing{50, 0, 0});
    run.SetLists(engines, keywords, 10, "absent.example");
    run.Prepare();
    run.Start();
    // The second result used to wait for ever for the first one's half-made row.
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.AllFinished(); }, 20000));
    EXPECT_EQ(stat.State(), TMySimpleTable::dsBrowse);
    EXPECT_EQ(stat.RecordCount(), 0);
    stat.Append();
    stat.FieldByName("Status")->SetAsString("later rows still go in");
    stat.Post();
    EXPECT_EQ(stat.RecordCount(), 1);
}

TEST_F(RankRunTest, ProgressColumnRoundsAndDepthDefaultsToOne)
{
    EXPECT_EQ(TPopPr::Percent(1, 3), 33);
    EXPECT_EQ(TPopPr::Percent(2, 3), 67);
    EXPECT_EQ(TPopPr::Percent(3, 3), 100);
    EXPECT_EQ(TPopPr::Percent(1, 8), 12) << "halves go to even";
    EXPECT_EQ(RankDepthFromChoice(QStringLiteral("200")), 200);
    EXPECT_EQ(RankDepthFromChoice(QString()), 1);

    const auto engines = addEngines(1);
    const auto keywords = addKeywords({"a", "b", "c"});
    TRankRun::Tables tables{Data->Popul.get(), Data->RankStat, Data->Project.get(), Data->System.get()};
    TRankRun run(tables, TRankRun::Timing{50, 0, 0});
    std::vector<QString> seen;
    run.OnRowChanged = [&](int) { seen.push_back(run.Row(0).Cell(2)); };
    run.SetLists(engines, keywords, 10, "absent.example");
    run.Prepare();
    run.Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.AllFinished(); }, 20000));
    std::vector<QString> distinct;
    for (const QString& s : seen)
        if (distinct.empty() || distinct.back() != s)
            distinct.push_back(s);
    EXPECT_EQ(distinct, (std::vector<QString>{QStringLiteral("0%"), QStringLiteral("33%"), QStringLiteral("67%"),
                                              QStringLiteral("100%")}));
}

TEST_F(RankRunTest, KeywordRulesAndDeletingAKeywordDeletesItsRows)
{
    const QStringList listed = {QStringLiteral("Shoes"), QStringLiteral("red boots")};
    EXPECT_TRUE(RankStore::IsDuplicateKeyword(listed, QStringLiteral("  shoes ")));
    EXPECT_TRUE(RankStore::IsDuplicateKeyword(listed, QStringLiteral("RED BOOTS")));
    EXPECT_FALSE(RankStore::IsDuplicateKeyword(listed, QStringLiteral("boots")));

    const auto keywords = addKeywords({"shoes", "boots"});
    for (int i = 0; i < 3; ++i)
        for (const auto& k : keywords) {
            Data->RankStat->Append();
            Data->RankStat->FieldByName("KWRD_ID")->SetAsInteger(k.id);
            Data->RankStat->FieldByName("KeywordName")->SetAsString(k.name);
            Data->RankStat->Post();
        }
    RankStore::DeleteKeyword(*Data->Keyword, *Data->RankStat, keywords[0].id);
    ASSERT_EQ(Data->Keyword->RecordCount(), 1);
    EXPECT_EQ(cell(*Data->Keyword, 0, "Name"), "boots");
    ASSERT_EQ(Data->RankStat->RecordCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(cell(*Data->RankStat, i, "KeywordName"), "boots");
}

// The shipped engines, each against a page written to its documented markup.
TEST_F(RankRunTest, ShippedEnginesFindTheSiteInTheirDocumentedMarkup)
{
    // Read from a private copy: loading refreshes the table's ".bak", which must
    // not land in the installation data that new homes are filled from.
    QTemporaryDir copy;
    const QString file = copy.filePath(QStringLiteral("popul.pdb"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEPHLON_BINARY_DIR "/data/db/popul.pdb"), file));
    TPopulTable shipped;
    ASSERT_NO_THROW(shipped.LoadFromFile(fromQ(file)));
    ASSERT_GT(shipped.RecordCount(), 0);
    // Mojeek: <ul class="results-standard"><li><a class="ob" href="URL">..</a><h2><a class="title" ..></h2>.
    const std::map<std::string, std::function<std::string(int)>> pages = {
        {"Mojeek", [](int first) {  // s: the first result of the page, 1-based
             std::string page = "<html><body><div class=\"results\"><ul class=\"results-standard\">";
             for (int i = first; i < first + 10; ++i) {
                 const std::string url =
                     i == 13 ? "https://www.shop.example/boots/" : "https://site" + std::to_string(i) + ".example/";
                 page += "<li class=\"r" + std::to_string(i) + "\"><a class=\"ob\" href=\"" + url + "\"><p class=\"i\">" +
                         url + "</p></a><h2><a class=\"title\" href=\"" + url + "\">Title " + std::to_string(i) +
                         "</a></h2><p class=\"s\">snippet</p></li>\n";
             }
             return page + "</ul><div class=\"pagination\"><ul><li><a href=\"/search?q=x&s=11\">2</a></li></ul></div>"
                           "</div></body></html>";
         }}};
    for (int r = 0; r < shipped.RecordCount(); ++r) {
        const std::string name = cell(shipped, r, "Name");
        ASSERT_TRUE(pages.count(name)) << "no documented page for shipped engine " << name;
        ScanPeer enginePeer([&pages, name](int offset, const std::string&) { return pages.at(name)(offset); });
        // The shipped address, pointed at the loopback peer with its query kept.
        std::string address = cell(shipped, r, "SEARCHURL");
        address = enginePeer.url(address.substr(address.find('?') + 1));
        int step = 0;
        TMyField::ParseInteger(cell(shipped, r, "Step"), step);
        auto* scanner = new TPopularThread(name, address, cell(shipped, r, "NEXTPARAM"), cell(shipped, r, "INITIALVAL"),
                                           cell(shipped, r, "SEPARATOR"), cell(shipped, r, "BEFORELINK"),
                                           cell(shipped, r, "AFTERLINK"), "boots", "www.shop.example/boots", "", "",
                                           "", "", cell(shipped, r, "HEAD"), cell(shipped, r, "TAIL"), step, 20);
        int rank = -1;
        scanner->OnDone = [&](TPopularThread*, int r2, const std::string&) { rank = r2; };
        scanner->Start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return rank >= 0; }, 20000)) << name;
        EXPECT_EQ(rank, 13) << name;
        const auto targets = enginePeer.targets();
        ASSERT_EQ(targets.size(), 2u) << name;
        // The second page starts at the eleventh result: s is 1-based.
        EXPECT_NE(targets[1].find("s=11"), std::string::npos) << targets[1];
    }
}

TEST(LinkageCheck, CutsTheCountAndGivesTheVerdict)
{
    const std::string page = "<div>About 3 ads</div><span class=\"sb_count\">About 1,234 results</span>"
                             "<p>Total: 77 results</p>";
    // A lead-in marker first, then the count marker.
    EXPECT_EQ(LinkageCheck::Count(page, "class=\"sb_count\"/%20About ", " results", ""), 1234);
    // Without a lead-in and start marker: the first "About " of the page.
    EXPECT_EQ(LinkageCheck::Count(page, "About ", " ads", ""), 3);
    EXPECT_EQ(LinkageCheck::Count(page, "Total: ", " results", "sb_count"), 77);
    EXPECT_EQ(LinkageCheck::Count("x 1.234 y", "x", "y", ""), 1234);
    EXPECT_EQ(LinkageCheck::Count("x many y", "x", "y", ""), 0);
    EXPECT_EQ(LinkageCheck::Count(page, "missing", " results", ""), 0);
    EXPECT_EQ(LinkageCheck::Count("0", "x", "y", ""), 0) << "a failed request";
    EXPECT_EQ(LinkageCheck::QueryUrl("https://e.example/?q=[domain]&r=[domain]", "my.site"),
              "https://e.example/?q=my.site&r=my.site");

    const std::pair<long long, const char*> verdicts[] = {
        {-1, "Get Help Fast! "}, {9, "Get Help Fast! "},  {10, "You're getting there... "}, {24, "You're getting there... "},
        {25, "Not bad... "},     {99, "Not bad... "},     {100, "Nice job... "},             {499, "Nice job... "},
        {500, "Wow!"},           {999, "Wow!"},           {1000, "You Rule!"}};
    for (const auto& [n, text] : verdicts)
        EXPECT_STREQ(LinkageCheck::Verdict(n), text) << n;
}

} // namespace
