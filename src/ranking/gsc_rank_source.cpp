#include "ranking/gsc_rank_source.h"

#include "platform/registry.h"

#include <QDate>
#include <QDateTime>
#include <cmath>

GscRankSource::GscRankSource() : m_settings(SearchConsole::FromAccount())
{
    bool ok = false;
    const int days = Registry::value(QStringLiteral("GscDays")).toInt(&ok);
    if (ok && days >= 1 && days <= 480)
        m_days = days;
}

std::string GscRankSource::Unavailable() const
{
    return SearchConsole::Unavailable(m_settings);
}

RankAnswer GscRankSource::Rank(const RankQuery& query, Http::Abort& abort)
{
    if (const std::string why = Unavailable(); !why.empty())
        return RankAnswer::refused(why);
    if (!m_console)
        m_console.emplace(m_settings);
    const QDate end = QDateTime::currentDateTimeUtc().date();
    SearchConsole::Query q;
    q.site = query.site;
    q.startDate = end.addDays(1 - m_days).toString(Qt::ISODate).toStdString();
    q.endDate = end.toString(Qt::ISODate).toStdString();
    q.dimensions = {"query"};
    q.queryEquals = query.keyword;
    q.rowLimit = 10;
    const SearchConsole::Result r = m_console->Run(q, abort);
    switch (r.outcome) {
    case SearchConsole::Outcome::Ok:
        break;
    case SearchConsole::Outcome::SignInNeeded:
    case SearchConsole::Outcome::Refused:
    case SearchConsole::Outcome::Quota:
        return RankAnswer::refused(r.message);
    case SearchConsole::Outcome::Cancelled:
        return RankAnswer::failed("cancelled");
    case SearchConsole::Outcome::Failed:
        return RankAnswer::failed(r.message);
    }
    // No row: the site was not shown for the keyword in those days.
    for (const SearchConsole::Row& row : r.rows)
        if (row.impressions > 0 && row.position >= 1)
            return RankAnswer::found(static_cast<int>(std::lround(row.position)));
    return RankAnswer::notFound();
}
