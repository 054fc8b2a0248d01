#pragma once

#include "ranking/pop_pr.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TMySimpleTable;

// A ranking run without its window: one TPopPr per engine, at most eight
// engines at work, new ones started only by the starter's tick (and once at
// the start), one rankstat row per keyword and engine. The progress window
// and the command line drive the same run.
class TRankRun : public QObject {
public:
    struct Engine {
        int popId = 0;
        std::string name;
        std::string url;
        // RankSources id; empty or "scan": the popul engine's result pages.
        std::string source;
    };
    struct Keyword {
        int id = 0;
        std::string name;
    };
    struct Tables {
        TMySimpleTable* popul = nullptr;
        TMySimpleTable* rankStat = nullptr;
        TMySimpleTable* project = nullptr; // current record: the run's project
        TMySimpleTable* system = nullptr;
    };
    // The starter's interval and the pauses after each start and each stop.
    struct Timing {
        int starterMs = 5000;
        int startPauseMs = 150;
        int cancelPauseMs = 100;
    };
    static constexpr int kMaxRunning = 8;

    explicit TRankRun(const Tables& tables);
    TRankRun(const Tables& tables, Timing timing);
    ~TRankRun() override;

    void SetLists(const std::vector<Engine>& engines, const std::vector<Keyword>& keywords, int depth,
                  const std::string& site);
    // An engine made for a source other than the scanner (popId, name, source
    // from RankSources::Find).
    static Engine SourceEngine(const std::string& sourceId);
    // Marks every older rankstat row "false" and creates the rows.
    void Prepare();
    // Switches the starter on and runs its first tick at once.
    void Start();
    void CancelAll();
    // A click in the cancel column of a started, unfinished row.
    void CancelEngine(int row);

    int RowCount() const { return static_cast<int>(m_rows.size()); }
    const TPopPr& Row(int row) const { return *m_rows[static_cast<size_t>(row)]; }
    int Total() const { return m_total; }
    int QueueSum() const;
    int FoundSum() const;
    int NotFoundSum() const;
    int FailedSum() const;
    int Gauge() const;
    int Started() const { return m_started; }
    bool AllFinished() const { return m_finished == RowCount(); }
    bool Cancelled() const { return m_cancelAll; }
    bool StarterActive() const { return m_starter.isActive(); }

    std::function<void(int row)> OnRowChanged;
    // After the row has been stored; `detail` says why a source or scan failed.
    std::function<void(int row, const Keyword& keyword, const std::string& status, int rank,
                       const std::string& detail)>
        OnResult;
    std::function<void()> OnCompleted;

    // The starter's step (public for the window's first tick).
    void StarterTick();

private:
    void storeResult(int row, int keywordId, const std::string& status, int rank);
    void engineFinished();
    void pause(int ms);

    Tables m_tables;
    Timing m_timing;
    std::vector<Engine> m_engines;
    std::vector<Keyword> m_keywords;
    int m_depth = 1;
    std::string m_site;
    std::vector<std::unique_ptr<TPopPr>> m_rows;
    QTimer m_starter;
    int m_started = 0;
    int m_finished = 0;
    int m_total = 0;
    bool m_cancelAll = false;
    bool m_firstResult = true;
};

// The depth chosen in the list of "10", "20", "50", "100", "200"; 1 for none.
int RankDepthFromChoice(const QString& choice);
