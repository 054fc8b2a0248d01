// XML sitemaps read back with libxml2 against the sitemaps.org rules.
#include "spider/site_audit.h"
#include "spider/sitemap_writer.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <regex>

namespace {

// Namespace URI the root must carry for parse to set ok; it is compared as a whole string, so any
// URI that differs even slightly fails.
constexpr const char* kNamespace = "http://www.sitemaps.org/schemas/sitemap/0.9";

// Holds the loc and lastmod texts in document order across all entries; ok stays false unless the
// root carries the namespace, and after that it can only be lowered.
struct Parsed {
    std::string root;
    std::vector<std::string> locs;
    std::vector<std::string> lastmods;
    bool ok = false;
};

// Copies the node's text content, which includes its descendants, into a std::string before the
// libxml2 buffer is freed; a null result gives an empty string.
std::string text(xmlNode* node)
{
    xmlChar* content = xmlNodeGetContent(node);
    std::string out = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return out;
}

// Every element in the sitemaps namespace; children of url/sitemap as the protocol allows.
Parsed parse(const std::string& path)
{
    Parsed p;
    // XML_PARSE_NONET keeps the parser from fetching anything over the network, and
    // XML_PARSE_NOBLANKS drops whitespace-only text nodes. If the read fails, p comes back with ok
    // false and empty lists.
    xmlDoc* doc = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOBLANKS);
    if (!doc)
        return p;
    xmlNode* root = xmlDocGetRootElement(doc);
    p.root = reinterpret_cast<const char*>(root->name);
    p.ok = root->ns && std::string(reinterpret_cast<const char*>(root->ns->href)) == kNamespace;
    // Any root other than urlset is read as an index whose entries must be named sitemap; a wrong
    // root name is not rejected here but left to the caller's root check.
    const std::string entry = p.root == "urlset" ? "url" : "sitemap";
    for (xmlNode* e = root->children; e; e = e->next) {
        if (e->type != XML_ELEMENT_NODE)
            continue;
        // Once ok is false it stays false, so one entry with the wrong name or no namespace fails
        // the whole document.
        p.ok = p.ok && entry == reinterpret_cast<const char*>(e->name) && e->ns;
        for (xmlNode* f = e->children; f; f = f->next) {
            if (f->type != XML_ELEMENT_NODE)
                continue;
            // Only loc and lastmod are accepted, and any other child marks the file not ok. The
            // two lists are not paired per entry: an entry without lastmod just leaves lastmods
            // one shorter than locs.
            const std::string name = reinterpret_cast<const char*>(f->name);
            if (name == "loc")
                p.locs.push_back(text(f));
            else if (name == "lastmod")
                p.lastmods.push_back(text(f));
            else
                p.ok = false;
        }
    }
    xmlFreeDoc(doc);
    return p;
}

// Builds count rows, all listed, with one section for every 1000 pages; for example i = 1234 gives
// section1/page1234.html. Every row has changed set, and only odd rows also get an HTTP-date
// lastModified.
SiteAudit listedPages(int count)
{
    SiteAudit audit;
    audit.rows.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        SiteAudit::Row& r = audit.rows[static_cast<size_t>(i)];
        r.url = "https://example.org/section" + std::to_string(i / 1000) + "/page" + std::to_string(i) + ".html";
        r.verdict = "listed";
        r.changed = "2026-12-13";
        if (i % 2)
            r.lastModified = "Sun, 06 Nov 1994 08:49:37 GMT";
    }
    return audit;
}

// 120000 pages at 50000 per file need three urlset files (50000 + 50000 + 20000), and the index
// sitemap.xml comes first in the returned list. The index's locs are the part files under the base
// URL.
TEST(SitemapTest, BeyondFiftyThousandPagesAnIndexNamesTheFiles)
{
    QTemporaryDir dir;
    const SiteAudit audit = listedPages(120000);
    std::string error;
    const std::vector<std::string> files =
        SitemapWriter::write(SitemapWriter::entriesOf(audit), dir.path().toStdString(), "https://example.org/", &error);
    ASSERT_EQ(files, (std::vector<std::string>{"sitemap.xml", "sitemap1.xml", "sitemap2.xml", "sitemap3.xml"})) << error;

    const Parsed index = parse(dir.path().toStdString() + "/sitemap.xml");
    EXPECT_TRUE(index.ok);
    EXPECT_EQ(index.root, "sitemapindex");
    EXPECT_EQ(index.locs, (std::vector<std::string>{"https://example.org/sitemap1.xml", "https://example.org/sitemap2.xml",
                                                     "https://example.org/sitemap3.xml"}));
    // Accepts a bare date or a date with time and +00:00, so it matches both the changed date of
    // even rows and the converted header date of odd rows.
    const std::regex w3c(R"(\d{4}-\d{2}-\d{2}(T\d{2}:\d{2}:\d{2}\+00:00)?)");
    size_t total = 0;
    const size_t sizes[] = {50000, 50000, 20000};
    for (size_t f = 0; f < 3; ++f) {
        const std::string path = dir.path().toStdString() + "/" + files[f + 1];
        const Parsed part = parse(path);
        EXPECT_TRUE(part.ok) << path;
        EXPECT_EQ(part.root, "urlset");
        EXPECT_EQ(part.locs.size(), sizes[f]);
        EXPECT_EQ(part.lastmods.size(), sizes[f]);
        // Each part is also held on disk to the writer's byte bound.
        EXPECT_LE(QFileInfo(QString::fromStdString(path)).size(), static_cast<qint64>(SitemapWriter::kMaxBytes));
        for (const std::string& m : part.lastmods)
            ASSERT_TRUE(std::regex_match(m, w3c)) << m;
        total += part.locs.size();
    }
    EXPECT_EQ(total, 120000u);
    // Entry 1 of the first file is row 1, whose lastModified is converted and wins over its
    // changed date; row 0 has only changed.
    EXPECT_EQ(parse(dir.path().toStdString() + "/sitemap1.xml").lastmods[1], "1994-11-06T08:49:37+00:00");
}

// Only the listed row is written; the rows judged client error and noindex are dropped.
TEST(SitemapTest, OneFileEscapedLocsAndOnlyListedPages)
{
    SiteAudit audit;
    SiteAudit::Row page;
    page.url = "http://example.org/a b/caf\xC3\xA9.html?x=1&y='2'";
    page.verdict = "listed";
    page.lastModified = "not a date";
    page.changed = "2026-12-01";
    audit.rows.push_back(page);
    SiteAudit::Row gone = page;
    gone.url = "http://example.org/missing.html";
    gone.verdict = "client error";
    audit.rows.push_back(gone);
    SiteAudit::Row hidden = page;
    hidden.url = "http://example.org/hidden.html";
    hidden.verdict = "noindex";
    audit.rows.push_back(hidden);

    QTemporaryDir dir;
    std::string error;
    ASSERT_EQ(SitemapWriter::write(SitemapWriter::entriesOf(audit), dir.path().toStdString(), "http://example.org/", &error),
              std::vector<std::string>{"sitemap.xml"});
    const Parsed p = parse(dir.path().toStdString() + "/sitemap.xml");
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(p.root, "urlset");
    // The space becomes %20 and the two UTF-8 bytes of the accented letter become %C3%A9. The &
    // and the quotes come back unchanged because libxml2 undoes any XML escaping in the file.
    EXPECT_EQ(p.locs, std::vector<std::string>{"http://example.org/a%20b/caf%C3%A9.html?x=1&y='2'"});
    // "not a date" gives no conversion, so lastmod takes the row's changed date.
    EXPECT_EQ(p.lastmods, std::vector<std::string>{"2026-12-01"});

    struct DateCase {
        const char* http;
        const char* w3c;
    };
    // Only a full date with seconds and a known month name converts. A missing seconds field, an
    // unknown month or an empty string each give an empty result.
    const DateCase dates[] = {{"Sun, 06 Nov 1994 08:49:37 GMT", "1994-11-06T08:49:37+00:00"},
                              {"Wed, 31 Dec 2025 23:59:59 GMT", "2025-12-31T23:59:59+00:00"},
                              {"Sun, 06 Nov 1994 08:49", ""},
                              {"06 Foo 1994 08:49:37 GMT", ""},
                              {"", ""}};
    for (const DateCase& d : dates)
        EXPECT_EQ(SitemapWriter::w3cFromHttpDate(d.http), d.w3c) << d.http;
}

} // namespace
