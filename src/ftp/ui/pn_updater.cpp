#include "ftp/ui/pn_updater.h"

#include "app/data.h"

#include <QHBoxLayout>
#include <QPushButton>

TpnUpdater::TpnUpdater(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnUpdater"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto add = [&](const QString& caption, const char* name) {
        auto* b = new QPushButton(caption);
        b->setObjectName(QLatin1String(name));
        layout->addWidget(b);
        return b;
    };
    connect(add(tr("Update"), "btUpdate"), &QPushButton::clicked, this, &TpnUpdater::updateRequested);
    connect(add(tr("Terminate base update"), "btTerminate"), &QPushButton::clicked, this,
            &TpnUpdater::terminateRequested);
    connect(add(tr("Download external Scheduler"), "btScheduler"), &QPushButton::clicked, this,
            &TpnUpdater::schedulerRequested);
    connect(add(tr("Download main program update"), "btProgram"), &QPushButton::clicked, this,
            &TpnUpdater::programRequested);
    connect(add(tr("Help"), "btHelp"), &QPushButton::clicked, this, [] { ShowHelp(QStringLiteral("Updater.html")); });
}
