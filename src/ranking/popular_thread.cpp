#include "ranking/popular_thread.h"

#include "app/command_line.h"
#include "app/data.h"
#include "platform/core/regex.h"
#include "platform/debug_log.h"
#include "platform/http.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/text.h"

#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QThreadPool>
#include <algorithm>
#include <cctype>
#include <mutex>

namespace {

// Page requests block for as long as an engine keeps them waiting, so they
// get a pool of their own (eight engines, one request each, and room to spare).
QThreadPool* scanPool()
{
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(32);
        p->setExpiryTimeout(10000);
        return p;
    }();
    return pool;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string trimmed(const std::string& text)
{
    const auto isBlank = [](unsigned char c) { return c <= ' '; };
    size_t b = 0, e = text.size();
    while (b < e && isBlank(static_cast<unsigned char>(text[b])))
        ++b;
    while (e > b && isBlank(static_cast<unsigned char>(text[e - 1])))
        --e;
    return text.substr(b, e - b);
}

bool wholeNumber(const std::string& text, long long& out)
{
    if (text.empty() || text.size() > 18)
        return false;
    size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
    if (i == text.size())
        return false;
    for (size_t k = i; k < text.size(); ++k)
        if (!std::isdigit(static_cast<unsigned char>(text[k])))
            return false;
    out = std::stoll(text);
    return true;
}

} // namespace

struct TPopularThread::Shared {
    std::mutex mutex;
    TPopularThread* owner = nullptr; // cleared when the scanner goes away
    Http::Abort abort;
};

std::string TPopularThread::FillDepth(const char* text, int depth)
{
    std::string out(text);
    if (const size_t at = out.find("%d"); at != std::string::npos)
        out.replace(at, 2, std::to_string(depth));
    return out;
}

TPopularThread::TPopularThread(const std::string& name, const std::string& searchUrl, const std::string& nextParam,
                               const std::string& initialVal, const std::string& separator,
                               const std::string& beforeLink, const std::string& afterLink,
                               const std::string& keyword, const std::string& site, const std::string& proxyHost,
                               const std::string& proxyPort, const std::string& proxyUser,
                               const std::string& proxyPassword, const std::string& head, const std::string& tail,
                               int step, int depth)
    : m_name(name), m_searchUrl(searchUrl), m_nextParam(nextParam), m_pageValue(initialVal), m_pageStep(step),
      m_separator(separator), m_head(head), m_tail(tail), m_depth(depth), m_status(name), m_proxyHost(proxyHost),
      m_proxyPort(proxyPort), m_proxyUser(proxyUser), m_proxyPassword(proxyPassword),
      m_shared(std::make_shared<Shared>())
{
    m_shared->owner = this;
    m_beforePattern = beforeLink.empty() ? std::string() : EscapeLiteral(DecodeMarker(beforeLink));
    m_afterPattern = afterLink.empty() ? std::string() : EscapeLiteral(DecodeMarker(afterLink));
    m_keyword = EncodeKeyword(keyword);
    m_keywordText = keyword;
    m_site = SiteKey(site);
}

TPopularThread::~TPopularThread()
{
    std::lock_guard lock(m_shared->mutex);
    m_shared->owner = nullptr;
    m_shared->abort.abort();
}

std::string TPopularThread::DecodeMarker(const std::string& value)
{
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            const int hi = i + 1 < value.size() ? hexValue(value[i + 1]) : -1;
            const int lo = i + 2 < value.size() ? hexValue(value[i + 2]) : -1;
            if (hi < 0 || lo < 0)
                return value;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::string TPopularThread::EscapeLiteral(const std::string& value)
{
    static const std::string special = "^$.[()|?+*\\{]}";
    std::string out;
    out.reserve(value.size() * 2);
    for (char c : value) {
        if (special.find(c) != std::string::npos)
            out += '\\';
        out += c;
    }
    return out;
}

std::string TPopularThread::EncodeKeyword(const std::string& keyword)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (char ch : keyword) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) && c < 128) {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 0x0F];
        }
    }
    return out;
}

std::string TPopularThread::SiteKey(const std::string& address)
{
    std::string text = trimmed(lower(address));
    // Scheme, then user and password, then host and port; the path begins at
    // the first "/" or "?".
    if (const size_t scheme = text.find("://"); scheme != std::string::npos)
        text = text.substr(scheme + 3);
    const size_t pathStart = text.find_first_of("/?");
    std::string authority = text.substr(0, pathStart);
    std::string path = pathStart == std::string::npos ? std::string() : text.substr(pathStart);
    if (const size_t at = authority.rfind('@'); at != std::string::npos)
        authority = authority.substr(at + 1);
    if (const size_t colon = authority.rfind(':'); colon != std::string::npos && authority.find(']') == std::string::npos)
        authority = authority.substr(0, colon);
    if (!path.empty() && path.back() == '/')
        path.pop_back();
    return authority + path;
}

namespace {

bool hostChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

} // namespace

bool TPopularThread::SiteIn(std::string_view text, const std::string& siteKey)
{
    const size_t pathStart = siteKey.find_first_of("/?");
    std::string host = siteKey.substr(0, pathStart);
    const std::string path = pathStart == std::string::npos ? std::string() : siteKey.substr(pathStart);
    if (host.starts_with("www."))
        host.erase(0, 4);
    if (host.empty())
        return false;
    for (size_t at = text.find(host); at != std::string_view::npos; at = text.find(host, at + 1)) {
        // On the left: the start, a character no host has, or the dot of a subdomain.
        if (at > 0 && hostChar(text[at - 1]))
            continue;
        size_t end = at + host.size();
        // On the right: the host ends here (a closing dot of a sentence aside).
        if (end < text.size() && (hostChar(text[end]) || (text[end] == '.' && end + 1 < text.size() &&
                                                          hostChar(text[end + 1]))))
            continue;
        if (end < text.size() && text[end] == ':') {
            size_t digits = end + 1;
            while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9')
                ++digits;
            if (digits > end + 1)
                end = digits;
        }
        if (path.empty())
            return true;
        if (text.compare(end, path.size(), path) != 0)
            continue;
        const size_t after = end + path.size();
        if (after == text.size() || path.back() == '/')
            return true;
        const char next = text[after];
        if (next == '/' || next == '?' || next == '#' || !(hostChar(next) || next == '.' || next == '~' || next == '%'))
            return true;
    }
    return false;
}

std::string TPopularThread::LinkPattern(const std::string& beforePattern, const std::string& afterPattern)
{
    if (beforePattern.empty())
        return "(?i)((FTP|HTTP)://)?([_a-z\\d\\-~]+(\\.[_a-z\\d\\-~]+)+)((/[ _a-z\\d\\-\\\\\\.~]+)+)*(.)*" +
               afterPattern;
    std::string pattern = "(?i)" + beforePattern + "(.)*((FTP|HTTP)://)?(" + "[_a-z\\d\\-~]+(\\.[_a-z\\d\\-~]+)+" +
                          ")((/[ _a-z\\d\\-\\\\\\.~]*)+)*";
    if (!trimmed(afterPattern).empty())
        pattern += "(.)*" + afterPattern;
    return pattern;
}

std::vector<std::string> TPopularThread::SplitItems(const std::string& page, const std::string& separator)
{
    std::vector<std::string> items;
    // An empty separator would match between every two bytes; such a record
    // gets its page as one item.
    if (separator.empty()) {
        items.push_back(page);
        return items;
    }
    const Regex cut("(?i)" + separator);
    size_t from = 0;
    for (const Regex::Match& m : cut.findAll(page)) {
        items.push_back(page.substr(from, m.start() - from));
        from = m.end();
    }
    items.push_back(page.substr(std::min(from, page.size())));
    return items;
}

bool TPopularThread::BuildAddress(const std::string& searchUrl, const std::string& keyword,
                                  const std::string& nextParam, const std::string& pageValue, std::string& address)
{
    address = Regex::replaceText(searchUrl, "[search for this]", keyword);
    // An empty paging parameter would put the value between every two bytes:
    // such a record has no paging.
    if (nextParam.empty())
        return true;
    const Regex paging(nextParam + "\\d*");
    if (!paging.isValid())
        return false;
    try {
        address = paging.replaceAll(address, nextParam + pageValue);
    } catch (const Regex::Error&) {
        return false;
    }
    return true;
}

bool TPopularThread::LooksRefused(const std::string& page, const std::string& keyword)
{
    // Phrases of the pages engines show instead of results; single common
    // words ("blocked", "consent") also stand in ordinary results.
    static const char* const markers[] = {"captcha",           "unusual traffic",     "are you a robot",
                                          "not a robot",       "access denied",       "too many requests",
                                          "verify you are human", "before you continue", "automated queries"};
    std::string text = lower(page.substr(0, 65536));
    // The query's own words, as typed and as sent, are no marker.
    std::vector<std::string> words{lower(keyword), lower(EncodeKeyword(keyword))};
    std::string word;
    for (char c : lower(keyword) + " ") {
        if (std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80) {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    for (const std::string& w : words) {
        if (w.empty())
            continue;
        for (size_t at = text.find(w); at != std::string::npos; at = text.find(w, at))
            text.replace(at, w.size(), " ");
    }
    return std::any_of(std::begin(markers), std::end(markers),
                       [&](const char* m) { return text.find(m) != std::string::npos; });
}

std::string TPopularThread::UserAgent()
{
    const QString fallback = QStringLiteral("Zephlon/%1 (rank check)").arg(QLatin1String(kProgramVersion));
    return fromQ(Registry::value(QStringLiteral("RankUserAgent"), fallback));
}

void TPopularThread::Start()
{
    if (m_started)
        return;
    m_started = true;
    m_cancelled = false;
    m_status = m_name;
    m_userAgent = UserAgent();
    long long value = 0;
    if (m_stepInvalid || !wholeNumber(trimmed(m_pageValue), value)) {
        DebugLog::write(QStringLiteral("Ranking: engine %1 has a paging value or step that is not a whole number")
                            .arg(toQ(m_name)));
        m_pageValue.clear();
        // Reported from the event loop, like every other end of a scan.
        m_detail = "the engine record's paging value or step is not a whole number";
        QMetaObject::invokeMethod(this, [this] { finish(End::Failed); }, Qt::QueuedConnection);
        return;
    }
    m_pageValue = std::to_string(value);
    requestPage();
}

void TPopularThread::Stop()
{
    m_cancelled = true;
    m_shared->abort.abort();
}

void TPopularThread::requestPage()
{
    std::string address;
    if (!BuildAddress(m_searchUrl, m_keyword, m_nextParam, m_pageValue, address)) {
        m_detail = "the engine record's paging parameter is no valid pattern";
        QMetaObject::invokeMethod(this, [this] { finish(End::Failed); }, Qt::QueuedConnection);
        return;
    }
    long long value = 0;
    wholeNumber(m_pageValue, value);
    m_pageValue = std::to_string(value + m_pageStep);
    m_page.clear();
    ++m_pages;

    Http::Request request;
    request.url = address;
    request.version = Http::Version::Http11;
    request.maxRedirects = 10;
    request.headers = {{"User-Agent", m_userAgent}, {"Accept", kAccept}};
    request.proxyHost = m_proxyHost;
    long long port = 0;
    request.proxyPort = wholeNumber(trimmed(m_proxyPort), port) && port > 0 && port < 65536 ? static_cast<int>(port) : 0;
    request.proxyUser = m_proxyUser;
    request.proxyPassword = m_proxyPassword;
    scanPool()->start([shared = m_shared, request] {
        thread_local Http http;
        Http::Response response = http.perform(request, &shared->abort);
        std::lock_guard lock(shared->mutex);
        if (TPopularThread* owner = shared->owner) {
            const bool failed = !response.completed();
            QMetaObject::invokeMethod(
                owner,
                [owner, body = std::move(response.body), status = response.status, failed, error = response.error] {
                    owner->pageArrived(body, status, failed, error);
                },
                Qt::QueuedConnection);
        }
    });
}

void TPopularThread::pageArrived(const std::string& body, long status, bool failed, const std::string& error)
{
    if (m_done)
        return;
    if (m_cancelled) {
        finish();
        return;
    }
    // No page to judge: no connection, a time-out, a page over the size
    // limit, a server error. It says nothing about the site.
    if (failed) {
        m_detail = error;
        finish(End::Failed);
        return;
    }
    if (status == 403 || status == 429) {
        m_detail = "HTTP " + std::to_string(status);
        finish(End::Refused);
        return;
    }
    if (status > 299) {
        m_detail = "HTTP " + std::to_string(status);
        finish(End::Failed);
        return;
    }
    m_page = body;
    if (CommandLine::hasSwitch(QStringLiteral("TH"))) {
        QDir().mkpath(Paths::debugDir());
        QFile dump(Paths::debugDir() + QStringLiteral("1.htm"));
        if (dump.open(QIODevice::WriteOnly | QIODevice::Truncate))
            dump.write(m_page.data(), static_cast<qint64>(m_page.size()));
    }
    examinePage();
}

void TPopularThread::examinePage()
{
    if (m_cancelled || m_page.empty()) {
        finish();
        return;
    }
    if (!m_head.empty()) {
        const size_t at = m_page.find(m_head);
        if (at == std::string::npos) {
            if (LooksRefused(m_page, m_keywordText)) {
                m_detail = "a block or consent page in place of results";
                finish(End::Refused);
                return;
            }
            m_page.clear();
        } else {
            m_page.erase(0, at);
        }
    }
    if (!m_tail.empty())
        if (const size_t at = m_page.find(m_tail); at != std::string::npos)
            m_page.resize(at);
    if (m_page.empty()) {
        m_found = false;
        finish();
        return;
    }

    const Regex link(LinkPattern(m_beforePattern, m_afterPattern));
    if (!link.isValid()) {
        DebugLog::write(QStringLiteral("Ranking: engine %1 gives an invalid link pattern: %2")
                            .arg(toQ(m_name), toQ(link.errorText())));
        m_detail = "the engine record gives an invalid link pattern";
        finish(End::Failed);
        return;
    }
    try {
        for (std::string& item : SplitItems(m_page, m_separator)) {
            item.erase(std::remove_if(item.begin(), item.end(), [](char c) { return c == '\r' || c == '\n'; }),
                       item.end());
            item = trimmed(item);
            const Regex::Match m = link.find(std::string_view(item).substr(0, kItemLimit));
            if (!m.found)
                continue;
            ++m_count;
            if (SiteIn(lower(item.substr(m.start(), m.end() - m.start())), m_site)) {
                m_found = true;
                break;
            }
        }
    } catch (const Regex::Error& e) {
        // The page could not be read to the end: its count would be a guess.
        DebugLog::write(QStringLiteral("Ranking: engine %1's patterns failed on its result page: %2")
                            .arg(toQ(m_name), QString::fromStdString(e.what())));
        m_found = false;
        m_detail = "the engine record's patterns failed on its result page";
        finish(End::Failed);
        return;
    }
    const int pageLimit = m_depth + kExtraPages;
    if (m_count > 0 && m_count < m_depth && !m_found && m_pages < pageLimit)
        requestPage();
    else
        finish();
}

void TPopularThread::finish(End end)
{
    if (m_done)
        return;
    m_done = true;
    int rank = 0;
    if (m_cancelled) {
        m_status = FillDepth(kNotFound, m_depth);
    } else if (end == End::Refused) {
        rank = -1;
        m_status = kRefused;
    } else if (end == End::Failed) {
        rank = -1;
        m_status = kFailed;
    } else if (m_found && m_count <= m_depth) {
        rank = m_count;
        m_status = kFound;
    } else if (m_found || m_count > 0) {
        m_status = FillDepth(kNotInTop, m_depth);
    } else {
        m_status = FillDepth(kNotFound, m_depth);
    }
    m_page.clear();
    m_page.shrink_to_fit();
    if (OnDone)
        OnDone(this, rank, m_status);
    // Released once the notification that ended the scan has returned.
    deleteLater();
}
