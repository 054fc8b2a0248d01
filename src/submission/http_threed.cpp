#include "submission/http_threed.h"

#include <QMetaObject>
#include <QThreadPool>
#include <QUrl>
#include <algorithm>
#include <cctype>
#include <mutex>

namespace {

// Requests block for as long as an engine keeps them waiting, so they get a
// pool of their own instead of starving the global one (sized by the cores).
QThreadPool* requestPool()
{
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(64);
        p->setExpiryTimeout(10000);
        return p;
    }();
    return pool;
}

std::string upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string resolveLocation(const std::string& base, const std::string& location)
{
    if (location.find("://") != std::string::npos)
        return location;
    const QUrl resolved = QUrl(QString::fromLatin1(base.data(), static_cast<qsizetype>(base.size())))
                              .resolved(QUrl(QString::fromLatin1(location.data(), static_cast<qsizetype>(location.size()))));
    const QByteArray bytes = resolved.toEncoded();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// Why a request got no answer, in a few words the statistics can show.
std::string NoAnswerReason(const Http::Response& response)
{
    if (response.aborted)
        return "stopped";
    if (response.timedOut || response.curlCode == 28)
        return "time-out";
    switch (response.curlCode) {
    case 5: return "proxy not found (DNS failure)";
    case 6: return "DNS failure: host not found";
    case 7: return "connection refused";
    case 35:
    case 60: return "TLS failure: " + response.error;
    case 52: return "empty answer";
    case 56: return "connection reset";
    default: return response.error.empty() ? std::string("no answer") : response.error;
    }
}

} // namespace

struct THttpThreed::Shared {
    std::mutex mutex;
    THttpThreed* owner = nullptr; // cleared when the object goes away
    Http::Abort abort;
    bool running = false;
};

THttpThreed::THttpThreed(QObject* parent) : QObject(parent), m_shared(std::make_shared<Shared>())
{
    m_shared->owner = this;
}

THttpThreed::~THttpThreed()
{
    std::lock_guard lock(m_shared->mutex);
    m_shared->owner = nullptr;
    m_shared->abort.abort();
}

void THttpThreed::SetProxy(const std::string& host, int port, const std::string& user, const std::string& password)
{
    m_proxyHost = host;
    m_proxyPort = port;
    m_proxyUser = user;
    m_proxyPassword = password;
}

std::string THttpThreed::RedirectMethod(const std::string& location)
{
    std::string path = location.substr(0, location.find('?'));
    // Only the path counts: the dots of a host name say nothing about the page.
    if (const auto scheme = path.find("://"); scheme != std::string::npos) {
        const auto slash = path.find('/', scheme + 3);
        path = slash == std::string::npos ? std::string() : path.substr(slash);
    }
    const auto dot = path.find('.');
    if (dot == std::string::npos)
        return "get";
    const std::string extension = upper(path.substr(dot + 1));
    if (extension == "HTM" || extension == "HTML" || extension == "SHTML")
        return "get";
    return "post";
}

bool THttpThreed::Running() const
{
    std::lock_guard lock(m_shared->mutex);
    return m_shared->running;
}

void THttpThreed::Abort()
{
    // The worker sees the token before each request and ends the one in
    // flight at once; a pending redirect is then not followed.
    m_shared->abort.abort();
}

void THttpThreed::Resume()
{
    if (m_started)
        return;
    m_started = true;
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->running = true;
    }

    Http::Request base;
    base.headers = {{"Accept", kAccept},
                    {"Connection", kConnection},
                    {"Content-Type", m_contentType},
                    {"User-Agent", kUserAgent},
                    {"Referer", m_referer}};
    base.proxyHost = m_proxyHost;
    base.proxyPort = m_proxyPort;
    base.proxyUser = m_proxyUser;
    base.proxyPassword = m_proxyPassword;
    base.version = Http::Version::Http10;
    base.kind = Http::Kind::Answer;
    base.maxRedirects = 0;
    base.receiveBufferSize = static_cast<std::size_t>(std::max(m_receiveBufferSize, 0));
    base.abortAfterBytes = m_quickMode ? static_cast<std::size_t>(kQuickModeBytes + 1) : 0;

    requestPool()->start([shared = m_shared, base, url = m_url, method = m_method, postData = m_postData]() mutable {
        // One client per pool thread, kept between requests: a request then
        // costs no new handle (the wire form still opens a connection each time).
        thread_local Http http;
        std::string answer;
        std::string failure, noAnswer;
        int status = -1;
        int redirects = 0;
        for (;;) {
            if (shared->abort.isAborted())
                break;
            Http::Request request = base;
            if (method != "get") {
                request.method = "POST";
                request.url = url;
                request.body = postData;
            } else {
                request.method = "GET";
                request.url = postData.empty() ? url : url + "?" + postData;
            }
            Http::Response response = http.perform(request, &shared->abort);
            if (response.limit != Http::Limit::None) {
                // A cut or endless answer is a server fault, never judged as content.
                failure = response.error;
                break;
            }
            answer = std::move(response.body);
            status = response.status > 0 ? static_cast<int>(response.status) : -1;
            if (status < 0)
                noAnswer = NoAnswerReason(response);
            if (status != 302 || shared->abort.isAborted())
                break;
            // Without a Location there is nowhere to go: asking the same
            // address again would only get the same answer, as fast as the
            // server can give it.
            if (response.location.empty()) {
                failure = "redirect without Location";
                break;
            }
            if (++redirects > kMaxRedirects) {
                failure = "more than " + std::to_string(kMaxRedirects) + " redirects";
                break;
            }
            // A relative Location names a page of the same server; asked for
            // as it stands it could never be fetched.
            url = resolveLocation(request.url, response.location);
            method = RedirectMethod(url);
            if (method == "get")
                postData.clear();
        }
        std::lock_guard lock(shared->mutex);
        shared->running = false;
        if (THttpThreed* owner = shared->owner) {
            QMetaObject::invokeMethod(
                owner,
                [owner, answer = std::move(answer), status, url, method, postData, failure, noAnswer] {
                    owner->deliver(answer, status, url, method, postData, failure, noAnswer);
                },
                Qt::QueuedConnection);
        }
    });
}

void THttpThreed::deliver(const std::string& answer, int status, const std::string& url, const std::string& method,
                          const std::string& postData, const std::string& failure, const std::string& noAnswer)
{
    m_failure = failure;
    m_noAnswer = noAnswer;
    if (m_done)
        return;
    m_done = true;
    m_answer = answer;
    m_statusCode = status;
    m_url = url;
    m_method = method;
    m_postData = postData;
    if (OnDone)
        OnDone(this);
}
