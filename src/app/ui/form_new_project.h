#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "New Project": asks for a name and a description and creates the project.
// The new project's number (or "-1") is kept for the caller, which opens it.
class TFormNewProject : public QDialog {
    Q_OBJECT
public:
    explicit TFormNewProject(QWidget* parent = nullptr);

    // The number CreateProject returned; empty when no project was created.
    QString newProjectId() const { return m_newProjectId; }

    int exec() override;

private slots:
    void okClicked();

private:
    void updateOk();

    QLineEdit* m_name;
    QPlainTextEdit* m_description;
    QPushButton* m_ok;
    QString m_newProjectId;
};
