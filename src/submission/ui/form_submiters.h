#pragma once

#include "app/modal_flag.h"
#include "submission/submission_run.h"

#include <QDialog>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QModelIndex;
class QProgressBar;
class QPushButton;
class QTableView;
class SubmitersGridModel;
class TSubmiterPr;

// The interactive submission run: one grid row per engine, at most eight
// engines submitting at a time, one lnk_stat row per URL and engine.
//
// The caller sets the lists, in re-submit mode calls FilterEngines() (and
// shows its own message when nothing is left), then exec()s the window; it
// runs until the user closes it with "Done". Opening the window hides the
// main window; the statistics window the caller opens next shows it again.
class TFormSubmiters : public QDialog {
    Q_OBJECT

public:
    // Tests shorten the starter's intervals; unset means the run's defaults.
    static std::optional<TSubmissionRun::Timing> timingOverride;

    explicit TFormSubmiters(QWidget* parent = nullptr);
    ~TFormSubmiters() override;

    void SetLists(const std::vector<std::string>& urls, const std::vector<std::string>& linkIds,
                  const std::vector<std::string>& engineIds);
    // Parallel to the engine ids: each engine's REALCOUNT as text.
    void SetEngineWeights(const std::vector<std::string>& weights) { m_engineWeights = weights; }
    void SetResubmit(bool resubmit) { m_resubmit = resubmit; }
    // Re-submit mode: keeps only the engines that failed in the last run
    // (and their weights). Returns how many engines are left.
    int FilterEngines();

    const std::vector<std::string>& Urls() const { return m_urls; }
    const std::vector<std::string>& LinkIds() const { return m_linkIds; }
    const std::vector<std::string>& EngineIds() const { return m_engineIds; }
    // The user answered Yes to the completion question.
    bool ReportWanted() const { return m_reportWanted; }

    // ---- what the window shows (for the page and for tests) -----------------
    QTableView* grid() const { return m_grid; }
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    const TSubmiterPr* row(int index) const;
    QString panelText(const QString& panel) const; // "Total", "Queue", "Submitted", "Failed"
    int gauge() const;
    QPushButton* cancelAllButton() const { return m_cancelAll; }
    QPushButton* doneButton() const { return m_done; }
    TSubmissionRun* run() const { return m_run.get(); }
    bool completed() const { return m_completed; }

public slots:
    void cancelAll();
    void cancelEngine(int row);
    void showHelp();
    // "Done": closes the window.
    void finish();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void open();
    void updateTotals();
    void rowResult(int row);
    void rowFinished(int row);
    void completeRun();
    void gridClicked(const QModelIndex& index);
    void gridHovered(const QModelIndex& index);
    void freeRows();

    std::vector<std::string> m_urls;
    std::vector<std::string> m_linkIds;
    std::vector<std::string> m_engineIds;
    std::vector<std::string> m_engineWeights;
    bool m_resubmit = false;
    bool m_opened = false;
    bool m_completed = false;
    bool m_reportWanted = false;

    std::unique_ptr<TSubmissionRun> m_run;
    std::vector<std::unique_ptr<TSubmiterPr>> m_rows;

    QTableView* m_grid = nullptr;
    SubmitersGridModel* m_model = nullptr;
    QProgressBar* m_gauge = nullptr;
    QLabel* m_total = nullptr;
    QLabel* m_queue = nullptr;
    QLabel* m_submitted = nullptr;
    QLabel* m_failed = nullptr;
    QPushButton* m_cancelAll = nullptr;
    QPushButton* m_done = nullptr;
    std::optional<ModalFlag::Guard> m_modal;
};
