#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

class QThread;
class TMySimpleTable;
class TMyTable;
class TSubmitterWithoutUI;
class TCrawlSubmitJob;

// The scheduler's engine, shared by the scheduler page and `zephlon scheduler`:
// the task table, the due check on its timer, the unattended run of a due
// task, completing tasks, the end handler with the e-mailed log. Main thread only.
class TShedulerCore : public QObject {
public:
    // The due check's timer: first after kFirstCheckMs, then every kCheckMs.
    // Tests shorten them.
    static int FirstCheckMs;
    static int CheckMs;
    // Pause after writing the open project's status file before it is read back.
    static int StatusFileWaitMs;

    // `tasks`: the schedul table, owned by the caller. `tasksFile`: where it is
    // saved after every change (empty: never saved here).
    explicit TShedulerCore(TMySimpleTable& tasks, std::string tasksFile = {}, QObject* parent = nullptr);
    ~TShedulerCore() override;

    // ---- hooks -------------------------------------------------------------
    // The task dialog is open: the due check does nothing.
    std::function<bool()> TaskDialogOpen;
    // Whether this process may run tasks now (the single-instance lock); when
    // not, `why` says who does.
    std::function<bool(QString* why)> MayRunTasks;
    // The project open in the main window (empty in the external scheduler,
    // which then skips the main window's status-table steps).
    std::function<std::string()> OpenProjectId;
    // The external scheduler's dialing before a run: false ends the check
    // without starting the task. AfterRun hangs up.
    std::function<bool()> ConnectBeforeRun;
    std::function<void()> AfterRun;
    // The task table or the log changed (the page refreshes its grid / list).
    std::function<void()> TasksChanged;
    std::function<void()> LogChanged;
    // Each new run before Load (tests shorten its timing).
    std::function<void(TSubmitterWithoutUI&)> ConfigureRun;
    // A run has ended (after its task was completed and the mail sent off).
    std::function<void()> RunEnded;

    // ---- state -------------------------------------------------------------
    void Start();
    // Timer off, stopped flag set, the active run aborted (its task stays due).
    void Stop();
    // Detaches and aborts the active run; its task is not completed. False
    // when no run was active.
    bool Abort();
    bool Stopped() const { return m_stopped; }
    bool Busy() const { return m_busy; }
    bool RunActive() const { return m_run || m_job; }
    const std::string& RunningProjectId() const { return m_runningProject; }
    QTimer& Timer() { return m_timer; }
    // Why the last check stood down (another program runs the tasks), or empty.
    QString StandDown() const { return m_standDown; }

    // The due check (also run at once after a bulk add).
    void DueCheck();
    // Any task not yet submitted, or periodic.
    bool PendingTasks() const;

    // ---- tasks -------------------------------------------------------------
    TMySimpleTable& Tasks() { return m_tasks; }
    // The row of a project's task, or -1.
    int FindTask(const std::string& projectId) const;
    // Appends a task (LASTTIME from TIME, the period and now). False when the
    // project already has one.
    // `kind`: TCrawlSubmitJob::kSubmit or kCrawlSubmit.
    bool AddTask(const std::string& projectId, const std::string& projectName, double time,
                 const std::string& period, const std::string& notes, bool submited, const std::string& kind = {});
    // Changes the task of a row (its kind too when `kind` is not empty).
    void ModifyTask(int row, double time, const std::string& period, const std::string& notes, bool submited,
                    const std::string& kind = {});
    // The kind of a row's task: TCrawlSubmitJob::kSubmit or kCrawlSubmit.
    std::string TaskKind(int row) const;
    void RemoveTask(int row);
    // Writes the task table to its file; false when that failed.
    bool SaveTasks();
    // db/schedul.pdb, and reading it (an empty table when the file is missing).
    static std::string TasksFile();
    // Tasks from before task kinds are plain submissions.
    static bool LoadTasks(TMyTable& table, const std::string& path);

    // ---- log ---------------------------------------------------------------
    const QStringList& Log() const { return m_log; }
    void AddLogLine(const QString& line);
    // The log of an earlier core (the command line keeps it between checks).
    void SetLog(const QStringList& log) { m_log = log; }
    // The e-mail's body: the log after its last "--" line (all of it when none).
    static QString MailBody(const QStringList& log);
    // Sending the e-mails still on their way (the command line waits before it ends).
    void WaitForMail();

private:
    void onTimer();
    // Starts the task of a row: true when a run is active afterwards.
    enum class StartResult { Started, Completed, Deleted, Refused };
    StartResult startTask(int row, TMySimpleTable& projects);
    void completeTask(int row);
    // Starts the unattended run; true when it runs. `onlyUrls`: the changed pages.
    bool startRun(const std::string& projectId, long long signature, const std::vector<std::string>* onlyUrls);
    // The crawl of a crawl-and-submit task has ended: submit its changes.
    void crawlEnded(const std::string& projectId, long long signature);
    // A crawl-and-submit task ends without a run (nothing changed, nothing could be sent).
    void endWithoutRun(const std::string& projectId);
    void endHandler(const std::string& projectId, const std::string& signature);
    void prepareStatusTable(const std::string& projectId, const std::string& statusFile);
    void statusTableBack(const std::string& projectId, const std::string& statusFile);
    void sendLog(const std::string& projectId);
    void changed();
    std::string statusFileOf(const std::string& projectName) const;
    std::string openProjectId() const;

    TMySimpleTable& m_tasks;
    std::string m_tasksFile;
    QTimer m_timer;
    bool m_stopped = false;
    bool m_busy = false;
    void afterRun();
    std::unique_ptr<TSubmitterWithoutUI> m_run;
    std::unique_ptr<TCrawlSubmitJob> m_job;
    std::string m_runningProject;
    QStringList m_log;
    QString m_standDown;
    std::vector<QThread*> m_mailers;
};
