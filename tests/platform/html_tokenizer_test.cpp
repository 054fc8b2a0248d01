#include "platform/core/html_tokenizer.h"

#include <gtest/gtest.h>

namespace {

// "tag attr=value" per reported attribute, in order; a bare attribute shows
// without "=".
std::vector<std::string> links(const std::string& page, std::string_view charset = {})
{
    HtmlTokenizer tokenizer({"A", "frame", "IFrame"});
    std::vector<std::string> out;
    for (const HtmlTokenizer::Tag& tag : tokenizer.tags(page, charset)) {
        for (const HtmlTokenizer::Attribute& a : tag.attributes)
            out.push_back(tag.name + " " + a.name + (a.hasValue ? "=" + a.value : ""));
    }
    return out;
}

using Links = std::vector<std::string>;

TEST(HtmlTokenizer, ReportsChosenTagsInDocumentOrder)
{
    struct Case {
        const char* what;
        std::string page;
        Links want;
    };
    const Case cases[] = {
        {"three kinds",
         "<html><body><a href=\"a.html\">a</a><img src=\"no.gif\"><iframe src='i.html'></iframe>"
         "<frameset><frame src=\"f.html\"></frameset></body></html>",
         {"a href=a.html", "iframe src=i.html", "frame src=f.html"}},
        {"upper case and unquoted", "<A HREF=Page.HTML TARGET=_top>x</A>", {"a href=Page.HTML", "a target=_top"}},
        {"entities", "<a href=\"s.cgi?a=1&amp;b=2&#38;c=&#x33;&quot;\">", {"a href=s.cgi?a=1&b=2&c=3\""}},
        // An unknown name or one without ";" is text, as browsers keep it.
        {"not entities", "<a href=\"?x=1&copy=2&bogus;\">", {"a href=?x=1&copy=2&bogus;"}},
        {"frame outside a frameset", "<body><p>text<frame src=\"loose.html\"></p></body>", {"frame src=loose.html"}},
        {"script and comments are not markup",
         "<script>document.write('<a href=\"no.html\">');</script><!-- <a href=c.html> -->"
         "<style>a{}</style><a href=\"yes.html\">",
         {"a href=yes.html"}},
        {"broken markup",
         "<a href=\"x.html\"<a href='y.html'><div><a href=z.html</div><a href=\"unterminated",
         {"a href=x.html", "a href=z.html</div", "a href=unterminated"}},
        {"bare and repeated attributes",
         "<a href>bare</a><a HREF=\"first\" href=\"second\">",
         {"a href", "a href=first"}},
        {"empty page", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(links(c.page), c.want) << c.what;
}

TEST(HtmlTokenizer, ValuesAreThePagesBytes)
{
    struct Case {
        const char* what;
        std::string page;
        std::string charset;
        Links want;
    };
    const Case cases[] = {
        // Not UTF-8: every byte comes back; entities give their Latin-1 byte,
        // or a numeric reference when they have none.
        {"windows-1252 bytes",
         "<a href=\"caf\xE9\x80&eacute;&euro;.html\"><frame src=q\xFF\xFE>",
         "",
         {"a href=caf\xE9\x80\xE9&#8364;.html", "frame src=q\xFF\xFE"}},
        {"declared legacy charset", "<a href=\"caf&eacute;.html\">", "windows-1252", {"a href=caf\xE9.html"}},
        // UTF-8 pages stay UTF-8; a META tag cannot switch the reading.
        {"utf-8 page",
         "<meta charset=iso-8859-1><a href=\"caf\xC3\xA9&eacute;.html\">",
         "",
         {"a href=caf\xC3\xA9\xC3\xA9.html"}},
        {"declared utf-8 but broken", "<a href=\"caf\xE9.html\">", "UTF-8", {"a href=caf\xE9.html"}},
        {"control bytes", "<a href=\"a\x01\x1f\x7f b\">", "", {"a href=a\x01\x1f\x7f b"}},
        // NUL does not end the page; it stays in the value for the caller.
        {"nul byte",
         std::string("<a href=\"a\0b\">x</a><a href=c.html>", 34),
         "",
         {std::string("a href=a\0b", 10), "a href=c.html"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(links(c.page, c.charset), c.want) << c.what;
}

TEST(HtmlTokenizer, CallbackCanStopAndEmptyListReportsAll)
{
    const std::string page = "<p><a href=1>one</a><a href=2>two</a><img src=x></p>";
    HtmlTokenizer anchors({"a"});
    int seen = 0;
    EXPECT_FALSE(anchors.parse(page, [&](const HtmlTokenizer::Tag& tag) {
        ++seen;
        EXPECT_EQ(tag.attribute("HREF")->value, "1");
        EXPECT_EQ(tag.attribute("title"), nullptr);
        return false;
    }));
    EXPECT_EQ(seen, 1);

    // No implied html/body tags show up: only what the page holds.
    std::vector<std::string> names;
    for (const auto& tag : HtmlTokenizer().tags(page))
        names.push_back(tag.name);
    EXPECT_EQ(names, (std::vector<std::string>{"p", "a", "a", "img"}));

    // A throwing callback reaches the caller; the parser is left cleanly.
    EXPECT_THROW(anchors.parse(page, [](const HtmlTokenizer::Tag&) -> bool { throw std::runtime_error("x"); }),
                 std::runtime_error);
}

TEST(HtmlTokenizer, LargePage)
{
    std::string page = "<html><body>";
    int count = 0;
    while (page.size() < (1u << 20)) {
        page += "<p>Some text about item " + std::to_string(count) + " &amp; more</p><a href=\"/page" +
                std::to_string(count) + ".html?a=1&amp;b=2\">link</a>\n";
        ++count;
    }
    page += "</body></html>";
    const auto tags = HtmlTokenizer({"a"}).tags(page);
    ASSERT_EQ(static_cast<int>(tags.size()), count);
    EXPECT_EQ(tags.back().attributes.at(0).value, "/page" + std::to_string(count - 1) + ".html?a=1&b=2");

    // Deep nesting of unclosed tags is common in broken pages.
    std::string deep;
    for (int i = 0; i < 20000; ++i)
        deep += "<div><font><a href=d" + std::to_string(i) + ">";
    EXPECT_EQ(HtmlTokenizer({"a"}).tags(deep).size(), 20000u);
}

} // namespace
