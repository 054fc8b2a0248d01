#pragma once

#include <QString>
#include <string>

class TSubmiter;

// One row of the run grid: the engine, its submitter (owned by the run) and
// the counters last copied from it, shown as the grid's cells.
class TSubmiterPr {
public:
    enum Column {
        StateColumn = 0,
        EngineColumn,
        ProgressColumn,
        QueueColumn,
        SubmitedColumn,
        FailedColumn,
        CancelColumn
    };
    static constexpr int ColumnCount = 7;

    TSubmiterPr(int rowNo, std::string engineId, TSubmiter* submiter);

    int RowNo() const { return m_rowNo; }
    const std::string& EngineId() const { return m_engineId; }
    TSubmiter* Submiter() const { return m_submiter; }
    bool Started() const { return m_started; }
    bool Running() const { return m_running; }
    // Column 2 reads "100%".
    bool Finished() const { return m_percent >= 100; }

    // The submitter was started.
    void Start();
    // Copies the submitter's counters after a result.
    void UpdateCounters();
    // The engine has ended or was cancelled: column 2 reads "100%" for good.
    void Finish();

    QString Cell(int column) const;
    // Picture of column 0 (SUB_3..SUB_8).
    int StatePicture() const;
    // Picture of column 6: 1 while it can be cancelled, 2 once at 100 %, -1 before it starts.
    int CancelPicture() const;
    bool Cancellable() const { return m_started && !Finished(); }

    int Queue() const { return m_queue; }
    int Submited() const { return m_done; }
    int Failed() const { return m_failed; }

private:
    int m_rowNo;
    std::string m_engineId;
    TSubmiter* m_submiter;
    bool m_started = false;
    bool m_running = false;
    bool m_ended = false;
    int m_percent = 0;
    int m_queue = 0;
    int m_done = 0;
    int m_failed = 0;
};
