#pragma once

#include "platform/http.h"
#include "ranking/rank_source.h"

#include <QJsonObject>
#include <QString>
#include <optional>
#include <set>
#include <string>

// What the keyed search APIs share: one GET that expects JSON, judged the
// same way for every service (a refusal, a quota, no answer), and the
// question whether a result address is the site.
namespace SearchApi {

struct Page {
    QJsonObject json;           // the answer, when it is one
    std::optional<RankAnswer> failure; // set when there is no answer to read
    Http::Response response;
};

// GET of `url` with the headers; the proxy of the query; the answer capped
// like every service answer. `service` names the service in the failure
// texts. The URL may carry a key: it is never put into a text.
Page get(const std::string& url, const Http::Headers& headers, const RankQuery& query, Http::Abort& abort,
         const std::string& service);
// The keyword for a query string: letters and digits kept, "+" for a blank, "%xx" else.
std::string encode(const std::string& text);
// The result address names the site (host or subdomain, path on a boundary).
bool isSite(const QString& resultUrl, const std::string& site);
// A setting's value, else the default: the address of a service's API.
std::string endpoint(const char* setting, const char* fallback);
// Waits up to `ms` (a rate limit's reset), returning early when aborted.
void pause(long ms, const Http::Abort& abort);

// Counts result addresses page after page. Pages may overlap: a result seen on
// an earlier page keeps its place.
class Positions {
public:
    // The answer once this result decides it (the site, or past the depth);
    // nothing while the search goes on.
    std::optional<RankAnswer> next(const QString& address, const RankQuery& query);
    int counted() const { return m_position; }

private:
    std::set<QString> m_seen;
    int m_position = 0;
};

} // namespace SearchApi
