// The meta tag scanner and writer.
#include "analysis/html_parser.h"
#include "analysis/meta_tag.h"

#include <gtest/gtest.h>

namespace {

std::string Applied(const std::string& html, const std::vector<std::string>& keywords, const std::string& desc,
                    const std::string& author, bool robots = true)
{
    TMetaTag meta;
    meta.SetText(html);
    meta.SetAddRobots(robots);
    meta.Apply(keywords, desc, author);
    return meta.Text();
}

const char* kRobots = "<meta NAME=\"revisit-after\" CONTENT=\"15 days\">\n"
                      "<meta NAME=\"ROBOTS\" CONTENT=\"INDEX, FOLLOW\">\n"
                      "<meta NAME=\"ROBOTS\" CONTENT=\"INDEX, ALL\">\n"
                      "<meta NAME=\"distribution\" CONTENT=\"global\">\n";

} // namespace

TEST(HtmlParser, ScansTagsBothWaysAndCutsParameters)
{
    THtmlParser p;
    p.SetText("a<META NAME=\"x y\" CONTENT='it''s'  lone>b<br>");
    ASSERT_TRUE(p.NextTag());
    EXPECT_EQ(p.TagPos(), 2u);
    EXPECT_EQ(p.Tag().Name, "META");
    EXPECT_EQ(p.Tag().Params.items, (std::vector<std::string>{"NAME=\"x y\"", "CONTENT='it'", "'s'", "lone"}));
    EXPECT_EQ(p.Tag().Params.Value("name"), "\"x y\"");
    ASSERT_TRUE(p.NextTag());
    EXPECT_EQ(p.Tag().Name, "br");
    EXPECT_FALSE(p.NextTag());
    ASSERT_TRUE(p.PrevTag());
    EXPECT_EQ(p.Tag().Name, "br");
    ASSERT_TRUE(p.PrevTag());
    EXPECT_EQ(p.Tag().Name, "META");
    p.DeleteTag();
    EXPECT_EQ(p.Text(), "ab<br>");
    p.InsertText("<i>");
    EXPECT_EQ(p.Text(), "a<i>b<br>");
}

TEST(MetaTag, NewTagsStandBeforeTheHeadEndAndOldOnesTakeTheirLines)
{
    // The page's own blank lines stay; the old tag's line goes with it.
    const std::string page = "<html>\n<head>\n<title>T</title>\n\n<meta name=\"keywords\" content=\"old\">\n\n"
                             "</head>\n\n<body>x</body>\n</html>\n";
    EXPECT_EQ(Applied(page, {"red", "", "blue"}, "A \"good\" shop", "Ann"),
              std::string("<html>\n<head>\n<title>T</title>\n\n\n"
                          "<META NAME=\"keywords\" CONTENT=\"red, blue\">\n"
                          "<META NAME=\"description\" CONTENT=\"A 'good' shop\">\n"
                          "<META NAME=\"author\" CONTENT=\"Ann\">\n") +
                  kRobots + "</head>\n\n<body>x</body>\n</html>\n");
}

// Pages as people write them, rewritten byte for byte as expected: everything
// outside the tags written and removed stays as it was.
TEST(MetaTag, RewritesKeepThePage)
{
    struct Case {
        const char* name;
        std::string page;
        std::string expected;
    };
    const Case cases[] = {
        {"upper-case head end, blank lines in pre and textarea",
         "<HTML>\r\n<HEAD>\r\n<TITLE>T</TITLE>\r\n<META NAME=\"description\" CONTENT=\"old\">\r\n</HEAD>\r\n<BODY>\r\n"
         "<pre>a\r\n\r\n  b</pre>\r\n\r\n<textarea>\r\n\r\nx</textarea>\r\n</BODY>\r\n</HTML>\r\n",
         "<HTML>\r\n<HEAD>\r\n<TITLE>T</TITLE>\r\n<META NAME=\"description\" CONTENT=\"new\">\r\n</HEAD>\r\n<BODY>\r\n"
         "<pre>a\r\n\r\n  b</pre>\r\n\r\n<textarea>\r\n\r\nx</textarea>\r\n</BODY>\r\n</HTML>\r\n"},
        {"'>' inside a quoted value of an old tag",
         "<head>\n<meta name=\"description\" content=\"a > b\">\n<meta content='x>y' name='keywords'>\n</head>\n<p>ok</p>\n",
         "<head>\n<META NAME=\"description\" CONTENT=\"new\">\n</head>\n<p>ok</p>\n"},
        {"HTML5 page without html and head tags",
         "<!DOCTYPE html>\n<title>T</title>\n<p>x</p>\n",
         "<!DOCTYPE html><head><META NAME=\"description\" CONTENT=\"new\">\n</head>\n<title>T</title>\n<p>x</p>\n"},
        {"blanks around '='",
         "<head>\n  <meta name = \"description\" content = \"old\">\n</head>\n",
         "<head>\n<META NAME=\"description\" CONTENT=\"new\">\n</head>\n"},
        {"closing head tag after other text on its line",
         "<head><title>T</title><meta name=\"description\" content=\"old\"></head><body></body>",
         "<head><title>T</title>\r\n<META NAME=\"description\" CONTENT=\"new\">\r\n</head><body></body>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Applied(c.page, {}, "new", "", false), c.expected) << c.name;
}

TEST(MetaTag, ReadsValuesWithBlanksAroundEqualsAndQuotedBrackets)
{
    TMetaTag meta;
    meta.SetText("<head><meta name = \"description\" content = \"a > b\"><meta name=author content=\"Bo\"></head>");
    EXPECT_EQ(meta.GetDescription(), "a > b");
    EXPECT_EQ(meta.GetAuthor(), "Bo");
}

TEST(MetaTag, HeadIsMadeWhereThePageHasNone)
{
    EXPECT_EQ(Applied("<html><body>x</body></html>", {"k"}, "", "", false),
              "<html><head><META NAME=\"keywords\" CONTENT=\"k\">\r\n</head><body>x</body></html>");
    EXPECT_EQ(Applied("<p>x</p>", {"k"}, "", "", false),
              "<head><META NAME=\"keywords\" CONTENT=\"k\">\r\n</head><p>x</p>");
    EXPECT_EQ(Applied("text <html>", {"k"}, "", "", false),
              "text <html><head><META NAME=\"keywords\" CONTENT=\"k\">\r\n</head>");
}

TEST(MetaTag, OldTagsGoOnlyBeforeTheBodyAndRobotsOnlyWhenAsked)
{
    const std::string page = "<head><meta name='keywords' content='old, older'>\n"
                             "<META NAME=\"description\" CONTENT=\"old\">\n"
                             "<meta name=\"robots\" content=\"NOINDEX\">\n</head>\n"
                             "<body><meta name=\"author\" content=\"inside\"></body>\n";
    const std::string out = Applied(page, {"new"}, "", "", false);
    EXPECT_EQ(out.find("old"), std::string::npos);
    EXPECT_EQ(out.find("description"), std::string::npos);  // an empty description writes none
    EXPECT_NE(out.find("<meta name=\"robots\" content=\"NOINDEX\">"), std::string::npos);
    EXPECT_NE(out.find("<body><meta name=\"author\" content=\"inside\">"), std::string::npos);
    EXPECT_NE(out.find("<META NAME=\"keywords\" CONTENT=\"new\">"), std::string::npos);

    const std::string withRobots = Applied(page, {"new"}, "", "", true);
    EXPECT_EQ(withRobots.find("NOINDEX"), std::string::npos);
}

TEST(MetaTag, ReadsTheHeadTags)
{
    TMetaTag meta;
    meta.SetText("<head><meta name='Keywords' content=' a, b ,,c '><meta NAME=\"author\" CONTENT=\" Bo \">"
                 "</head><meta name=\"description\" content=\"late\">");
    EXPECT_EQ(meta.GetKeywords(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(meta.GetAuthor(), "Bo");
    EXPECT_EQ(meta.GetDescription(), "");
}
