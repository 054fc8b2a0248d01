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
