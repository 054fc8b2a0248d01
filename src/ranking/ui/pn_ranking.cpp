#include "ranking/ui/pn_ranking.h"

#include "app/data.h"

#include <QHBoxLayout>
#include <QPushButton>

TpnRanking::TpnRanking(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnRanking"));
    auto* wizard = new QPushButton(tr("Wizard"));
    wizard->setObjectName(QStringLiteral("btWizard"));
    wizard->setToolTip(tr("Launching the wizard will take you step-by-step \r\nthrough the ranking process"));
    auto* help = new QPushButton(tr("Help"));
    help->setObjectName(QStringLiteral("btHelp"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(wizard);
    layout->addWidget(help);
    connect(wizard, &QPushButton::clicked, this, [this] {
        if (CheckResources(5, true))
            emit wizardRequested();
    });
    connect(help, &QPushButton::clicked, this, [] { ShowHelp(QStringLiteral("Ranking.html")); });
}
