// The services that answer for the user's own site, against loopback peers
// that speak their APIs: the browser sign-in (PKCE) and the token endpoint,
// the search-console query, a service account's signed assertion, and the
// webmaster API's query statistics and inbound links.

// The peers' JSON answers are written as literals.
#undef QT_NO_CAST_FROM_ASCII
#include "app/accounts.h"
#include "platform/http.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "ranking/bing_webmaster.h"
#include "ranking/oauth_client.h"
#include "ranking/search_console.h"
#include "support/http_peer.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <mutex>
#include <thread>

namespace {

std::string s256(const std::string& verifier)
{
    return QCryptographicHash::hash(QByteArray::fromStdString(verifier), QCryptographicHash::Sha256)
        .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)
        .toStdString();
}

QJsonObject json(const std::string& body)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(body)).object();
}

void reply(httplib::Response& res, int status, const QJsonObject& body)
{
    res.status = status;
    res.set_content(QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString(), "application/json");
}

// A home of its own for the accounts, settings of its own for the endpoints.
class SearchSourcesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("ZEPHLON_KEYRING", "off");
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(Paths::setHome(m_dir.path() + QStringLiteral("/home"), false));
        Registry::useFile(m_dir.path() + QStringLiteral("/settings.ini"));
    }
    void TearDown() override { Registry::useFile({}); }

    QTemporaryDir m_dir;
};

// ---- the authorisation server: code with PKCE, token, refresh, revoked ----

struct AuthServer {
    HttpPeer peer;
    std::mutex mutex;
    std::string challenge, redirectUri, lastVerifier;
    int tokenRequests = 0;

    AuthServer()
    {
        peer.server().Get("/auth", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            if (req.get_param_value("response_type") != "code" || req.get_param_value("client_id") != "client-1" ||
                req.get_param_value("code_challenge_method") != "S256" ||
                req.get_param_value("scope") != SearchConsole::kScope) {
                res.status = 400;
                return;
            }
            challenge = req.get_param_value("code_challenge");
            redirectUri = req.get_param_value("redirect_uri");
            res.status = 302;
            res.set_header("Location", redirectUri + "?code=code-1&state=" +
                                           QUrl::toPercentEncoding(QString::fromStdString(req.get_param_value("state")))
                                               .toStdString());
        });
        peer.server().Post("/token", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            ++tokenRequests;
            const QUrlQuery form(QString::fromStdString(req.body));
            auto field = [&](const char* name) {
                return form.queryItemValue(QLatin1String(name), QUrl::FullyDecoded).toStdString();
            };
            const std::string grant = field("grant_type");
            if (grant == "authorization_code") {
                lastVerifier = field("code_verifier");
                // The server holds the challenge: only the verifier behind it gets a token.
                if (field("code") != "code-1" || s256(lastVerifier) != challenge || field("redirect_uri") != redirectUri) {
                    reply(res, 400, {{"error", "invalid_grant"}, {"error_description", "Bad code or verifier."}});
                    return;
                }
                reply(res, 200, {{"access_token", "at-1"}, {"refresh_token", "rt-1"}, {"expires_in", 3599}});
            } else if (grant == "refresh_token") {
                if (field("refresh_token") == "rt-1" && field("client_id") == "client-1")
                    reply(res, 200, {{"access_token", "at-2"}, {"expires_in", 3599}});
                else
                    reply(res, 400, {{"error", "invalid_grant"}, {"error_description", "Token has been expired or revoked."}});
            } else {
                reply(res, 400, {{"error", "unsupported_grant_type"}});
            }
        });
    }
};

OAuthClient::Settings clientSettings(const HttpPeer& peer)
{
    return {peer.url("/auth"), peer.url("/token"), "client-1", "", SearchConsole::kScope};
}

// The browser: follows the authorisation server's redirect to the loopback listener.
std::function<bool(const std::string&)> browser(std::thread& thread, std::string* seen)
{
    return [&thread, seen](const std::string& url) {
        *seen = url;
        thread = std::thread([url] {
            Http http;
            Http::Request request;
            request.url = url;
            request.maxRedirects = 2;
            http.perform(request);
        });
        return true;
    };
}

TEST_F(SearchSourcesTest, BrowserSignInProvesItsVerifierAndRefreshTokensRunOutClearly)
{
    AuthServer auth;
    auth.peer.start();
    OAuthClient client(clientSettings(auth.peer));
    Http::Abort abort;
    std::thread thread;
    std::string url;
    const OAuthClient::Result signedIn = client.SignIn(browser(thread, &url), abort, 20000);
    thread.join();
    ASSERT_EQ(signedIn.outcome, OAuthClient::Outcome::Ok) << signedIn.message;
    EXPECT_EQ(signedIn.refreshToken, "rt-1");
    EXPECT_EQ(s256(auth.lastVerifier), auth.challenge);
    EXPECT_GE(auth.lastVerifier.size(), 43u);
    EXPECT_EQ(auth.redirectUri.rfind("http://127.0.0.1:", 0), 0u) << auth.redirectUri;
    // The verifier itself never travels through the browser.
    EXPECT_EQ(url.find(auth.lastVerifier), std::string::npos);

    const OAuthClient::Result refreshed = client.Refresh("rt-1", abort);
    EXPECT_EQ(refreshed.outcome, OAuthClient::Outcome::Ok);
    EXPECT_EQ(refreshed.accessToken, "at-2");
    EXPECT_EQ(refreshed.refreshToken, "rt-1");

    const OAuthClient::Result revoked = client.Refresh("rt-gone", abort);
    EXPECT_EQ(revoked.outcome, OAuthClient::Outcome::Revoked);
    EXPECT_NE(revoked.message.find("revoked"), std::string::npos) << revoked.message;
    EXPECT_EQ(revoked.message.find("rt-gone"), std::string::npos);
}

TEST_F(SearchSourcesTest, SignInIgnoresForeignRequestsAndEndsOnCancel)
{
    AuthServer auth;
    auth.peer.start();
    OAuthClient client(clientSettings(auth.peer));
    Http::Abort abort;
    std::thread thread;
    // A page that calls the listener with a made-up state signs nobody in;
    // Cancel then ends the wait.
    const OAuthClient::Result r = client.SignIn(
        [&](const std::string& url) {
            const QUrlQuery q{QUrl(QString::fromStdString(url))};
            const std::string redirect = q.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded).toStdString();
            thread = std::thread([&abort, redirect] {
                Http http;
                Http::Request request;
                request.url = redirect + "?code=stolen&state=forged";
                const Http::Response answer = http.perform(request);
                EXPECT_EQ(answer.status, 404);
                abort.abort();
            });
            return true;
        },
        abort, 20000);
    thread.join();
    EXPECT_EQ(r.outcome, OAuthClient::Outcome::Cancelled);
    EXPECT_EQ(auth.tokenRequests, 0);
}

// ---- the search-console query ---------------------------------------------

struct ConsolePeer : AuthServer {
    std::vector<QJsonObject> queries;
    std::vector<std::string> queryPaths;

    ConsolePeer()
    {
        peer.server().Get("/webmasters/v3/sites", [this](const httplib::Request& req, httplib::Response& res) {
            if (req.get_header_value("Authorization") != "Bearer at-2") {
                reply(res, 401, {{"error", QJsonObject{{"code", 401}, {"message", "Invalid Credentials"}}}});
                return;
            }
            reply(res, 200, {{"siteEntry", QJsonArray{QJsonObject{{"siteUrl", "https://other.example/"},
                                                                  {"permissionLevel", "siteOwner"}},
                                                      QJsonObject{{"siteUrl", "sc-domain:myshop.example"},
                                                                  {"permissionLevel", "siteFullUser"}}}}});
        });
        peer.server().Post(R"(/webmasters/v3/sites/([^/]+)/searchAnalytics/query)",
                           [this](const httplib::Request& req, httplib::Response& res) {
                               std::lock_guard lock(mutex);
                               queryPaths.push_back(req.path);
                               const QJsonObject body = json(req.body);
                               queries.push_back(body);
                               if (req.get_header_value("Authorization") != "Bearer at-2") {
                                   reply(res, 401, {{"error", QJsonObject{{"code", 401}}}});
                                   return;
                               }
                               const QString keyword = body.value(QStringLiteral("dimensionFilterGroups"))[0]
                                                           .toObject()
                                                           .value(QStringLiteral("filters"))[0]
                                                           .toObject()
                                                           .value(QStringLiteral("expression"))
                                                           .toString();
                               if (keyword == QLatin1String("busy")) {
                                   reply(res, 429, {{"error", QJsonObject{{"code", 429},
                                                                          {"message", "Quota exceeded"},
                                                                          {"status", "RESOURCE_EXHAUSTED"}}}});
                                   return;
                               }
                               QJsonArray rows;
                               if (keyword == QLatin1String("garden chairs"))
                                   rows.append(QJsonObject{{"keys", QJsonArray{keyword}},
                                                           {"clicks", 31},
                                                           {"impressions", 1204},
                                                           {"ctr", 0.0257},
                                                           {"position", 4.4}});
                               reply(res, 200, {{"rows", rows}, {"responseAggregationType", "byProperty"}});
                           });
    }
};

TEST_F(SearchSourcesTest, ConsoleQueryAsksTheVerifiedPropertyForTheKeyword)
{
    ConsolePeer peer;
    peer.peer.start();
    Registry::setValue(QStringLiteral("GscApiBase"), QString::fromStdString(peer.peer.url("/webmasters/v3/")));
    Registry::setValue(QStringLiteral("GscTokenEndpoint"), QString::fromStdString(peer.peer.url("/token")));
    ASSERT_TRUE(setAccountSetting(QStringLiteral("gsc"), QStringLiteral("client-id"), QStringLiteral("client-1")));
    ASSERT_TRUE(setAccountSecret(QStringLiteral("gsc"), QStringLiteral("rt-1")));

    SearchConsole console(SearchConsole::FromAccount());
    Http::Abort abort;
    SearchConsole::Query q;
    q.site = "https://www.myshop.example/shop/";
    q.startDate = "2026-11-16";
    q.endDate = "2026-12-13";
    q.dimensions = {"query"};
    q.queryEquals = "garden chairs";
    const SearchConsole::Result found = console.Run(q, abort);
    ASSERT_EQ(found.outcome, SearchConsole::Outcome::Ok) << found.message;
    EXPECT_EQ(found.property, "sc-domain:myshop.example");
    ASSERT_EQ(found.rows.size(), 1u);
    EXPECT_DOUBLE_EQ(found.rows[0].position, 4.4);
    EXPECT_DOUBLE_EQ(found.rows[0].impressions, 1204);
    ASSERT_EQ(peer.queries.size(), 1u);
    EXPECT_EQ(peer.queryPaths[0], "/webmasters/v3/sites/sc-domain:myshop.example/searchAnalytics/query");
    const QJsonObject body = peer.queries[0];
    EXPECT_EQ(body.value(QStringLiteral("startDate")).toString(), QStringLiteral("2026-11-16"));
    EXPECT_EQ(body.value(QStringLiteral("endDate")).toString(), QStringLiteral("2026-12-13"));
    EXPECT_EQ(body.value(QStringLiteral("dimensions")).toArray(), QJsonArray{QStringLiteral("query")});
    const QJsonObject filter =
        body.value(QStringLiteral("dimensionFilterGroups"))[0].toObject().value(QStringLiteral("filters"))[0].toObject();
    EXPECT_EQ(filter.value(QStringLiteral("operator")).toString(), QStringLiteral("equals"));

    q.queryEquals = "rare words";
    const SearchConsole::Result none = console.Run(q, abort);
    EXPECT_EQ(none.outcome, SearchConsole::Outcome::Ok);
    EXPECT_TRUE(none.rows.empty());

    q.queryEquals = "busy";
    const SearchConsole::Result quota = console.Run(q, abort);
    EXPECT_EQ(quota.outcome, SearchConsole::Outcome::Quota);
    EXPECT_NE(quota.message.find("quota"), std::string::npos) << quota.message;

    q.site = "https://unverified.example/";
    EXPECT_EQ(console.Run(q, abort).outcome, SearchConsole::Outcome::Refused);
}

TEST_F(SearchSourcesTest, RevokedRefreshTokenMarksTheAccountForSignIn)
{
    ConsolePeer peer;
    peer.peer.start();
    Registry::setValue(QStringLiteral("GscApiBase"), QString::fromStdString(peer.peer.url("/webmasters/v3/")));
    Registry::setValue(QStringLiteral("GscTokenEndpoint"), QString::fromStdString(peer.peer.url("/token")));
    ASSERT_TRUE(setAccountSetting(QStringLiteral("gsc"), QStringLiteral("client-id"), QStringLiteral("client-1")));
    ASSERT_TRUE(setAccountSecret(QStringLiteral("gsc"), QStringLiteral("rt-revoked")));

    SearchConsole::Settings settings = SearchConsole::FromAccount();
    EXPECT_EQ(SearchConsole::Unavailable(settings), "");
    SearchConsole console(settings);
    Http::Abort abort;
    SearchConsole::Query q{"https://myshop.example/", "2026-11-16", "2026-12-13", {"query"}, "garden chairs"};
    const SearchConsole::Result r = console.Run(q, abort);
    EXPECT_EQ(r.outcome, SearchConsole::Outcome::SignInNeeded);
    EXPECT_NE(r.message.find("sign in again"), std::string::npos) << r.message;
    EXPECT_TRUE(peer.queries.empty());
    EXPECT_TRUE(accountNeedsSignIn(QStringLiteral("gsc")));
    EXPECT_NE(SearchConsole::Unavailable(SearchConsole::FromAccount()), "");
    // A new sign-in clears the mark.
    ASSERT_TRUE(setAccountSecret(QStringLiteral("gsc"), QStringLiteral("rt-1")));
    EXPECT_FALSE(accountNeedsSignIn(QStringLiteral("gsc")));
}

// ---- a service account: the JWT the token endpoint checks -------------------

TEST_F(SearchSourcesTest, ServiceAccountAssertionIsSignedWithItsKey)
{
    EVP_PKEY* key = EVP_RSA_gen(2048);
    ASSERT_NE(key, nullptr);
    BIO* out = BIO_new(BIO_s_mem());
    ASSERT_EQ(PEM_write_bio_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr), 1);
    char* pem = nullptr;
    const long pemSize = BIO_get_mem_data(out, &pem);
    const QString privateKey = QString::fromLatin1(pem, pemSize);
    BIO_free(out);

    HttpPeer peer;
    std::string header, claims;
    bool verified = false;
    peer.server().Post("/token", [&](const httplib::Request& req, httplib::Response& res) {
        const QUrlQuery form(QString::fromStdString(req.body));
        const QString assertion = form.queryItemValue(QStringLiteral("assertion"), QUrl::FullyDecoded);
        const QStringList parts = assertion.split(u'.');
        if (form.queryItemValue(QStringLiteral("grant_type"), QUrl::FullyDecoded) !=
                QLatin1String("urn:ietf:params:oauth:grant-type:jwt-bearer") ||
            parts.size() != 3) {
            reply(res, 400, {{"error", "invalid_request"}});
            return;
        }
        auto decode = [](const QString& part) {
            return QByteArray::fromBase64(part.toLatin1(), QByteArray::Base64UrlEncoding).toStdString();
        };
        header = decode(parts[0]);
        claims = decode(parts[1]);
        const std::string input = (parts[0] + QLatin1Char('.') + parts[1]).toStdString();
        const std::string signature = decode(parts[2]);
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        verified = EVP_DigestVerifyInit(ctx, nullptr, EVP_sha256(), nullptr, key) == 1 &&
                   EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                                    reinterpret_cast<const unsigned char*>(input.data()), input.size()) == 1;
        EVP_MD_CTX_free(ctx);
        if (verified)
            reply(res, 200, {{"access_token", "at-sa"}, {"expires_in", 3599}});
        else
            reply(res, 400, {{"error", "invalid_grant"}, {"error_description", "Invalid JWT Signature."}});
    });
    peer.start();

    const QString keyFile = m_dir.path() + QStringLiteral("/key.json");
    QFile file(keyFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(QJsonObject{{"type", "service_account"},
                                         {"client_email", "ranker@project.iam.example"},
                                         {"private_key", privateKey},
                                         {"token_uri", QString::fromStdString(peer.url("/token"))}})
                   .toJson());
    file.close();

    OAuthClient client({"", "", "", "", SearchConsole::kScope});
    Http::Abort abort;
    const OAuthClient::Result r = client.ServiceAccountToken(keyFile, abort);
    EXPECT_EQ(r.outcome, OAuthClient::Outcome::Ok) << r.message;
    EXPECT_EQ(r.accessToken, "at-sa");
    EXPECT_TRUE(verified);
    EXPECT_EQ(json(header).value(QStringLiteral("alg")).toString(), QStringLiteral("RS256"));
    const QJsonObject c = json(claims);
    EXPECT_EQ(c.value(QStringLiteral("iss")).toString(), QStringLiteral("ranker@project.iam.example"));
    EXPECT_EQ(c.value(QStringLiteral("scope")).toString(), QLatin1String(SearchConsole::kScope));
    EXPECT_EQ(c.value(QStringLiteral("aud")).toString().toStdString(), peer.url("/token"));
    EXPECT_EQ(c.value(QStringLiteral("exp")).toInteger() - c.value(QStringLiteral("iat")).toInteger(), 3600);

    // A key file that is not one is said so, before anything is sent.
    QFile broken(keyFile);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write(R"({"client_email":"x@y","private_key":"not a key","token_uri":"http://127.0.0.1:1/"})");
    broken.close();
    const OAuthClient::Result bad = client.ServiceAccountToken(keyFile, abort);
    EXPECT_EQ(bad.outcome, OAuthClient::Outcome::Failed);
    EXPECT_NE(bad.message.find("private key"), std::string::npos) << bad.message;
    EVP_PKEY_free(key);
}

TEST(SearchConsoleProperty, TheSiteFindsItsVerifiedProperty)
{
    const std::vector<std::string> properties = {"https://www.shop.example/", "sc-domain:myshop.example",
                                                 "http://blog.example/"};
    struct Case {
        const char* site;
        const char* property;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"https://www.shop.example/", "https://www.shop.example/"},
             {"shop.example", "https://www.shop.example/"},
             {"https://cart.myshop.example/x", "sc-domain:myshop.example"},
             {"myshop.example", "sc-domain:myshop.example"},
             // A host that merely ends in the domain's letters is not inside it.
             {"https://notmyshop.example/", ""},
             {"https://blog.example/", "http://blog.example/"},
         })
        EXPECT_EQ(SearchConsole::MatchProperty(c.site, properties), c.property) << c.site;
}

// ---- the webmaster API ------------------------------------------------------

struct BingPeer {
    HttpPeer peer;
    std::vector<std::string> seen;
    std::mutex mutex;

    BingPeer()
    {
        auto keyed = [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            seen.push_back(req.path + " " + req.get_param_value("siteUrl") + " " + req.get_param_value("page"));
            if (req.get_param_value("apikey") == "busy-key") {
                reply(res, 429, {{"ErrorCode", 2}, {"Message", "ThrottleUser"}});
                return false;
            }
            if (req.get_param_value("apikey") != "key-1") {
                reply(res, 401, {{"ErrorCode", 14}, {"Message", "NotAuthorized"}});
                return false;
            }
            return true;
        };
        peer.server().Get("/json/GetQueryStats", [keyed](const httplib::Request& req, httplib::Response& res) {
            if (!keyed(req, res))
                return;
            auto stat = [](const char* query, double position, const char* date) {
                return QJsonObject{{"__type", "QueryStats:#Microsoft.Bing.Webmaster.Api"},
                                   {"Query", query},
                                   {"AvgImpressionPosition", position},
                                   {"AvgClickPosition", position},
                                   {"Clicks", 3},
                                   {"Impressions", 90},
                                   {"Date", date}};
            };
            reply(res, 200, {{"d", QJsonArray{stat("garden chairs", 7.6, "/Date(1764489600000-0800)/"),
                                              stat("garden chairs", 5.2, "/Date(1765094400000-0800)/"),
                                              stat("teak table", 18, "/Date(1765094400000-0800)/")}}});
        });
        peer.server().Get("/json/GetLinkCounts", [keyed](const httplib::Request& req, httplib::Response& res) {
            if (!keyed(req, res))
                return;
            const bool first = req.get_param_value("page") == "0";
            QJsonArray links = first ? QJsonArray{QJsonObject{{"Count", 12}, {"Url", "https://myshop.example/"}},
                                                  QJsonObject{{"Count", 3}, {"Url", "https://myshop.example/chairs"}}}
                                     : QJsonArray{QJsonObject{{"Count", 1}, {"Url", "https://myshop.example/teak"}}};
            reply(res, 200, {{"d", QJsonObject{{"Links", links}, {"TotalPages", 2}}}});
        });
        peer.server().Get("/json/GetUrlLinks", [keyed](const httplib::Request& req, httplib::Response& res) {
            if (!keyed(req, res))
                return;
            reply(res, 200,
                  {{"d", QJsonObject{{"Details", QJsonArray{QJsonObject{{"AnchorText", "chairs"},
                                                                         {"Url", "https://garden.example/links"}}}},
                                     {"TotalPages", 1}}}});
        });
    }
};

TEST_F(SearchSourcesTest, WebmasterApiReadsPositionsAndLinksWithTheKey)
{
    BingPeer bing;
    bing.peer.start();
    BingWebmaster api(bing.peer.url("/json/"), "key-1");
    Http::Abort abort;

    std::vector<BingWebmaster::QueryStat> stats;
    ASSERT_EQ(api.QueryStats("myshop.example", &stats, abort).outcome, BingWebmaster::Outcome::Ok);
    ASSERT_EQ(stats.size(), 3u);
    EXPECT_EQ(stats[1].query, "garden chairs");
    EXPECT_DOUBLE_EQ(stats[1].avgImpressionPosition, 5.2);
    EXPECT_EQ(stats[1].dateMs, 1765094400000LL);

    std::vector<BingWebmaster::LinkCount> counts;
    ASSERT_EQ(api.LinkCounts("https://myshop.example", &counts, abort).outcome, BingWebmaster::Outcome::Ok);
    ASSERT_EQ(counts.size(), 3u);
    EXPECT_EQ(counts[2].url, "https://myshop.example/teak");
    std::vector<BingWebmaster::LinkDetail> details;
    ASSERT_EQ(api.UrlLinks("https://myshop.example", "https://myshop.example/", &details, abort).outcome,
              BingWebmaster::Outcome::Ok);
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0].anchorText, "chairs");
    // The site as the API names it, and every page of the link counts in turn.
    EXPECT_EQ(bing.seen[0], "/json/GetQueryStats http://myshop.example/ ");
    EXPECT_EQ(bing.seen[1], "/json/GetLinkCounts https://myshop.example/ 0");
    EXPECT_EQ(bing.seen[2], "/json/GetLinkCounts https://myshop.example/ 1");

    struct Case {
        const char* key;
        BingWebmaster::Outcome outcome;
    };
    for (const Case& c : {Case{"wrong-key", BingWebmaster::Outcome::Refused}, Case{"busy-key", BingWebmaster::Outcome::Quota},
                          Case{"", BingWebmaster::Outcome::NoKey}}) {
        BingWebmaster other(bing.peer.url("/json/"), c.key);
        std::vector<BingWebmaster::QueryStat> none;
        const BingWebmaster::Result r = other.QueryStats("myshop.example", &none, abort);
        EXPECT_EQ(r.outcome, c.outcome) << c.key;
        EXPECT_TRUE(none.empty());
        if (*c.key)
            EXPECT_EQ(r.message.find(c.key), std::string::npos) << r.message;
    }
    // No answer at all: a failure, and the key is not in the message.
    BingWebmaster gone("http://127.0.0.1:1/json/", "key-1");
    const BingWebmaster::Result r = gone.QueryStats("myshop.example", &stats, abort);
    EXPECT_EQ(r.outcome, BingWebmaster::Outcome::Failed);
    EXPECT_EQ(r.message.find("key-1"), std::string::npos) << r.message;
}

} // namespace
