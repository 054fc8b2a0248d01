/*
 * Drives one engine's submission of a list of URLs: each URL is checked against the engine's
 * limits, the engine's recipe is filled with the project's values, sent on an HTTP worker, and the
 * answer is judged into a status reported per URL. Control runs from Start into processQueue,
 * which reports refused URLs at once and launches a single request; onAnswer judges it and calls
 * processQueue again until the list ends or Stop is called, and OnFinished then fires once. JSON
 * recipes carry several admitted URLs in one request and give each the same verdict. Total,
 * remaining and done are counted in units of the engine's weight.
 */
#include "submission/submiter.h"

#include "app/command_line.h"
#include "app/data.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "platform/core/url_codec.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "submission/http_threed.h"
#include "submission/lnk_stat_index.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cctype>

namespace {

// Shared by every submitter; read when a submitter is built and again before each request, so a
// change applies to the next request.
int g_requestTimeoutMs = TSubmiter::kRequestTimeoutMs;

// Strips spaces, tabs and line ends at both ends; an all-blank text becomes empty.
std::string trimmed(const std::string& text)
{
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return {};
    const auto end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string hostOf(const std::string& url)
{
    std::string rest = url;
    if (const auto scheme = rest.find("://"); scheme != std::string::npos)
        rest = rest.substr(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const auto at = rest.rfind('@'); at != std::string::npos)
        rest = rest.substr(at + 1);
    if (const auto colon = rest.find(':'); colon != std::string::npos)
        rest = rest.substr(0, colon);
    return trimmed(rest);
}

// Parses the whole trimmed text as an integer; a text with anything after the number, such as 80x,
// or with no number at all gives 0. It also reads the codes of a status rule.
int portNumber(const std::string& text)
{
    try {
        size_t used = 0;
        const int port = std::stoi(trimmed(text), &used);
        return used == trimmed(text).size() ? port : 0;
    } catch (...) {
        return 0;
    }
}

// The value is form-encoded once, then every occurrence is replaced, each search starting again
// from the beginning.
void replaceAll(std::string& text, const std::string& placeholder, const std::string& value)
{
    const std::string encoded = UrlCodec::formEncode(value);
    for (auto pos = text.find(placeholder); pos != std::string::npos; pos = text.find(placeholder))
        text.replace(pos, placeholder.size(), encoded);
}

// Only these bytes of an engine id reach the dump's file name.
std::string fileNameSafe(const std::string& id)
{
    std::string name;
    // Every other byte becomes an underscore, e.g. a/b c gives a_b_c.
    for (unsigned char c : id)
        name.push_back(std::isalnum(c) || c == '-' || c == '_' ? static_cast<char>(c) : '_');
    return name;
}

} // namespace

// Unknown codes give an empty text.
const char* SubmitStatusText(int status)
{
    switch (status) {
    case ssRegistered: return "Registered";
    case ssFailedRegistration: return "Failed Registration";
    case ssServerError: return "Server Error";
    case ssSkipped: return "Skipped";
    default: return "";
    }
}

// A zero or negative time-out restores the default.
void TSubmiter::SetRequestTimeoutMs(int ms) { g_requestTimeoutMs = ms > 0 ? ms : kRequestTimeoutMs; }
int TSubmiter::RequestTimeoutMs() { return g_requestTimeoutMs; }

TSubmiter::TSubmiter(QObject* parent) : QObject(parent)
{
    // Fires once per request; on expiry the request is stopped, and m_timedOut lets onAnswer name
    // the time-out as the reason.
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(g_requestTimeoutMs);
    connect(&m_timeout, &QTimer::timeout, this, [this] {
        m_timedOut = true;
        Stop();
    });
}

TSubmiter::~TSubmiter()
{
    m_timeout.stop();
    // A request still running is not waited for; its answer is dropped.
    delete m_thread;
    delete m_ownIndex;
}

void TSubmiter::SetProxy(const std::string& host, const std::string& port, const std::string& user,
                         const std::string& password)
{
    m_proxyHost = host;
    m_proxyPort = port;
    m_proxyUser = user;
    m_proxyPassword = password;
}

void TSubmiter::SetEngine(const std::string& engineId, const std::string& submitUrl, const std::string& params,
                          const std::string& success, const std::string& method, const std::string& classLimit,
                          const std::string& addUrl)
{
    m_engineId = engineId;
    m_submitUrl = submitUrl;
    m_params = params;
    m_success = success;
    m_classLimit = trimmed(classLimit);
    m_addUrl = addUrl;
    // A recipe is JSON when its trimmed, lower-cased method equals kJsonMethod; otherwise GET is
    // used when the method contains get in any case, and POST in all other cases.
    m_json = lower(trimmed(method)) == kJsonMethod;
    m_useGet = !m_json && lower(method).find("get") != std::string::npos;
    m_statusRule = StatusRule(success);
}

std::vector<int> TSubmiter::StatusRule(const std::string& success)
{
    static const std::string prefix = "HTTP:";
    // Only a success text beginning with HTTP: is a status rule; e.g. HTTP:200, 202 gives {200,
    // 202}. Items that are not whole numbers from 100 to 599 are dropped, and an empty rule leaves
    // the judgement to the answer text.
    if (success.compare(0, prefix.size(), prefix) != 0)
        return {};
    std::vector<int> codes;
    size_t start = prefix.size();
    for (;;) {
        const auto comma = success.find(',', start);
        const std::string item = trimmed(success.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        const int code = portNumber(item);
        if (code >= 100 && code <= 599)
            codes.push_back(code);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return codes;
}

void TSubmiter::SetJob(const std::vector<std::string>& urls, const std::vector<std::string>& linkIds,
                       const std::string& category, const std::string& title, const std::string& email,
                       const std::string& projectId, const std::string& keywords, const std::string& description,
                       const std::string& author)
{
    m_urls = urls;
    m_linkIds = linkIds;
    // Link ids are padded or cut to the URL count, so every URL has an id, empty where none was
    // given.
    m_linkIds.resize(m_urls.size());
    m_next = 0;
    m_category = category;
    m_title = title;
    m_email = email;
    m_projectId = projectId;
    m_keywords = keywords;
    m_description = description;
    m_author = author;
    // Totals count weighted units: 10 URLs on an engine of weight 3 give 30.
    m_total = m_remaining = static_cast<int>(m_urls.size()) * m_weight;
    m_errors = m_done = m_failures = 0;
    m_stopped = false;
    m_finished = false;
}

void TSubmiter::Start()
{
    // m_next is not rewound, so a Start after Stop goes on with the first unsent URL; remaining
    // covers only those, while the counters start again from zero.
    m_remaining = static_cast<int>(m_urls.size() - m_next) * m_weight;
    m_errors = m_done = m_failures = 0;
    m_stopped = false;
    m_finished = false;
    processQueue();
}

void TSubmiter::Stop()
{
    // The timer is stopped even on a repeated call; the abort and the zeroing of remaining happen
    // only once.
    m_timeout.stop();
    if (m_stopped)
        return;
    m_stopped = true;
    if (m_thread)
        m_thread->Abort();
    m_remaining = 0;
}

TLnkStatIndex* TSubmiter::statusIndex()
{
    if (m_index)
        return m_index;
    // Without an index set from outside, one is built on first use over the global data's Engine
    // and Lnk_Stat tables and owned here; with no global data there is none, and Admits refuses
    // every URL.
    if (!m_ownIndex && Data)
        m_ownIndex = new TLnkStatIndex(Data->Engine.get(), Data->Lnk_Stat);
    return m_ownIndex;
}

bool TSubmiter::Admits()
{
    m_lastReason.clear();
    if (!m_classLimit.empty()) {
        const std::string host = lower(hostOf(m_currentUrl));
        bool matched = false;
        size_t start = 0;
        while (!matched) {
            const auto comma = m_classLimit.find(',', start);
            const std::string item = lower(m_classLimit.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            matched = host.size() >= item.size() && host.compare(host.size() - item.size(), item.size(), item) == 0;
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
        if (!matched) {
            m_lastReason = "host not taken by this engine (" + m_classLimit + ")";
            return false;
        }
    }
    if (m_json && !m_siteHost.empty() && lower(hostOf(m_currentUrl)) != m_siteHost) {
        // The key proves one host only: another host's URL would void the whole request.
        m_lastReason = "not of the site's host " + m_siteHost;
        return false;
    }
    TLnkStatIndex* index = statusIndex();
    if (!index) {
        m_lastReason = "no submission history";
        return false;
    }
    // The history index answers with an empty text when the anti-spam limits let this engine take
    // this link now, else with the refusal, which becomes the skip reason.
    m_lastReason = index->Refusal(m_engineId, m_currentLinkId, Clock::now());
    return m_lastReason.empty();
}

void TSubmiter::SetSite(const std::string& siteUrl, const std::string& keyLocation)
{
    m_siteHost = lower(hostOf(siteUrl));
    m_keyLocation = keyLocation;
}

const std::vector<std::string>& TSubmiter::Placeholders()
{
    static const std::vector<std::string> names = {
        "$indexnowkey", "$title",    "$url",      "$category",    "$email",    "$keywords",   "$keyword",
        "$username",    "$personname", "$description", "$phone",   "$language", "$countrycode", "$country",
        "$company",     "$city",     "$state",    "$bannerurl",   "$zip",      "$password",   "$postcode",
        "$address1",    "$address2", "$fax",      "$address",  "$host",      "$keylocation", "$urllist"};
    return names;
}

std::string TSubmiter::BuildSubmitUrl() const
{
    // Unlike form values these two go in unencoded; each search resumes after the inserted value,
    // so a value that contains the placeholder is not replaced again.
    std::string url = m_submitUrl;
    // The key is hexadecimal and the address already a URL: both go in as they are.
    for (const auto& [placeholder, value] : {std::pair<std::string, const std::string*>{"$indexnowkey", &m_indexNowKey},
                                            std::pair<std::string, const std::string*>{"$url", &m_currentUrl}})
        for (auto pos = url.find(placeholder); pos != std::string::npos; pos = url.find(placeholder, pos + value->size()))
            url.replace(pos, placeholder.size(), *value);
    return url;
}

std::string TSubmiter::BuildParams() const
{
    std::string text = m_params;
    replaceAll(text, "$indexnowkey", m_indexNowKey);
    // $keyword gets the text before the first comma of the keywords: a, b gives a; with no comma
    // it gets the whole list.
    const std::string firstKeyword = m_keywords.substr(0, m_keywords.find(','));
    // $keywords is replaced before $keyword so the shorter name does not consume the start of the
    // longer one; $username and $personname both receive the author.
    const std::pair<const char*, const std::string*> values[] = {
        {"$title", &m_title},       {"$url", &m_currentUrl},       {"$category", &m_category},
        {"$email", &m_email},       {"$keywords", &m_keywords},    {"$keyword", &firstKeyword},
        {"$username", &m_author},   {"$personname", &m_author},    {"$description", &m_description},
    };
    for (const auto& [placeholder, value] : values)
        replaceAll(text, placeholder, *value);
    static const std::string empty;
    // Placeholders the project has no value for are emptied; $address comes after $address1 and
    // $address2, and $country after $countrycode, so the shorter names do not eat into the longer
    // ones.
    for (const char* placeholder : {"$phone", "$language", "$countrycode", "$country", "$company", "$city", "$state",
                                    "$bannerurl", "$zip", "$password", "$postcode", "$address1", "$address2", "$fax",
                                    "$address"})
        replaceAll(text, placeholder, empty);
    return text;
}

void TSubmiter::takeWeight()
{
    // Remaining never goes below zero, e.g. when results still arrive after Stop zeroed it.
    if (m_remaining - m_weight >= 0)
        m_remaining -= m_weight;
}

void TSubmiter::result(int status)
{
    if (OnResult)
        OnResult(this, status, m_engineId, m_currentLinkId);
}

// Called from exception handlers: the worker is aborted and released later, the submitter counts
// as stopped with nothing remaining, and OnFinished is sent at most once; anything it throws is
// logged or dropped so that no exception leaves the handler.
void TSubmiter::fail(const char* what)
{
    // An unforeseen failure ends this submitter only; the run goes on with the others.
    DebugLog::write(std::string(what) + " - " + m_currentUrl);
    m_timeout.stop();
    m_stopped = true;
    m_remaining = 0;
    if (m_thread) {
        m_thread->Abort();
        m_thread->deleteLater();
        m_thread = nullptr;
    }
    if (!m_finished) {
        m_finished = true;
        if (OnFinished) {
            try {
                OnFinished(this);
            } catch (const std::exception& e) {
                DebugLog::write(std::string(e.what()) + " - " + m_currentUrl);
            } catch (...) {
            }
        }
    }
}

void TSubmiter::processQueue()
{
    // Any exception while building or launching a request ends this submitter through fail instead
    // of escaping into the event loop.
    try {
        processQueueUnguarded();
    } catch (const std::exception& e) {
        fail(e.what());
    } catch (...) {
        fail("unknown error");
    }
}

void TSubmiter::processQueueUnguarded()
{
    for (;;) {
        // Stop or the end of the list ends the submitter; m_finished holds OnFinished to one call,
        // even when this point is reached again after a late answer.
        if (m_stopped || m_next >= m_urls.size()) {
            if (!m_finished) {
                m_finished = true;
                if (OnFinished)
                    OnFinished(this);
            }
            return;
        }
        m_currentUrl = m_urls[m_next];
        m_currentLinkId = m_linkIds[m_next];
        ++m_next;

        // A refused URL is reported as Skipped at once, without a request, and the loop moves to
        // the next one.
        if (!Admits()) {
            m_timeout.stop();
            apply(ssSkipped);
            continue;
        }

        auto* thread = new THttpThreed;
        thread->SetProxy(m_proxyHost, portNumber(m_proxyPort), m_proxyUser, m_proxyPassword);
        thread->OnDone = [this](THttpThreed* done) { onAnswer(done); };
        thread->SetQuickMode(m_quickMode);
        // Quick mode asks for a 200-byte receive buffer, since it accepts any status below 300
        // without reading the text; otherwise 32768.
        thread->SetReceiveBufferSize(m_quickMode ? 200 : 32768);
        thread->SetReferer(m_addUrl);
        // Built before the batch is gathered, so $url in the address holds the batch's first URL.
        const std::string submitUrl = BuildSubmitUrl();
        m_batch.clear();
        if (m_json) {
            // One request carries this URL and the next admitted ones, up to kBatchLimit.
            m_batch.push_back({m_currentUrl, m_currentLinkId});
            // Refused URLs met while gathering are reported as Skipped right away; gathering stops
            // at kBatchLimit admitted URLs, at the end of the list or on Stop.
            while (m_batch.size() < kBatchLimit && m_next < m_urls.size() && !m_stopped) {
                m_currentUrl = m_urls[m_next];
                m_currentLinkId = m_linkIds[m_next];
                ++m_next;
                if (Admits())
                    m_batch.push_back({m_currentUrl, m_currentLinkId});
                else
                    apply(ssSkipped);
            }
            // The batch's last URL becomes current, so a failure logged before judge names it;
            // judge later makes each URL current in turn.
            m_currentUrl = m_batch.back().first;
            m_currentLinkId = m_batch.back().second;
            thread->SetPostData(BuildJsonBody());
            thread->SetContentType("application/json; charset=utf-8");
            thread->SetUrl(submitUrl);
            thread->SetMethod("post");
        } else if (m_useGet) {
            const std::string params = BuildParams();
            // GET puts the form-encoded values after a question mark; with no values the bare
            // address is requested.
            thread->SetUrl(params.empty() ? submitUrl : submitUrl + "?" + params);
            thread->SetMethod("get");
        } else {
            thread->SetPostData(BuildParams());
            thread->SetUrl(submitUrl);
            thread->SetMethod("post");
        }
        // One request runs at a time: control goes back to the event loop, and onAnswer resumes
        // the queue.
        m_thread = thread;
        thread->Resume();
        // The interval is read again so that a changed global time-out applies to this request.
        m_timeout.setInterval(g_requestTimeoutMs);
        m_timeout.start();
        return;
    }
}

namespace {

std::string jsonString(std::string_view text)
{
    std::string out = "\"";
    for (const unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                static const char hex[] = "0123456789abcdef";
                out += "\\u00";
                out.push_back(hex[c >> 4]);
                out.push_back(hex[c & 15]);
            } else {
                out.push_back(static_cast<char>(c));
            }
        }
    }
    return out + "\"";
}

} // namespace

std::string TSubmiter::BuildJsonBody() const
{
    // The recipe's PARAMS is the body with placeholders for JSON values; an
    // empty one is the protocol's own body.
    std::string body = trimmed(m_params);
    if (body.empty())
        body = R"({"host":$host,"key":$indexnowkey,"keyLocation":$keylocation,"urlList":$urllist})";
    // The placeholders get complete JSON values with their own quotes, so the body holds them
    // bare, as the default body does.
    std::string list = "[";
    for (size_t i = 0; i < m_batch.size(); ++i) {
        if (i)
            list += ',';
        list += jsonString(m_batch[i].first);
    }
    list += "]";
    std::string host = m_siteHost;
    // Without a site host, the host of the batch's first URL fills $host.
    if (host.empty() && !m_batch.empty())
        host = lower(hostOf(m_batch.front().first));
    const std::pair<const char*, std::string> values[] = {
        {"$indexnowkey", jsonString(m_indexNowKey)}, {"$host", jsonString(host)},
        {"$keylocation", jsonString(m_keyLocation)}, {"$urllist", list}};
    for (const auto& [placeholder, value] : values) {
        const std::string name = placeholder;
        // Each search resumes after the inserted value, so text inside a value is never taken for
        // a placeholder.
        for (auto pos = body.find(name); pos != std::string::npos; pos = body.find(name, pos + value.size()))
            body.replace(pos, name.size(), value);
    }
    return body;
}

void TSubmiter::dumpAnswer(const std::string& answer) const
{
    // Writes the answer to HTMLRESULT/_<engine>.htm under the debug folder and replaces any
    // earlier file, so only each engine's last dumped answer is kept.
    const QString dir = Paths::debugDir() + QStringLiteral("/HTMLRESULT");
    QDir().mkpath(dir);
    QFile file(dir + QStringLiteral("/_") + toQ(fileNameSafe(m_engineId)) + QStringLiteral(".htm"));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(answer.data(), static_cast<qint64>(answer.size()));
}

namespace {

// What a status-only protocol's refusals mean: the status and its meaning.
std::string refusalReason(int status)
{
    switch (status) {
    case 400: return "400 request not valid";
    case 403: return "403 key not valid";
    case 422: return "422 URL not of this host";
    case 429: return "429 too many requests";
    default: return status <= 0 ? std::string("no answer") : "answered " + std::to_string(status);
    }
}

} // namespace

void TSubmiter::onAnswer(THttpThreed* thread)
{
    // An answer from a worker that is no longer current is ignored; the current one is released
    // once control is back in the event loop.
    if (thread != m_thread)
        return;
    m_thread = nullptr;
    thread->deleteLater();
    try {
        // A time-out takes precedence as the no-answer reason; an interval of 30000 ms reads
        // time-out after 30 s.
        m_noAnswer = m_timedOut ? "time-out after " + std::to_string(m_timeout.interval() / 1000) + " s"
                                : thread->NoAnswer();
        judge(thread->StatusCode(), thread->Answer(), thread->Failure());
    } catch (const std::exception& e) {
        fail(e.what());
        return;
    } catch (...) {
        fail("unknown error");
        return;
    }
    // Goes on with the next URL or, after Stop or at the end of the list, sends the one
    // OnFinished.
    processQueue();
}

int TSubmiter::verdict(int status, const std::string& answer, const std::string& failure)
{
    m_lastReason.clear();
    if (!failure.empty()) {
        // The request never got an answer that can be judged (a redirect
        // without Location, or one too many).
        m_lastReason = failure;
        return ssServerError;
    }
    // A status of 0 or below means that no HTTP answer arrived.
    if (status <= 0) {
        m_lastReason = m_noAnswer.empty() ? std::string("no answer") : m_noAnswer;
        return ssFailedRegistration;
    }
    // With a status rule only the listed codes register; any other code is a failed registration
    // when it is below 300 or is 400, 403, 422 or 429, and a server error otherwise, e.g. 500.
    if (!m_statusRule.empty()) {
        if (std::find(m_statusRule.begin(), m_statusRule.end(), status) != m_statusRule.end())
            return ssRegistered;
        m_lastReason = refusalReason(status);
        if (status < 300 || status == 400 || status == 403 || status == 422 || status == 429)
            return ssFailedRegistration;
        return ssServerError;
    }
    if (status < 300) {
        // The answer is dumped to disk only when the command-line argument at index 1 is /d.
        if (CommandLine::arguments().value(1) == QStringLiteral("/d"))
            dumpAnswer(answer);
        // Quick mode judges by the status alone, but a request that got no
        // answer at all has no status to judge: it is not an acceptance.
        bool accepted = false;
        if (m_quickMode)
            accepted = true;
        else if (!m_success.empty())
            accepted = answer.find(m_success) != std::string::npos;
        else
            accepted = !answer.empty();
        if (accepted)
            return ssRegistered;
        m_lastReason = answer.empty() ? std::string("empty answer") : "answer without the success text";
        return ssFailedRegistration;
    }
    // Without a status rule a 404 counts as Registered; every other status from 300 upward is a
    // server error.
    if (status == 404)
        return ssRegistered;
    m_lastReason = refusalReason(status);
    return ssServerError;
}

void TSubmiter::apply(int code)
{
    // Each result takes one weight unit off remaining; a registration adds the whole weight to
    // done, while failures, skips and errors add one each, so with weight 3 a registered URL adds
    // 3 to done.
    takeWeight();
    switch (code) {
    case ssRegistered: m_done += m_weight; break;
    case ssFailedRegistration:
    case ssSkipped: ++m_failures; break;
    default: ++m_errors; break;
    }
    result(code);
}

void TSubmiter::judge(int status, const std::string& answer, const std::string& failure)
{
    m_timeout.stop();
    const int code = verdict(status, answer, failure);
    // A single request gives one result, for its current URL.
    if (m_batch.empty()) {
        if (!m_lastReason.empty())
            DebugLog::write(m_engineId + ": " + m_currentUrl + " - " + m_lastReason);
        apply(code);
        return;
    }
    // Every URL of a bulk request gets that request's result.
    if (!m_lastReason.empty())
        DebugLog::write(m_engineId + ": " + std::to_string(m_batch.size()) + " URL(s) - " + m_lastReason);
    // The batch is moved out and cleared before reporting, so the submitter holds no batch once
    // the results are out; each URL becomes current in turn, so OnResult receives its own link id.
    const std::vector<std::pair<std::string, std::string>> batch = std::move(m_batch);
    m_batch.clear();
    for (const auto& [url, link] : batch) {
        m_currentUrl = url;
        m_currentLinkId = link;
        apply(code);
    }
}
