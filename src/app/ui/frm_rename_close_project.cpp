#include "app/ui/frm_rename_close_project.h"

#include "app/modal_flag.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmRenameCloseProject::TfrmRenameCloseProject(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRenameCloseProject"));
    auto* label = new QLabel(tr("Project name"), this);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("editProjectName"));
    label->setBuddy(m_name);

    m_ok = new QPushButton(tr("Ok"), this);
    m_ok->setObjectName(QStringLiteral("buttonOk"));
    m_ok->setDefault(true);
    m_no = new QPushButton(tr("No"), this);
    m_no->setObjectName(QStringLiteral("buttonNo"));
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("buttonCancel"));
    m_cancel->setVisible(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_no);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_name);
    layout->addLayout(buttons);
    setMinimumWidth(380);

    connect(m_name, &QLineEdit::textChanged, this, &TfrmRenameCloseProject::updateOk);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_no, &QPushButton::clicked, this, [this] { done(ResultNo); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    updateOk();
}

void TfrmRenameCloseProject::setCancelVisible(bool visible)
{
    m_cancel->setVisible(visible);
}

QString TfrmRenameCloseProject::projectName() const
{
    return m_name->text();
}

void TfrmRenameCloseProject::setProjectName(const QString& name)
{
    m_name->setText(name);
}

void TfrmRenameCloseProject::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_name->setFocus();
}

void TfrmRenameCloseProject::updateOk()
{
    m_ok->setEnabled(!m_name->text().isEmpty());
}

ProjectNameAnswer TfrmRenameCloseProject::ask(const QString& caption, bool cancelVisible, QWidget* parent)
{
    TfrmRenameCloseProject dialog(parent ? parent : QApplication::activeWindow());
    dialog.setWindowTitle(caption);
    dialog.setCancelVisible(cancelVisible);
    dialog.setProjectName(QString());
    int result;
    {
        ModalFlag::Guard modal;
        result = dialog.exec();
    }
    ProjectNameAnswer answer;
    answer.name = dialog.projectName();
    if (result == QDialog::Accepted)
        answer.result = ProjectNameAnswer::Ok;
    else if (result == ResultNo)
        answer.result = ProjectNameAnswer::No;
    else
        answer.result = ProjectNameAnswer::Cancel;
    return answer;
}

void TfrmRenameCloseProject::installAsNameDialog()
{
    CurrentProjectHost().askName = [](const QString& caption, bool cancelVisible) {
        return ask(caption, cancelVisible);
    };
}
