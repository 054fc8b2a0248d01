#include "generation/ui/pn_doorway.h"

#include "app/data.h"

#include <QHBoxLayout>
#include <QPushButton>

TpnDoorway::TpnDoorway(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnDoorway"));
    m_generate = new QPushButton(tr("Generate"));
    m_generate->setObjectName(QStringLiteral("btGenerate"));
    auto* wizard = new QPushButton(tr("Wizard"));
    wizard->setObjectName(QStringLiteral("btWizard"));
    wizard->setToolTip(tr("Launching the wizard will take you step-by-step \r\nthrough making doorway pages"));
    auto* help = new QPushButton(tr("Help"));
    help->setObjectName(QStringLiteral("btHelp"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_generate);
    layout->addWidget(wizard);
    layout->addWidget(help);
    connect(m_generate, &QPushButton::clicked, this, &TpnDoorway::generateRequested);
    connect(wizard, &QPushButton::clicked, this, [this] {
        if (CheckResources(5, true))
            emit wizardRequested();
    });
    connect(help, &QPushButton::clicked, this, [] { ShowHelp(QStringLiteral("Door_way_using.html")); });
}

void TpnDoorway::setGenerateEnabled(bool enabled)
{
    m_generate->setEnabled(enabled);
}
