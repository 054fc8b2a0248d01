#include "generation/template_host.h"

#include <gtest/gtest.h>

namespace {

void addTitleAndUrl(TemplateHost& host)
{
    host.addWriteFunctions();
    host.addFunction("8 GETTITLE", [](ScriptCall& call) {
        call.setResultString("Shoes");
        return 0;
    });
    host.addFunction("8 GETURL", [](ScriptCall& call) {
        call.setResultString("http://shoes.example");
        return 0;
    });
}

TEST(TemplateHost, BlocksEndAtTheFirstClosingPair)
{
    TemplateHost host;
    addTitleAndUrl(host);
    EXPECT_EQ(host.expand("<<?GetTitle>> and <<?GetURL>>"), "Shoes and http://shoes.example");
    EXPECT_EQ(host.expand("<<?'a>b'>>"), "a>b");
    EXPECT_EQ(TemplateHost::countBlocks("<<?GetTitle>> and <<?GetURL>> <<begin end.>>"), 3u);
    EXPECT_TRUE(host.log().empty());
}

TEST(TemplateHost, TextWithoutBlocksAndUnclosedBlocksStayAsTheyAre)
{
    TemplateHost host;
    addTitleAndUrl(host);
    for (const char* text : {"", "plain text", "a << b", "<<?GetTitle", "x >> y", "<>"})
        EXPECT_EQ(host.expand(text), text) << text;
    // The body ends at the first ">>", even inside quotes: the script is broken, the rest is text.
    EXPECT_EQ(host.expand("<<?'>>'>>|"), "'>>|");
}

TEST(TemplateHost, StatementBlockSpansLinesAndWritesWithItsLineBreak)
{
    TemplateHost report(TemplateHost::LineBreak::CrLf);
    addTitleAndUrl(report);
    const char* tpl = "<title><<var i: integer;\nbegin\n  for i := 1 to 2 do WriteLn(GetTitle)\nend.>></title>";
    EXPECT_EQ(report.expand(tpl), "<title>Shoes\r\nShoes\r\n</title>");

    TemplateHost doorway(TemplateHost::LineBreak::LfCr);
    addTitleAndUrl(doorway);
    EXPECT_EQ(doorway.expand(tpl), "<title>Shoes\n\rShoes\n\r</title>");
}

TEST(TemplateHost, ExpressionScriptsUseTheHostsLineBreak)
{
    EXPECT_EQ(TemplateHost(TemplateHost::LineBreak::CrLf).expressionScript("GetTitle"),
              "begin \r\nWrite(GetTitle);\r\nend.");
    EXPECT_EQ(TemplateHost(TemplateHost::LineBreak::LfCr).expressionScript("GetTitle"),
              "begin \n\rWrite(GetTitle);\n\rend.");
}

TEST(TemplateHost, FailingBlockKeepsItsPartialOutputAndTheRestGoesOn)
{
    TemplateHost host;
    addTitleAndUrl(host);
    const std::string result = host.expand("A<<?GetTitel>>B<<begin write('x'); Missing end.>>C"
                                           "<<begin write('y') end>>D<<?GetTitle>>E");
    // A syntax error gives nothing; the missing period keeps what ran.
    EXPECT_EQ(result, "ABCyDShoesE");
    const std::vector<std::string> expected = {
        "@@@@@@@@", "begin \r\nWrite(GetTitel);\r\nend.", "unknown identifier", "##14",
        "@@@@@@@@", "begin write('x'); Missing end.",    "unknown identifier", "##18",
        "@@@@@@@@", "begin write('y') end",              "period expected",    "##20",
    };
    EXPECT_EQ(host.log(), expected);
}

TEST(TemplateHost, RunTimeErrorKeepsOutputWrittenBeforeIt)
{
    TemplateHost host;
    addTitleAndUrl(host);
    EXPECT_EQ(host.expand("[<<var s: string; begin write('ok'); s := StrGet('', 1) end.>>]"), "[ok]");
    ASSERT_EQ(host.log().size(), 4u);
    EXPECT_EQ(host.log()[2], "range error");
}

TEST(TemplateHost, UsesClauseAcceptsNewUnitsButNotSystem)
{
    TemplateHost host;
    addTitleAndUrl(host);
    EXPECT_EQ(host.expand("<<uses Extras; begin write(GetTitle) end.>>"), "Shoes");
    EXPECT_TRUE(host.log().empty());
    EXPECT_EQ(host.expand("<<uses SYSTEM; begin write(GetTitle) end.>>"), "");
    ASSERT_EQ(host.log().size(), 4u);
    EXPECT_EQ(host.log()[2], "duplicate identifier");
    EXPECT_EQ(host.log()[3], "##5");
}

TEST(TemplateHost, EveryRunLogStyle)
{
    TemplateHost host(TemplateHost::LineBreak::LfCr);
    addTitleAndUrl(host);
    host.setLogStyle(TemplateHost::LogStyle::EveryRun);
    host.expand("<<?GetTitle>><<?Nope>>");
    const std::vector<std::string> expected = {
        "@@@@@@@@", "begin \n\rWrite(GetTitle);\n\rend.", "Script is running.", "Script finished, no errors.",
        "@@@@@@@@", "begin \n\rWrite(Nope);\n\rend.",     "Script is running.", "unknown identifier",
        "##14",
    };
    EXPECT_EQ(host.log(), expected);
}

TEST(TemplateHost, HostFunctionsCanReplaceTheOutputBuffer)
{
    TemplateHost host;
    host.addWriteFunctions();
    host.addFunction("8 GETCOMPANYNAME", [&host](ScriptCall&) {
        host.output() = "Acme";
        return 0;
    });
    EXPECT_EQ(host.expand("<<?GetCompanyName>>|<<begin write('lost'); GetCompanyName end.>>"), "Acme|Acme");
}

TEST(TemplateHost, OutputIsCappedAndBlockCallbackCounts)
{
    TemplateHost host;
    host.addWriteFunctions();
    host.setMaxOutputLength(10);
    int blocks = 0;
    host.setBlockCallback([&] { ++blocks; });
    EXPECT_EQ(host.expand("<<begin while true do write('abcd') end.>>|<<?'z'>>"), "abcdabcd|z");
    EXPECT_EQ(blocks, 2);
    ASSERT_FALSE(host.log().empty());
    EXPECT_EQ(host.log()[2], "range error");
}

// Long scripts (a tracking snippet, a generated table) are expanded like short
// ones, and the blocks after them still run.
TEST(TemplateHost, LongScriptBlocksRunAndLaterBlocksToo)
{
    for (const std::size_t size : {std::size_t(1) << 10, std::size_t(20) << 10, std::size_t(200) << 10}) {
        TemplateHost host;
        addTitleAndUrl(host);
        std::string padding;
        while (padding.size() < size)
            padding += "{ if a > b then c; } ";
        const std::string tpl = "<p><<begin write('start'); " + padding + "write('end') end.>></p><<?GetURL>>";
        EXPECT_EQ(host.expand(tpl), "<p>startend</p>http://shoes.example") << size;
        EXPECT_TRUE(host.log().empty()) << size;
        EXPECT_EQ(TemplateHost::countBlocks(tpl), 2u) << size;
    }
}

} // namespace
