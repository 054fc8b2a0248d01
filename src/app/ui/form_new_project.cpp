#include "app/ui/form_new_project.h"

#include "app/data.h"
#include "app/modal_flag.h"
#include "app/project.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kHelpTopic = QStringLiteral("ProjectNew.html");
}

TFormNewProject::TFormNewProject(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormNewProject"));
    setWindowTitle(tr("New Project"));

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("editName"));
    m_description = new QPlainTextEdit(this);
    m_description->setObjectName(QStringLiteral("editDescription"));
    m_description->setTabChangesFocus(true);

    auto* form = new QFormLayout;
    form->addRow(tr("Project &name"), m_name);
    form->addRow(tr("Project &description"), m_description);

    m_ok = new QPushButton(tr("Ok"), this);
    m_ok->setObjectName(QStringLiteral("buttonOk"));
    m_ok->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("buttonCancel"));
    auto* help = new QPushButton(tr("Help"), this);
    help->setObjectName(QStringLiteral("buttonHelp"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(440, 260);

    connect(m_name, &QLineEdit::textChanged, this, &TFormNewProject::updateOk);
    connect(m_ok, &QPushButton::clicked, this, &TFormNewProject::okClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [] { ShowHelp(kHelpTopic); });
    updateOk();
}

int TFormNewProject::exec()
{
    ModalFlag::Guard modal;
    m_name->setFocus();
    return QDialog::exec();
}

void TFormNewProject::updateOk()
{
    m_ok->setEnabled(!m_name->text().trimmed().isEmpty());
}

void TFormNewProject::okClicked()
{
    const QString name = m_name->text().trimmed();
    switch (CheckProjectName(name)) {
    case ProjectNameCheck::Ok:
        break;
    case ProjectNameCheck::Default:
        MessageWithHelp(tr("Project name 'default' not allowed."), Prompt::Kind::Warning, Prompt::Yes | Prompt::No,
                        kHelpTopic);
        return;
    case ProjectNameCheck::Taken:
        MessageWithHelp(tr("Project with name '%1' aready exist.").arg(name), Prompt::Kind::Warning,
                        Prompt::Yes | Prompt::No, kHelpTopic);
        return;
    case ProjectNameCheck::Empty:
    case ProjectNameCheck::Unsafe:
        MessageWithHelp(tr("Incorect project name."), Prompt::Kind::Warning, Prompt::Yes | Prompt::No, kHelpTopic);
        return;
    }
    // Memo fields keep Windows line ends, as the other tools write them.
    QString description = m_description->toPlainText();
    description.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    m_newProjectId = CreateProject(name, description, 0);
    accept();
}
