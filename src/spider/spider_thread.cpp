#include "spider/spider_thread.h"

#include "platform/text.h"
#include "spider/page_facts.h"
#include "spider/spider_url.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <map>
#include <thread>
#include <unordered_set>

namespace {

constexpr long kConnectTimeoutMs = 30000;
// A Crawl-delay beyond this is taken as this: a site must not hold the crawl for hours per page.
constexpr double kLongestCrawlDelay = 60.0;
constexpr const char* kUserAgent = "Mozilla/5.0 (compatible; Zephlon spider)";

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

std::string hashOf(std::string_view bytes)
{
    // FNV-1a: stable between runs and builds, enough to tell pages apart.
    uint64_t h = 1469598103934665603ULL;
    for (char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ULL;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

double steadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool isHtml(const std::string& contentType)
{
    const std::string lowered = SpiderUrl::lower(contentType);
    return lowered.empty() || lowered.find("html") != std::string::npos;
}

// "index.html" and its kin: the page a directory address shows.
bool isDirectoryIndex(const std::string& url)
{
    const std::string path = SpiderUrl::lower(SpiderUrl::pathAndQuery(url));
    if (path.find('?') != std::string::npos)
        return false;
    const std::string name = path.substr(path.rfind('/') + 1);
    static const char* const names[] = {"index.html", "index.htm", "index.php", "default.htm", "default.html",
                                        "default.asp", "default.aspx"};
    for (const char* n : names)
        if (name == n)
            return true;
    return false;
}

} // namespace

// What one read of an address gave, the redirects it followed included.
struct TSpiderThread::Fetched {
    Http::Response response;  // of the last hop
    std::vector<std::pair<long, std::string>> hops;  // status and address of each redirect
    std::string finalUrl;  // the address the last answer came from, or the target not followed
    bool loop = false;
    bool tooMany = false;
    bool targetLeft = false;  // the chain goes on elsewhere: finalUrl is to be admitted as a page
    bool local = false;       // read from the local copy
    bool notModified = false; // a 304 answer taken as the stored page
    std::string failure;      // an unforeseen failure of the read
    int ms = 0;
    // Read from the answer where it was fetched (prepare()).
    std::string hash;
    bool hashed = false;
    PageFacts facts;
    bool factsRead = false;
    bool factsComplete = true;
};

void TSpiderThread::prepare(Fetched& f)
{
    if (!f.failure.empty() || !f.response.completed())
        return;
    if (f.response.status == 304 && !f.loop && !f.tooMany && !f.targetLeft) {
        if (const StoredPage* stored = storedFor(f.finalUrl)) {
            // Unchanged since the last complete crawl: its facts stand.
            f.notModified = true;
            f.response.status = stored->status;
            f.hash = stored->hash;
            f.hashed = true;
            f.facts.links.clear();
            for (size_t at = 0; at < stored->links.size();) {
                size_t end = stored->links.find('\n', at);
                if (end == std::string::npos)
                    end = stored->links.size();
                if (end > at)
                    f.facts.links.emplace_back(stored->links, at, end - at);
                at = end + 1;
            }
            f.facts.title = stored->title;
            f.facts.hasTitle = !stored->title.empty();
            f.facts.description = stored->description;
            f.facts.hasDescription = !stored->description.empty();
            f.facts.h1Count = stored->h1Count;
            f.facts.canonical = stored->canonical;
            f.facts.robots = stored->robots;
            f.factsRead = true;
            return;
        }
    }
    const long status = f.response.status;
    if (status >= 200 && status < 300) {
        f.hash = hashOf(f.response.body);
        f.hashed = true;
    }
    if (status != 200 || f.loop || f.tooMany || f.targetLeft)
        return;
    const std::string contentType = f.response.header("Content-Type");
    if (!isHtml(contentType))
        return;
    f.facts = PageFacts::read(
        f.response.body, charsetOf(contentType), kProductToken, [this] { return isInterruptionRequested(); },
        &f.factsComplete);
    f.factsRead = true;
}

bool TSpiderThread::isBroken(Verdict v)
{
    return v == Verdict::RedirectLoop || v == Verdict::TooManyRedirects || v == Verdict::ClientError ||
           v == Verdict::ServerError || v == Verdict::Unreachable;
}

std::string TSpiderThread::verdictName(Verdict v)
{
    switch (v) {
    case Verdict::Listed: return "listed";
    case Verdict::Disallowed: return "disallowed by robots.txt";
    case Verdict::Noindex: return "noindex";
    case Verdict::NotCanonical: return "not canonical";
    case Verdict::SameAs: return "same page as another address";
    case Verdict::Redirect: return "redirect";
    case Verdict::RedirectLoop: return "redirect loop";
    case Verdict::TooManyRedirects: return "too many redirects";
    case Verdict::ClientError: return "client error";
    case Verdict::ServerError: return "server error";
    case Verdict::Unreachable: return "unreachable";
    case Verdict::OtherStatus: return "not answering 200";
    }
    return {};
}

TSpiderThread::TSpiderThread(Settings settings, Handlers handlers, QObject* parent)
    : QThread(parent), m_settings(std::move(settings)), m_handlers(std::move(handlers))
{
    m_settings.HostConnections = std::clamp(m_settings.HostConnections, 1, kMaxHostConnections);
}

TSpiderThread::~TSpiderThread()
{
    m_detached.store(true);
    Terminate();
    // A crawl waiting for the main thread is let go: its call is delivered
    // here and does nothing now.
    while (!wait(10))
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void TSpiderThread::Terminate()
{
    requestInterruption();
    m_returnValue.store(Terminated);
    m_abort.abort();
    std::lock_guard lock(m_abortMutex);
    for (Http::Abort* abort : m_aborts)
        abort->abort();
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

QString TSpiderThread::LimitText() const
{
    if (m_pageLimitHit)
        return tr("limit of %1 pages reached").arg(m_settings.MaxLinks);
    if (m_levelLimitHit)
        return tr("limit of %1 levels reached").arg(m_settings.MaxLevel);
    return {};
}

namespace {

// Pages of one site: the same host, whatever the scheme, port or a leading "www.".
std::string siteHost(const std::string& url)
{
    std::string origin = SpiderUrl::origin(url);
    const size_t scheme = origin.find("://");
    if (scheme == std::string::npos)
        return {};  // no host: mailto:, javascript:, a data: address
    origin = origin.substr(scheme + 3);
    if (origin.size() > 0 && origin.front() == '[') {
        const size_t close = origin.find(']');
        origin = origin.substr(0, close == std::string::npos ? origin.size() : close + 1);
    } else {
        origin = origin.substr(0, origin.find(':'));
    }
    if (origin.rfind("www.", 0) == 0)
        origin = origin.substr(4);
    return origin;
}

} // namespace

void TSpiderThread::throttle(const std::string& origin, double delay)
{
    if (delay <= 0)
        return;
    delay = std::min(delay, kLongestCrawlDelay);
    double wait = 0;
    {
        std::lock_guard lock(m_throttleMutex);
        const double now = steadySeconds();
        double& next = m_nextRequest[origin];
        wait = std::max(0.0, next - now);
        next = std::max(now, next) + delay;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wait);
    while (std::chrono::steady_clock::now() < until && !isInterruptionRequested())
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

const RobotsTxt& TSpiderThread::robotsFor(const std::string& origin)
{
    if (auto it = m_robots.find(origin); it != m_robots.end())
        return *it->second;
    RobotsTxt robots;
    const std::string startOrigin = m_pages.empty() ? SpiderUrl::origin(m_localBase) : SpiderUrl::origin(m_pages[0].url);
    if (m_settings.ObeyRobots && !origin.empty()) {
        if (m_settings.UseLocal && origin == SpiderUrl::origin(m_localBase)) {
            // A local copy keeps its robots.txt beside the start page.
            QFile file(QFileInfo(toQ(m_settings.LocalFile)).absolutePath() + QStringLiteral("/robots.txt"));
            if (file.open(QIODevice::ReadOnly)) {
                const QByteArray bytes = file.read(static_cast<qint64>(RobotsTxt::kMaxBytes));
                robots = RobotsTxt::parse(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())),
                                          kProductToken);
            }
        } else {
            report(Target::Host, tr("Processing host %1").arg(toQ(origin + "/robots.txt")));
            Http::Request request;
            request.url = origin + "/robots.txt";
            request.maxRedirects = 5;
            request.abortAfterBytes = RobotsTxt::kMaxBytes;
            request.connectTimeoutMs = kConnectTimeoutMs;
            request.proxyHost = m_settings.Proxy;
            request.proxyPort = m_settings.ProxyPort;
            request.proxyUser = m_settings.ProxyUser;
            request.proxyPassword = m_settings.ProxyPassword;
            request.headers = {{"User-Agent", kUserAgent}};
            const Http::Response response = m_http->perform(request, &m_abort);
            if (response.completed() && response.status >= 200 && response.status < 300)
                robots = RobotsTxt::parse(response.body, kProductToken);
            else if (response.status >= 300 && response.status < 400)
                robots = RobotsTxt::fromStatus(404);  // redirected too often: as if there were none
            else
                robots = RobotsTxt::fromStatus(response.completed() ? response.status : 0);
            if (robots.source() == RobotsTxt::Source::DisallowAll && !isInterruptionRequested()) {
                m_returnValue.store(Errors);
                report(Target::Error, tr("%1/robots.txt could not be read: nothing of %1 is crawled.").arg(toQ(origin)));
            }
        }
    }
    if (origin == startOrigin)
        m_robotsSitemaps = robots.sitemaps();
    auto& slot = m_robots[origin];
    slot = std::make_unique<RobotsTxt>(std::move(robots));
    return *slot;
}

long long TSpiderThread::admit(const std::string& url, int depth, long long from)
{
    const std::string key = SpiderUrl::lower(url);
    if (auto it = m_index.find(key); it != m_index.end()) {
        Page& known = m_pages[it->second];
        if (from >= 0 && from != it->second && (known.referrers.empty() || known.referrers.back() != from))
            known.referrers.push_back(static_cast<uint32_t>(from));
        return it->second;
    }
    const std::string origin = SpiderUrl::origin(url);
    if (origin.empty())
        return -1;
    const bool disallowed = !robotsFor(origin).allowed(SpiderUrl::pathAndQuery(url));
    if (!disallowed && m_settings.MaxLinks != 0 && m_queue.size() >= static_cast<size_t>(m_settings.MaxLinks)) {
        m_pageLimitHit = true;
        return -1;
    }
    Page page;
    page.url = url;
    page.depth = depth;
    if (from >= 0)
        page.referrers.push_back(static_cast<uint32_t>(from));
    if (disallowed)
        page.verdict = Verdict::Disallowed;
    const auto index = static_cast<uint32_t>(m_pages.size());
    m_pages.push_back(std::move(page));
    m_index.emplace(key, index);
    if (!disallowed)
        m_queue.push_back(index);
    return index;
}

Http::Response TSpiderThread::download(Http& http, const std::string& url, Http::Abort* abort)
{
    Http::Request request;
    request.url = url;
    request.maxRedirects = 0;  // followed here, so every hop is recorded
    request.connectTimeoutMs = kConnectTimeoutMs;
    request.proxyHost = m_settings.Proxy;
    request.proxyPort = m_settings.ProxyPort;
    request.proxyUser = m_settings.ProxyUser;
    request.proxyPassword = m_settings.ProxyPassword;
    request.headers = {{"User-Agent", kUserAgent}};
    // A page the last complete crawl read costs a 304 when it has not changed.
    if (const StoredPage* stored = storedFor(url); stored && stored->status == 200 && !stored->hash.empty()) {
        if (!stored->etag.empty())
            request.headers.emplace_back("If-None-Match", stored->etag);
        if (!stored->lastModified.empty())
            request.headers.emplace_back("If-Modified-Since", stored->lastModified);
    }
    Http::StageCallback stages;
    // Several requests at once would only make the status text flicker.
    if (m_settings.HostConnections == 1) {
        stages = [this](Http::Stage stage) {
            switch (stage) {
            case Http::Stage::Resolving: report(Target::Status, tr("Resolving host")); break;
            case Http::Stage::Connecting: report(Target::Status, tr("Connecting host")); break;
            case Http::Stage::Connected: report(Target::Status, tr("Host connected")); break;
            case Http::Stage::Receiving: report(Target::Status, tr("Retrieving data")); break;
            }
        };
    }
    return http.perform(request, abort, stages);
}

TSpiderThread::Fetched TSpiderThread::fetch(Http& http, Http::Abort* abort, const std::string& url,
                                            const RobotsTxt* robots, double delay)
{
    Fetched f;
    f.finalUrl = url;
    const std::string origin = SpiderUrl::origin(url);
    std::unordered_set<std::string> seen{SpiderUrl::lower(url)};
    std::string current = url;
    const auto started = std::chrono::steady_clock::now();
    for (;;) {
        if (stopRequested()) {
            f.response = {};
            f.response.aborted = true;
            f.response.curlCode = -1;
            break;
        }
        throttle(origin, delay);
        report(Target::Host, tr("Processing host %1").arg(toQ(current)));
        try {
            f.response = download(http, current, abort);
            m_bytesReceived.fetch_add(static_cast<long long>(f.response.body.size()));
        } catch (const std::exception& e) {
            f.failure = e.what();
            break;
        }
        f.finalUrl = current;
        const long status = f.response.status;
        if (!f.response.completed() || status < 300 || status >= 400 || f.response.location.empty())
            break;
        const std::string target =
            SpiderUrl::normalize(SpiderUrl::resolveReference(current, f.response.location), m_settings.DropTracking);
        f.hops.emplace_back(status, current);
        f.finalUrl = target;
        if (!seen.insert(SpiderUrl::lower(target)).second) {
            f.loop = true;
            break;
        }
        if (f.hops.size() > static_cast<size_t>(kMaxRedirects)) {
            f.tooMany = true;
            break;
        }
        // Elsewhere the target's own robots.txt decides: the crawl admits it as a page.
        if (SpiderUrl::origin(target) != origin || (robots && !robots->allowed(SpiderUrl::pathAndQuery(target)))) {
            f.targetLeft = true;
            break;
        }
        current = target;
    }
    f.ms = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count());
    if (!f.hops.empty() && !f.targetLeft && !f.loop && !f.tooMany)
        f.response.body.shrink_to_fit();
    return f;
}

TSpiderThread::Fetched TSpiderThread::fetchLocal(const std::string& url)
{
    Fetched f;
    f.local = true;
    f.finalUrl = url;
    report(Target::Host, url);
    std::string text;
    QString path;
    if (readLocal(url, SpiderUrl::context(url).base, text, path)) {
        f.response.status = 200;
        f.response.body = std::move(text);
    } else if (!isInterruptionRequested()) {
        f.response.status = 404;
        f.response.error = fromQ(path.isEmpty() ? toQ(url) : QDir::toNativeSeparators(path));
    } else {
        f.response.curlCode = -1;
        f.response.aborted = true;
    }
    return f;
}

void TSpiderThread::fillFromAnswer(Page& page, const Fetched& f)
{
    const Http::Response& r = f.response;
    page.status = r.status;
    page.contentType = r.header("Content-Type");
    page.bytes = static_cast<long long>(r.body.size());
    page.responseMs = f.ms;
    page.lastModified = r.header("Last-Modified");
    page.etag = r.header("ETag");
    if (r.status >= 200 && r.status < 300)
        page.hash = f.hashed ? f.hash : hashOf(r.body);
    if (f.notModified) {
        const StoredPage* stored = storedFor(f.finalUrl);
        page.notModified = true;
        m_notModified.fetch_add(1);
        if (stored) {
            page.contentType = stored->contentType;
            page.bytes = stored->bytes;
            // A 304 may leave out the validators; the stored ones still hold.
            if (page.lastModified.empty())
                page.lastModified = stored->lastModified;
            if (page.etag.empty())
                page.etag = stored->etag;
        }
    }
}

const StoredPage* TSpiderThread::storedFor(const std::string& url) const
{
    if (!m_settings.Previous)
        return nullptr;
    const auto it = m_settings.Previous->find(SpiderUrl::lower(url));
    return it == m_settings.Previous->end() ? nullptr : &it->second;
}

void TSpiderThread::process(uint32_t index, Fetched&& f)
{
    try {
        processPage(index, std::move(f));
    } catch (const std::exception& e) {
        Page& page = m_pages[index];
        page.fetched = true;
        page.verdict = Verdict::Unreachable;
        page.error = e.what();
        m_returnValue.store(Errors);
        report(Target::Error, tr("Can't read %1: %2").arg(toQ(page.url), QString::fromLocal8Bit(e.what())));
    }
}

TSpiderThread::Fetched TSpiderThread::fetchAndPrepare(Http& http, Http::Abort* abort, const std::string& url,
                                                      const RobotsTxt* robots, double delay, bool local)
{
    try {
        Fetched f = local ? fetchLocal(url) : fetch(http, abort, url, robots, delay);
        prepare(f);
        return f;
    } catch (const std::exception& e) {
        Fetched f;
        f.finalUrl = url;
        f.failure = e.what();
        return f;
    }
}

void TSpiderThread::processPage(uint32_t index, Fetched&& f)
{
    if (!f.failure.empty()) {
        Page& page = m_pages[index];
        page.fetched = true;
        page.verdict = Verdict::Unreachable;
        page.error = f.failure;
        m_returnValue.store(Errors);
        report(Target::Error, tr("An error occured while connecting server") + toQ(f.failure));
        return;
    }
    if (f.response.aborted && isInterruptionRequested())
        return;  // not read: the crawl was stopped
    if (f.hops.empty()) {
        readPage(index, f, true);
        return;
    }
    Page& page = m_pages[index];
    page.fetched = true;
    page.status = f.hops.front().first;
    page.responseMs = f.ms;
    page.redirect = f.finalUrl;
    for (const auto& [status, url] : f.hops)
        page.chain += std::to_string(status) + " " + url + " -> ";
    page.chain += f.finalUrl;
    if (f.loop || f.tooMany) {
        page.verdict = f.loop ? Verdict::RedirectLoop : Verdict::TooManyRedirects;
        m_returnValue.store(Errors);
        report(Target::Error, tr("Can't get %1 ! Will be skipped!").arg(toQ(page.url)));
        return;
    }
    page.verdict = Verdict::Redirect;
    const int depth = page.depth;
    const std::string from = page.url;
    if (!m_settings.UseForeign && siteHost(f.finalUrl) != siteHost(from))
        return;
    if (f.targetLeft) {
        admit(f.finalUrl, depth, -1);
        return;
    }
    // The target was read on the way: it is a page of the crawl unless known.
    if (m_index.count(SpiderUrl::lower(f.finalUrl)))
        return;
    Page target;
    target.url = f.finalUrl;
    target.depth = depth;
    const auto targetIndex = static_cast<uint32_t>(m_pages.size());
    m_pages.push_back(std::move(target));
    m_index.emplace(SpiderUrl::lower(f.finalUrl), targetIndex);
    f.hops.clear();
    readPage(targetIndex, f, true);
}

void TSpiderThread::readPage(uint32_t index, const Fetched& f, bool followLinks)
{
    {
        Page& page = m_pages[index];
        page.fetched = true;
        fillFromAnswer(page, f);
    }
    const long status = f.response.status;
    const std::string url = m_pages[index].url;
    const int depth = m_pages[index].depth;
    if (!f.response.completed() || status == 0) {
        Page& page = m_pages[index];
        page.verdict = Verdict::Unreachable;
        page.error = f.response.error;
        m_returnValue.store(Errors);
        report(Target::Error, tr("Can't get %1 ! Will be skipped!").arg(toQ(url)));
        // A bound of the HTTP layer cut the answer: say which.
        if (f.response.limit != Http::Limit::None)
            report(Target::Error, toQ(f.response.error));
        return;
    }
    if (status >= 400) {
        m_pages[index].verdict = status >= 500 ? Verdict::ServerError : Verdict::ClientError;
        m_returnValue.store(Errors);
        // A page missing from the local copy is named by its file.
        report(Target::Error,
               tr("Can't get %1 ! Will be skipped!").arg(f.local && !f.response.error.empty() ? toQ(f.response.error) : toQ(url)));
        return;
    }
    if (status != 200) {
        m_pages[index].verdict = Verdict::OtherStatus;
        return;
    }

    RobotsDirectives directives;
    directives.addHeaders(f.response.headers, kProductToken);
    PageFacts parsed;
    const std::string contentType = f.response.header("Content-Type");
    if (f.factsRead) {
        if (!f.factsComplete)
            m_returnValue.store(Terminated);
    } else if (isHtml(contentType)) {
        bool complete = true;
        parsed = PageFacts::read(
            f.response.body, charsetOf(contentType), kProductToken, [this] { return isInterruptionRequested(); },
            &complete);
        if (!complete)
            m_returnValue.store(Terminated);
    }
    const PageFacts& facts = f.factsRead ? f.facts : parsed;
    directives.add(facts.robots);
    std::string canonical = facts.canonical.empty() ? CanonicalFromLinkHeaders(f.response.headers) : facts.canonical;
    if (!canonical.empty())
        canonical = SpiderUrl::normalize(SpiderUrl::resolveReference(url, canonical), m_settings.DropTracking);
    {
        Page& page = m_pages[index];
        page.title = facts.title;
        page.hasTitle = facts.hasTitle;
        page.description = facts.description;
        page.hasDescription = facts.hasDescription;
        page.h1Count = facts.h1Count;
        page.robots = directives.text();
        page.canonical = canonical;
        page.links.clear();
        for (const std::string& link : facts.links) {
            // A link broken over lines would not come back as one.
            if (link.find_first_of("\r\n") != std::string::npos)
                continue;
            if (!page.links.empty())
                page.links += '\n';
            page.links += link;
        }
        if (directives.noindex)
            page.verdict = Verdict::Noindex;
        else if (!canonical.empty() && SpiderUrl::lower(canonical) != SpiderUrl::lower(url))
            page.verdict = Verdict::NotCanonical;
    }
    if (directives.nofollow)
        return;

    // The links that are pages of the crawl, as the crawl spells them.
    std::vector<std::string> targets;
    const SpiderUrl::Context context = SpiderUrl::context(url);
    for (const std::string& candidate : facts.links) {
        const SpiderUrl::Parts parts = SpiderUrl::parse(candidate);
        std::string link = candidate.substr(0, candidate.find('#'));
        if (link.empty())
            continue;
        std::vector<std::string> errors;
        link = SpiderUrl::resolve(std::move(link), parts, context, m_settings.Extensions, &errors);
        for (const std::string& error : errors) {
            m_returnValue.store(Errors);
            report(Target::Error, errorLine(error));
        }
        if (stopRequested())
            return;
        const std::string normalized = SpiderUrl::normalize(link, m_settings.DropTracking);
        if (SpiderUrl::origin(normalized).empty())
            continue;
        if (!m_settings.UseForeign && siteHost(normalized) != siteHost(url))
            continue;
        if (!SpiderUrl::isPage(link, parts, m_settings.Extensions))
            continue;
        targets.push_back(normalized);
    }
    // The address a page names as canonical is a page of the site too.
    if (!canonical.empty() && (m_settings.UseForeign || siteHost(canonical) == siteHost(url)))
        targets.push_back(canonical);

    followLinks = followLinks && (m_settings.MaxLevel == 0 || depth + 1 <= m_settings.MaxLevel);
    for (const std::string& target : targets) {
        if (!followLinks) {
            if (!m_index.count(SpiderUrl::lower(target)))
                m_levelLimitHit = true;
            else
                admit(target, depth + 1, index);  // only its referrer is recorded
            continue;
        }
        admit(target, depth + 1, index);
    }
}

void TSpiderThread::finish()
{
    // A chain that comes back through other addresses is a loop too.
    for (Page& page : m_pages) {
        if (page.verdict != Verdict::Redirect)
            continue;
        std::unordered_set<std::string> visited{SpiderUrl::lower(page.url)};
        std::string next = page.redirect;
        for (int hop = 0;; ++hop) {
            const std::string key = SpiderUrl::lower(next);
            if (!visited.insert(key).second) {
                page.verdict = Verdict::RedirectLoop;
                break;
            }
            if (hop > kMaxRedirects) {
                page.verdict = Verdict::TooManyRedirects;
                break;
            }
            const auto it = m_index.find(key);
            if (it == m_index.end() || m_pages[it->second].verdict != Verdict::Redirect)
                break;
            next = m_pages[it->second].redirect;
        }
    }
    // "/dir/" and "/dir/index.html" are one page when they answer alike.
    for (Page& page : m_pages) {
        if (page.verdict != Verdict::Listed || !page.fetched || !isDirectoryIndex(page.url))
            continue;
        const std::string directory = page.url.substr(0, page.url.rfind('/') + 1);
        const auto it = m_index.find(SpiderUrl::lower(directory));
        if (it == m_index.end())
            continue;
        const Page& other = m_pages[it->second];
        if (other.fetched && other.verdict == Verdict::Listed && !other.hash.empty() && other.hash == page.hash) {
            page.verdict = Verdict::SameAs;
            page.sameAs = other.url;
        }
    }
    for (const Page& page : m_pages)
        if (page.fetched && page.verdict == Verdict::Listed)
            m_found.push_back(page.url);
}

void TSpiderThread::run()
{
    Http http;
    m_http = &http;
    // A bare host name gets http; a given scheme (https included) is kept.
    m_settings.StartUrl = SpiderUrl::withScheme(m_settings.StartUrl);
    m_localBase = SpiderUrl::normalize(m_settings.StartUrl, m_settings.DropTracking);
    report(Target::Status, tr("Processing..."));
    // (An unreadable robots.txt has said so already.)
    if (admit(m_localBase, 0, -1) == 0 && m_pages[0].verdict == Verdict::Disallowed &&
        robotsFor(SpiderUrl::origin(m_localBase)).source() == RobotsTxt::Source::Parsed) {
        m_returnValue.store(Errors);
        report(Target::Error, tr("robots.txt does not allow %1 to be crawled.").arg(toQ(m_localBase)));
    }

    auto isLocal = [this](const std::string& url) {
        return m_settings.UseLocal && url.find(m_localBase) != std::string::npos;
    };
    auto delayOf = [this](const std::string& origin) {
        const auto it = m_robots.find(origin);
        return it == m_robots.end() ? 0.0 : it->second->crawlDelay();
    };
    auto robotsOf = [this](const std::string& origin) -> const RobotsTxt* {
        const auto it = m_robots.find(origin);
        return it == m_robots.end() ? nullptr : it->second.get();
    };

    const int workers = m_settings.HostConnections;
    if (workers == 1) {
        for (size_t pos = 0; pos < m_queue.size(); ++pos) {
            if (stopRequested())
                break;
            const uint32_t index = m_queue[pos];
            const std::string url = m_pages[index].url;
            const std::string origin = SpiderUrl::origin(url);
            process(index, fetchAndPrepare(http, &m_abort, url, robotsOf(origin), delayOf(origin), isLocal(url)));
        }
    } else {
        struct Job {
            size_t pos;
            std::string url;
            const RobotsTxt* robots;
            double delay;
            bool local;
        };
        std::mutex mutex;
        std::condition_variable jobsReady, doneReady;
        std::deque<Job> jobs;
        std::map<size_t, Fetched> done;
        bool closing = false;
        std::vector<std::thread> threads;
        for (int k = 0; k < workers; ++k) {
            threads.emplace_back([&] {
                Http client;
                Http::Abort abort;
                {
                    std::lock_guard lock(m_abortMutex);
                    m_aborts.push_back(&abort);
                }
                if (isInterruptionRequested())
                    abort.abort();
                for (;;) {
                    Job job;
                    {
                        std::unique_lock lock(mutex);
                        jobsReady.wait(lock, [&] { return closing || !jobs.empty(); });
                        if (closing)
                            break;
                        job = std::move(jobs.front());
                        jobs.pop_front();
                    }
                    // Parsed here, beside the other requests, not in the one thread that reads the pages in order.
                    Fetched f = fetchAndPrepare(client, &abort, job.url, job.robots, job.delay, job.local);
                    {
                        std::lock_guard lock(mutex);
                        done.emplace(job.pos, std::move(f));
                    }
                    doneReady.notify_all();
                }
                std::lock_guard lock(m_abortMutex);
                m_aborts.erase(std::find(m_aborts.begin(), m_aborts.end(), &abort));
            });
        }
        // Requests run ahead of the reading by a few pages; pages are read
        // strictly in queue order, so the result does not depend on timing.
        const size_t ahead = static_cast<size_t>(workers) * 4;
        size_t dispatched = 0;
        for (size_t pos = 0; pos < m_queue.size(); ++pos) {
            if (stopRequested())
                break;
            for (; dispatched < m_queue.size() && dispatched < pos + ahead; ++dispatched) {
                const std::string& url = m_pages[m_queue[dispatched]].url;
                const std::string origin = SpiderUrl::origin(url);
                Job job{dispatched, url, robotsOf(origin), delayOf(origin), isLocal(url)};
                {
                    std::lock_guard lock(mutex);
                    jobs.push_back(std::move(job));
                }
                jobsReady.notify_one();
            }
            Fetched f;
            {
                std::unique_lock lock(mutex);
                doneReady.wait(lock, [&] { return done.count(pos) != 0; });
                f = std::move(done[pos]);
                done.erase(pos);
            }
            process(m_queue[pos], std::move(f));
        }
        {
            std::lock_guard lock(mutex);
            closing = true;
        }
        jobsReady.notify_all();
        for (std::thread& t : threads)
            t.join();
    }
    finish();
    m_http = nullptr;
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
