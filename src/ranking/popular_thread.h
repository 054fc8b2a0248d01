#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Finds the position of one site in one search engine's result list for one
// keyword. It lives on the main thread: each page is fetched on a worker and
// its answer arrives here as a queued call. One scanner serves one keyword,
// reports once through OnDone and then releases itself (deferred, so the
// notification that ended it has returned first). The owner must not touch it
// after OnDone has returned.
class TPopularThread : public QObject {
public:
    // Status texts; "%d" stands for the depth.
    static constexpr const char* kFound = "Keywords found";
    static constexpr const char* kNotInTop = "Site not found in top %d records";
    static constexpr const char* kNotFound = "Site not found (less %d records)";
    // The engine answered with a refusal (403, 429, a consent, block or
    // CAPTCHA page): says nothing about the site, so it is no fall in rank.
    static constexpr const char* kRefused = "Engine refused the query";
    // No answer to judge (no connection, a time-out, a server error, a page
    // over the size limit): stored with rank -1, never as "not found".
    static constexpr const char* kFailed = "Engine did not answer";
    static constexpr const char* kAccept = "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*";
    // Only this much of each result item is matched: it keeps the greedy
    // parts of the link pattern linear per item.
    static constexpr std::size_t kItemLimit = 1024;
    // Pages per keyword beyond which a walk stops whatever the engine sends
    // (an engine that repeats its first page forever): depth + this many.
    static constexpr int kExtraPages = 5;

    TPopularThread(const std::string& name, const std::string& searchUrl, const std::string& nextParam,
                   const std::string& initialVal, const std::string& separator, const std::string& beforeLink,
                   const std::string& afterLink, const std::string& keyword, const std::string& site,
                   const std::string& proxyHost, const std::string& proxyPort, const std::string& proxyUser,
                   const std::string& proxyPassword, const std::string& head, const std::string& tail, int step,
                   int depth);
    ~TPopularThread() override;

    // Raised exactly once when the scan ends.
    std::function<void(TPopularThread* sender, int rank, const std::string& status)> OnDone;

    void Start();
    // Aborts the request in flight; the scan then ends as cancelled.
    void Stop();
    // The engine record's Step was not a whole number: the scan ends at once.
    void MarkStepInvalid() { m_stepInvalid = true; }

    const std::string& Status() const { return m_status; }
    // Why the scan failed (the HTTP layer's error or the status), for the log and the command line.
    const std::string& Detail() const { return m_detail; }
    const std::string& Keyword() const { return m_keyword; }
    const std::string& Site() const { return m_site; }
    const std::string& BeforePattern() const { return m_beforePattern; }
    const std::string& AfterPattern() const { return m_afterPattern; }
    int Count() const { return m_count; }
    int Pages() const { return m_pages; }

    // ---- the preparation steps, each on bytes ---------------------------------
    // "+" to a blank, "%XX" to its byte; a "%" without two hex digits leaves
    // the whole value as stored.
    static std::string DecodeMarker(const std::string& value);
    // A status text with its "%d" filled with the depth searched.
    static std::string FillDepth(const char* text, int depth);
    // Every character of "^$.[()|?+*\{]}" gets a backslash in front.
    static std::string EscapeLiteral(const std::string& value);
    // Letters and digits stay, a blank becomes "+", any other byte "%xx".
    static std::string EncodeKeyword(const std::string& keyword);
    // Host followed by path, lower case, without one trailing "/".
    static std::string SiteKey(const std::string& address);
    // True when the lower-case `text` names the site of `siteKey` (SiteKey's
    // form): its host or a subdomain of it, a "www." on either side aside,
    // standing on host boundaries (notmyshop.example is not myshop.example,
    // nor is myshop.example.evil.example), followed by its path (if any) up
    // to a segment boundary.
    static bool SiteIn(std::string_view text, const std::string& siteKey);
    static std::string LinkPattern(const std::string& beforePattern, const std::string& afterPattern);
    // The items of a page cut at every match of "(?i)" + separator.
    static std::vector<std::string> SplitItems(const std::string& page, const std::string& separator);
    // Substitutes the keyword and the paging value; empty when it fails.
    static bool BuildAddress(const std::string& searchUrl, const std::string& keyword, const std::string& nextParam,
                             const std::string& pageValue, std::string& address);
    // True for a page that is a refusal rather than results (checked only on
    // pages that lack the engine's HEAD marker): a block, CAPTCHA or consent
    // page's own phrases. The words of the query are taken out first, so a
    // results page that echoes "cookie consent" is no refusal.
    static bool LooksRefused(const std::string& page, const std::string& keyword = {});
    // The user agent sent to the engines (setting "RankUserAgent").
    static std::string UserAgent();

    // Tests: dumps go to <home>/debug/1.htm when the program runs with TH.
    struct Shared;

private:
    void requestPage();
    void pageArrived(const std::string& body, long status, bool failed, const std::string& error);
    void examinePage();
    enum class End { Walked, Refused, Failed };
    void finish(End end = End::Walked);

    std::string m_name;
    std::string m_searchUrl;
    std::string m_nextParam;
    std::string m_pageValue;
    int m_pageStep = 0;
    std::string m_separator;
    std::string m_beforePattern;
    std::string m_afterPattern;
    std::string m_head;
    std::string m_tail;
    std::string m_keyword;
    std::string m_keywordText; // as given, for telling the query's words from a block page's
    std::string m_site;
    int m_depth = 1;
    int m_count = 0;
    bool m_found = false;
    bool m_cancelled = false;
    bool m_stepInvalid = false;
    bool m_started = false;
    bool m_done = false;
    int m_pages = 0;
    std::string m_page;
    std::string m_status;
    std::string m_detail;
    std::string m_proxyHost;
    std::string m_proxyPort;
    std::string m_proxyUser;
    std::string m_proxyPassword;
    std::string m_userAgent;
    std::shared_ptr<Shared> m_shared;
};
