#include "generation/doorway_generator.h"
#include "platform/core/regex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class DoorwayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("zephlon_dw_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_root);
        fs::create_directories(templates());
        fs::create_directories(out());
    }
    void TearDown() override { fs::remove_all(m_root); }

    fs::path templates() const { return m_root / "templates"; }
    fs::path out() const { return m_root / "out"; }
    void writeTemplate(const std::string& name, const std::string& text) const
    {
        std::ofstream(templates() / name, std::ios::binary) << text;
    }
    static std::string read(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    DoorwayInputs inputs(int count) const
    {
        DoorwayInputs in;
        in.title = "Boots";
        in.keywords = {"boots"};
        in.phrases = {"warm boots"};
        in.siteUrl = "shop.example";
        in.doorwayUrl = "shop.example/dw";
        in.count = count;
        in.localPath = out().string();
        return in;
    }

    fs::path m_root;
};

bool runAll(DoorwayGenerator& g)
{
    return g.prepare() == DoorwayGenerator::Check::Ok && g.run({});
}

} // namespace

TEST_F(DoorwayTest, FileNamesFromDirectivesAndTheirFallbacks)
{
    writeTemplate("a.tst", "<<!filename:'cheap shoes!'>>x");
    writeTemplate("b.tst", "<<!title:x>>no name here");
    DoorwayGenerator g(templates().string(), 7);
    g.inputs() = inputs(6);
    ASSERT_TRUE(runAll(g));
    std::map<std::string, int> names;
    for (const std::string& n : g.fileNames())
        ++names[n];
    // Three of each template; the second and third of a name get 1 and 2.
    const std::map<std::string, int> expected = {{"cheapshoes.htm", 1}, {"cheapshoes1.htm", 1}, {"cheapshoes2.htm", 1},
                                                 {"dwPage.htm", 1},     {"dwPage1.htm", 1},     {"dwPage2.htm", 1}};
    EXPECT_EQ(names, expected);
    for (const std::string& page : g.pages())
        EXPECT_EQ(page.find("<<"), std::string::npos) << page;
    EXPECT_EQ(DoorwayGenerator::fileNameBase(std::string(150, 'a')).size(), 100u);
    EXPECT_EQ(DoorwayGenerator::fileNameBase("../../etc/passwd"), "etcpasswd");
}

TEST_F(DoorwayTest, TemplatesAreUsedInTurnFromARandomStart)
{
    for (const char* t : {"1.tst", "2.tst", "3.tst"})
        writeTemplate(t, std::string("T") + t[0]);
    writeTemplate("ignored.txt", "not a template");
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        DoorwayGenerator g(templates().string(), seed);
        ASSERT_EQ(g.templateNames().size(), 3u);
        g.inputs() = inputs(7);
        ASSERT_TRUE(runAll(g));
        const auto& pages = g.pages();
        ASSERT_EQ(pages.size(), 7u);
        for (std::size_t k = 1; k < pages.size(); ++k) {
            const int prev = pages[k - 1][1] - '0', cur = pages[k][1] - '0';
            EXPECT_EQ(cur, prev % 3 + 1) << "seed " << seed;
        }
    }
}

TEST_F(DoorwayTest, LinksVariablesAndUrlsOfOneRun)
{
    writeTemplate("a.tst",
                  "<<!filename:'p'>><<begin SetGlobalVar('X', 'seen') end.>>[<<?GetGlobalVar('x')>>]"
                  "<<?GetRandomLink>>|<<?GetGlobalVar('other')>>");
    DoorwayGenerator one(templates().string(), 3);
    one.inputs() = inputs(1);
    ASSERT_TRUE(runAll(one));
    // One page: the link is the page itself; the folder URL got its scheme and slash.
    EXPECT_EQ(one.pages()[0], "[seen]http://shop.example/dw/p.htm|");
    EXPECT_EQ(one.inputs().siteUrl, "http://shop.example");
    EXPECT_EQ(one.pageUrls(), std::vector<std::string>{"http://shop.example/dw/p.htm"});

    writeTemplate("a.tst", "<<!filename:'p'>><<?GetGlobalVar('v')>><<begin SetGlobalVar('v', 'set') end.>>"
                           "<<?GetRandomLink>>");
    DoorwayGenerator two(templates().string(), 5);
    two.inputs() = inputs(3);
    ASSERT_TRUE(runAll(two));
    for (std::size_t k = 0; k < 3; ++k) {
        // Variables do not carry over to the next page, and a page never links to itself.
        EXPECT_EQ(two.pages()[k].rfind("http://shop.example/dw/p", 0), 0u) << two.pages()[k];
        EXPECT_EQ(two.pages()[k].find(two.fileNames()[k]), std::string::npos) << k;
    }
}

TEST_F(DoorwayTest, HostFunctionsAndSavedFileText)
{
    writeTemplate("a.tst", "<<begin WriteLn('a'); Write(GetRandomPhrases(0, ',') + GetRandomKeywords(3, '+')) end.>>\n"
                           "<<?Background>>\n<<?Redirector>>");
    DoorwayGenerator g(templates().string(), 1);
    g.inputs() = inputs(1);
    ASSERT_TRUE(runAll(g));
    const std::string page = g.pages()[0];
    EXPECT_EQ(page.substr(0, 3), "a\n\r");
    EXPECT_NE(page.find("boots+boots+boots"), std::string::npos);
    EXPECT_NE(page.find("background=\"color.gif\""), std::string::npos);
    EXPECT_NE(page.find("  window.location=\"http://shop.example\";\n\relse\n\r  window.location =\"http://shop.example\";"
                        "\n\r</script>"),
              std::string::npos);
    ASSERT_TRUE(g.savePages(out().string()));
    const std::string saved = read(out() / g.fileNames()[0]);
    // WRITELN's LF CR gives an empty line after its line; every line ends CR LF.
    EXPECT_EQ(saved.substr(0, 5), "a\r\n\r\n");
    EXPECT_EQ(DoorwayGenerator::fileText("x\r\ny\nz\r"), "x\r\ny\r\nz\r\n");
}

TEST_F(DoorwayTest, ChecksCountZeroAndCancel)
{
    DoorwayGenerator none(templates().string(), 1);
    none.inputs() = inputs(1);
    EXPECT_EQ(none.prepare(), DoorwayGenerator::Check::NoTemplates);

    writeTemplate("a.tst", "x");
    DoorwayGenerator g(templates().string(), 1);
    g.inputs() = inputs(0);
    g.inputs().localPath = (m_root / "missing").string();
    EXPECT_EQ(g.prepare(), DoorwayGenerator::Check::NoDirectory);
    g.inputs().upload = true;
    EXPECT_EQ(g.prepare(), DoorwayGenerator::Check::Ok);
    ASSERT_TRUE(g.run({}));
    EXPECT_TRUE(g.pages().empty());

    // Cancelled between pages: nothing comes out of the run.
    g.inputs().count = 5;
    int steps = 0, maximum = 0;
    DoorwayGenerator::Progress p;
    p.setMaximum = [&](int m) { maximum = m; };
    p.advance = [&](int by) { steps += by; };
    p.cancelled = [&] { return steps >= 3; };
    EXPECT_FALSE(g.run(p));
    EXPECT_EQ(maximum, 20);

    // A cancel requested inside a page's script stops an endless block.
    writeTemplate("a.tst", "<<begin while true do Write('') end.>>");
    DoorwayGenerator endless(templates().string(), 1);
    endless.inputs() = inputs(2);
    endless.inputs().upload = true;
    ASSERT_EQ(endless.prepare(), DoorwayGenerator::Check::Ok);
    int statements = 0;
    endless.host().script().setStatementCallback([&](TCs2PascalScript& s) {
        if (++statements == 1000)
            s.requestCancel();
        return 0;
    });
    EXPECT_FALSE(endless.run({}));
}

// The shipped templates are landing pages of the project's own text: every
// value goes through an escaping function, and no page sends its visitor on.
TEST_F(DoorwayTest, ShippedTemplatesEscapeEveryValueTheyInsert)
{
    const fs::path shipped = fs::path(ZEPHLON_SOURCE_DIR) / "data" / "templates";
    const Regex expression("<<\\?(([^>]|[^>]>|>[^>])*)>>");
    for (const auto& entry : fs::directory_iterator(shipped)) {
        const std::string text = read(entry.path());
        for (const Regex::Match& m : expression.findAll(text))
            EXPECT_EQ(m.group(text, 1).rfind("Escape", 0), 0u) << entry.path().filename() << ": " << m.group(text, 1);
        EXPECT_EQ(text.find("Redirector"), std::string::npos) << entry.path().filename();
    }

    DoorwayGenerator g(shipped.string(), 11);
    g.inputs() = inputs(9);
    g.inputs().title = "Boots \"&\" <script>alert(1)</script>";
    g.inputs().description = "Warm boots\">< meta name=x";
    g.inputs().author = "Ann \"The Boot\" Walker";
    g.inputs().company = "Boot & Co";
    g.inputs().siteUrl = "javascript:alert('http://x')";
    g.inputs().keywords = {"winter boots", "hiking boots", "rain boots"};
    g.inputs().phrases = {"Boots that last", "Dry feet </li><script>x()</script>"};
    ASSERT_TRUE(runAll(g));
    for (std::size_t k = 0; k < g.pages().size(); ++k) {
        const std::string& page = g.pages()[k];
        EXPECT_EQ(page.find("<<"), std::string::npos) << g.fileNames()[k];
        EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u) << g.fileNames()[k];
        EXPECT_EQ(page.find("<script"), std::string::npos) << g.fileNames()[k];
        EXPECT_EQ(page.find("javascript:"), std::string::npos) << g.fileNames()[k];
        EXPECT_NE(page.find("href=\"#\""), std::string::npos) << g.fileNames()[k];
        EXPECT_NE(page.find("<meta name=\"description\" content=\"Warm boots&quot;&gt;&lt; meta name=x\">"),
                  std::string::npos)
            << page;
        EXPECT_NE(page.find("Dry feet &lt;/li&gt;&lt;script&gt;x()&lt;/script&gt;"), std::string::npos) << page;
        EXPECT_NE(page.find("Boot &amp; Co"), std::string::npos) << page;
    }
    for (const std::string& line : g.log())
        EXPECT_NE(line.rfind("##", 0), 0u) << line; // no script failed
}

TEST_F(DoorwayTest, EscapingFunctions)
{
    writeTemplate("a.tst", "<<!filename:'p'>><<?EscapeHTML('<a href=\"x\">R&D''s</a>')>>|"
                           "<<?EscapeAttr('say \"hi\" & go')>>|<<?EscapeJS('a\"b''c</script>\\')>>");
    DoorwayGenerator g(templates().string(), 1);
    g.inputs() = inputs(1);
    ASSERT_TRUE(runAll(g));
    EXPECT_EQ(g.pages()[0], "&lt;a href=&quot;x&quot;&gt;R&amp;D&#39;s&lt;/a&gt;|say &quot;hi&quot; &amp; go|"
                            "a\\x22b\\x27c\\x3C/script\\x3E\\x5C");
    struct Url {
        const char* in;
        const char* out;
    };
    for (const Url& u : std::initializer_list<Url>{
             {"http://shop.example/a b?q=\"x\"&y=<1>", "http://shop.example/a%20b?q=%22x%22&y=%3C1%3E"},
             {"HTTPS://shop.example/", "HTTPS://shop.example/"},
             {"mailto:ann@shop.example", "mailto:ann@shop.example"},
             {"/dw/page.htm#top", "/dw/page.htm#top"},
             {"page.htm?a=b:c", "page.htm?a=b:c"},
             {"javascript:alert(1)", "#"},
             {" JavaScript:alert(1)", "#"},
             {"java\tscript:alert(1)", "#"},
             {"data:text/html,<script>", "#"},
             {"http://caf\xC3\xA9.example/", "http://caf%C3%A9.example/"},
         })
        EXPECT_EQ(TemplateHost::escapeUrl(u.in), u.out) << u.in;
    // The redirect script takes the site address as a value, never as script.
    writeTemplate("a.tst", "<<!filename:'p'>><<?Redirector>>");
    DoorwayGenerator r(templates().string(), 1);
    r.inputs() = inputs(1);
    r.inputs().siteUrl = "http://shop.example/\";alert(1);//</script>";
    ASSERT_TRUE(runAll(r));
    EXPECT_NE(r.pages()[0].find("window.location=\"http://shop.example/%22;alert(1);//%3C/script%3E\";"), std::string::npos)
        << r.pages()[0];
}

// A name another base already took as its own is skipped over by the counting.
TEST_F(DoorwayTest, NumberedNamesSkipNamesTakenByOtherBases)
{
    writeTemplate("a.tst", "<<!filename:'shoe'>>a");
    writeTemplate("b.tst", "<<!filename:'shoe1'>>b");
    DoorwayGenerator g(templates().string(), 3);
    g.inputs() = inputs(6);
    ASSERT_TRUE(runAll(g));
    std::vector<std::string> names = g.fileNames();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"shoe.htm", "shoe1.htm", "shoe11.htm", "shoe12.htm", "shoe2.htm",
                                               "shoe3.htm"}));
}
