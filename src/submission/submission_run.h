#pragma once

#include "submission/lnk_stat_index.h"
#include "submission/submiter.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <unordered_map>
#include <string>
#include <vector>

class TMySimpleTable;
class TMyTable;

// One engine of a run (one grid row).
struct TSubmissionRow {
    std::string engineId;
    int weight = 1;
    std::unique_ptr<TSubmiter> submiter;
    bool started = false;
    bool running = false;
    bool finished = false;  // the row reads 100 %
    bool reportEnd = true;  // its end has not been counted yet
    // Column 2's percentage: (Total - Remaining) * 100 / Total, rounded; 100 once finished.
    int Percent() const;
};

// The engine of a submission run, shared by the run window and the unattended
// run: the engines' submitters, the starter (at most eight engines at a time),
// the result rows in lnk_stat and the links' LASTURLSUBMIT, the totals.
// Lives in the main thread.
class TSubmissionRun : public QObject {
public:
    enum class Mode { Interactive, Unattended };

    static constexpr int kMaxActive = 8;
    static constexpr int kInteractiveFirstTickMs = 100;
    static constexpr int kUnattendedFirstTickMs = 500;
    static constexpr int kTickMs = 5000;
    static constexpr int kInteractiveSpacingMs = 150;
    static constexpr int kUnattendedSpacingMs = 500;

    struct Timing {
        int firstTickMs;
        int tickMs;
        int spacingMs;
    };
    static Timing DefaultTiming(Mode mode);

    // The project's values for the engines' placeholders.
    struct ProjectValues {
        std::string projectId;
        std::string title;
        std::string email;       // JUNKEMAIL, else EMAIL
        std::string keywords;    // non-empty lines of KEYWORDS joined with ", "
        std::string description; // DESC
        std::string author;
        std::string indexNowKey; // fills "$indexnowkey"
        std::string siteUrl;     // URL: the host a JSON recipe keeps to
        // The project's submission history (Registered results of every run),
        // which the anti-spam limits count; empty: the status table is counted.
        std::string historyFile;
    };
    // From the current record of a project table; a record without an
    // IndexNow key gets one.
    static ProjectValues ProjectValuesFrom(TMySimpleTable& project);

    struct Tables {
        TMySimpleTable* engines = nullptr; // the recipes (Engine, or EngineCopy unattended)
        TMySimpleTable* system = nullptr;  // proxy settings from its first row
        TMySimpleTable* status = nullptr;  // lnk_stat the results go to (and the anti-spam counts)
        TMySimpleTable* links = nullptr;   // links table whose LASTURLSUBMIT is stamped (may be null)
        // When links is null: a links file read, stamped and written back per result.
        std::string linksFile;
        // Interactive run: the project table whose current record gets LASTSUB.
        TMySimpleTable* project = nullptr;
    };

    TSubmissionRun(Mode mode, const Tables& tables, QObject* parent = nullptr);
    ~TSubmissionRun() override;

    void SetLists(const std::vector<std::string>& urls, const std::vector<std::string>& linkIds,
                  const std::vector<std::string>& engineIds);
    // Parallel to the engine ids: each engine's REALCOUNT as text.
    void SetEngineWeights(const std::vector<std::string>& weights) { m_weights = weights; }
    void SetResubmit(bool resubmit) { m_resubmit = resubmit; }
    void SetQuickMode(bool quick) { m_quickMode = quick; }
    void SetTiming(const Timing& timing) { m_timing = timing; }

    // The engines that have failed rows of the last run (LastSub "true"), in order.
    static std::vector<std::string> FilterEngines(const std::vector<std::string>& engineIds, TMySimpleTable& status);

    // Builds one submitter per engine (in re-submit mode with this engine's
    // failures), then (interactive run) empties the status table. `progress` gets the row number
    // after each engine.
    void Prepare(const ProjectValues& project, const std::function<void(int row)>& progress = {});
    // Starts the starter timer.
    void Start();
    // Stops one engine (nothing when it was stopped already) and counts it as finished.
    void CancelEngine(int row);
    // No further engine is started; every running engine is stopped; the run completes.
    void CancelAll();
    // As CancelAll, but nothing is reported any more (no row ends, no completion).
    void AbortAll();

    int RowCount() const { return static_cast<int>(m_rows.size()); }
    const TSubmissionRow& Row(int row) const { return *m_rows[static_cast<size_t>(row)]; }
    TSubmiter* Submiter(int row) { return m_rows[static_cast<size_t>(row)]->submiter.get(); }
    const std::vector<std::string>& Urls() const { return m_urls; }
    const std::vector<std::string>& LinkIds() const { return m_linkIds; }
    const std::vector<std::string>& EngineIds() const { return m_engineIds; }

    int Pending() const { return m_pending; }
    int Started() const { return m_started; }
    int Active() const;
    bool CancelRequested() const { return m_cancelRequested; }
    bool Completed() const { return m_completed; }
    int GrandTotal() const { return m_grandTotal; }
    int QueueSum() const;
    int SubmittedSum() const;
    int FailedSum() const;
    int Gauge() const;
    int EngineWeightSum() const;
    // "Submitting <n> URL(s) on <weights> engine(s)"
    std::string Caption() const;

    // Called for each result of a submitter; appends the row and stamps the
    // link. Public so that results can be fed without a network.
    void StoreResult(int row, int status, const std::string& engineId, const std::string& linkId);

    // Events towards the front end, all in the main thread.
    std::function<void(int row)> OnRowStarted;
    // After a result is stored: the row's counters have changed.
    std::function<void(int row, int status, const std::string& linkId, const std::string& url)> OnRowResult;
    std::function<void(int row)> OnRowFinished;
    std::function<void()> OnCompleted;

    TLnkStatIndex& StatusIndex() { return m_index; }
    // Writes the submission history back (also done when the run completes).
    void SaveHistory();
    // Registrations older than this are dropped from the history when it is read.
    static constexpr int kHistoryDays = 400;
    static std::string HistoryFileOf(const std::string& projectName);

private:
    void tick();
    void startNext(int count);
    void rowFinished(int row);
    void openHistory(const std::string& file);
    void stampLink(const std::string& linkId, const std::string& date);
    std::string urlOf(const std::string& linkId) const;

    Mode m_mode;
    Tables m_tables;
    Timing m_timing;
    std::vector<std::string> m_urls, m_linkIds, m_engineIds, m_weights;
    std::unordered_map<std::string, size_t> m_urlByLink;
    bool m_resubmit = false;
    bool m_quickMode = false;
    std::vector<std::unique_ptr<TSubmissionRow>> m_rows;
    int m_pending = 0;
    int m_started = 0;
    int m_grandTotal = 0;
    bool m_cancelRequested = false;
    bool m_aborted = false;
    bool m_completed = false;
    bool m_firstResult = true;
    bool m_starting = false;
    QTimer m_starter;
    TLnkStatIndex m_index;
    std::unordered_map<std::string, int> m_linkRow; // links table row by LINK_ID
    std::unique_ptr<TMyTable> m_history;
    std::string m_historyFile;
    bool m_historyChanged = false;
    bool m_linkRowsBuilt = false;
};
