#include "ranking/bing_webmaster.h"

#include "app/accounts.h"
#include "platform/registry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

namespace {

QJsonValue answerOf(const std::string& body)
{
    // The JSON endpoint wraps every answer in {"d": ...}.
    return QJsonDocument::fromJson(QByteArray::fromStdString(body)).object().value(QStringLiteral("d"));
}

} // namespace

BingWebmaster BingWebmaster::FromAccount()
{
    QString base = Registry::value(QStringLiteral("BingApiBase")).trimmed();
    if (base.isEmpty())
        base = QStringLiteral("https://ssl.bing.com/webmaster/api.svc/json/");
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    const auto key = accountSecret(QLatin1String(kService));
    return BingWebmaster(base.toStdString(), key ? key->toStdString() : std::string());
}

BingWebmaster::BingWebmaster(std::string apiBase, std::string apiKey)
    : m_apiBase(std::move(apiBase)), m_apiKey(std::move(apiKey))
{
}

std::string BingWebmaster::SiteUrl(const std::string& site)
{
    QString text = QString::fromStdString(site).trimmed();
    if (!text.contains(QLatin1String("://")))
        text.prepend(QLatin1String("http://"));
    const QUrl url(text);
    QString out = url.scheme().toLower() + QStringLiteral("://") + url.host().toLower();
    if (url.port() > 0)
        out += QLatin1Char(':') + QString::number(url.port());
    return (out + QLatin1Char('/')).toStdString();
}

long long BingWebmaster::ParseDate(const std::string& text)
{
    static const QRegularExpression pattern(QStringLiteral("^/Date\\((-?\\d+)([+-]\\d{4})?\\)/$"));
    const QRegularExpressionMatch m = pattern.match(QString::fromStdString(text));
    return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

BingWebmaster::Result BingWebmaster::get(const std::string& method,
                                         const std::vector<std::pair<std::string, std::string>>& params,
                                         std::string* body, Http::Abort& abort)
{
    Result result;
    if (m_apiKey.empty()) {
        result.outcome = Outcome::NoKey;
        result.message = "No Bing Webmaster Tools API key: zephlon account add bing (or System options, Accounts).";
        return result;
    }
    std::string url = m_apiBase + method + '?';
    for (const auto& [name, value] : params)
        url += name + '=' + QUrl::toPercentEncoding(QString::fromStdString(value)).toStdString() + '&';
    url += "apikey=" + QUrl::toPercentEncoding(QString::fromStdString(m_apiKey)).toStdString();
    Http::Request request;
    request.url = url;
    request.kind = Http::Kind::Answer;
    request.headers = {{"Accept", "application/json"}};
    Http http;
    const Http::Response response = http.perform(request, &abort);
    if (response.aborted || abort.isAborted()) {
        result.outcome = Outcome::Cancelled;
        result.message = "Cancelled.";
        return result;
    }
    if (response.status == 0) {
        // libcurl's text names the address, and the address holds the key.
        result.message = "Bing Webmaster Tools did not answer" +
                         std::string(response.timedOut ? " in time." : response.limit != Http::Limit::None
                                                                           ? ": the answer is too large."
                                                                           : ".");
        return result;
    }
    if (response.status == 200) {
        *body = response.body;
        result.outcome = Outcome::Ok;
        return result;
    }
    const QJsonObject fault = QJsonDocument::fromJson(QByteArray::fromStdString(response.body)).object();
    QString text = fault.value(QStringLiteral("Message")).toString().left(300);
    text.replace(QString::fromStdString(m_apiKey), QStringLiteral("***"));
    const bool quota = response.status == 429 || text.contains(QLatin1String("Throttle"), Qt::CaseInsensitive) ||
                       text.contains(QLatin1String("quota"), Qt::CaseInsensitive);
    result.outcome = quota ? Outcome::Quota : Outcome::Refused;
    result.message = std::string(quota ? "Bing Webmaster Tools' quota is used up for now" : "Bing Webmaster Tools refused") +
                     " (HTTP " + std::to_string(response.status) +
                     (text.isEmpty() ? std::string() : ": " + text.toStdString()) + ").";
    return result;
}

BingWebmaster::Result BingWebmaster::QueryStats(const std::string& site, std::vector<QueryStat>* out,
                                                Http::Abort& abort)
{
    std::string body;
    Result result = get("GetQueryStats", {{"siteUrl", SiteUrl(site)}}, &body, abort);
    if (result.outcome != Outcome::Ok)
        return result;
    for (const QJsonValue& value : answerOf(body).toArray()) {
        const QJsonObject o = value.toObject();
        QueryStat s;
        s.query = o.value(QStringLiteral("Query")).toString().toStdString();
        s.avgImpressionPosition = o.value(QStringLiteral("AvgImpressionPosition")).toDouble();
        s.avgClickPosition = o.value(QStringLiteral("AvgClickPosition")).toDouble();
        s.clicks = o.value(QStringLiteral("Clicks")).toInteger();
        s.impressions = o.value(QStringLiteral("Impressions")).toInteger();
        s.dateMs = ParseDate(o.value(QStringLiteral("Date")).toString().toStdString());
        out->push_back(std::move(s));
    }
    return result;
}

BingWebmaster::Result BingWebmaster::LinkCounts(const std::string& site, std::vector<LinkCount>* out,
                                                Http::Abort& abort, int maxPages)
{
    Result result;
    result.outcome = Outcome::Ok;
    // Pages are numbered from 0; each answer says how many there are.
    for (int page = 0, total = 1; page < total && page < maxPages; ++page) {
        std::string body;
        result = get("GetLinkCounts", {{"siteUrl", SiteUrl(site)}, {"page", std::to_string(page)}}, &body, abort);
        if (result.outcome != Outcome::Ok)
            return result;
        const QJsonObject d = answerOf(body).toObject();
        total = d.value(QStringLiteral("TotalPages")).toInt();
        for (const QJsonValue& value : d.value(QStringLiteral("Links")).toArray()) {
            const QJsonObject o = value.toObject();
            out->push_back({o.value(QStringLiteral("Url")).toString().toStdString(),
                            o.value(QStringLiteral("Count")).toInteger()});
        }
    }
    return result;
}

BingWebmaster::Result BingWebmaster::UrlLinks(const std::string& site, const std::string& link,
                                              std::vector<LinkDetail>* out, Http::Abort& abort, int maxPages)
{
    Result result;
    result.outcome = Outcome::Ok;
    for (int page = 0, total = 1; page < total && page < maxPages; ++page) {
        std::string body;
        result = get("GetUrlLinks", {{"siteUrl", SiteUrl(site)}, {"link", link}, {"page", std::to_string(page)}},
                     &body, abort);
        if (result.outcome != Outcome::Ok)
            return result;
        const QJsonObject d = answerOf(body).toObject();
        total = d.value(QStringLiteral("TotalPages")).toInt();
        for (const QJsonValue& value : d.value(QStringLiteral("Details")).toArray()) {
            const QJsonObject o = value.toObject();
            out->push_back({o.value(QStringLiteral("Url")).toString().toStdString(),
                            o.value(QStringLiteral("AnchorText")).toString().toStdString()});
        }
    }
    return result;
}
