#include "platform/core/regex.h"

#include <gtest/gtest.h>

TEST(Regex, DialectDotCrossesLinesAnchorsWholeTextCaseSensitive)
{
    EXPECT_TRUE(Regex("a.b").contains("a\nb"));
    EXPECT_FALSE(Regex("^b").contains("a\nb"));
    EXPECT_FALSE(Regex("a$").contains("a\nb"));
    EXPECT_FALSE(Regex("a$").contains("xa\n"));  // "$" does not match before a final line break
    EXPECT_FALSE(Regex("ABC").contains("abc"));
    EXPECT_TRUE(Regex("(?i)ABC").contains("abc"));
}

TEST(Regex, GreedyMatchAndGroups)
{
    const std::string text = "<b>one</b> <b>two</b>";
    const Regex re("<b>(.*)</b>");
    const Regex::Match m = re.find(text);
    ASSERT_TRUE(m.found);
    EXPECT_EQ(m.group(text, 1), "one</b> <b>two");
}

TEST(Regex, ReplaceIsLiteralAndGlobal)
{
    EXPECT_EQ(Regex("o").replaceAll("foo boo", "$1\\0"), "f$1\\0$1\\0 b$1\\0$1\\0");
    EXPECT_EQ(Regex("x*").replaceAll("ab", "-"), "-a-b-");
}

TEST(Regex, InvalidPatternReportsErrorAndNeverMatches)
{
    const Regex re("(unclosed");
    EXPECT_FALSE(re.isValid());
    EXPECT_FALSE(re.errorText().empty());
    EXPECT_FALSE(re.contains("(unclosed"));
    EXPECT_EQ(re.replaceAll("abc", "x"), "abc");
}

TEST(Regex, BytesThatAreNotUtf8AreMatched)
{
    const std::string text = "caf\xE9 \xFF";
    EXPECT_TRUE(Regex("\xE9").contains(text));
}

// The template block pattern backtracks once per byte of the block: the JIT's
// default stack gave up near a thousand bytes and the block was left as text.
TEST(Regex, LongTemplateBlocksMatchWhole)
{
    const Regex block("<<(\\?)?(([^>]|[^>]>|>[^>])*)>>");
    for (const std::size_t size : {std::size_t(1) << 10, std::size_t(20) << 10, std::size_t(200) << 10}) {
        std::string body;
        while (body.size() < size)
            body += "Write('a>b'); ";
        const std::string text = "head <<" + body + ">> tail <<?GetURL>>";
        const std::vector<Regex::Match> all = block.findAll(text);
        ASSERT_EQ(all.size(), 2u) << size;
        EXPECT_EQ(all[0].group(text, 2), body) << size;
        EXPECT_EQ(all[1].group(text, 2), "GetURL") << size;
    }
}

// Every fixed pattern the program ships, on a subject the size of a large page
// shaped so that the pattern's repetition runs the whole length.
TEST(Regex, ShippedPatternsOnPageSizedSubjects)
{
    const std::string filler(1 << 20, 'w');
    const std::string spaced = [] {
        std::string s;
        while (s.size() < (1u << 20))
            s += "word - word _ ";
        return s;
    }();
    struct Case {
        const char* pattern;
        std::string subject;
        bool found;
    };
    const Case cases[] = {
        {"<<(\\?)?(([^>]|[^>]>|>[^>])*)>>", "<<" + filler + ">>", true},
        {"<<!(\\w+):(([^>]|[^>]>|>[^>])*)>>", "<<!filename:'" + filler + "'>>", true},
        {"[^\\w\\d-]*", filler + "!", true},
        {"[_a-zA-Z\\d\\-\\.]+@[_a-zA-Z\\d\\-]+(\\.[_a-zA-Z\\d\\-]+)+", "a@b" + [] {
             std::string s;
             while (s.size() < (1u << 20))
                 s += ".part";
             return s;
         }(), true},
        {"^[_a-zA-Z\\d\\-\\.]+@[_a-zA-Z\\d\\-]+(\\.[_a-zA-Z\\d\\-]+)+$", filler + "@b.c", true},
        {"(?i)<TITLE([^\\>]*)>(.*)<\\/TITLE>", "<title>" + filler + "</title>", true},
        {"(?i)<HEAD([^>]*)>(.*)<\\/HEAD>", "<head>" + filler + "</head>", true},
        {"(?i)<BODY([^>]*)>(.*)", "<body>" + filler, true},
        {"(?i)<META\\s+NAME=\"keywords\"\\s+CONTENT=\"([^\\\"]+)\".*>", "<meta name=\"keywords\" content=\"" + filler + "\">", true},
        {"(?i)\\&.{1,6}\\;", filler + "&amp;", true},
        {"<([^>]*)>", "<" + filler + ">", true},
        {"\\-\\s+", spaced, true},
        {"\\s+\\-\\s+", spaced, true},
        {"(^|\\s+)word(\\s+|$)", spaced, true},
        {"(?i)<base\\s+href\\s*=\\s*[\"']?((?:ftp|https?)://[^\"'\\s>]+)", "<base href=\"http://" + filler + "\">", true},
        // A ranking link pattern: before and after markers around "(.)*".
        {"(?i)<a href=\"(.)*\">", "<a href=\"" + filler.substr(0, 1024) + "\">", true},
    };
    for (const Case& c : cases) {
        const Regex re(c.pattern);
        ASSERT_TRUE(re.isValid()) << c.pattern;
        EXPECT_EQ(re.contains(c.subject), c.found) << c.pattern;
        EXPECT_NO_THROW(re.replaceAll(c.subject, " ")) << c.pattern;
    }
}

TEST(Regex, MatchFailureReachesTheCaller)
{
    // Exponential backtracking runs into the match limit: that is an error,
    // not "no match".
    const Regex runaway("^(a|aa)*$");
    const std::string subject = std::string(64, 'a') + "b";
    try {
        runaway.contains(subject);
        FAIL() << "no error";
    } catch (const Regex::Error& e) {
        EXPECT_NE(e.code(), 0);
        EXPECT_NE(std::string(e.what()).find("limit"), std::string::npos) << e.what();
    }
    EXPECT_THROW(runaway.findAll(subject), Regex::Error);
    EXPECT_THROW(runaway.replaceAll(subject, "x"), Regex::Error);
}

TEST(Regex, ReplaceTextIsLiteral)
{
    EXPECT_EQ(Regex::replaceText("q=[domain]&s=[domain]", "[domain]", "a$1.example"), "q=a$1.example&s=a$1.example");
    EXPECT_EQ(Regex::replaceText("abc", "", "x"), "abc");
    EXPECT_EQ(Regex::replaceText("aaa", "aa", "b"), "ba");
}
