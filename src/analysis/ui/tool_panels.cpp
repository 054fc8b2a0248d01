#include "analysis/ui/tool_panels.h"

#include "app/data.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {

QPushButton* AddButton(QWidget* panel, const QString& text, const QString& name, const QString& hint)
{
    auto* button = new QPushButton(text, panel);
    button->setObjectName(name);
    button->setToolTip(hint);
    static_cast<QHBoxLayout*>(panel->layout())->addWidget(button);
    return button;
}

QHBoxLayout* Row(QWidget* panel)
{
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

} // namespace

TpnAnalyzer::TpnAnalyzer(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnAnalyzer"));
    QHBoxLayout* layout = Row(this);
    connect(AddButton(this, tr("Wizard"), QStringLiteral("btTitWizard"), QString()), &QPushButton::clicked, this,
            [this] {
                if (CheckResources(5, true))
                    emit wizardRequested();
            });
    connect(AddButton(this, tr("Analyze"), QStringLiteral("btTitAnalyze"), tr("Start analysis")), &QPushButton::clicked,
            this, &TpnAnalyzer::analyzeRequested);
    connect(AddButton(this, tr("Help"), QStringLiteral("buttonHelp"), QString()), &QPushButton::clicked, this,
            [] { ShowHelp(QStringLiteral("Keyword_density_analyzer.html")); });
    layout->addStretch();
}

TpnMetaTag::TpnMetaTag(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnMetaTag"));
    QHBoxLayout* layout = Row(this);
    m_wizard = AddButton(this, tr("Wizard"), QStringLiteral("btTitWizard"), QString());
    connect(m_wizard, &QPushButton::clicked, this, [this] {
        if (CheckResources(5, true))
            emit wizardRequested();
    });
    m_insert = AddButton(this, tr("Insert Meta\nTag"), QStringLiteral("btMetaInsert"), tr("Start Meta tag Utility"));
    m_ftp = AddButton(this, tr("FTP Upload"), QStringLiteral("btMetaFTP"), tr("FTP upload modified file "));
    m_insert->setEnabled(false);
    m_ftp->setEnabled(false);
    connect(m_insert, &QPushButton::clicked, this, &TpnMetaTag::insertRequested);
    connect(m_ftp, &QPushButton::clicked, this, &TpnMetaTag::ftpRequested);
    connect(AddButton(this, tr("Help"), QStringLiteral("buttonHelp"), QString()), &QPushButton::clicked, this,
            [] { ShowHelp(QStringLiteral("Meta_tag.html")); });
    layout->addStretch();
}
