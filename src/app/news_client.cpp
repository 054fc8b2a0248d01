#include "app/news_client.h"

#include "app/data.h"
#include "platform/core/url_codec.h"
#include "platform/text.h"

#include <QUrl>
#include <chrono>

int NewsClient::timeoutMs = 3000;

namespace {

QString oneLine(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.simplified();
}

QString hostOf(const QString& base)
{
    const QString host = QUrl(base).host();
    return host.isEmpty() ? QStringLiteral("the news service") : host;
}

} // namespace

NewsClient::Settings NewsClient::settingsFromProgram()
{
    Settings settings;
    settings.base = NewsBaseAddress();
    settings.code = QString::fromLatin1(kProgramVersion);
    settings.proxy = SystemProxy();
    return settings;
}

std::string NewsClient::addressOf(const QString& base, const char* script, const QString& code)
{
    std::string address = fromQ(base.trimmed());
    if (!address.empty() && address.back() != '/')
        address += '/';
    return address + script + "?code=" + UrlCodec::formEncode(fromQ(code));
}

NewsClient::News NewsClient::fetch(const Settings& settings, Http::Abort* abort, long timeoutMs)
{
    News news;
    const QString host = hostOf(settings.base);
    if (settings.base.trimmed().isEmpty()) {
        news.failure = QStringLiteral("No news: no news service address is set.");
        return news;
    }
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    Http http;
    QString answers[3];
    const char* scripts[3] = {"news_message.php", "news_caption.php", "news_url.php"};
    for (int i = 0; i < 3; ++i) {
        const long left =
            static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
        Http::Request request;
        request.url = addressOf(settings.base, scripts[i], settings.code);
        request.proxyHost = settings.proxy.host;
        request.proxyPort = settings.proxy.port;
        request.proxyUser = settings.proxy.user;
        request.proxyPassword = settings.proxy.password;
        request.maxRedirects = 3;
        request.kind = Http::Kind::Answer;
        // At least 1 ms: 0 would mean no limit at all.
        request.timeoutMs = left > 0 ? left : 1;
        request.connectTimeoutMs = request.timeoutMs;
        const Http::Response response = http.perform(request, abort);
        if (response.aborted || (abort && abort->isAborted())) {
            news.aborted = true;
            news.failure = QStringLiteral("News skipped.");
            return news;
        }
        if (response.timedOut || left <= 0) {
            news.failure = QStringLiteral("No news: %1 did not answer within %2 s.")
                               .arg(host)
                               .arg(QString::number(timeoutMs / 1000.0, 'g', 3));
            return news;
        }
        if (!response.completed()) {
            news.failure = oneLine(QStringLiteral("No news: %1 cannot be reached (%2).").arg(host, toQ(response.error)));
            return news;
        }
        if (response.status != 200) {
            news.failure = QStringLiteral("No news: %1 answered with status %2.").arg(host, QString::number(response.status));
            return news;
        }
        answers[i] = toQ(response.body);
    }
    news.fetched = true;
    news.text = answers[0];
    news.caption = answers[1].trimmed();
    news.url = answers[2].trimmed();
    return news;
}

NewsClient::NewsClient(QObject* parent) : QObject(parent) {}

NewsClient::~NewsClient()
{
    m_abort.abort();
    join();
}

void NewsClient::join()
{
    if (m_worker.joinable())
        m_worker.join();
}

void NewsClient::start(const Settings& settings)
{
    join();
    m_abort.reset();
    m_result = {};
    m_running = true;
    const long limit = timeoutMs;
    m_worker = std::thread([this, settings, limit] {
        News news = fetch(settings, &m_abort, limit);
        // Delivered only while this object lives: its destructor joins first,
        // and a queued call to a destroyed object is dropped.
        QMetaObject::invokeMethod(
            this,
            [this, news = std::move(news)] {
                m_result = news;
                m_running = false;
                join();
                emit finished();
            },
            Qt::QueuedConnection);
    });
}

void NewsClient::abort()
{
    m_abort.abort();
}
