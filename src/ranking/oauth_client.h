#pragma once

#include "platform/http.h"

#include <QString>
#include <functional>
#include <string>

// OAuth 2.0 for an installed program, blocking, for worker threads:
//  - sign-in in the system browser with a loopback redirect and PKCE (S256),
//    as RFC 8252 and RFC 7636 describe, giving a refresh token to keep;
//  - an access token from that refresh token;
//  - an access token for a service account, from a JWT signed with its key
//    (RS256, RFC 7523).
// Every request goes through Http with its caps and time-outs; no token or
// secret is ever put in a message.
class OAuthClient {
public:
    struct Settings {
        std::string authEndpoint;  // where the browser signs in
        std::string tokenEndpoint; // where codes and refresh tokens are exchanged
        std::string clientId;
        std::string clientSecret;  // an installed program's client may have none
        std::string scope;
    };

    enum class Outcome {
        Ok,
        Revoked,   // the grant is no longer valid: sign in again
        Refused,   // the server said no for another reason (bad client, bad request)
        Failed,    // no answer, an unreadable answer, a local failure
        Cancelled, // aborted, or the browser never came back in time
    };
    struct Result {
        Outcome outcome = Outcome::Failed;
        std::string accessToken;
        std::string refreshToken;
        long long expiresIn = 0;
        std::string message; // for the user; never a token
    };

    explicit OAuthClient(Settings settings) : m_settings(std::move(settings)) {}

    // PKCE: a fresh verifier (43-128 unreserved characters) and its S256 challenge.
    static std::string NewVerifier();
    static std::string Challenge(const std::string& verifier);
    // The browser's address for one sign-in.
    std::string AuthorizationUrl(const std::string& redirectUri, const std::string& challenge,
                                 const std::string& state) const;

    // The whole browser sign-in: listens on 127.0.0.1 (a free port), hands the
    // address to `openBrowser`, waits up to `waitMs` for the redirect (checking
    // the state), and exchanges the code with the verifier.
    Result SignIn(const std::function<bool(const std::string& url)>& openBrowser, Http::Abort& abort,
                  int waitMs = 300000) const;
    Result ExchangeCode(const std::string& code, const std::string& verifier, const std::string& redirectUri,
                        Http::Abort& abort) const;
    Result Refresh(const std::string& refreshToken, Http::Abort& abort) const;

    // A service account's key file (JSON with client_email, private_key and
    // token_uri); its token_uri is used unless the settings name a token endpoint.
    Result ServiceAccountToken(const QString& keyFile, Http::Abort& abort) const;
    // The signed assertion itself (public for tests of the signature).
    static bool SignJwtRs256(const std::string& headerAndClaims, const std::string& pemKey, std::string* signature,
                             std::string* error);
    static std::string Base64Url(const std::string& bytes);

private:
    Result tokenRequest(const std::string& form, Http::Abort& abort, const std::string& endpoint = {}) const;

    Settings m_settings;
};
