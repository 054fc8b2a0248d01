#pragma once

#include "app/modal_flag.h"

#include <QDialog>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class QCheckBox;
class QPlainTextEdit;
class QModelIndex;
class QPushButton;
class QStatusBar;
class QTableView;
class SubmitterStModel;

// "Submission statistics": the results of the last run from the project's
// lnk_stat table, one line per result ("Full statistics") or one line per URL
// and status with the weighted count. Shown modally after a run; the caller
// then reads ResubmitRequested() / ReportRequested() (or listens to the
// signals). Destroying the window shows the main window again, which the run
// hid.
class TFormSubmitterSt : public QDialog {
    Q_OBJECT

public:
    explicit TFormSubmitterSt(QWidget* parent = nullptr);
    ~TFormSubmitterSt() override;

    // The run's URLs with their link ids (parallel) and its engines.
    void SetResults(const std::vector<std::string>& urls, const std::vector<std::string>& linkIds,
                    const std::vector<std::string>& engineIds);

    // The run sent only what changed: each URL with "new", "changed" or
    // "removed", listed under the results.
    void SetChanges(const std::vector<std::pair<std::string, std::string>>& urlAndKind);

    bool ResubmitRequested() const { return m_resubmitRequested; }
    bool ReportRequested() const { return m_reportRequested; }
    // Each engine id in single quotes, joined by ", ".
    const std::string& EngineFilter() const { return m_engineFilter; }
    // Parallel to the engine ids: the engine's HOMEURL, empty when unknown.
    const std::vector<std::string>& HomeUrls() const { return m_homeUrls; }

    bool fullStatistics() const;
    void setFullStatistics(bool full);
    // The cells of one list line as shown (and exported).
    QStringList lineCells(int row) const;
    int lineCount() const;
    QTableView* list() const { return m_list; }
    // The home page behind a list cell, empty when the cell is no link.
    QString linkAt(const QModelIndex& index) const;

    // The export as it is written: captions, then one line per list line.
    std::string exportText() const;

signals:
    void resubmitRequested();
    void reportRequested();

public slots:
    void exportToExcel();
    void resubmit();
    void generateReport();
    void showHelp();
    // Opens the engine's home page of a full-statistics engine cell.
    void openLink(const QModelIndex& index);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void fillHomeUrls();
    void fillList();
    void hoverCell(const QModelIndex& index);

    QPlainTextEdit* m_changes = nullptr;
    std::vector<std::string> m_urls;
    std::vector<std::string> m_linkIds;
    std::vector<std::string> m_engineIds;
    std::string m_engineFilter;
    std::vector<std::string> m_homeUrls;
    std::unordered_map<std::string, std::string> m_homeByEngine;
    bool m_resubmitRequested = false;
    bool m_reportRequested = false;
    bool m_opened = false;

    QCheckBox* m_full = nullptr;
    QTableView* m_list = nullptr;
    SubmitterStModel* m_model = nullptr;
    QStatusBar* m_statusBar = nullptr;
    std::optional<ModalFlag::Guard> m_modal;
};
