#include "ranking/bing_rank_source.h"

#include "app/accounts.h"

#include <QString>
#include <cmath>

BingRankSource::BingRankSource()
    : m_api(BingWebmaster::FromAccount()), m_hasKey(accountSecret(QLatin1String(BingWebmaster::kService)).has_value())
{
}

std::string BingRankSource::Unavailable() const
{
    return m_hasKey ? std::string()
                    : "No Bing Webmaster Tools API key: zephlon account add bing (or System options, Accounts).";
}

int BingRankSource::PositionOf(const std::vector<BingWebmaster::QueryStat>& stats, const std::string& keyword)
{
    const QString wanted = QString::fromStdString(keyword).simplified();
    const BingWebmaster::QueryStat* latest = nullptr;
    for (const BingWebmaster::QueryStat& s : stats)
        if (QString::fromStdString(s.query).simplified().compare(wanted, Qt::CaseInsensitive) == 0 &&
            s.impressions > 0 && (!latest || s.dateMs > latest->dateMs))
            latest = &s;
    return latest && latest->avgImpressionPosition >= 1 ? static_cast<int>(std::lround(latest->avgImpressionPosition))
                                                        : 0;
}

RankAnswer BingRankSource::Rank(const RankQuery& query, Http::Abort& abort)
{
    if (const std::string why = Unavailable(); !why.empty())
        return RankAnswer::refused(why);
    if (!m_stats || m_statsSite != query.site) {
        std::vector<BingWebmaster::QueryStat> stats;
        const BingWebmaster::Result r = m_api.QueryStats(query.site, &stats, abort);
        switch (r.outcome) {
        case BingWebmaster::Outcome::Ok:
            break;
        case BingWebmaster::Outcome::NoKey:
        case BingWebmaster::Outcome::Refused:
        case BingWebmaster::Outcome::Quota:
            return RankAnswer::refused(r.message);
        case BingWebmaster::Outcome::Cancelled:
            return RankAnswer::failed("cancelled");
        case BingWebmaster::Outcome::Failed:
            return RankAnswer::failed(r.message);
        }
        m_stats = std::move(stats);
        m_statsSite = query.site;
    }
    const int position = PositionOf(*m_stats, query.keyword);
    return position > 0 ? RankAnswer::found(position) : RankAnswer::notFound();
}
