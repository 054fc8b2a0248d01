#include "ranking/search_api.h"

#include "platform/registry.h"
#include "platform/text.h"
#include "ranking/popular_thread.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <algorithm>
#include <chrono>
#include <thread>

namespace SearchApi {

Page get(const std::string& url, const Http::Headers& headers, const RankQuery& query, Http::Abort& abort,
         const std::string& service)
{
    Http::Request request;
    request.url = url;
    request.kind = Http::Kind::Answer;
    request.headers = headers;
    request.headers.emplace_back("User-Agent", TPopularThread::UserAgent());
    request.maxRedirects = 3;
    request.proxyHost = query.proxyHost;
    bool portOk = false;
    const int port = QString::fromStdString(query.proxyPort).trimmed().toInt(&portOk);
    request.proxyPort = portOk && port > 0 && port < 65536 ? port : 0;
    request.proxyUser = query.proxyUser;
    request.proxyPassword = query.proxyPassword;

    Page page;
    thread_local Http http;
    page.response = http.perform(request, &abort);
    const Http::Response& r = page.response;
    if (r.aborted) {
        page.failure = RankAnswer::failed("cancelled");
        return page;
    }
    if (!r.completed()) {
        // libcurl's texts name the host at most, never the query with its key.
        page.failure = RankAnswer::failed(service + " did not answer: " + r.error);
        return page;
    }
    const std::string status = std::to_string(r.status);
    if (r.status == 401 || r.status == 403) {
        page.failure = RankAnswer::refused(service + " refused the key (HTTP " + status + ")");
        return page;
    }
    if (r.status == 429) {
        page.failure = RankAnswer::refused(service + ": rate limit or quota reached (HTTP 429)");
        return page;
    }
    if (r.status < 200 || r.status > 299) {
        page.failure = RankAnswer::failed(service + " answered HTTP " + status);
        return page;
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(r.body), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        page.failure = RankAnswer::failed(service + " sent an answer that is not JSON");
        return page;
    }
    page.json = doc.object();
    return page;
}

std::string encode(const std::string& text)
{
    return TPopularThread::EncodeKeyword(text);
}

std::optional<RankAnswer> Positions::next(const QString& address, const RankQuery& query)
{
    if (address.isEmpty() || !m_seen.insert(address).second)
        return std::nullopt;
    if (++m_position > query.depth)
        return RankAnswer::notFound();
    if (isSite(address, query.site))
        return RankAnswer::found(m_position);
    return std::nullopt;
}

bool isSite(const QString& resultUrl, const std::string& site)
{
    return TPopularThread::SiteIn(fromQ(resultUrl.toLower()), TPopularThread::SiteKey(site));
}

std::string endpoint(const char* setting, const char* fallback)
{
    const QString value = Registry::value(QLatin1String(setting)).trimmed();
    return value.isEmpty() ? std::string(fallback) : fromQ(value);
}

void pause(long ms, const Http::Abort& abort)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!abort.isAborted() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

} // namespace SearchApi
