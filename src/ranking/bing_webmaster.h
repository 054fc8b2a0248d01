#pragma once

#include "platform/http.h"

#include <string>
#include <vector>

// The Bing Webmaster Tools API (JSON) with the user's API key: the site's
// query statistics (average positions) and its inbound links. Blocking, for
// workers; the key goes in the apikey parameter as the API asks and is never
// put in a message.
class BingWebmaster {
public:
    static constexpr const char* kService = "bing";

    struct QueryStat {
        std::string query;
        double avgImpressionPosition = 0;
        double avgClickPosition = 0;
        long long clicks = 0;
        long long impressions = 0;
        long long dateMs = 0; // the bucket's day, milliseconds since 1970
    };
    struct LinkCount {
        std::string url; // a page of the site
        long long count = 0;
    };
    struct LinkDetail {
        std::string url; // a page that links to it
        std::string anchorText;
    };
    enum class Outcome { Ok, NoKey, Refused, Quota, Failed, Cancelled };
    struct Result {
        Outcome outcome = Outcome::Failed;
        std::string message;
    };

    // The API's base (the BingApiBase setting, else the public JSON address)
    // and the key of the bing account.
    static BingWebmaster FromAccount();
    BingWebmaster(std::string apiBase, std::string apiKey);

    Result QueryStats(const std::string& site, std::vector<QueryStat>* out, Http::Abort& abort);
    // Every page of GetLinkCounts (up to maxPages answers).
    Result LinkCounts(const std::string& site, std::vector<LinkCount>* out, Http::Abort& abort, int maxPages = 20);
    Result UrlLinks(const std::string& site, const std::string& link, std::vector<LinkDetail>* out,
                    Http::Abort& abort, int maxPages = 20);

    // The site as the API names it: with a scheme and a trailing slash.
    static std::string SiteUrl(const std::string& site);
    // "/Date(1316156400000-0700)/" -> milliseconds since 1970; 0 when unreadable.
    static long long ParseDate(const std::string& text);

private:
    Result get(const std::string& method, const std::vector<std::pair<std::string, std::string>>& params,
               std::string* body, Http::Abort& abort);

    std::string m_apiBase;
    std::string m_apiKey;
};
