#pragma once

#include "app/project.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// The project-name dialog: one name field and "Ok", "No" and "Cancel". Cancel
// is offered only while the program is closing; closing the window otherwise
// also counts as Cancel.
class TfrmRenameCloseProject : public QDialog {
    Q_OBJECT
public:
    // Dialog results besides Accepted (Ok) and Rejected (Cancel).
    enum { ResultNo = 2 };

    explicit TfrmRenameCloseProject(QWidget* parent = nullptr);

    void setCancelVisible(bool visible);
    QString projectName() const;
    void setProjectName(const QString& name);

    // Shows the dialog modally with an empty field and returns the answer.
    static ProjectNameAnswer ask(const QString& caption, bool cancelVisible, QWidget* parent = nullptr);
    // Makes the project operations ask through this dialog.
    static void installAsNameDialog();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void updateOk();

    QLineEdit* m_name;
    QPushButton* m_ok;
    QPushButton* m_no;
    QPushButton* m_cancel;
};
