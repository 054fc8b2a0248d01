#include "scheduler/ui/pn_sheduler.h"

#include "app/data.h"
#include "platform/registry.h"
#include "scheduler/sheduler_module.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>

TpnSheduler::TpnSheduler(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnSheduler"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const struct {
        const char* text;
        const char* name;
        void (TpnSheduler::*signal)();
    } buttons[] = {
        {QT_TR_NOOP("Launch the schedule wizard"), "btWizard", &TpnSheduler::wizardRequested},
        {QT_TR_NOOP("Add project to scheduler"), "btAdd", &TpnSheduler::addRequested},
        {QT_TR_NOOP("Edit task"), "btEdit", &TpnSheduler::editRequested},
        {QT_TR_NOOP("Remove task"), "btRemove", &TpnSheduler::removeRequested},
        {QT_TR_NOOP("Abort"), "btAbort", &TpnSheduler::abortRequested},
        {QT_TR_NOOP("External scheduler"), "btExternal", &TpnSheduler::externalRequested},
    };
    for (const auto& b : buttons) {
        auto* button = new QPushButton(tr(b.text), this);
        button->setObjectName(QLatin1String(b.name));
        connect(button, &QPushButton::clicked, this, b.signal);
        layout->addWidget(button);
    }
    auto* help = new QPushButton(tr("Help"), this);
    help->setObjectName(QStringLiteral("btHelp"));
    connect(help, &QPushButton::clicked, this, [] { ShowHelp(QStringLiteral("Scheduler.html")); });
    layout->addWidget(help);
    layout->addStretch();

    m_runAfterExit = new QCheckBox(tr("Start external Scheduler after exiting the program."), this);
    m_runAfterExit->setObjectName(QStringLiteral("cbRunSheduler"));
    m_runAfterExit->setVisible(false);
    connect(m_runAfterExit, &QCheckBox::toggled, this, [](bool on) {
        Registry::setValue(QStringLiteral("RunSheduler"), on ? QStringLiteral("1") : QStringLiteral("0"));
        if (TShedulerModule* module = TShedulerModule::instance())
            module->runAfterExit = on;
    });
}
