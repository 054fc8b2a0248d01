#include "spider/spider_thread.h"

#include "platform/core/html_tokenizer.h"
#include "platform/text.h"
#include "spider/spider_url.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <unordered_set>

namespace {

// The old client followed up to five redirects by itself.
constexpr int kMaxRedirects = 5;
constexpr long kConnectTimeoutMs = 30000;

std::string charsetOf(const std::string& contentType)
{
    const std::string lowered = SpiderUrl::lower(contentType);
    const size_t at = lowered.find("charset=");
    if (at == std::string::npos)
        return {};
    std::string value = contentType.substr(at + 8);
    const size_t end = value.find_first_of("; \t");
    if (end != std::string::npos)
        value.resize(end);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\''))
        value = value.substr(1, value.size() - 2);
    return value;
}

bool isInside(const QString& path, const QString& folder)
{
    return path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

} // namespace

TSpiderThread::TSpiderThread(Settings settings, Handlers handlers, QObject* parent)
    : QThread(parent), m_settings(std::move(settings)), m_handlers(std::move(handlers))
{
}

TSpiderThread::~TSpiderThread()
{
    m_detached.store(true);
    Terminate();
    // A crawl waiting for the main thread to take a found URL is let go: its
    // call is delivered here and does nothing now.
    while (!wait(10))
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void TSpiderThread::Terminate()
{
    requestInterruption();
    m_returnValue.store(Terminated);
    m_abort.abort();
}

bool TSpiderThread::stopRequested()
{
    if (!isInterruptionRequested())
        return false;
    m_returnValue.store(Terminated);
    return true;
}

void TSpiderThread::report(Target target, const std::string& text, bool wait)
{
    report(target, toQ(text), wait);
}

void TSpiderThread::report(Target target, const QString& value, bool wait)
{
    QMetaObject::invokeMethod(
        this,
        [this, target, value] {
            if (m_detached.load())
                return;
            const std::function<void(const QString&)>* handler = nullptr;
            switch (target) {
            case Target::AddUrl: handler = &m_handlers.addUrl; break;
            case Target::Status: handler = &m_handlers.status; break;
            case Target::Host: handler = &m_handlers.host; break;
            case Target::Error: handler = &m_handlers.error; break;
            }
            if (handler && *handler)
                (*handler)(value);
        },
        wait ? Qt::BlockingQueuedConnection : Qt::QueuedConnection);
}

QString TSpiderThread::errorLine(const std::string& error)
{
    const std::string_view prefix = SpiderUrl::kErrorLinePrefix;
    if (error.compare(0, prefix.size(), prefix) == 0)
        return tr("URL with error: %1").arg(toQ(std::string_view(error).substr(prefix.size())));
    return toQ(error);
}

std::string TSpiderThread::GetPrevURL(const std::string& url)
{
    std::string error;
    std::string result = SpiderUrl::prevUrl(url, &error);
    if (!error.empty()) {
        m_returnValue.store(Errors);
        report(Target::Error, errorLine(error));
    }
    return result;
}

bool TSpiderThread::limitReached() const
{
    return m_settings.MaxLinks != 0 && static_cast<long long>(m_found.size()) >= m_settings.MaxLinks - 1LL;
}

void TSpiderThread::run()
{
    Http http;
    m_http = &http;
    // A bare host name gets http; a given scheme (https included) is kept.
    m_settings.StartUrl = SpiderUrl::withScheme(m_settings.StartUrl);
    // The main thread takes each found URL before the crawl goes on, so the
    // lists keep the order of discovery.
    report(Target::AddUrl, m_settings.StartUrl, true);
    report(Target::Status, tr("Processing..."));

    // Depth first without recursion: a site of many thousand levels must not
    // exhaust the thread's stack.
    struct Frame {
        std::vector<std::string> children;
        size_t next = 0;
        int level = 0;
    };
    std::vector<Frame> stack;
    stack.push_back({crawlPage(m_settings.StartUrl, 1), 0, 2});
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next >= top.children.size()) {
            stack.pop_back();
            continue;
        }
        const std::string url = top.children[top.next++];
        const int level = top.level;
        std::vector<std::string> children = crawlPage(url, level);
        if (!children.empty())
            stack.push_back({std::move(children), 0, level + 1});
    }
    m_http = nullptr;
}

std::vector<std::string> TSpiderThread::crawlPage(const std::string& url, int level)
{
    if (stopRequested())
        return {};
    if (limitReached() || (m_settings.MaxLevel != 0 && level > m_settings.MaxLevel))
        return {};
    std::vector<std::string> children;
    try {
        report(Target::Host, url);
        const SpiderUrl::Context page = SpiderUrl::context(url);

        std::string text;
        m_charset.clear();
        if (m_settings.UseLocal && url.find(m_settings.StartUrl) != std::string::npos) {
            QString path;
            // A missing start page would end the crawl as a success with nothing
            // read; other pages of the copy may be missing without a word.
            if (!readLocal(url, page.base, text, path) && level == 1 && !isInterruptionRequested()) {
                m_returnValue.store(Errors);
                report(Target::Error, tr("Can't get %1 ! Will be skipped!")
                                          .arg(path.isEmpty() ? toQ(url) : QDir::toNativeSeparators(path)));
            }
        } else {
            text = download(url);
        }

        const std::vector<std::string> links = extractLinks(text, m_charset);
        for (const std::string& candidate : links) {
            const SpiderUrl::Parts parts = SpiderUrl::parse(candidate);
            std::string link = candidate.substr(0, candidate.find('#'));
            if (link.empty())
                continue;
            std::vector<std::string> errors;
            link = SpiderUrl::resolve(std::move(link), parts, page, m_settings.Extensions, &errors);
            for (const std::string& error : errors) {
                m_returnValue.store(Errors);
                report(Target::Error, errorLine(error));
            }
            if (stopRequested())
                return {};
            if (!m_settings.UseForeign && link.compare(0, page.base.size(), page.base) != 0)
                continue;
            if (!SpiderUrl::isPage(link, parts, m_settings.Extensions))
                continue;
            if (!m_foundKeys.insert(SpiderUrl::lower(link)).second)
                continue;
            report(Target::AddUrl, link, true);
            m_found.push_back(link);
            children.push_back(link);
            if (limitReached())
                return {};
        }
    } catch (const std::exception& e) {
        // A page that fails in an unforeseen way ends alone, said as such; the crawl goes on.
        m_returnValue.store(Errors);
        //: %1 is the failure's own (English) text, glued to the sentence.
        report(Target::Error, tr("An error occured while connecting server%1").arg(toQ(e.what())));
        return {};
    } catch (...) {
        m_returnValue.store(Errors);
        report(Target::Error, tr("An error occured while connecting server"));
        return {};
    }
    return children;
}

std::string TSpiderThread::download(const std::string& url)
{
    report(Target::Host, tr("Processing host %1").arg(toQ(url)));
    if (stopRequested())
        return {};
    Http::Request request;
    request.url = url;
    request.maxRedirects = kMaxRedirects;
    request.connectTimeoutMs = kConnectTimeoutMs;
    request.proxyHost = m_settings.Proxy;
    request.proxyPort = m_settings.ProxyPort;
    request.proxyUser = m_settings.ProxyUser;
    request.proxyPassword = m_settings.ProxyPassword;
    request.headers = {{"User-Agent", "Mozilla/4.0 (compatible; Zephlon spider)"}};
    Http::Response response = m_http->perform(request, &m_abort, [this](Http::Stage stage) {
        switch (stage) {
        case Http::Stage::Resolving:
            report(Target::Status, tr("Resolving host"));
            break;
        case Http::Stage::Connecting:
            report(Target::Status, tr("Connecting host"));
            break;
        case Http::Stage::Connected:
            report(Target::Status, tr("Host connected"));
            break;
        case Http::Stage::Receiving:
            report(Target::Status, tr("Retrieving data"));
            break;
        }
    });
    report(Target::Status, tr("Processing page"));
    // An error status is a failed page, as the old client raised it.
    if (!response.completed() || response.status >= 400) {
        m_returnValue.store(isInterruptionRequested() ? Terminated : Errors);
        report(Target::Error, tr("Can't get %1 ! Will be skipped!").arg(toQ(url)));
        if (response.limit != Http::Limit::None)
            report(Target::Error, toQ(response.error));
        return {};
    }
    if (stopRequested())
        return {};
    m_charset = charsetOf(response.header("Content-Type"));
    return std::move(response.body);
}

bool TSpiderThread::readLocal(const std::string& url, const std::string& base, std::string& text, QString& path)
{
    text.clear();
    path.clear();
    if (!SpiderUrl::startsWithNoCase(url, base))
        return false;
    const QFileInfo start(toQ(m_settings.LocalFile));
    const QString folder = QDir::cleanPath(start.absolutePath());
    QString relative = toQ(url.substr(base.size()));
    relative.replace(u'\\', u'/');
    path = folder + u'/' + relative;
    while (path.contains(QStringLiteral("//")))
        path.replace(QStringLiteral("//"), QStringLiteral("/"));
    if (path.endsWith(u'/'))
        path += start.fileName();
    // Only the local copy is read: a link that climbs out of its folder (or a
    // link inside it pointing elsewhere) is not followed onto the rest of the disk.
    const QString cleaned = QDir::cleanPath(path);
    path = cleaned;
    if (!isInside(cleaned, folder))
        return false;
    const QFileInfo file(cleaned);
    if (!file.isFile())
        return false;
    const QString realFolder = QFileInfo(folder).canonicalFilePath();
    if (realFolder.isEmpty() || !isInside(file.canonicalFilePath(), realFolder))
        return false;

    QFile input(cleaned);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    while (!input.atEnd()) {
        if (stopRequested())
            break;
        QByteArray line = input.readLine();
        while (!line.isEmpty() && (line.endsWith('\n') || line.endsWith('\r')))
            line.chop(1);
        text.append(line.constData(), static_cast<size_t>(line.size()));
    }
    return true;
}

std::vector<std::string> TSpiderThread::extractLinks(const std::string& page, const std::string& charset)
{
    static const std::vector<std::string> tagNames = {"a", "frame", "iframe"};
    static const std::pair<const char*, const char*> pairs[] = {
        {"meta", "content"}, {"meta", "http-equiv"}, {"a", "href"}, {"frame", "src"}, {"iframe", "src"}};
    // Addresses the spider never reads; https is read like http.
    static const char* const dropped[] = {"file:", "mailto:", "ftp:", "news:", "javascript:"};

    std::vector<std::string> links;
    if (page.empty())
        return links;
    std::unordered_set<std::string> seen;
    const HtmlTokenizer tokenizer(tagNames);
    const bool complete = tokenizer.parse(
        page,
        [&](const HtmlTokenizer::Tag& tag) {
            if (isInterruptionRequested())
                return false;
            for (const auto& [tagName, attributeName] : pairs) {
                if (tag.name != tagName)
                    continue;
                const HtmlTokenizer::Attribute* attribute = tag.attribute(attributeName);
                if (!attribute)
                    continue;
                std::string value = attribute->value;
                const std::string lowered = SpiderUrl::lower(value);
                bool drop = false;
                for (const char* prefix : dropped)
                    drop = drop || lowered.find(prefix) != std::string::npos;
                if (drop)
                    continue;
                value = value.substr(0, value.find('\0'));
                if (value.empty() || !seen.insert(SpiderUrl::lower(value)).second)
                    continue;
                links.push_back(std::move(value));
            }
            return true;
        },
        charset);
    if (!complete)
        m_returnValue.store(Terminated);
    return links;
}
