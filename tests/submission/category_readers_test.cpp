// The directory page readers against category pages served on loopback.

#include "submission/pattern_file.h"
#include "submission/subdmoz.h"
#include "submission/subyahoo.h"
#include "support/http_peer.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <chrono>
#include <fstream>
#include <thread>

namespace {

std::string writeFile(const QTemporaryDir& dir, const char* name, const std::string& text)
{
    const std::string path = dir.filePath(QString::fromLatin1(name)).toStdString();
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

const char* kDmozPatterns = "main menu:\n<h2><a href=\"\n\">\n</a>\n<nav>\n</nav>\n<!--/nav-->\n"
                            "submenu:\n<a href=\"\n\">\n</a>\n<ul class=\"kids\">\n</ul>\n<b>\n</b>\n"
                            "param:\nname=lang value=\"\nname=cat value=\"\nname=step value=\"\nname=token value=\"\n"
                            "where=\"\nname=kids \n"
                            "kidsParam:\nkids=1\nkidsfield=on\nagree=yes\n"
                            "issubmit:\n\"/suggest?cat=\nhttp://x/suggest?\n"
                            "SecPathUrl:\nsubmit=Continue\n";

const char* kYahooPatterns = "main menu:\n<li class=\"cat\"><a href=\"\n\">\n</a>\n"
                             "submenu:\n<li><a href=\"\n\">\n</a>\n<div class=\"categories\">\n</div><!--c-->\n</div>\n"
                             "param:\nname=\"category\" value=\"\nname=\"token\" value=\"\n"
                             "ReadyParam:\ntype=free\nagree=1\n"
                             "issubmit:\n>Submit a Site\nno submissions here\n<form\n"
                             "SecPathUrl:\nsubmit=Continue\n";

const char* kSuggestForm = "<form><input name=lang value=\"en\"><input name=cat value=\"Arts/Music\">"
                           "<input name=step value=\"1\"><input name=token value=\"abc\">"
                           "<a href=\"x?where=\"Arts\">";

} // namespace

TEST(PatternFileTest, LinesBySectionWithTheLastLineAsFallback)
{
    QTemporaryDir dir;
    const std::string path = writeFile(dir, "p.pdb", "a:\r\none\r\ntwo\r\nb:\nthree\nlast\n");
    const TPatternFile file(path);
    struct Case {
        const char* label;
        int n;
        const char* expected;
    } cases[] = {
        {"a:", 1, "one"},  {"a:", 2, "two"}, {"b:", 1, "three"}, {"b:", 5, "last"},
        {"c:", 1, "last"}, {"a:", 0, "a:"},  {"b", 1, "last"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(file.Line(c.label, c.n), c.expected) << c.label << ' ' << c.n;
    EXPECT_EQ(TPatternFile(dir.filePath(QStringLiteral("missing")).toStdString()).Line("a:", 1), "");
}

class DmozReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        patterns = writeFile(dir, "d001d.pdb", kDmozPatterns);
        peer.server().Get("/", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<nav><h2><a href=\"/Hidden\">Hidden</a></nav> kept <!--/nav-->"
                            "<h2><a href=\"/Arts\">Arts</a></h2><h2><a href=\"/Shop\">Shop &amp; Buy</a></h2>",
                            "text/html");
        });
        peer.server().Get("/Arts", [this](const httplib::Request& req, httplib::Response& res) {
            lastReferer = req.get_header_value("Referer");
            res.set_content("<a href=\"/outside\">Out</a><ul class=\"kids\">"
                            "<li><a href=\"/Arts/Music\"><b>Music</b></a>"
                            "<li><a href=\"Film\">Film</a><li><a href=\"broken\""
                            "</ul><a href=\"/after\">After</a>"
                            "<a href=\"/suggest?cat=Arts\">Suggest</a>",
                            "text/html");
        });
        peer.server().Get("/Arts/Music", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<ul class=\"kids\"></ul><a href=\"/suggest?cat=Arts/Music&partial\">s</a>", "text/html");
        });
        peer.server().Get("/suggest", [this](const httplib::Request& req, httplib::Response& res) {
            suggestReferer = req.get_header_value("Referer");
            if (req.has_param("partial"))
                res.set_content("<input name=lang value=\"en\">", "text/html");
            else
                res.set_content(std::string(kSuggestForm) + "<input name=kids >", "text/html");
        });
        peer.start();
        root = peer.url("/");
    }

    QTemporaryDir dir;
    std::string patterns;
    HttpPeer peer;
    std::string root;
    std::string lastReferer;
    std::string suggestReferer;
};

TEST_F(DmozReaderTest, HomePageUsesTheMainMenuWithItsCutOuts)
{
    TSubdmoz reader(patterns, root);
    reader.Open(root, "");
    EXPECT_FALSE(reader.Failed);
    EXPECT_TRUE(reader.HasSubcategories);
    EXPECT_EQ(reader.SubNames, (std::vector<std::string>{"Arts", "Shop &amp; Buy"}));
    EXPECT_EQ(reader.SubUrls, (std::vector<std::string>{root + "Arts", root + "Shop"}));
    EXPECT_FALSE(reader.Submittable);
}

TEST_F(DmozReaderTest, CategoryPageGivesItsRegionsLinksAndTheSuggestParameters)
{
    TSubdmoz reader(patterns, root);
    reader.Open(root + "Arts", root);
    EXPECT_EQ(lastReferer, root);
    // Only the kids region counts; <b> tags are removed; a link without its
    // end marker is skipped.
    EXPECT_EQ(reader.SubNames, (std::vector<std::string>{"Music", "Film"}));
    EXPECT_EQ(reader.SubUrls, (std::vector<std::string>{root + "Arts/Music", root + "Arts/Film"}));
    EXPECT_EQ(suggestReferer, root + "Arts");
    EXPECT_TRUE(reader.Submittable);
    EXPECT_EQ(reader.Params, (std::vector<std::string>{"lang=en", "cat=Arts/Music", "step=1", "token=abc", "where=Arts",
                                                       "kids=1", "kidsfield=on", "agree=yes"}));
}

TEST_F(DmozReaderTest, MissingMarkerOrFailedDownloadIsNotSubmittable)
{
    TSubdmoz reader(patterns, root);
    reader.Open(root + "Arts/Music", root + "Arts");
    EXPECT_FALSE(reader.Failed);
    EXPECT_FALSE(reader.HasSubcategories);
    EXPECT_FALSE(reader.Submittable);

    reader.Open(root + "Nowhere", root);
    EXPECT_TRUE(reader.Failed);
    EXPECT_FALSE(reader.HasSubcategories);
    EXPECT_FALSE(reader.Submittable);
    EXPECT_TRUE(reader.SubUrls.empty());
}

TEST_F(DmozReaderTest, AbortEndsARunningReadWithNothingFound)
{
    HttpPeer slow;
    slow.server().Get("/", [&slow](const httplib::Request&, httplib::Response& res) {
        slow.stall();
        res.set_content("<ul class=\"kids\"><a href=\"/a\">a</a></ul>", "text/html");
    });
    slow.start();
    TSubdmoz reader(patterns, slow.url("/root/"));
    std::thread stopper([&reader] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        reader.Abort();
    });
    const auto started = std::chrono::steady_clock::now();
    reader.Open(slow.url("/"), "");
    stopper.join();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_FALSE(reader.HasSubcategories);
    EXPECT_FALSE(reader.Submittable);
    slow.stop();
}

class YahooReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        patterns = writeFile(dir, "d001y_new.pdb", kYahooPatterns);
        const std::string form = "<form><input name=\"category\" value=\"42\"><input name=\"token\" value=\"t\">";
        peer.server().Get("/dir/Arts/", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<div class=\"categories\"><li><a href=\"/Arts/Music/\">Music &amp; Sound</a>"
                            "<li><a href=\"Film/\">Film</a></div><!--c--><li><a href=\"/x/\">x</a>"
                            "<a href=\"/open-suggest\">Submit a Site</a>",
                            "text/html");
        });
        peer.server().Get("/dir/Closed/", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<a href=\"/closed-suggest\">Submit a Site</a>", "text/html");
        });
        peer.server().Get("/dir/Gone/", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<a href=\"/missing-suggest\">Submit a Site</a>", "text/html");
        });
        peer.server().Get("/open-suggest", [form](const httplib::Request&, httplib::Response& res) {
            res.set_content(form, "text/html");
        });
        peer.server().Get("/closed-suggest", [form](const httplib::Request&, httplib::Response& res) {
            res.set_content(form + " no submissions here", "text/html");
        });
        peer.start();
    }

    QTemporaryDir dir;
    std::string patterns;
    HttpPeer peer;
};

TEST(YahooAddressTest, LinksResolveAgainstTheBase)
{
    struct Case {
        const char* base;
        const char* link;
        const char* expected;
    } cases[] = {
        {"http://host/dir/", "/Arts/", "http://host/Arts/"},
        {"http://host/dir/", "Arts/", "http://host/dir/Arts/"},
        {"http://host", "/Arts/", "http://host/Arts/"},
        {"http://h:81/a/b/", "/x", "http://h:81/x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TSubyahoo::resolve(c.base, c.link), c.expected) << c.base << ' ' << c.link;

    EXPECT_EQ(TSubyahoo::baseOf("<BASE HREF=\"https://h:8080/top/\">", "http://other/x"), "https://h:8080/top/");
    EXPECT_EQ(TSubyahoo::baseOf("<base href=http://host/dir/>", "http://other/"), "http://host/dir/");
    EXPECT_EQ(TSubyahoo::baseOf("no base", "http://host/dir/page.html?q=1"), "http://host/dir/");
    EXPECT_EQ(TSubyahoo::baseOf("no base", "http://host"), "http://host/");
}

TEST_F(YahooReaderTest, CategoryPageGivesLinksAndParameters)
{
    TSubyahoo reader(patterns, peer.url("/"));
    reader.Open(peer.url("/dir/Arts/"), peer.url("/"));
    EXPECT_EQ(reader.SubNames, (std::vector<std::string>{"Music & Sound", "Film"}));
    EXPECT_EQ(reader.SubUrls, (std::vector<std::string>{peer.url("/Arts/Music/"), peer.url("/dir/Arts/Film/")}));
    EXPECT_TRUE(reader.HasSubcategories);
    EXPECT_TRUE(reader.Submittable);
    EXPECT_FALSE(reader.Failed);
    EXPECT_EQ(reader.Params, (std::vector<std::string>{"category=42", "token=t", "type=free", "agree=1"}));
}

TEST_F(YahooReaderTest, RefusalTextOrMissingPagesDecideSubmittable)
{
    TSubyahoo reader(patterns, peer.url("/"));
    reader.Open(peer.url("/dir/Closed/"), "");
    EXPECT_FALSE(reader.Submittable);
    EXPECT_TRUE(reader.Params.empty());

    // A suggest page that cannot be read leaves the category as the directory
    // showed it: submittable, with nothing read.
    reader.Open(peer.url("/dir/Gone/"), "");
    EXPECT_TRUE(reader.Failed);
    EXPECT_TRUE(reader.Submittable);
    EXPECT_TRUE(reader.Params.empty());

    EXPECT_THROW(reader.Open(peer.url("/dir/Nothing/"), ""), TSubyahoo::DownloadError);
    EXPECT_TRUE(reader.Failed);
    EXPECT_FALSE(reader.HasSubcategories);
}
