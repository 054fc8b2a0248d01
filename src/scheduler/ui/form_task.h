#pragma once

#include "app/modal_flag.h"

#include <QDialog>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTimeEdit;
class TShedulerCore;

// The task dialog: "Add" (a project chosen from the list), "Modify" (the task
// of a grid row) and the bulk add's "Add new task" (one chosen project, the
// bulk periods and "Use same settings for all projects").
class TFormTask : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Add, Modify, Bulk };

    // Modify: `row` is the task's row. Bulk: `projectId`/`projectName` the project.
    TFormTask(TShedulerCore& core, Mode mode, int row = -1, const std::string& projectId = {},
              const std::string& projectName = {}, QWidget* parent = nullptr);
    ~TFormTask() override;

    // Open while any task dialog is shown: the due check waits.
    static bool isOpen();

    // Bulk mode: hides "Use same settings for all projects" (the last project).
    void setLastProject(bool last);
    bool sameForAll() const;
    double chosenTime() const;
    QString chosenPeriod() const;
    QString notes() const;
    // Bulk mode: fills the fields from an earlier dialog of the same bulk add.
    void setValues(double time, const QString& period, const QString& notes);

    QComboBox* projectBox() const { return m_project; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void save();

    TShedulerCore& m_core;
    Mode m_mode;
    int m_row;
    std::string m_projectId, m_projectName;
    QComboBox* m_project = nullptr;
    QLabel* m_projectLabel = nullptr;
    QDateEdit* m_date = nullptr;
    QTimeEdit* m_time = nullptr;
    QComboBox* m_period = nullptr;
    QComboBox* m_kind = nullptr;  // "Submit" or "Crawl and submit changes"
    QLineEdit* m_notes = nullptr;
    QCheckBox* m_submited = nullptr;
    QCheckBox* m_same = nullptr;
    std::optional<ModalFlag::Guard> m_modal;
};
