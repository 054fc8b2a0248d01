#pragma once

#include <string>
#include <string_view>
#include <vector>

// The rules of a site's robots.txt for one crawler, read as RFC 9309 says:
// the groups naming the crawler's product token (else those of "*") are
// merged; the longest matching Allow or Disallow pattern decides, an Allow
// winning a tie; "*" matches any run of bytes and a final "$" the end of the
// path. Only the first kMaxBytes of the file are read.
class RobotsTxt {
public:
    static constexpr std::size_t kMaxBytes = 500 * 1024;
    // How the site answered for its robots.txt.
    enum class Source { Parsed, AllowAll, DisallowAll };

    RobotsTxt() = default;
    // From the file's text (status 2xx).
    static RobotsTxt parse(std::string_view text, std::string_view productToken);
    // A 4xx answer (no robots.txt) allows everything; a 5xx answer or an
    // unreachable server disallows everything until the next crawl.
    static RobotsTxt fromStatus(long status);

    // `pathAndQuery` as it stands after the host ("/a/b?x=1"; empty is "/").
    bool allowed(std::string_view pathAndQuery) const;
    Source source() const { return m_source; }
    // Seconds between requests asked of this crawler; 0 when none.
    double crawlDelay() const { return m_crawlDelay; }
    // Every "Sitemap:" line of the file, whatever its group.
    const std::vector<std::string>& sitemaps() const { return m_sitemaps; }

    // True when `pattern` (with "*" and a final "$") matches `path`.
    static bool matches(std::string_view pattern, std::string_view path);

private:
    struct Rule {
        bool allow = false;
        std::string pattern;
    };
    Source m_source = Source::AllowAll;
    std::vector<Rule> m_rules;
    double m_crawlDelay = 0;
    std::vector<std::string> m_sitemaps;
};
