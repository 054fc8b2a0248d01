#pragma once

#include "ranking/rank_source.h"

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TPopularThread;
class TSourceScan;

// The controller of one engine during a ranking run (one row of the progress
// grid): it scans the run's keywords one after another, one scanner each, and
// keeps the row's cells (1 engine, 2 progress, 3 queue, 4 found, 5 not found).
class TPopPr {
public:
    static constexpr int kColumns = 7;

    // Clears the row's cells and writes "0%" and the three zeros.
    explicit TPopPr(int engineIndex);
    ~TPopPr();
    TPopPr(const TPopPr&) = delete;
    TPopPr& operator=(const TPopPr&) = delete;

    void SetProxy(const std::string& host, const std::string& port, const std::string& user,
                  const std::string& password);
    void SetEngine(int popId, const std::string& name, const std::string& searchUrl, const std::string& nextParam,
                   const std::string& initialVal, const std::string& step, const std::string& separator,
                   const std::string& beforeLink, const std::string& afterLink, const std::string& head,
                   const std::string& tail);
    // The row asks this source instead of scanning the engine's result pages.
    void SetSource(std::shared_ptr<RankSource> source) { m_source = std::move(source); }
    void SetJob(const std::string& site, int depth, const std::vector<std::string>& keywordNames,
                const std::vector<int>& keywordIds);
    // Running; column 1 the engine's name, column 3 the keywords left.
    void Prepare();
    // Scans the keyword at KeywordIndex.
    void Start();
    // Stops the engine. With `fromRun` false (an engine that never started,
    // "Cancel All") it reads "100%" and finishes at once.
    void Stop(bool withSender);

    // (KeywordId, PopId, Status, Rank) once per keyword; (PopId) once at the end.
    std::function<void(int keywordId, int popId, const std::string& status, int rank)> OnResult;
    std::function<void(int popId)> OnFinished;
    // A cell changed.
    std::function<void()> OnChanged;

    // Why the last keyword's source or scan failed (empty when it answered).
    const std::string& LastDetail() const { return m_lastDetail; }
    int Row() const { return m_row; }
    int PopId() const { return m_popId; }
    bool Running() const { return m_running; }
    bool Started() const { return m_started; }
    int Remaining() const { return m_remaining; }
    int FoundCount() const { return m_found; }
    int NotFoundCount() const { return m_notFound; }
    // Keywords whose engine or source refused or did not answer: neither found nor not found.
    int FailedCount() const { return m_failed; }
    const QString& Cell(int column) const { return m_cells[static_cast<size_t>(column)]; }
    bool Finished() const { return m_cells[2] == QLatin1String("100%"); }
    // Column 0's picture (SUB_3..SUB_8) and column 6's (1 cancel, 2 done, -1 none).
    int StatePicture() const;
    int CancelPicture() const;

    // Round half to even, as the progress column rounds.
    static int Percent(int done, int total);

private:
    void scanDone(int rank, const std::string& status, const std::string& detail);

    int m_row;
    int m_popId = 0;
    std::string m_name, m_searchUrl, m_nextParam, m_initialVal, m_step, m_separator, m_beforeLink, m_afterLink,
        m_head, m_tail;
    std::string m_proxyHost, m_proxyPort, m_proxyUser, m_proxyPassword;
    std::string m_site;
    int m_depth = 1;
    std::vector<std::string> m_keywordNames;
    std::vector<int> m_keywordIds;
    int m_keywordIndex = 0;
    int m_remaining = 0;
    int m_found = 0;
    int m_notFound = 0;
    int m_failed = 0;
    bool m_running = false;
    bool m_started = false;
    TPopularThread* m_scanner = nullptr;
    std::shared_ptr<RankSource> m_source;
    TSourceScan* m_sourceScan = nullptr;
    std::string m_lastDetail;
    std::vector<QString> m_cells;
};
