#pragma once

#include "ranking/rank_source.h"
#include "ranking/search_console.h"

#include <optional>

// A keyword's average position in Google's results for the user's verified
// site, from the search-console data of the last days (GscDays, 28 by default).
class GscRankSource : public RankSource {
public:
    GscRankSource();
    std::string Id() const override { return "gsc"; }
    std::string Name() const override { return "Google Search Console"; }
    std::string Unavailable() const override;
    RankAnswer Rank(const RankQuery& query, Http::Abort& abort) override;

private:
    SearchConsole::Settings m_settings;
    std::optional<SearchConsole> m_console; // one sign-in and one property look-up per run
    int m_days = 28;
};
