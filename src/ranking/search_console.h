#pragma once

#include "platform/http.h"
#include "ranking/oauth_client.h"

#include <QString>
#include <string>
#include <vector>

// The search-console data of the user's verified site: average position,
// clicks and impressions per query (and per page, per date) from the Search
// Analytics query, read-only. Signs in with the stored refresh token (browser
// sign-in) or with a service account's key file. Blocking, for workers.
class SearchConsole {
public:
    static constexpr const char* kService = "gsc";
    static constexpr const char* kScope = "https://www.googleapis.com/auth/webmasters.readonly";

    struct Settings {
        std::string apiBase;             // ends in '/', e.g. https://www.googleapis.com/webmasters/v3/
        OAuthClient::Settings oauth;
        QString keyFile;                 // a service account's key file; empty: the refresh token
        std::string refreshToken;
    };
    // From the settings (GscAuthEndpoint, GscTokenEndpoint, GscApiBase) and
    // the gsc account (client-id, client-secret, key-file, its secret).
    static Settings FromAccount();
    // Why the account cannot be asked (no sign-in, sign-in refused), or empty.
    static std::string Unavailable(const Settings& settings);

    struct Row {
        std::vector<std::string> keys; // in the order of the dimensions asked
        double clicks = 0;
        double impressions = 0;
        double ctr = 0;
        double position = 0;
    };
    enum class Outcome { Ok, SignInNeeded, Refused, Quota, Failed, Cancelled };
    struct Result {
        Outcome outcome = Outcome::Failed;
        std::vector<Row> rows;
        std::string property; // the verified property that answered
        std::string message;  // for the user; never a token
    };
    struct Query {
        std::string site;                 // the project's site address
        std::string startDate, endDate;   // YYYY-MM-DD
        std::vector<std::string> dimensions; // "query", "page", "date"
        std::string queryEquals;          // a keyword filter; empty: none
        int rowLimit = 1000;
    };

    explicit SearchConsole(Settings settings);
    Result Run(const Query& query, Http::Abort& abort);

    // The property of `site` among the account's: the URL-prefix property of
    // its scheme and host, else a domain property ("sc-domain:") that holds
    // its host, else a URL-prefix property of the host with or without "www.".
    static std::string MatchProperty(const std::string& site, const std::vector<std::string>& properties);

private:
    Outcome ensureToken(Http::Abort& abort, std::string* message);
    Http::Response call(const std::string& method, const std::string& url, const std::string& body,
                        Http::Abort& abort);
    Outcome judge(const Http::Response& response, std::string* message) const;

    Settings m_settings;
    std::string m_accessToken;
    std::vector<std::string> m_properties;
    bool m_propertiesRead = false;
};
