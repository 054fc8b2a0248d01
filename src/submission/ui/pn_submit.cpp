#include "submission/ui/pn_submit.h"

#include "app/data.h"
#include "app/project.h"
#include "submission/ui/form_bulk_choose.h"

#include <QHBoxLayout>
#include <QPushButton>

TpnSubmit::TpnSubmit(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnSubmit"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const struct {
        const char* text;
        const char* name;
        QString hint;
        void (TpnSubmit::*slot)();
    } buttons[] = {
        {QT_TR_NOOP("Wizard"), "buttonWizard",
         tr("Launching the wizard will guide you step-by-step\r\n through the submission process"), &TpnSubmit::wizard},
        {QT_TR_NOOP("Submit"), "buttonSubmit", tr("Start Submitting"), &TpnSubmit::submit},
        {QT_TR_NOOP("Bulk Submit"), "buttonBulkSubmit", tr("Start Submitting"), &TpnSubmit::bulkSubmit},
        {QT_TR_NOOP("Help"), "buttonHelp", QString(), &TpnSubmit::showHelp},
    };
    for (const auto& b : buttons) {
        // Plain push buttons, like the other tool panels of the title area.
        auto* button = new QPushButton(tr(b.text), this);
        button->setObjectName(QLatin1String(b.name));
        button->setToolTip(b.hint);
        connect(button, &QPushButton::clicked, this, b.slot);
        layout->addWidget(button);
    }
    layout->addStretch();
    updateBulkButton();
}

void TpnSubmit::updateBulkButton()
{
    // Without a scheduler to take the chosen projects the picker would close
    // with no effect: say why instead of offering it.
    auto* bulk = findChild<QPushButton*>(QStringLiteral("buttonBulkSubmit"));
    const bool available = static_cast<bool>(bulkHandOver);
    bulk->setEnabled(available);
    bulk->setToolTip(available ? tr("Start Submitting")
                               : tr("Bulk submission needs the scheduler, which this program does not contain yet."));
}

void TpnSubmit::showEvent(QShowEvent* event)
{
    updateBulkButton();
    QWidget::showEvent(event);
}

void TpnSubmit::wizard()
{
    if (CheckResources(7, true))
        emit wizardRequested();
}

void TpnSubmit::submit()
{
    if (CheckResources(7, false))
        emit submitRequested();
}

std::function<void(const QStringList&, const QStringList&)> TpnSubmit::bulkHandOver;

void TpnSubmit::bulkSubmit()
{
    if (!bulkHandOver)
        return;
    emit bulkSubmitRequested();
    TFormBulkChoose choose(window());
    if (choose.exec() != QDialog::Accepted || choose.projectIds().isEmpty())
        return;
    SaveProject();
    emit bulkProjectsChosen(choose.projectIds(), choose.projectNames());
    if (bulkHandOver)
        bulkHandOver(choose.projectIds(), choose.projectNames());
}

void TpnSubmit::showHelp()
{
    ShowHelp(QStringLiteral("Submit.html"));
}
