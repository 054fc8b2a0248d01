#include "app/ui/pn_project_function.h"

#include "app/data.h"
#include "app/project.h"
#include "app/ui/form_choose.h"
#include "app/ui/form_new_project.h"
#include "app/ui/frm_rename_close_project.h"

#include <QHBoxLayout>
#include <QPushButton>

TpnProjectFunction::TpnProjectFunction(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnProjectFunction"));
    if (!CurrentProjectHost().askName)
        TfrmRenameCloseProject::installAsNameDialog();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const struct {
        const char* text;
        const char* name;
        void (TpnProjectFunction::*slot)();
    } buttons[] = {
        {QT_TR_NOOP("Create new project"), "buttonNewProject", &TpnProjectFunction::createNewProject},
        {QT_TR_NOOP("Open a previous project"), "buttonOpenProject", &TpnProjectFunction::openPreviousProject},
        {QT_TR_NOOP("Re-name current project"), "buttonRenameProject", &TpnProjectFunction::renameProject},
        {QT_TR_NOOP("Save current project"), "buttonSaveProject", &TpnProjectFunction::saveProject},
        {QT_TR_NOOP("Save the project under another name"), "buttonSaveProjectAs", &TpnProjectFunction::saveProjectAs},
        {QT_TR_NOOP("Help"), "buttonHelp", &TpnProjectFunction::showHelp},
    };
    for (const auto& b : buttons) {
        auto* button = new QPushButton(tr(b.text), this);
        button->setObjectName(QLatin1String(b.name));
        connect(button, &QPushButton::clicked, this, b.slot);
        layout->addWidget(button);
    }
    layout->addStretch();
}

void TpnProjectFunction::createNewProject()
{
    if (StartUpChoice() != kStartActionNewProject) {
        SetProjectPromptFlag(true);
        if (SaveProject() == QLatin1String("-1"))
            return;
    }
    ClearStartUpChoice();
    TFormNewProject dialog(window());
    if (dialog.exec() != QDialog::Accepted)
        return;
    emit firstTabRequested();
    const QString id = dialog.newProjectId();
    if (!id.isEmpty() && id != QLatin1String("-1"))
        OpenProject(id);
}

void TpnProjectFunction::openPreviousProject()
{
    if (StartUpChoice() != kStartActionOpenProject) {
        SetProjectPromptFlag(true);
        if (SaveProject() == QLatin1String("-1"))
            return;
    }
    ClearStartUpChoice();
    TFormChoose dialog(window());
    if (dialog.exec() == QDialog::Accepted)
        emit firstTabRequested();
}

void TpnProjectFunction::renameProject()
{
    if (IsDefaultProjectCurrent()) {
        MessageWithHelp(tr("You must save project before rename it!"), Prompt::Kind::Warning, Prompt::Yes | Prompt::No,
                        QStringLiteral("Project.html"));
        return;
    }
    const ProjectNameAnswer answer = AskProjectName(DecodedAppName() + tr(" - Rename project"), false);
    if (answer.result == ProjectNameAnswer::Ok)
        RenameProject(QString::number(CurrentProjectId()), answer.name);
}

void TpnProjectFunction::saveProject()
{
    SetProjectPromptFlag(false);
    SaveProject();
}

void TpnProjectFunction::saveProjectAs()
{
    SaveProjectAs(0);
}

void TpnProjectFunction::showHelp()
{
    ShowHelp(QStringLiteral("Project.html"));
}
