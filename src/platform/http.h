#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Blocking HTTP(S) requests on libcurl, for worker threads. One Http object
// serves one thread at a time and keeps its connections, DNS cache and (when
// asked for) cookies between requests; use one object per worker.
//
// Certificates are checked against the system's CA bundle. Only http and https
// are spoken, also on redirects, so an address taken from a table or a page
// can never read a local file or reach another protocol.
class Http {
public:
    enum class Version { Http10, Http11 };
    // What a request fetches; each kind has its own body cap (see Limits).
    enum class Kind {
        Page,     // a web page or a result page
        Answer,   // an engine's or a service's answer to a submission or a query
        Download, // a file; capped by its declared size when the caller knows it
    };

    // Bounds of every request, so a hostile or broken server can neither fill
    // the memory nor hold a worker for ever. Process-wide named settings with
    // defaults; a caller cannot leave them out, only narrow the time-out.
    struct Limits {
        std::size_t pageBodyBytes = std::size_t{8} << 20;
        std::size_t answerBodyBytes = std::size_t{2} << 20;
        // A download whose size nobody declared.
        std::size_t downloadBodyBytes = std::size_t{256} << 20;
        // Fewer than lowSpeedBytes in any lowSpeedTimeMs (status line, header
        // lines and body counted) ends the request.
        std::size_t lowSpeedBytes = 64;
        long lowSpeedTimeMs = 30000;
        // The whole request, redirects included.
        long totalTimeoutMs = 180000;
        long downloadTimeoutMs = 1800000;
    };
    static Limits limits();
    static void setLimits(const Limits& limits);
    // Takes each bound that the user's settings hold as a positive whole
    // number (HttpPageBodyBytes, HttpAnswerBodyBytes, HttpDownloadBodyBytes,
    // HttpLowSpeedBytes, HttpLowSpeedTimeMs, HttpTotalTimeoutMs,
    // HttpDownloadTimeoutMs); the others keep their defaults. Both programs
    // call it at start.
    static void readLimitSettings();
    // Which bound ended a request.
    enum class Limit { None, Body, LowSpeed, Total };
    using Header = std::pair<std::string, std::string>;
    using Headers = std::vector<Header>;

    struct Request {
        // "GET", "POST", "HEAD" or any other method name. A body is sent for
        // POST (even an empty one, with Content-Length 0) and for any method
        // that is given a non-empty body.
        std::string method = "GET";
        // Spaces, control bytes and bytes above 127 in the address are sent
        // percent-encoded, as a browser does with a link it was given.
        std::string url;
        // Sent in order; the caller sets Referer, Content-Type, User-Agent,
        // Accept ... as it wants. Nothing is added but Host, Content-Length
        // and "Accept: */*" when no Accept is given. CR and LF are dropped
        // from names and values so a table value cannot add header lines.
        Headers headers;
        std::string body;
        Kind kind = Kind::Page;
        // For Kind::Download: the size the caller was told (0: unknown, the
        // downloadBodyBytes setting caps it). A longer body is an error.
        std::size_t declaredBytes = 0;

        // An empty host means a direct connection (the environment's proxy
        // variables are ignored). Port 0 means libcurl's default (1080). The
        // user name and password go out as Basic proxy authorization.
        std::string proxyHost;
        int proxyPort = 0;
        std::string proxyUser;
        std::string proxyPassword;

        Version version = Version::Http11;
        // 0: no redirect is followed, a 3xx answer comes back as it is (see
        // Response::location). N > 0: up to N redirects are followed; one more
        // is an error.
        int maxRedirects = 0;
        // Receive buffer in bytes; 0 keeps libcurl's default. libcurl takes
        // no less than 1024.
        std::size_t receiveBufferSize = 0;
        // Quick mode: once this many body bytes have arrived (0: never), the
        // transfer stops and what came so far is reported as a finished
        // answer with Response::stoppedEarly set.
        std::size_t abortAfterBytes = 0;
        // Whole request and connection phase, in milliseconds; 0: the
        // totalTimeoutMs (or downloadTimeoutMs) setting. A longer value than
        // the setting is cut to it.
        long timeoutMs = 0;
        long connectTimeoutMs = 0;
        // Accept cookies and send them back, within this Http object.
        bool cookies = false;
    };

    struct Response {
        // libcurl's result code (CURLE_OK = 0) and its message; an aborted
        // request reports CURLE_ABORTED_BY_CALLBACK.
        int curlCode = 0;
        std::string error;
        // Status of the last answer; 0 when none arrived.
        long status = 0;
        // The last answer's Location header as sent (a relative one stays
        // relative); empty when there was none.
        std::string location;
        // Headers of the last answer, in order, names as sent.
        Headers headers;
        std::string body;
        // The address of the last request (after followed redirects).
        std::string effectiveUrl;
        bool aborted = false;
        bool timedOut = false;
        bool stoppedEarly = false;
        // Set when a bound of Limits ended the request: error names the bound
        // and body is empty, so a cut answer is never judged as content.
        Limit limit = Limit::None;

        // True when the transfer completed or was stopped by abortAfterBytes.
        bool completed() const { return curlCode == 0; }
        // First header of that name (compared without regard to case).
        std::string header(std::string_view name) const;
    };

    // Progress of a request, for status texts. Reported on the worker thread,
    // each stage at most once per request, in this order (stages that a reused
    // connection skips are left out).
    enum class Stage { Resolving, Connecting, Connected, Receiving };
    using StageCallback = std::function<void(Stage)>;

    // Cancels a request from another thread. The token is given to perform();
    // abort() makes that perform return at once in any phase (name lookup,
    // connect, waiting, reading). A token aborted before perform starts makes
    // it return without sending anything; it stays aborted until reset().
    class Abort {
    public:
        void abort();
        bool isAborted() const { return m_aborted.load(); }
        void reset() { m_aborted.store(false); }

    private:
        friend class Http;
        bool attach(void* multi);
        void detach();

        std::atomic<bool> m_aborted{false};
        std::mutex m_mutex;
        void* m_multi = nullptr;
    };

    Http();
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    // Performs one request and blocks until it ends. Never throws for network
    // failures: they are reported in the Response.
    Response perform(const Request& request, Abort* abort = nullptr, const StageCallback& onStage = {});

private:
    void* m_easy = nullptr;
    void* m_multi = nullptr;
};
