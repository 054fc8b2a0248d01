#pragma once

#include "ranking/bing_webmaster.h"
#include "ranking/rank_source.h"

#include <optional>
#include <vector>

// A keyword's average position in Bing's results for the user's verified
// site: the latest period of the webmaster API's query statistics. The
// statistics are read once per run and serve every keyword.
class BingRankSource : public RankSource {
public:
    BingRankSource();
    std::string Id() const override { return "bing"; }
    std::string Name() const override { return "Bing Webmaster Tools"; }
    std::string Unavailable() const override;
    RankAnswer Rank(const RankQuery& query, Http::Abort& abort) override;

    // The keyword's position in the statistics: its latest period's average
    // impression position, rounded; 0 when the keyword is not among them.
    static int PositionOf(const std::vector<BingWebmaster::QueryStat>& stats, const std::string& keyword);

private:
    BingWebmaster m_api;
    bool m_hasKey = false;
    std::optional<std::vector<BingWebmaster::QueryStat>> m_stats;
    std::string m_statsSite;
};
