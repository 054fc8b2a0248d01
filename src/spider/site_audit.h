#pragma once

#include "record_store/my_table.h"
#include "spider/spider_thread.h"

#include <memory>
#include <unordered_map>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TSpiderThread;

// The audit table; its rows are read without making a record object each.
class TAuditTable : public TMyTable {
public:
    TAuditTable();
    using TMySimpleTable::visitRows;
};

// The project's site audit: what the last crawl learnt of every address it
// met, kept in the project's audit table (audit.pdb), and the findings drawn
// from it. A project from before the audit has no table: it reads as empty.
class SiteAudit {
public:
    static constexpr const char* kFileName = "audit.pdb";
    // Beyond these lengths (characters) a title or description is cut in results.
    static constexpr int kLongTitle = 60;
    static constexpr int kLongDescription = 160;

    struct Row {
        std::string url;
        int status = 0;
        std::string redirect;
        std::string chain;
        std::string contentType;
        long long bytes = 0;
        int responseMs = 0;
        std::string title;
        int titleLength = 0;
        std::string description;
        int descriptionLength = 0;
        int h1Count = 0;
        std::string canonical;
        std::string robots;
        int depth = 0;
        int inlinks = 0;
        std::string hash;
        std::string lastModified;
        std::string etag;
        std::string verdict;  // TSpiderThread::verdictName
        std::string changed;  // W3C date of the first crawl that saw this content
        std::vector<std::string> referrers;
        std::string links;  // of a read page, as it writes them, one a line
        bool listed() const { return verdict == "listed"; }
        bool html() const;
    };

    enum Finding : uint32_t {
        Broken = 1u << 0,
        Redirect = 1u << 1,
        Noindex = 1u << 2,
        Disallowed = 1u << 3,
        NotCanonical = 1u << 4,
        MissingTitle = 1u << 5,
        DuplicateTitle = 1u << 6,
        LongTitle = 1u << 7,
        MissingDescription = 1u << 8,
        DuplicateDescription = 1u << 9,
        LongDescription = 1u << 10,
        MissingH1 = 1u << 11,
        DuplicateContent = 1u << 12,
    };
    static constexpr int kFindingCount = 13;
    // "broken link", "redirect", ... as the audit names them.
    static const char* findingName(int bit);
    // The findings --only takes: broken, redirects, noindex, titles,
    // descriptions, duplicates; 0 for an unknown word.
    static uint32_t findingsOfGroup(std::string_view group);

    std::vector<Row> rows;
    std::vector<uint32_t> findings;  // per row

    // Reads the table at `path`; a missing file is an empty audit. False when
    // the file exists but cannot be read.
    bool load(const std::string& path);
    // The rows of a loaded table.
    void take(const TAuditTable& table);
    // The crawl's pages as the new audit; `today` ("2026-12-13") is the
    // change date of content not seen before in `previous` (same address,
    // same hash keeps the earlier date).
    static SiteAudit fromCrawl(const TSpiderThread& crawl, const SiteAudit& previous, const std::string& today);
    // The pages a re-crawl may ask for only if changed, by lower-cased
    // address; empty for a table from before links were kept (a 304 there
    // would lose the page's links).
    std::shared_ptr<const std::unordered_map<std::string, StoredPage>> storedPages() const;
    bool linksKept = false;  // the table has the LINKS column
    // The crawl stopped at its page or level limit: a page it did not meet may
    // still be on the site.
    bool limited = false;
    // Writes the table (atomically, through the table engine).
    bool save(const std::string& path) const;

    // Works out `findings` from the rows.
    void judge();
    // How many rows have each finding, by bit index.
    std::vector<int> counts() const;
    // An error-class finding (a broken link) is present.
    bool hasErrors() const;
    // The findings of a row as a list of names ("broken link, missing h1").
    std::string findingText(size_t row) const;
};

// Characters of UTF-8 text (bytes that are not continuation bytes).
int Utf8Length(std::string_view text);
