#include "ranking/search_console.h"

#include "app/accounts.h"
#include "platform/registry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <algorithm>

namespace {

std::string setting(const char* name, const char* fallback)
{
    const QString value = Registry::value(QLatin1String(name)).trimmed();
    return value.isEmpty() ? std::string(fallback) : value.toStdString();
}

std::string withSlash(std::string url)
{
    if (!url.empty() && url.back() != '/')
        url += '/';
    return url;
}

struct SiteParts {
    std::string scheme, host;
};

SiteParts partsOf(const std::string& site)
{
    QString text = QString::fromStdString(site).trimmed();
    if (!text.contains(QLatin1String("://")))
        text.prepend(QLatin1String("http://"));
    const QUrl url(text);
    return {url.scheme().toLower().toStdString(), url.host().toLower().toStdString()};
}

std::string withoutWww(const std::string& host)
{
    return host.rfind("www.", 0) == 0 ? host.substr(4) : host;
}

} // namespace

SearchConsole::Settings SearchConsole::FromAccount()
{
    Settings s;
    s.apiBase = withSlash(setting("GscApiBase", "https://www.googleapis.com/webmasters/v3/"));
    s.oauth.authEndpoint = setting("GscAuthEndpoint", "https://accounts.google.com/o/oauth2/v2/auth");
    s.oauth.tokenEndpoint = setting("GscTokenEndpoint", "https://oauth2.googleapis.com/token");
    s.oauth.clientId = accountSetting(QLatin1String(kService), QStringLiteral("client-id")).toStdString();
    s.oauth.clientSecret = accountSetting(QLatin1String(kService), QStringLiteral("client-secret")).toStdString();
    s.oauth.scope = kScope;
    s.keyFile = accountSetting(QLatin1String(kService), QStringLiteral("key-file"));
    if (s.keyFile.isEmpty()) {
        // A key file names its own token endpoint unless the setting moves it.
        if (const auto token = accountSecret(QLatin1String(kService)))
            s.refreshToken = token->toStdString();
    } else if (!Registry::contains(QStringLiteral("GscTokenEndpoint"))) {
        s.oauth.tokenEndpoint.clear();
    }
    return s;
}

std::string SearchConsole::Unavailable(const Settings& settings)
{
    if (accountNeedsSignIn(QLatin1String(kService)))
        return "Google Search Console refused the stored sign-in: sign in again (zephlon account add gsc, or "
               "System options, Accounts).";
    if (settings.keyFile.isEmpty() && settings.refreshToken.empty())
        return "No Google Search Console account: zephlon account add gsc --client-id ID (browser sign-in) or "
               "--key-file FILE (service account).";
    if (settings.keyFile.isEmpty() && settings.oauth.clientId.empty())
        return "The Google Search Console account has no client ID: sign in again with zephlon account add gsc "
               "--client-id ID.";
    return {};
}

SearchConsole::SearchConsole(Settings settings) : m_settings(std::move(settings)) {}

std::string SearchConsole::MatchProperty(const std::string& site, const std::vector<std::string>& properties)
{
    const SiteParts parts = partsOf(site);
    if (parts.host.empty())
        return {};
    const std::string bare = withoutWww(parts.host);
    auto prefixHost = [](const std::string& property) { return partsOf(property); };
    // The URL-prefix property of this very scheme and host.
    for (const std::string& p : properties) {
        const SiteParts pp = prefixHost(p);
        if (p.rfind("sc-domain:", 0) != 0 && pp.scheme == parts.scheme && pp.host == parts.host)
            return p;
    }
    // A domain property covers its host and every subdomain of it.
    for (const std::string& p : properties) {
        if (p.rfind("sc-domain:", 0) != 0)
            continue;
        std::string domain = p.substr(10);
        std::transform(domain.begin(), domain.end(), domain.begin(), ::tolower);
        if (parts.host == domain ||
            (parts.host.size() > domain.size() &&
             parts.host.compare(parts.host.size() - domain.size(), domain.size(), domain) == 0 &&
             parts.host[parts.host.size() - domain.size() - 1] == '.'))
            return p;
    }
    for (const std::string& p : properties) {
        const SiteParts pp = prefixHost(p);
        if (p.rfind("sc-domain:", 0) != 0 && withoutWww(pp.host) == bare)
            return p;
    }
    return {};
}

SearchConsole::Outcome SearchConsole::ensureToken(Http::Abort& abort, std::string* message)
{
    if (!m_accessToken.empty())
        return Outcome::Ok;
    OAuthClient client(m_settings.oauth);
    const OAuthClient::Result r = m_settings.keyFile.isEmpty()
                                      ? client.Refresh(m_settings.refreshToken, abort)
                                      : client.ServiceAccountToken(m_settings.keyFile, abort);
    *message = r.message;
    switch (r.outcome) {
    case OAuthClient::Outcome::Ok:
        m_accessToken = r.accessToken;
        return Outcome::Ok;
    case OAuthClient::Outcome::Revoked:
        // Kept until the user signs in again, so no later run asks with it.
        if (m_settings.keyFile.isEmpty())
            markAccountNeedsSignIn(QLatin1String(kService), true);
        *message = "Google Search Console no longer accepts the stored sign-in (it was revoked or has expired): "
                   "sign in again (zephlon account add gsc).";
        return Outcome::SignInNeeded;
    case OAuthClient::Outcome::Refused:
        return Outcome::Refused;
    case OAuthClient::Outcome::Cancelled:
        return Outcome::Cancelled;
    case OAuthClient::Outcome::Failed:
        break;
    }
    return Outcome::Failed;
}

Http::Response SearchConsole::call(const std::string& method, const std::string& url, const std::string& body,
                                   Http::Abort& abort)
{
    Http::Request request;
    request.method = method;
    request.url = url;
    request.kind = Http::Kind::Answer;
    request.headers = {{"Authorization", "Bearer " + m_accessToken}, {"Accept", "application/json"}};
    if (!body.empty()) {
        request.headers.push_back({"Content-Type", "application/json"});
        request.body = body;
    }
    Http http;
    return http.perform(request, &abort);
}

SearchConsole::Outcome SearchConsole::judge(const Http::Response& response, std::string* message) const
{
    if (response.aborted)
        return Outcome::Cancelled;
    if (response.status == 0) {
        *message = "Google Search Console did not answer: " + response.error;
        return Outcome::Failed;
    }
    if (response.status == 200)
        return Outcome::Ok;
    const QJsonObject error =
        QJsonDocument::fromJson(QByteArray::fromStdString(response.body)).object().value(QStringLiteral("error")).toObject();
    const std::string text = error.value(QStringLiteral("message")).toString().left(300).toStdString();
    QString reason;
    const QJsonArray errors = error.value(QStringLiteral("errors")).toArray();
    if (!errors.isEmpty())
        reason = errors.first().toObject().value(QStringLiteral("reason")).toString();
    const bool quota = response.status == 429 || reason.contains(QLatin1String("RateLimit"), Qt::CaseInsensitive) ||
                       reason.contains(QLatin1String("quota"), Qt::CaseInsensitive) ||
                       error.value(QStringLiteral("status")).toString() == QLatin1String("RESOURCE_EXHAUSTED");
    *message = std::string(quota ? "Google Search Console's quota is used up for now" : "Google Search Console refused") +
               " (HTTP " + std::to_string(response.status) + (text.empty() ? std::string() : ": " + text) + ").";
    return quota ? Outcome::Quota : Outcome::Refused;
}

SearchConsole::Result SearchConsole::Run(const Query& query, Http::Abort& abort)
{
    Result result;
    result.outcome = ensureToken(abort, &result.message);
    if (result.outcome != Outcome::Ok)
        return result;

    // The verified property of the site, once per object.
    if (!m_propertiesRead) {
        Http::Response response = call("GET", m_settings.apiBase + "sites", {}, abort);
        if ((result.outcome = judge(response, &result.message)) != Outcome::Ok)
            return result;
        const QJsonArray entries = QJsonDocument::fromJson(QByteArray::fromStdString(response.body))
                                       .object()
                                       .value(QStringLiteral("siteEntry"))
                                       .toArray();
        for (const QJsonValue& entry : entries) {
            const QJsonObject e = entry.toObject();
            // An unverified user sees no data.
            if (e.value(QStringLiteral("permissionLevel")).toString() != QLatin1String("siteUnverifiedUser"))
                m_properties.push_back(e.value(QStringLiteral("siteUrl")).toString().toStdString());
        }
        m_propertiesRead = true;
    }
    result.property = MatchProperty(query.site, m_properties);
    if (result.property.empty()) {
        result.outcome = Outcome::Refused;
        result.message = "The Google Search Console account has no verified property for " + query.site + ".";
        return result;
    }

    QJsonObject body{{QStringLiteral("startDate"), QString::fromStdString(query.startDate)},
                     {QStringLiteral("endDate"), QString::fromStdString(query.endDate)},
                     {QStringLiteral("type"), QStringLiteral("web")},
                     {QStringLiteral("rowLimit"), query.rowLimit}};
    QJsonArray dimensions;
    for (const std::string& d : query.dimensions)
        dimensions.append(QString::fromStdString(d));
    body.insert(QStringLiteral("dimensions"), dimensions);
    if (!query.queryEquals.empty()) {
        const QJsonObject filter{{QStringLiteral("dimension"), QStringLiteral("query")},
                                 {QStringLiteral("operator"), QStringLiteral("equals")},
                                 {QStringLiteral("expression"), QString::fromStdString(query.queryEquals)}};
        body.insert(QStringLiteral("dimensionFilterGroups"),
                    QJsonArray{QJsonObject{{QStringLiteral("filters"), QJsonArray{filter}}}});
    }
    const std::string url = m_settings.apiBase + "sites/" +
                            QUrl::toPercentEncoding(QString::fromStdString(result.property)).toStdString() +
                            "/searchAnalytics/query";
    const std::string payload = QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString();
    Http::Response response = call("POST", url, payload, abort);
    if (response.status == 401) {
        // The access token ran out during the run: one new one, one retry.
        m_accessToken.clear();
        if ((result.outcome = ensureToken(abort, &result.message)) != Outcome::Ok)
            return result;
        response = call("POST", url, payload, abort);
    }
    if ((result.outcome = judge(response, &result.message)) != Outcome::Ok)
        return result;
    const QJsonArray rows =
        QJsonDocument::fromJson(QByteArray::fromStdString(response.body)).object().value(QStringLiteral("rows")).toArray();
    for (const QJsonValue& value : rows) {
        const QJsonObject o = value.toObject();
        Row row;
        for (const QJsonValue& key : o.value(QStringLiteral("keys")).toArray())
            row.keys.push_back(key.toString().toStdString());
        row.clicks = o.value(QStringLiteral("clicks")).toDouble();
        row.impressions = o.value(QStringLiteral("impressions")).toDouble();
        row.ctr = o.value(QStringLiteral("ctr")).toDouble();
        row.position = o.value(QStringLiteral("position")).toDouble();
        result.rows.push_back(std::move(row));
    }
    return result;
}
