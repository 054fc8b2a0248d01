#include "ranking/mojeek_api_source.h"

#include "app/accounts.h"
#include "platform/text.h"
#include "ranking/search_api.h"

#include <QJsonArray>

MojeekApiSource::MojeekApiSource(KeyFn key) : m_key(std::move(key))
{
    if (!m_key)
        m_key = [] { return accountSecret(QStringLiteral("mojeek")); };
}

std::string MojeekApiSource::Unavailable() const
{
    const std::optional<QString> key = m_key();
    if (!key || key->trimmed().isEmpty())
        return "No Mojeek Search API key is kept: zephlon account add mojeek reads it from standard input.";
    return {};
}

RankAnswer MojeekApiSource::Rank(const RankQuery& query, Http::Abort& abort)
{
    const std::optional<QString> key = m_key();
    if (!key || key->trimmed().isEmpty())
        return RankAnswer::failed(Unavailable());
    const std::string keyword = fromQ(toQ(query.keyword).trimmed());
    if (keyword.empty())
        return RankAnswer::failed("Mojeek Search API takes no empty query");

    std::string base = SearchApi::endpoint(kEndpointSetting, kEndpoint);
    base += base.find('?') == std::string::npos ? '?' : '&';
    // The key travels in the address, as the API asks; the address is never
    // shown or logged.
    const std::string prefix = base + "api_key=" + SearchApi::encode(fromQ(key->trimmed())) +
                               "&q=" + SearchApi::encode(keyword) + "&fmt=json&t=" + std::to_string(kPerPage);
    const Http::Headers headers = {{"Accept", "application/json"}};
    SearchApi::Positions positions;
    // One page more than the depth needs, for results that repeat.
    const int pages = (query.depth + kPerPage - 1) / kPerPage + 1;
    for (int page = 0; page < pages; ++page) {
        const std::string url = prefix + "&s=" + std::to_string(page * kPerPage + 1);
        const SearchApi::Page answer = SearchApi::get(url, headers, query, abort, Name());
        if (answer.failure)
            return *answer.failure;
        const QJsonObject response = answer.json.value(QStringLiteral("response")).toObject();
        const QString status = response.value(QStringLiteral("status")).toString();
        if (status != QLatin1String("OK"))
            return RankAnswer::refused(Name() + ": " +
                                       (status.isEmpty() ? std::string("no status in the answer") : fromQ(status.left(200))));
        const QJsonArray results = response.value(QStringLiteral("results")).toArray();
        for (const QJsonValue& r : results)
            if (auto answer = positions.next(r.toObject().value(QStringLiteral("url")).toString(), query))
                return *answer;
        if (results.size() < kPerPage || positions.counted() >= query.depth)
            break;
        if (abort.isAborted())
            return RankAnswer::failed("cancelled");
    }
    return RankAnswer::notFound();
}
