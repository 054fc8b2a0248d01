#include "ftp/ui/pn_ftp_uploader.h"

#include "app/data.h"

#include <QHBoxLayout>
#include <QPushButton>

TpnFTPUploader::TpnFTPUploader(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnFTPUploader"));
    auto* populate = new QPushButton(tr("Populate from Projects"));
    populate->setObjectName(QStringLiteral("btPopulate"));
    auto* wizard = new QPushButton(tr("Wizard"));
    wizard->setObjectName(QStringLiteral("btWizard"));
    auto* help = new QPushButton(tr("Help"));
    help->setObjectName(QStringLiteral("btHelp"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(populate);
    layout->addWidget(wizard);
    layout->addWidget(help);
    connect(populate, &QPushButton::clicked, this, &TpnFTPUploader::populateRequested);
    connect(wizard, &QPushButton::clicked, this, [this] {
        if (CheckResources(5, true))
            emit wizardRequested();
    });
    connect(help, &QPushButton::clicked, this, [] { ShowHelp(QStringLiteral("FTP_Uploader.html")); });
}
