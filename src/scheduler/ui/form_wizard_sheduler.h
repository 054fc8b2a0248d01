#pragma once

#include "app/modal_flag.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTimeEdit;
class TShedulerCore;

// The scheduler wizard: projects, then date, time and period, then the
// description; Finish adds a task for each chosen project.
class TFormWizardSheduler : public QDialog {
    Q_OBJECT
public:
    explicit TFormWizardSheduler(TShedulerCore& core, QWidget* parent = nullptr);
    ~TFormWizardSheduler() override;

    int step() const;
    QListWidget* projects() const { return m_projects; }
    void next();
    void back();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showStep(int step);
    void finish();

    TShedulerCore& m_core;
    QStackedWidget* m_steps = nullptr;
    QListWidget* m_projects = nullptr;
    QDateEdit* m_date = nullptr;
    QTimeEdit* m_time = nullptr;
    QComboBox* m_kind = nullptr;
    QComboBox* m_period = nullptr;
    QLineEdit* m_notes = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_next = nullptr;
    std::optional<ModalFlag::Guard> m_modal;
};
