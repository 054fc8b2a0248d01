/*
 * Runs blocking HTTP and HTTPS requests through one libcurl easy handle driven by a multi handle,
 * so a transfer can be woken and ended at once from another thread through Http::Abort. perform
 * sets up the easy handle from a Request, feeds headers and body into a Response through the
 * Transfer record and its callbacks, and enforces body caps, a total time-out and a low-speed
 * window in its own poll loop. The caps and times come from one process-wide Limits copy guarded
 * by a mutex; perform reads a snapshot at its start. Transfer stages are reported once each, in
 * increasing order.
 */
#include "platform/http.h"

#include "platform/registry.h"

#include "platform/curl_api.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <type_traits>

namespace {

using SteadyClock = std::chrono::steady_clock;

// Function-local statics are built on first use, so the mutex and the Limits exist before any
// caller needs them.
std::mutex& limitsMutex()
{
    static std::mutex mutex;
    return mutex;
}

Http::Limits& sharedLimits()
{
    static Http::Limits limits;
    return limits;
}

// "8 MB" for whole mebibytes, else the byte count.
std::string sizeText(std::size_t bytes)
{
    // Example: 8388608 is exactly 8 << 20, so it prints "8 MB"; 1000 prints "1000 bytes".
    constexpr std::size_t mb = std::size_t{1} << 20;
    if (bytes >= mb && bytes % mb == 0)
        return std::to_string(bytes / mb) + " MB";
    return std::to_string(bytes) + " bytes";
}

std::string secondsText(long ms)
{
    // Example: 30000 gives "30 s", 1500 gives "1.5 s".
    if (ms % 1000 == 0)
        return std::to_string(ms / 1000) + " s";
    char text[32];
    snprintf(text, sizeof text, "%.1f s", static_cast<double>(ms) / 1000.0);
    return text;
}

// ASCII-only case folding, as HTTP header names need; bytes outside A–Z compare unchanged.
bool equalsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

// Leading side drops only spaces and tabs; the trailing side also drops CR and LF, which header
// lines still carry.
std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// libcurl refuses addresses with spaces; links in pages carry them (and raw
// 8-bit bytes), so they are sent the way a browser sends them.
std::string escapeUrl(std::string_view url)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    out.reserve(url.size());
    for (char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        // Control bytes, space, DEL and every byte from 0x80 are written as %XX from the high and
        // low nibble, e.g. space becomes "%20" and 0xE9 becomes "%E9"; an existing '%' passes
        // through, so already-encoded addresses are not encoded twice.
        if (c <= 0x20 || c >= 0x7F) {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 0x0F];
        } else {
            out += ch;
        }
    }
    return out;
}

std::string headerText(std::string_view text)
{
    std::string out;
    for (char c : text) {
        // CR, LF and NUL are dropped so a header name or value can never end its line early and
        // start another header.
        if (c != '\r' && c != '\n' && c != '\0')
            out += c;
    }
    return out;
}

// Shared by every callback of one perform call through libcurl's user pointer; it lives on
// perform's stack and points at that call's request, response and abort.
struct Transfer {
    const Http::Request* request = nullptr;
    Http::Response* response = nullptr;
    Http::Abort* abort = nullptr;
    const Http::StageCallback* onStage = nullptr;
    CURL* easy = nullptr;
    int stage = -1;
    bool stoppedEarly = false;
    std::size_t bodyCap = 0;
    bool overCap = false;
    // Bytes seen (header lines and body) since the low-speed window opened.
    std::size_t windowBytes = 0;

    void advance(Http::Stage next)
    {
        // Stages only move forward, so repeated calls (onBody fires Receiving for every chunk)
        // report each stage once.
        if (static_cast<int>(next) <= stage)
            return;
        stage = static_cast<int>(next);
        if (onStage && *onStage)
            (*onStage)(next);
    }
    bool aborted() const { return abort && abort->isAborted(); }
};

size_t onHeader(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const size_t length = size * count;
    std::string_view raw(data, length);
    // Trailing CR and LF are stripped for parsing, but windowBytes counts the full length libcurl
    // delivered.
    while (!raw.empty() && (raw.back() == '\r' || raw.back() == '\n'))
        raw.remove_suffix(1);
    t->windowBytes += length;
    Http::Headers& headers = t->response->headers;
    if (raw.starts_with("HTTP/")) {
        // A new answer (after a followed redirect or a 100 Continue): only the
        // last one's headers are reported.
        headers.clear();
        t->advance(Http::Stage::Receiving);
    } else if (!raw.empty() && (raw.front() == ' ' || raw.front() == '\t')) {
        // A line starting with a space or tab continues the previous header's value; with no
        // header yet it is dropped, and lines without a colon (the blank end line) add nothing.
        if (!headers.empty()) {
            headers.back().second += ' ';
            headers.back().second += trim(raw);
        }
    } else if (const size_t colon = raw.find(':'); colon != std::string_view::npos) {
        headers.emplace_back(std::string(trim(raw.substr(0, colon))), std::string(trim(raw.substr(colon + 1))));
    }
    // Returning a count other than length makes libcurl end the transfer with a write error.
    return t->aborted() ? 0 : length;
}

size_t onBody(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const size_t length = size * count;
    t->advance(Http::Stage::Receiving);
    t->windowBytes += length;
    std::string& body = t->response->body;
    // Example: cap 1000, abortAfterBytes 1000, body 900, chunk 200: 1100 exceeds the cap but quick
    // mode is inside it, so only 100 bytes are appended, the body reaches 1000 and the transfer
    // stops early without counting as over the cap.
    if (body.size() + length > t->bodyCap) {
        // Quick mode may stop inside the cap; past it the answer is refused.
        const size_t quick = t->request->abortAfterBytes;
        if (quick == 0 || quick > t->bodyCap) {
            t->overCap = true;
            return 0;
        }
    }
    // Outside that case the append is the whole chunk, since the cap check above already passed.
    body.append(data, std::min(length, t->bodyCap - body.size()));
    if (t->aborted())
        return 0;
    const size_t limit = t->request->abortAfterBytes;
    // Returning 0 here ends the transfer with CURLE_WRITE_ERROR; perform recognises stoppedEarly
    // and reports success.
    if (limit > 0 && body.size() >= limit) {
        t->stoppedEarly = true;
        return 0;
    }
    return length;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* t = static_cast<Transfer*>(user);
    // A non-zero return makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK.
    if (t->aborted())
        return 1;
    // Resolution is taken as finished once libcurl reports a name-lookup time above zero; the
    // query stops once Connecting or a later stage is reached.
    if (t->stage < static_cast<int>(Http::Stage::Connecting)) {
        curl_off_t lookup = 0;
        if (curl_easy_getinfo(t->easy, CURLINFO_NAMELOOKUP_TIME_T, &lookup) == CURLE_OK && lookup > 0)
            t->advance(Http::Stage::Connecting);
    }
    return 0;
}

int onConnected(void* user, char*, char*, int, int)
{
    // Called once the connection is made and before the request is sent; returning OK lets the
    // request go ahead.
    static_cast<Transfer*>(user)->advance(Http::Stage::Connected);
    return CURL_PREREQFUNC_OK;
}

} // namespace

Http::Limits Http::limits()
{
    std::lock_guard lock(limitsMutex());
    return sharedLimits();
}

void Http::setLimits(const Limits& limits)
{
    std::lock_guard lock(limitsMutex());
    sharedLimits() = limits;
}

void Http::readLimitSettings()
{
    // Starts from the current limits so a setting that is missing, non-numeric or not positive
    // keeps its present value.
    Limits l = limits();
    auto take = [](const char* name, auto& value) {
        bool ok = false;
        const qlonglong n = Registry::value(QLatin1String(name)).trimmed().toLongLong(&ok);
        if (ok && n > 0)
            value = static_cast<std::remove_reference_t<decltype(value)>>(n);
    };
    take("HttpPageBodyBytes", l.pageBodyBytes);
    take("HttpAnswerBodyBytes", l.answerBodyBytes);
    take("HttpDownloadBodyBytes", l.downloadBodyBytes);
    take("HttpLowSpeedBytes", l.lowSpeedBytes);
    take("HttpLowSpeedTimeMs", l.lowSpeedTimeMs);
    take("HttpTotalTimeoutMs", l.totalTimeoutMs);
    take("HttpDownloadTimeoutMs", l.downloadTimeoutMs);
    setLimits(l);
}

std::string Http::Response::header(std::string_view name) const
{
    for (const auto& [key, value] : headers) {
        if (equalsNoCase(key, name))
            return value;
    }
    return {};
}

void Http::Abort::abort()
{
    // The flag is set before the lock; attach checks it under the same lock, so an abort that
    // lands between attach and the poll still finds m_multi and wakes it, and one that lands
    // before attach makes attach refuse.
    m_aborted.store(true);
    std::lock_guard lock(m_mutex);
    if (m_multi)
        curl_multi_wakeup(static_cast<CURLM*>(m_multi));
}

bool Http::Abort::attach(void* multi)
{
    std::lock_guard lock(m_mutex);
    if (m_aborted.load())
        return false;
    m_multi = multi;
    return true;
}

void Http::Abort::detach()
{
    std::lock_guard lock(m_mutex);
    m_multi = nullptr;
}

Http::Http()
{
    m_easy = curl_easy_init();
    m_multi = curl_multi_init();
    // Either handle alone is useless, so both are released before throwing and the object never
    // exists half-built.
    if (!m_easy || !m_multi) {
        curl_easy_cleanup(static_cast<CURL*>(m_easy));
        curl_multi_cleanup(static_cast<CURLM*>(m_multi));
        throw std::runtime_error("libcurl could not be initialised");
    }
}

Http::~Http()
{
    curl_multi_cleanup(static_cast<CURLM*>(m_multi));
    curl_easy_cleanup(static_cast<CURL*>(m_easy));
}

Http::Response Http::perform(const Request& request, Abort* abort, const StageCallback& onStage)
{
    CURL* easy = static_cast<CURL*>(m_easy);
    CURLM* multi = static_cast<CURLM*>(m_multi);
    Response response;
    Transfer transfer;
    transfer.request = &request;
    transfer.response = &response;
    transfer.abort = abort;
    transfer.onStage = &onStage;
    transfer.easy = easy;

    // A snapshot: setLimits during this call does not change the running transfer.
    const Limits limits = Http::limits();
    std::string capName;
    switch (request.kind) {
    case Kind::Page:
        transfer.bodyCap = limits.pageBodyBytes;
        capName = "Page larger than the " + sizeText(transfer.bodyCap) + " limit";
        break;
    case Kind::Answer:
        transfer.bodyCap = limits.answerBodyBytes;
        capName = "Answer larger than the " + sizeText(transfer.bodyCap) + " limit";
        break;
    case Kind::Download:
        // A positive declared size replaces the download limit as the cap, so the cap may be
        // larger or smaller than that limit.
        if (request.declaredBytes > 0) {
            transfer.bodyCap = request.declaredBytes;
            capName = "Download larger than its declared " + sizeText(transfer.bodyCap);
        } else {
            transfer.bodyCap = limits.downloadBodyBytes;
            capName = "Download larger than the " + sizeText(transfer.bodyCap) + " limit";
        }
        break;
    }
    long totalMs = request.kind == Kind::Download ? limits.downloadTimeoutMs : limits.totalTimeoutMs;
    // The request's own time-out can only shorten the limit: with a 60000 ms limit, 10000 gives
    // 10000 but 90000 stays 60000; a limit of 0 or less means none, and the request's value is
    // taken.
    if (request.timeoutMs > 0 && (totalMs <= 0 || request.timeoutMs < totalMs))
        totalMs = request.timeoutMs;
    // At least 1 ms, so the window check and the wait computed from it never work on zero.
    const long lowSpeedMs = std::max(limits.lowSpeedTimeMs, 1L);

    // Reset keeps live connections, the DNS cache and cookies.
    curl_easy_reset(easy);
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const std::string url = escapeUrl(request.url);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Only http and https are allowed, for the first address and for any redirect target.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // No signals, since libcurl runs here on worker threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION,
                     request.version == Version::Http10 ? CURL_HTTP_VERSION_1_0 : CURL_HTTP_VERSION_1_1);
    if (request.maxRedirects > 0) {
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(request.maxRedirects));
    }

    // An empty string (not an unset option) keeps libcurl from taking a proxy
    // from the environment; the caller's settings are the only source.
    curl_easy_setopt(easy, CURLOPT_PROXY, request.proxyHost.c_str());
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "");
    if (!request.proxyHost.empty()) {
        curl_easy_setopt(easy, CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
        if (request.proxyPort > 0)
            curl_easy_setopt(easy, CURLOPT_PROXYPORT, static_cast<long>(request.proxyPort));
        if (!request.proxyUser.empty()) {
            curl_easy_setopt(easy, CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_BASIC));
            curl_easy_setopt(easy, CURLOPT_PROXYUSERNAME, request.proxyUser.c_str());
            curl_easy_setopt(easy, CURLOPT_PROXYPASSWORD, request.proxyPassword.c_str());
        }
        // Keeps the proxy's own CONNECT reply headers out of onHeader.
        curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    }

    curl_slist* headers = nullptr;
    bool hasExpect = false;
    for (const auto& [name, value] : request.headers) {
        const std::string cleanName = headerText(name);
        if (cleanName.empty())
            continue;
        hasExpect = hasExpect || equalsNoCase(cleanName, "Expect");
        const std::string cleanValue = headerText(value);
        // "Name;" is libcurl's way to send a header with an empty value.
        const std::string line = cleanValue.empty() ? cleanName + ";" : cleanName + ": " + cleanValue;
        headers = curl_slist_append(headers, line.c_str());
    }
    if (!hasExpect)
        headers = curl_slist_append(headers, "Expect:"); // no 100-continue round trip before a body
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);

    const bool isPost = request.method == "POST";
    if (request.method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (isPost || !request.body.empty()) {
        // POSTFIELDS does not copy: it points into request.body, which outlives this call because
        // request is held by reference throughout.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
    }
    // Setting POSTFIELDS makes libcurl send POST, so a GET carrying a body names its method again,
    // and any other method is sent as given.
    if (!isPost && request.method != "GET" && request.method != "HEAD")
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    else if (request.method == "GET" && !request.body.empty())
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "GET");

    if (request.receiveBufferSize > 0)
        curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, static_cast<long>(request.receiveBufferSize));
    // A declared Content-Length over the cap is refused before any body is
    // read, unless quick mode stops reading inside the cap anyway.
    if (request.abortAfterBytes == 0 || request.abortAfterBytes > transfer.bodyCap)
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.bodyCap));
    if (request.connectTimeoutMs > 0)
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    if (request.cookies)
        curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");

    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, onConnected);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, &transfer);

    // The multi interface lets Abort wake the wait at once, whatever the
    // transfer is waiting for.
    CURLcode result = CURLE_OK;
    Limit limitHit = Limit::None;
    // An Abort that fired before attach skips the transfer entirely; the result is then reported
    // as aborted.
    bool aborted = abort && !abort->attach(multi);
    if (!aborted) {
        transfer.advance(Stage::Resolving);
        curl_multi_add_handle(multi, easy);
        const auto started = SteadyClock::now();
        auto windowStart = started;
        auto msSince = [](SteadyClock::time_point from) {
            return static_cast<long>(
                std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - from).count());
        };
        bool done = false;
        while (!done) {
            int running = 0;
            CURLMcode mc = curl_multi_perform(multi, &running);
            int left = 0;
            // Only this handle is ever added, but every queued message is drained so none is left
            // for a later call.
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
                    result = message->data.result;
                    done = true;
                }
            }
            if (done)
                break;
            if (transfer.aborted()) {
                aborted = true;
                break;
            }
            const long elapsed = msSince(started);
            if (totalMs > 0 && elapsed >= totalMs) {
                limitHit = Limit::Total;
                break;
            }
            // Low-speed check in fixed windows: if fewer than lowSpeedBytes arrived in lowSpeedMs
            // the request fails; otherwise the window restarts with its byte count cleared.
            long inWindow = msSince(windowStart);
            if (inWindow >= lowSpeedMs) {
                if (transfer.windowBytes < limits.lowSpeedBytes) {
                    limitHit = Limit::LowSpeed;
                    break;
                }
                windowStart = SteadyClock::now();
                transfer.windowBytes = 0;
                inWindow = 0;
            }
            // Example: with a 30000 ms window at 29500 ms and a total of 60000 ms at 59800 ms, the
            // wait is min(1000, 500, 200) = 200 ms, so no bound is overshot while polling.
            long wait = std::min(1000L, lowSpeedMs - inWindow);
            if (totalMs > 0)
                wait = std::min(wait, totalMs - elapsed);
            if (mc == CURLM_OK)
                mc = curl_multi_poll(multi, nullptr, 0, static_cast<int>(std::max(wait, 1L)), nullptr);
            if (mc != CURLM_OK) {
                result = CURLE_RECV_ERROR;
                snprintf(errorBuffer, sizeof errorBuffer, "%s", curl_multi_strerror(mc));
                break;
            }
        }
        // Detaching under Abort's lock before the handle leaves the multi means a late abort never
        // wakes a multi no longer in use.
        if (abort)
            abort->detach();
        curl_multi_remove_handle(multi, easy);
    }
    // An abort noticed only after the loop counts only if the transfer also failed; a transfer
    // that completed keeps its result.
    aborted = aborted || (abort && abort->isAborted() && result != CURLE_OK);

    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    response.status = status;
    char* effective = nullptr;
    if (curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective)
        response.effectiveUrl = effective;
    // onHeader cleared the headers at each status line, so this Location is from the final answer
    // only.
    response.location = response.header("Location");

    // Limits are checked before the abort and the early stop, so a body cap or time-out is
    // reported even when the abort flag was also set.
    if (limitHit == Limit::None && !aborted && (transfer.overCap || result == CURLE_FILESIZE_EXCEEDED))
        limitHit = Limit::Body;
    if (limitHit != Limit::None) {
        response.limit = limitHit;
        // The partial body is dropped on any limit, so a caller never takes a truncated answer for
        // a whole one.
        response.body.clear();
        if (limitHit == Limit::Body) {
            response.curlCode = CURLE_FILESIZE_EXCEEDED;
            response.error = capName;
        } else {
            response.curlCode = CURLE_OPERATION_TIMEDOUT;
            response.timedOut = true;
            response.error = limitHit == Limit::Total
                                  ? "Time-out: no complete answer in " + secondsText(totalMs)
                                  : "Time-out: less than " + std::to_string(limits.lowSpeedBytes) + " bytes in " +
                                        secondsText(lowSpeedMs);
        }
    } else if (aborted) {
        response.aborted = true;
        response.curlCode = CURLE_ABORTED_BY_CALLBACK;
        response.error = "Request aborted";
    } else if (transfer.stoppedEarly && result == CURLE_WRITE_ERROR) {
        response.stoppedEarly = true;
        response.curlCode = CURLE_OK;
    } else {
        response.curlCode = result;
        if (result != CURLE_OK)
            response.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(result);
        response.timedOut = result == CURLE_OPERATION_TIMEDOUT;
    }

    // The error buffer and header list live on this stack frame only.
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, nullptr);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, nullptr);
    curl_slist_free_all(headers);
    return response;
}
