#pragma once

#include "platform/http.h"
#include "spider/robots_txt.h"

#include <QString>
#include <QThread>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

// Crawls a site on its own thread: reads pages (over HTTP, or from a local
// copy), keeps the links that belong to the site and look like pages, and
// follows them level by level up to a depth and a count limit. It obeys the
// site's robots.txt, follows redirects itself and records for every address
// what it answered; only pages that answer 200 and may be indexed under their
// own address become the crawl's list. It never touches a widget or a table:
// the caller takes Found() and Pages() once the thread has finished.
// A page as the last complete crawl read it: enough to take a 304 answer
// as the same page again, its links included.
struct StoredPage {
    long status = 0;
    std::string contentType;
    long long bytes = 0;
    std::string title;
    std::string description;
    int h1Count = 0;
    std::string canonical;
    std::string robots;
    std::string hash;
    std::string lastModified;
    std::string etag;
    std::string links;  // as the page writes them, one a line
};

class TSpiderThread : public QThread {
    Q_OBJECT
public:
    // The crawler's product token in robots.txt and X-Robots-Tag.
    static constexpr const char* kProductToken = "Zephlon";
    static constexpr int kMaxRedirects = 10;
    // Limits of pages and levels the window and the verb accept.
    static constexpr int kMaxLimit = 1000000;
    static constexpr int kMaxHostConnections = 16;

    struct Settings {
        std::string LocalFile;
        std::string StartUrl;
        std::string SiteUser;
        std::string SitePassword;
        // Read from the system row on the main thread before the crawl.
        std::string Proxy;
        int ProxyPort = 0;
        std::string ProxyUser;
        std::string ProxyPassword;
        int MaxLinks = 0;  // pages read at most, the start page included; 0: no limit
        int MaxLevel = 0;  // levels whose links are followed; 0: no limit
        bool UseLocal = false;
        bool UseForeign = false;
        std::vector<std::string> Extensions;  // "htm", "html", ...
        bool ObeyRobots = true;
        bool DropTracking = true;
        int HostConnections = 1;  // requests to one host at a time
        // What the last complete crawl kept of each page, by lower-cased
        // address: a page it read is asked for only if changed (If-None-Match,
        // If-Modified-Since), and a 304 answer takes these facts again.
        std::shared_ptr<const std::unordered_map<std::string, StoredPage>> Previous;
    };

    // Run on the main thread, in the order the crawl produced them.
    struct Handlers {
        std::function<void(const QString&)> status;
        std::function<void(const QString&)> host;
        std::function<void(const QString&)> error;
    };

    enum Outcome { Errors = 0, Success = 1, Terminated = 2 };

    // Why an address is or is not one of the crawl's pages.
    enum class Verdict {
        Listed,            // answers 200, indexable, canonical
        Disallowed,        // robots.txt forbids it: never requested
        Noindex,           // META robots or X-Robots-Tag
        NotCanonical,      // names another address as canonical
        SameAs,            // "/" and "/index.html" answering the same page
        Redirect,          // its chain ends at Redirect target
        RedirectLoop,      // broken: the chain comes back on itself
        TooManyRedirects,  // broken: more than kMaxRedirects hops
        ClientError,       // broken: 4xx
        ServerError,       // broken: 5xx
        Unreachable,       // broken: no answer at all
        OtherStatus,       // 1xx, 2xx other than 200, 3xx without a target
    };
    static bool isBroken(Verdict v);
    static std::string verdictName(Verdict v);

    // One address the crawl met, with what it answered.
    struct Page {
        std::string url;  // normalised
        long status = 0;  // 0: not requested (Disallowed) or no answer
        std::string redirect;  // final target of the chain
        std::string chain;     // "301 URL -> 302 URL -> URL"
        std::string contentType;
        long long bytes = 0;
        int responseMs = 0;
        std::string title;
        bool hasTitle = false;
        std::string description;
        bool hasDescription = false;
        int h1Count = 0;
        std::string canonical;  // absolute and normalised, as the page names it
        std::string robots;     // directives binding this crawler
        int depth = 0;          // links from the start page
        std::vector<uint32_t> referrers;  // indexes of the pages linking here, in order
        std::string hash;                 // of the body, 16 hex digits; empty when not read
        std::string lastModified;
        std::string etag;
        std::string error;  // the failure of an unreachable address
        Verdict verdict = Verdict::Listed;
        std::string sameAs;  // for SameAs: the address kept
        bool fetched = false;
        bool notModified = false;         // answered 304: the stored facts were taken
        // As the page writes them, one a line (read pages only): one string
        // per page, so a 100,000-page crawl does not hold two million.
        std::string links;
    };

    TSpiderThread(Settings settings, Handlers handlers, QObject* parent = nullptr);
    // Stops a running crawl and waits for it; no handler runs afterwards.
    ~TSpiderThread() override;

    // Asks the crawl to stop and aborts the requests in flight (main thread).
    void Terminate();
    int ReturnValue() const { return m_returnValue.load(); }
    // The crawl's pages (listed ones) in order of discovery; read after the
    // thread has finished.
    const std::vector<std::string>& Found() const { return m_found; }
    // Every address met, in order of discovery; read after the thread has finished.
    const std::vector<Page>& Pages() const { return m_pages; }
    // "limit of N pages reached" / "limit of N levels reached", or empty.
    QString LimitText() const;
    bool PageLimitReached() const { return m_pageLimitHit; }
    bool LevelLimitReached() const { return m_levelLimitHit; }
    // The Sitemap lines of the start site's robots.txt.
    const std::vector<std::string>& RobotsSitemaps() const { return m_robotsSitemaps; }
    const Settings& settings() const { return m_settings; }
    // Body bytes received over the network, and the pages that answered 304.
    long long BytesReceived() const { return m_bytesReceived.load(); }
    int NotModifiedCount() const { return m_notModified.load(); }

    // The parent directory of a directory URL; records the error when there is none.
    std::string GetPrevURL(const std::string& url);

protected:
    void run() override;
    // One request, no redirect followed. The default goes through `http`.
    virtual Http::Response download(Http& http, const std::string& url, Http::Abort* abort);

private:
    struct Fetched;
    struct Worker;
    enum class Target { Status, Host, Error };
    void report(Target target, const std::string& text, bool wait = false);
    void report(Target target, const QString& text, bool wait = false);
    static QString errorLine(const std::string& error);

    Fetched fetch(Http& http, Http::Abort* abort, const std::string& url, const RobotsTxt* robots, double delay);
    Fetched fetchLocal(const std::string& url);
    // Hashes and parses an answer that will be read as a page; safe on any thread.
    void prepare(Fetched& fetched);
    // Reads one fetched page; a fault met while reading it fails that page
    // (an error line) and the crawl goes on.
    void process(uint32_t index, Fetched&& fetched);
    void processPage(uint32_t index, Fetched&& fetched);
    // fetch() or fetchLocal(), then prepare(): a fault becomes the answer's failure.
    Fetched fetchAndPrepare(Http& http, Http::Abort* abort, const std::string& url, const RobotsTxt* robots, double delay,
                            bool local);
    void readPage(uint32_t index, const Fetched& fetched, bool followLinks);
    void fillFromAnswer(Page& page, const Fetched& fetched);
    // The address as a page of the crawl: found, or made (robots checked)
    // and queued; -1 when it is not taken. `from` is the referring page.
    long long admit(const std::string& url, int depth, long long from);
    const RobotsTxt& robotsFor(const std::string& origin);
    void finish();
    bool readLocal(const std::string& url, const std::string& base, std::string& text, QString& path);
    bool stopRequested();
    void throttle(const std::string& origin, double delay);

    // The stored facts of an address, or null.
    const StoredPage* storedFor(const std::string& url) const;

    Settings m_settings;
    Handlers m_handlers;
    std::atomic<long long> m_bytesReceived{0};
    std::atomic<int> m_notModified{0};
    std::atomic<int> m_returnValue{Success};
    std::atomic<bool> m_detached{false};
    std::mutex m_abortMutex;
    std::vector<Http::Abort*> m_aborts;  // of the requests that may be in flight
    Http* m_http = nullptr;              // the crawl thread's own client
    Http::Abort m_abort;

    std::vector<Page> m_pages;
    std::unordered_map<std::string, uint32_t> m_index;  // lower-cased address -> page
    std::vector<uint32_t> m_queue;                      // pages to read, in order
    std::unordered_map<std::string, std::unique_ptr<RobotsTxt>> m_robots;
    std::vector<std::string> m_robotsSitemaps;
    std::mutex m_throttleMutex;
    std::unordered_map<std::string, double> m_nextRequest;  // origin -> steady seconds
    std::vector<std::string> m_found;
    bool m_pageLimitHit = false;
    bool m_levelLimitHit = false;
    std::string m_localBase;  // the start address, normalised
};
