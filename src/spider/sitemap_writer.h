#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class SiteAudit;

// XML sitemaps as sitemaps.org describes them: "sitemap.xml" holds the
// urlset when every address fits in one file (50,000 addresses, 50 MiB);
// beyond that the addresses go to sitemap1.xml, sitemap2.xml ... and
// "sitemap.xml" is the sitemap index naming them.
class SitemapWriter {
public:
    static constexpr std::size_t kMaxUrls = 50000;
    static constexpr std::size_t kMaxBytes = 50u * 1024 * 1024;
    static constexpr const char* kIndexName = "sitemap.xml";

    struct Entry {
        std::string loc;
        std::string lastmod;  // W3C date or date-time; empty for none
    };

    // The listed pages of an audit with their dates: Last-Modified when the
    // server sent one, else the date the crawl first saw the content.
    static std::vector<Entry> entriesOf(const SiteAudit& audit);

    // Writes the files into `dir` (which must exist); `siteRoot` is the address
    // the files will be reachable under ("https://example.org/"), used by the
    // index. Returns the file names written, sitemap.xml first; empty with
    // `error` set when a file could not be written.
    static std::vector<std::string> write(const std::vector<Entry>& entries, const std::string& dir,
                                          const std::string& siteRoot, std::string* error);

    // "&", "<", ">", quotes as entities; spaces, control and non-ASCII bytes
    // and the characters RFC 3986 leaves out as percent escapes.
    static std::string escapeLoc(std::string_view url);
    // An HTTP date ("Sun, 06 Nov 1994 08:49:37 GMT") as a W3C date-time
    // ("1994-11-06T08:49:37+00:00"); empty when it does not parse.
    static std::string w3cFromHttpDate(std::string_view httpDate);
};
