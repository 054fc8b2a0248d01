#include "ranking/oauth_client.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibrary>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>
#include <memory>
#include <mutex>

namespace {

// A key file or a token answer larger than this is not one.
constexpr qint64 kMaxKeyFileBytes = 64 * 1024;
constexpr int kRedirectReadMs = 5000;

QByteArray encode(const std::string& value)
{
    return QByteArray::fromStdString(value).toPercentEncoding();
}

std::string formOf(std::initializer_list<std::pair<const char*, std::string>> fields)
{
    QByteArray form;
    for (const auto& [name, value] : fields) {
        if (!form.isEmpty())
            form += '&';
        form += QByteArray(name) + '=' + encode(value);
    }
    return form.toStdString();
}

// ---- OpenSSL's signing calls, loaded when a service account first signs ----

struct Crypto {
    void* (*BIO_new_mem_buf)(const void*, int) = nullptr;
    int (*BIO_free)(void*) = nullptr;
    void* (*PEM_read_bio_PrivateKey)(void*, void**, void*, void*) = nullptr;
    void (*EVP_PKEY_free)(void*) = nullptr;
    void* (*EVP_MD_CTX_new)() = nullptr;
    void (*EVP_MD_CTX_free)(void*) = nullptr;
    const void* (*EVP_sha256)() = nullptr;
    int (*EVP_DigestSignInit)(void*, void**, const void*, void*, void*) = nullptr;
    int (*EVP_DigestSign)(void*, unsigned char*, size_t*, const unsigned char*, size_t) = nullptr;
    bool loaded = false;
};

const Crypto& crypto()
{
    static const Crypto c = [] {
        Crypto k;
#ifdef Q_OS_WIN
        static QLibrary library(QStringLiteral("libcrypto-3-x64"));
#else
        static QLibrary library(QStringLiteral("crypto"), 3);
#endif
        if (!library.load())
            return k;
        auto resolve = [](auto& slot, const char* name) {
            slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(library.resolve(name));
            return slot != nullptr;
        };
        k.loaded = resolve(k.BIO_new_mem_buf, "BIO_new_mem_buf") && resolve(k.BIO_free, "BIO_free") &&
                   resolve(k.PEM_read_bio_PrivateKey, "PEM_read_bio_PrivateKey") &&
                   resolve(k.EVP_PKEY_free, "EVP_PKEY_free") && resolve(k.EVP_MD_CTX_new, "EVP_MD_CTX_new") &&
                   resolve(k.EVP_MD_CTX_free, "EVP_MD_CTX_free") && resolve(k.EVP_sha256, "EVP_sha256") &&
                   resolve(k.EVP_DigestSignInit, "EVP_DigestSignInit") &&
                   resolve(k.EVP_DigestSign, "EVP_DigestSign");
        return k;
    }();
    return c;
}

// The query of the browser's request line ("GET /?code=...&state=... HTTP/1.1").
bool readRedirect(QTcpSocket& socket, QUrlQuery* query, QString* path)
{
    QByteArray head;
    QElapsedTimer timer;
    timer.start();
    while (!head.contains("\r\n\r\n") && head.size() < 16384 && timer.elapsed() < kRedirectReadMs) {
        if (!socket.waitForReadyRead(200) && socket.state() != QAbstractSocket::ConnectedState)
            break;
        head += socket.readAll();
    }
    const QList<QByteArray> words = head.left(head.indexOf("\r\n")).split(' ');
    if (words.size() < 3 || words[0] != "GET")
        return false;
    const QUrl target(QString::fromLatin1(words[1]));
    *path = target.path();
    *query = QUrlQuery(target);
    return true;
}

void answerBrowser(QTcpSocket& socket, int status, const QString& text)
{
    const QByteArray body = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Zephlon</title>"
                                           "</head><body><p>%1</p></body></html>")
                                .arg(text.toHtmlEscaped())
                                .toUtf8();
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Not Found") +
                       "\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\nConnection: close"
                       "\r\nContent-Length: " +
                       QByteArray::number(body.size()) + "\r\n\r\n" + body;
    socket.write(reply);
    socket.waitForBytesWritten(2000);
    socket.disconnectFromHost();
}

} // namespace

std::string OAuthClient::Base64Url(const std::string& bytes)
{
    return QByteArray::fromStdString(bytes)
        .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)
        .toStdString();
}

std::string OAuthClient::NewVerifier()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
    std::string verifier;
    for (int i = 0; i < 64; ++i)
        verifier += alphabet[QRandomGenerator::system()->bounded(static_cast<int>(sizeof alphabet) - 1)];
    return verifier;
}

std::string OAuthClient::Challenge(const std::string& verifier)
{
    return Base64Url(QCryptographicHash::hash(QByteArray::fromStdString(verifier), QCryptographicHash::Sha256)
                         .toStdString());
}

std::string OAuthClient::AuthorizationUrl(const std::string& redirectUri, const std::string& challenge,
                                          const std::string& state) const
{
    const std::string query = formOf({{"client_id", m_settings.clientId},
                                      {"redirect_uri", redirectUri},
                                      {"response_type", "code"},
                                      {"scope", m_settings.scope},
                                      {"code_challenge", challenge},
                                      {"code_challenge_method", "S256"},
                                      {"state", state},
                                      {"access_type", "offline"},
                                      {"prompt", "consent"}});
    const char joint = m_settings.authEndpoint.find('?') == std::string::npos ? '?' : '&';
    return m_settings.authEndpoint + joint + query;
}

OAuthClient::Result OAuthClient::SignIn(const std::function<bool(const std::string&)>& openBrowser,
                                        Http::Abort& abort, int waitMs) const
{
    Result result;
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0)) {
        result.message = "Cannot listen on the loopback address for the sign-in: " + server.errorString().toStdString();
        return result;
    }
    const std::string redirectUri = "http://127.0.0.1:" + std::to_string(server.serverPort()) + "/";
    const std::string verifier = NewVerifier();
    const std::string state = Base64Url(QByteArray::number(QRandomGenerator::system()->generate64()).toStdString());
    if (!openBrowser(AuthorizationUrl(redirectUri, Challenge(verifier), state))) {
        result.message = "The browser could not be opened for the sign-in.";
        return result;
    }
    QElapsedTimer timer;
    timer.start();
    while (!abort.isAborted() && timer.elapsed() < waitMs) {
        if (!server.waitForNewConnection(200))
            continue;
        std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
        if (!socket)
            continue;
        QUrlQuery query;
        QString path;
        if (!readRedirect(*socket, &query, &path) || path != QLatin1String("/") ||
            (!query.hasQueryItem(QStringLiteral("code")) && !query.hasQueryItem(QStringLiteral("error")))) {
            answerBrowser(*socket, 404, QStringLiteral("Not the sign-in's answer."));
            continue;
        }
        // Another page's request to this port must not sign the user in.
        if (query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded).toStdString() != state) {
            answerBrowser(*socket, 404, QStringLiteral("This answer does not belong to the sign-in under way."));
            continue;
        }
        if (query.hasQueryItem(QStringLiteral("error"))) {
            answerBrowser(*socket, 200, QStringLiteral("The sign-in was not completed. You may close this page."));
            result.outcome = Outcome::Refused;
            result.message = "The sign-in was refused in the browser (" +
                             query.queryItemValue(QStringLiteral("error"), QUrl::FullyDecoded).left(100).toStdString() +
                             ").";
            return result;
        }
        answerBrowser(*socket, 200, QStringLiteral("Signed in. You may close this page and return to Zephlon."));
        return ExchangeCode(query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded).toStdString(), verifier,
                            redirectUri, abort);
    }
    result.outcome = Outcome::Cancelled;
    result.message = abort.isAborted() ? "The sign-in was cancelled." : "The browser did not come back in time: sign in again.";
    return result;
}

OAuthClient::Result OAuthClient::ExchangeCode(const std::string& code, const std::string& verifier,
                                              const std::string& redirectUri, Http::Abort& abort) const
{
    std::string form = formOf({{"grant_type", "authorization_code"},
                               {"code", code},
                               {"code_verifier", verifier},
                               {"redirect_uri", redirectUri},
                               {"client_id", m_settings.clientId}});
    if (!m_settings.clientSecret.empty())
        form += "&client_secret=" + encode(m_settings.clientSecret).toStdString();
    return tokenRequest(form, abort);
}

OAuthClient::Result OAuthClient::Refresh(const std::string& refreshToken, Http::Abort& abort) const
{
    std::string form = formOf({{"grant_type", "refresh_token"},
                               {"refresh_token", refreshToken},
                               {"client_id", m_settings.clientId}});
    if (!m_settings.clientSecret.empty())
        form += "&client_secret=" + encode(m_settings.clientSecret).toStdString();
    Result result = tokenRequest(form, abort);
    if (result.outcome == Outcome::Ok && result.refreshToken.empty())
        result.refreshToken = refreshToken;
    return result;
}

bool OAuthClient::SignJwtRs256(const std::string& input, const std::string& pemKey, std::string* signature,
                               std::string* error)
{
    const Crypto& c = crypto();
    if (!c.loaded) {
        *error = "OpenSSL (libcrypto) could not be loaded to sign the service account's request.";
        return false;
    }
    void* bio = c.BIO_new_mem_buf(pemKey.data(), static_cast<int>(pemKey.size()));
    void* key = bio ? c.PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr) : nullptr;
    if (bio)
        c.BIO_free(bio);
    if (!key) {
        *error = "The key file's private_key is not a PEM private key.";
        return false;
    }
    void* ctx = c.EVP_MD_CTX_new();
    size_t length = 0;
    bool ok = ctx && c.EVP_DigestSignInit(ctx, nullptr, c.EVP_sha256(), nullptr, key) == 1 &&
              c.EVP_DigestSign(ctx, nullptr, &length, reinterpret_cast<const unsigned char*>(input.data()),
                               input.size()) == 1;
    if (ok) {
        signature->assign(length, '\0');
        ok = c.EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(signature->data()), &length,
                              reinterpret_cast<const unsigned char*>(input.data()), input.size()) == 1;
        signature->resize(length);
    }
    if (ctx)
        c.EVP_MD_CTX_free(ctx);
    c.EVP_PKEY_free(key);
    if (!ok)
        *error = "The key file's private key cannot sign with RS256.";
    return ok;
}

OAuthClient::Result OAuthClient::ServiceAccountToken(const QString& keyFile, Http::Abort& abort) const
{
    Result result;
    QFile file(keyFile);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxKeyFileBytes) {
        result.message = "Cannot read the service account's key file " + keyFile.toStdString() + ".";
        return result;
    }
    const QJsonObject key = QJsonDocument::fromJson(file.readAll()).object();
    const std::string email = key.value(QStringLiteral("client_email")).toString().toStdString();
    const std::string pem = key.value(QStringLiteral("private_key")).toString().toStdString();
    std::string endpoint = m_settings.tokenEndpoint;
    if (endpoint.empty())
        endpoint = key.value(QStringLiteral("token_uri")).toString().toStdString();
    if (email.empty() || pem.empty() || endpoint.empty()) {
        result.message = "The key file " + keyFile.toStdString() +
                         " is not a service account's key (it needs client_email, private_key and token_uri).";
        return result;
    }
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    QJsonObject claims{{QStringLiteral("iss"), QString::fromStdString(email)},
                       {QStringLiteral("scope"), QString::fromStdString(m_settings.scope)},
                       {QStringLiteral("aud"), QString::fromStdString(endpoint)},
                       {QStringLiteral("iat"), now},
                       {QStringLiteral("exp"), now + 3600}};
    const std::string input =
        Base64Url(R"({"alg":"RS256","typ":"JWT"})") + '.' +
        Base64Url(QJsonDocument(claims).toJson(QJsonDocument::Compact).toStdString());
    std::string signature;
    if (!SignJwtRs256(input, pem, &signature, &result.message))
        return result;
    return tokenRequest(formOf({{"grant_type", "urn:ietf:params:oauth:grant-type:jwt-bearer"},
                                {"assertion", input + '.' + Base64Url(signature)}}),
                        abort, endpoint);
}

OAuthClient::Result OAuthClient::tokenRequest(const std::string& form, Http::Abort& abort,
                                              const std::string& endpoint) const
{
    Result result;
    Http::Request request;
    request.method = "POST";
    request.url = endpoint.empty() ? m_settings.tokenEndpoint : endpoint;
    request.kind = Http::Kind::Answer;
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}, {"Accept", "application/json"}};
    request.body = form;
    Http http;
    const Http::Response response = http.perform(request, &abort);
    if (response.aborted || abort.isAborted()) {
        result.outcome = Outcome::Cancelled;
        result.message = "The sign-in was cancelled.";
        return result;
    }
    if (response.status == 0) {
        result.message = "The sign-in server did not answer: " + response.error;
        return result;
    }
    const QJsonObject answer = QJsonDocument::fromJson(QByteArray::fromStdString(response.body)).object();
    if (response.status == 200) {
        result.accessToken = answer.value(QStringLiteral("access_token")).toString().toStdString();
        result.refreshToken = answer.value(QStringLiteral("refresh_token")).toString().toStdString();
        result.expiresIn = answer.value(QStringLiteral("expires_in")).toInteger();
        if (result.accessToken.empty()) {
            result.message = "The sign-in server's answer holds no access token.";
            return result;
        }
        result.outcome = Outcome::Ok;
        return result;
    }
    const std::string error = answer.value(QStringLiteral("error")).toString().left(100).toStdString();
    const std::string description =
        answer.value(QStringLiteral("error_description")).toString().left(300).toStdString();
    // invalid_grant: the refresh token was revoked or expired, or the code was used.
    result.outcome = error == "invalid_grant" ? Outcome::Revoked : Outcome::Refused;
    result.message = "The sign-in server refused (HTTP " + std::to_string(response.status) +
                     (error.empty() ? std::string() : ", " + error) +
                     (description.empty() ? std::string() : ": " + description) + ").";
    return result;
}
