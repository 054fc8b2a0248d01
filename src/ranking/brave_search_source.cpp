#include "ranking/brave_search_source.h"

#include "app/accounts.h"
#include "platform/text.h"
#include "ranking/search_api.h"

#include <QJsonArray>
#include <QStringList>

namespace {

// The first number of a "1, 15000" rate-limit header (the per-second window).
long firstNumber(const std::string& header, long fallback)
{
    bool ok = false;
    const long n = QString::fromStdString(header).section(QLatin1Char(','), 0, 0).trimmed().toLong(&ok);
    return ok ? n : fallback;
}

long secondNumber(const std::string& header, long fallback)
{
    bool ok = false;
    const long n = QString::fromStdString(header).section(QLatin1Char(','), 1, 1).trimmed().toLong(&ok);
    return ok ? n : fallback;
}

} // namespace

BraveSearchSource::BraveSearchSource(KeyFn key) : m_key(std::move(key))
{
    if (!m_key)
        m_key = [] { return accountSecret(QStringLiteral("brave")); };
}

std::string BraveSearchSource::Unavailable() const
{
    const std::optional<QString> key = m_key();
    if (!key || key->trimmed().isEmpty())
        return "No Brave Search API key is kept: zephlon account add brave reads it from standard input.";
    return {};
}

RankAnswer BraveSearchSource::Rank(const RankQuery& query, Http::Abort& abort)
{
    const std::optional<QString> key = m_key();
    if (!key || key->trimmed().isEmpty())
        return RankAnswer::failed(Unavailable());
    const QString keyword = toQ(query.keyword).trimmed();
    if (keyword.isEmpty())
        return RankAnswer::failed("Brave Search API takes no empty query");
    if (keyword.size() > kMaxQueryChars || keyword.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() > kMaxQueryWords)
        return RankAnswer::failed("Brave Search API takes queries of at most 400 characters and 50 words");

    std::string base = SearchApi::endpoint(kEndpointSetting, kEndpoint);
    base += base.find('?') == std::string::npos ? '?' : '&';
    const Http::Headers headers = {{"Accept", "application/json"}, {"X-Subscription-Token", fromQ(key->trimmed())}};
    SearchApi::Positions positions;
    for (int offset = 0; offset <= kLastOffset; ++offset) {
        const std::string url = base + "q=" + SearchApi::encode(fromQ(keyword)) + "&count=" + std::to_string(kPerPage) +
                                "&offset=" + std::to_string(offset);
        SearchApi::Page page = SearchApi::get(url, headers, query, abort, Name());
        // The per-second window is full: wait for it once when it reopens soon
        // and the month still has queries left.
        if (page.failure && page.response.status == 429) {
            const long reset = firstNumber(page.response.header("X-RateLimit-Reset"), 1);
            const long monthLeft = secondNumber(page.response.header("X-RateLimit-Remaining"), 1);
            if (reset * 1000 <= kLongestWaitMs && monthLeft > 0) {
                SearchApi::pause(reset > 0 ? reset * 1000 : 100, abort);
                if (abort.isAborted())
                    return RankAnswer::failed("cancelled");
                page = SearchApi::get(url, headers, query, abort, Name());
            }
        }
        if (page.failure)
            return *page.failure;
        const QJsonArray results = page.json.value(QStringLiteral("web")).toObject().value(QStringLiteral("results")).toArray();
        for (const QJsonValue& r : results)
            if (auto answer = positions.next(r.toObject().value(QStringLiteral("url")).toString(), query))
                return *answer;
        const bool more = page.json.value(QStringLiteral("query")).toObject().value(QStringLiteral("more_results_available")).toBool(true);
        if (results.isEmpty() || !more || positions.counted() >= query.depth)
            break;
        // Pace the next page by the per-second window the answer reports.
        if (firstNumber(page.response.header("X-RateLimit-Remaining"), 1) <= 0)
            SearchApi::pause(std::min(firstNumber(page.response.header("X-RateLimit-Reset"), 1) * 1000, kLongestWaitMs), abort);
        if (abort.isAborted())
            return RankAnswer::failed("cancelled");
    }
    return RankAnswer::notFound();
}
