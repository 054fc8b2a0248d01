#pragma once

#include "ranking/rank_source.h"

#include <QString>
#include <functional>
#include <optional>

// Positions from Brave's Web Search API: GET .../res/v1/web/search with the
// subscription token in the X-Subscription-Token header; q (at most 400
// characters and 50 words), count (at most 20 results a page) and offset
// (pages of count to skip, 0 to 9), so 200 results at most. Answers carry
// web.results[].url and query.more_results_available; X-RateLimit-Remaining
// and X-RateLimit-Reset give the per-second and monthly windows.
class BraveSearchSource : public RankSource {
public:
    static constexpr int kPerPage = 20;
    static constexpr int kLastOffset = 9;
    static constexpr int kMaxQueryChars = 400;
    static constexpr int kMaxQueryWords = 50;
    // A wait for the per-second window longer than this is not waited for.
    static constexpr long kLongestWaitMs = 2000;
    static constexpr const char* kEndpoint = "https://api.search.brave.com/res/v1/web/search";
    // A setting that points the client at another address (a gateway).
    static constexpr const char* kEndpointSetting = "BraveSearchApiUrl";

    using KeyFn = std::function<std::optional<QString>()>;
    // Without a key function the account store's "brave" key is used.
    explicit BraveSearchSource(KeyFn key = {});

    std::string Id() const override { return "brave"; }
    std::string Name() const override { return "Brave Search API"; }
    std::string Unavailable() const override;
    RankAnswer Rank(const RankQuery& query, Http::Abort& abort) override;

private:
    KeyFn m_key;
};
