#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

class THttpThreed;
class TLnkStatIndex;

// Result codes of one submitted URL, in the order of their status texts.
enum TSubmitStatus { ssRegistered = 0, ssFailedRegistration = 1, ssServerError = 2, ssSkipped = 3 };

// "Registered", "Failed Registration", "Server Error", "Skipped"; empty for other codes.
const char* SubmitStatusText(int status);

// Submits a queue of URLs to one engine, one request after the other, and
// reports each URL's result. Lives in the main thread.
class TSubmiter : public QObject {
public:
    // The per-request time-out.
    static constexpr int kRequestTimeoutMs = 30000;
    // METHOD of a recipe that POSTs one JSON body for many URLs (the IndexNow
    // bulk form): PARAMS is the body with $host, $indexnowkey, $keylocation and
    // $urllist standing for JSON values (empty: the protocol's own body).
    static constexpr const char* kJsonMethod = "json";
    // URLs in one such request at most, as the protocol allows.
    static constexpr size_t kBatchLimit = 10000;
    // Tests shorten it; applies to submitters created afterwards (0 restores).
    static void SetRequestTimeoutMs(int ms);
    static int RequestTimeoutMs();

    explicit TSubmiter(QObject* parent = nullptr);
    ~TSubmiter() override;

    void SetProxy(const std::string& host, const std::string& port, const std::string& user,
                  const std::string& password);
    void SetEngine(const std::string& engineId, const std::string& submitUrl, const std::string& params,
                   const std::string& success, const std::string& method, const std::string& classLimit,
                   const std::string& addUrl);
    void SetJob(const std::vector<std::string>& urls, const std::vector<std::string>& linkIds,
                const std::string& category, const std::string& title, const std::string& email,
                const std::string& projectId, const std::string& keywords, const std::string& description,
                const std::string& author);
    // Where the anti-spam counts and the engine's limits are read. Without
    // one, the submitter keeps its own over Data->Engine and Data->Lnk_Stat.
    void SetStatusIndex(TLnkStatIndex* index) { m_index = index; }

    void Start();
    void Stop();

    // Set before SetJob.
    void SetWeight(int weight) { m_weight = weight; }
    int Weight() const { return m_weight; }
    void SetQuickMode(bool quick) { m_quickMode = quick; }
    bool QuickMode() const { return m_quickMode; }

    const std::string& EngineId() const { return m_engineId; }
    const std::string& SubmitUrl() const { return m_submitUrl; }
    const std::string& Params() const { return m_params; }
    bool UseGet() const { return m_useGet; }
    bool UsesJson() const { return m_json; }
    const std::string& ClassLimit() const { return m_classLimit; }
    const std::string& CurrentUrl() const { return m_currentUrl; }
    const std::string& CurrentLinkId() const { return m_currentLinkId; }
    const std::string& ProjectId() const { return m_projectId; }
    const std::vector<std::string>& Urls() const { return m_urls; }
    int Remaining() const { return m_remaining; }
    int Errors() const { return m_errors; }
    int Done() const { return m_done; }
    int Failures() const { return m_failures; }
    int Total() const { return m_total; }
    bool Stopped() const { return m_stopped; }
    bool Finished() const { return m_finished; }
    // True while a request is in flight.
    bool Busy() const { return m_thread != nullptr; }

    // The parameter string for the current URL (placeholders replaced).
    std::string BuildParams() const;
    // The request address for the current URL: SubmitUrl with "$url" (as it
    // stands, for services that take the address in the path) and the key
    // placeholder filled.
    std::string BuildSubmitUrl() const;
    // Every placeholder the submitter fills, in the order it fills them.
    static const std::vector<std::string>& Placeholders();
    // The IndexNow key that fills "$indexnowkey"; set before Start.
    void SetIndexNowKey(const std::string& key) { m_indexNowKey = key; }
    // The project's site: a JSON recipe sends only URLs of its host, and names
    // the key file's address.
    void SetSite(const std::string& siteUrl, const std::string& keyLocation);
    // The JSON body for the URLs of the request being built.
    std::string BuildJsonBody() const;

    // A SUCCESS of the form "HTTP:200,202" judges by the final status alone:
    // the listed codes are acceptance, the body is not read. Other texts keep
    // their meaning. Returns the listed codes; empty when it is not that form.
    static std::vector<int> StatusRule(const std::string& success);
    // Why the last URL was not accepted or not sent ("403 key not valid"), empty when it was.
    const std::string& LastReason() const { return m_lastReason; }
    // The admission test for CurrentUrl/CurrentLinkId.
    bool Admits();

    // (Sender, Status, EngineId, LinkId), once per URL.
    std::function<void(TSubmiter*, int, const std::string&, const std::string&)> OnResult;
    // (Sender), when the submitter has stopped working.
    std::function<void(TSubmiter*)> OnFinished;

private:
    void processQueue();
    void processQueueUnguarded();
    void fail(const char* what);
    void onAnswer(THttpThreed* thread);
    void judge(int status, const std::string& answer, const std::string& failure);
    // The result code for an answer; sets LastReason.
    int verdict(int status, const std::string& answer, const std::string& failure);
    // Counts one URL's result and reports it.
    void apply(int code);
    void result(int status);
    void takeWeight();
    void dumpAnswer(const std::string& answer) const;
    TLnkStatIndex* statusIndex();

    std::string m_engineId, m_submitUrl, m_params, m_success, m_classLimit, m_addUrl;
    bool m_useGet = true;
    bool m_json = false;
    bool m_timedOut = false;
    std::string m_siteHost, m_keyLocation, m_noAnswer;
    std::vector<std::pair<std::string, std::string>> m_batch; // (url, link id) of the request in flight
    std::vector<std::string> m_urls, m_linkIds;
    size_t m_next = 0; // queue front
    std::string m_indexNowKey, m_lastReason;
    std::vector<int> m_statusRule;
    std::string m_category, m_title, m_email, m_projectId, m_keywords, m_description, m_author;
    std::string m_proxyHost, m_proxyPort, m_proxyUser, m_proxyPassword;
    std::string m_currentUrl, m_currentLinkId;
    int m_remaining = 0, m_errors = 0, m_done = 0, m_failures = 0, m_total = 0;
    int m_weight = 1;
    bool m_quickMode = false;
    bool m_stopped = false;
    bool m_finished = false;
    bool m_processing = false;
    THttpThreed* m_thread = nullptr;
    QTimer m_timeout;
    TLnkStatIndex* m_index = nullptr;
    TLnkStatIndex* m_ownIndex = nullptr;
};
