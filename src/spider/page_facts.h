#pragma once

#include "platform/http.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// What one read of a page tells about it: its links for the crawl and the
// facts the audit keeps (title, description, h1 count, canonical address,
// robots directives).
struct PageFacts {
    std::vector<std::string> links;  // as written, document order, each once (any case)
    std::string title;               // text of the first TITLE, blanks collapsed
    bool hasTitle = false;
    std::string description;  // CONTENT of META name=description
    bool hasDescription = false;
    int h1Count = 0;
    std::string canonical;  // HREF of the first LINK rel=canonical, as written
    std::string robots;     // META robots (and the crawler's own name) contents, lower-cased, joined by ", "

    // Reads the page in one pass. `stop` is asked before each tag; true ends
    // the read (the result is then incomplete and `complete` false).
    static PageFacts read(std::string_view page, std::string_view charset, std::string_view productToken,
                          const std::function<bool()>& stop = {}, bool* complete = nullptr);
};

// The robots directives that bind this crawler, from META and X-Robots-Tag.
struct RobotsDirectives {
    bool noindex = false;
    bool nofollow = false;
    // Adds a directive list ("noindex, nofollow", "none", "all").
    void add(std::string_view list);
    // Every X-Robots-Tag header that names no crawler, or this one.
    void addHeaders(const Http::Headers& headers, std::string_view productToken);
    std::string text() const;  // "noindex, nofollow", "noindex", ... or ""
};

// The canonical address of a Link header (`<url>; rel="canonical"`), or "".
std::string CanonicalFromLinkHeaders(const Http::Headers& headers);
