#pragma once

#include "platform/http.h"

#include <QString>
#include <QThread>
#include <atomic>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

// Crawls a site on its own thread: reads a page (over HTTP, or from a local
// copy), keeps the links that belong to the site and look like pages, and
// follows them depth first up to a depth and a count limit. Every URL it keeps
// goes to the main thread; it never touches a widget or a table itself.
class TSpiderThread : public QThread {
    Q_OBJECT
public:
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
        int MaxLinks = 0;  // 0: no limit
        int MaxLevel = 0;  // 0: no limit
        bool UseLocal = false;
        bool UseForeign = false;
        std::vector<std::string> Extensions;  // "htm", "html", ...
    };

    // Run on the main thread, in the order the crawl produced them.
    struct Handlers {
        std::function<void(const QString&)> addUrl;
        std::function<void(const QString&)> status;
        std::function<void(const QString&)> host;
        std::function<void(const QString&)> error;
    };

    enum Outcome { Errors = 0, Success = 1, Terminated = 2 };

    TSpiderThread(Settings settings, Handlers handlers, QObject* parent = nullptr);
    // Stops a running crawl and waits for it; no handler runs afterwards.
    ~TSpiderThread() override;

    // Asks the crawl to stop and aborts the request in flight (main thread).
    void Terminate();
    int ReturnValue() const { return m_returnValue.load(); }
    // Found URLs in order of discovery; read after the thread has finished.
    const std::vector<std::string>& Found() const { return m_found; }
    const Settings& settings() const { return m_settings; }

    // The parent directory of a directory URL; records the error when there is none.
    std::string GetPrevURL(const std::string& url);

protected:
    void run() override;
    // Reads one page over HTTP; a failure it foresees is an error line and an empty page.
    virtual std::string download(const std::string& url);

private:
    enum class Target { AddUrl, Status, Host, Error };
    void report(Target target, const std::string& text, bool wait = false);
    void report(Target target, const QString& text, bool wait = false);
    // An error line of SpiderUrl in the window's language.
    static QString errorLine(const std::string& error);
    std::vector<std::string> crawlPage(const std::string& url, int level);
    // The local copy's file for a URL under the site base; `path` gets the
    // file looked for. False when there is no such file to read.
    bool readLocal(const std::string& url, const std::string& base, std::string& text, QString& path);
    std::vector<std::string> extractLinks(const std::string& page, const std::string& charset);
    bool limitReached() const;
    bool stopRequested();

    Settings m_settings;
    Handlers m_handlers;
    std::atomic<int> m_returnValue{Success};
    std::atomic<bool> m_detached{false};
    Http::Abort m_abort;
    Http* m_http = nullptr;  // lives on the crawl's thread
    std::vector<std::string> m_found;
    std::unordered_set<std::string> m_foundKeys;  // lower-cased, for the case-blind check
    std::string m_charset;                         // of the last downloaded page
};
