#include "app/ui/linkage_page.h"

#include "app/encoded_ini.h"
#include "platform/paths.h"
#include "platform/prompt.h"
#include "platform/text.h"

#include <QFormLayout>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

std::function<void(LinkagePage*)> LinkagePage::analyzeHandler;

LinkagePage::LinkagePage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("linkagePage"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_site = new QLineEdit;
    m_site->setObjectName(QStringLiteral("siteAddress"));
    m_site->setPlaceholderText(QStringLiteral("https://www.example.com"));
    form->addRow(tr("&Web site URL:"), m_site);
    m_source = new QComboBox;
    m_source->setObjectName(QStringLiteral("cbLinkageSource"));
    m_source->addItem(tr("Pages the link-count engines know (their result pages)"), QStringLiteral("scan"));
    m_source->addItem(tr("Inbound links to your verified site (Bing Webmaster Tools)"), QStringLiteral("bing-api"));
    form->addRow(tr("&Count:"), m_source);
    layout->addLayout(form);
    auto* what = new QLabel(
        tr("<b>What is Link popularity?</b><br>The number of pages a search engine knows that link to your site "
           "(or mention its address). Engines count links among the signs of a site's standing, so more of them "
           "tends to mean better positions."));
    what->setWordWrap(true);
    layout->addWidget(what);
    layout->addWidget(new QLabel(tr("Select search engine to query:")));

    m_engines = new QTreeWidget;
    m_engines->setObjectName(QStringLiteral("linkageEngines"));
    m_engines->setHeaderLabels({tr("Engine"), tr("Query address")});
    m_engines->setRootIsDecorated(false);
    m_engines->setUniformRowHeights(true);
    m_engines->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    layout->addWidget(m_engines, 1);

    m_buttons = new QWidget;
    auto* row = new QHBoxLayout(m_buttons);
    row->setContentsMargins(0, 0, 0, 0);
    auto* all = m_checkAll = new QPushButton(tr("Check All"));
    all->setObjectName(QStringLiteral("checkAll"));
    auto* none = m_uncheckAll = new QPushButton(tr("Uncheck All"));
    none->setObjectName(QStringLiteral("uncheckAll"));
    m_analyze = new QPushButton(tr("Analyze"));
    m_analyze->setObjectName(QStringLiteral("bLinkA"));
    m_analyze->setToolTip(tr("Spider your domain"));
    m_analyze->setEnabled(static_cast<bool>(analyzeHandler));
    all->setToolTip(tr("Mark all items"));
    none->setToolTip(tr("Clear all marked items"));
    row->addWidget(m_analyze);
    row->addWidget(all);
    row->addWidget(none);
    row->addStretch(1);
    layout->addWidget(m_buttons);
    connect(m_source, &QComboBox::currentIndexChanged, this, &LinkagePage::sourceChanged);
    connect(all, &QPushButton::clicked, this, &LinkagePage::checkAll);
    connect(none, &QPushButton::clicked, this, &LinkagePage::uncheckAll);
    connect(m_analyze, &QPushButton::clicked, this, [this] {
        if (analyzeHandler)
            analyzeHandler(this);
    });
}

void LinkagePage::reload()
{
    m_engines->clear();
    Ini ini;
    QString error;
    if (!ReadEncodedIni(Paths::db() + QStringLiteral("linkage.pdb"), ini, &error)) {
        // An empty list alone would look like an installation without engines.
        Prompt::message(tr("The link popularity engines could not be read.\n%1").arg(error), Prompt::Kind::Error);
        return;
    }
    for (const Ini::Section& section : ini.sections()) {
        auto* item = new QTreeWidgetItem(m_engines);
        item->setText(0, toQ(section.name));
        item->setText(1, toQ(section.value("url")));
        item->setData(0, Qt::UserRole, toQ(section.value("bef")));
        item->setData(0, Qt::UserRole + 1, toQ(section.value("aft")));
        item->setData(0, Qt::UserRole + 2, toQ(section.value("ini")));
        item->setCheckState(0, Qt::Unchecked);
    }
}

QVector<LinkagePage::Engine> LinkagePage::checkedEngines() const
{
    QVector<Engine> result;
    for (int i = 0; i < m_engines->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_engines->topLevelItem(i);
        if (item->checkState(0) != Qt::Checked)
            continue;
        result.append({item->text(0), item->text(1), item->data(0, Qt::UserRole).toString(),
                       item->data(0, Qt::UserRole + 1).toString(), item->data(0, Qt::UserRole + 2).toString()});
    }
    return result;
}

QString LinkagePage::siteAddress() const
{
    return m_site->text();
}

void LinkagePage::setSiteAddress(const QString& address)
{
    m_site->setText(address);
}

QString LinkagePage::source() const
{
    return m_source->currentData().toString();
}

void LinkagePage::setSource(const QString& source)
{
    const int index = m_source->findData(source);
    if (index >= 0)
        m_source->setCurrentIndex(index);
}

// The engine list matters only to the result-page count.
void LinkagePage::sourceChanged()
{
    const bool scan = source() == QLatin1String("scan");
    for (QWidget* w : std::initializer_list<QWidget*>{m_engines, m_checkAll, m_uncheckAll})
        w->setEnabled(scan);
}

void LinkagePage::checkAll()
{
    setAll(true);
}

void LinkagePage::uncheckAll()
{
    setAll(false);
}

void LinkagePage::setAll(bool checked)
{
    for (int i = 0; i < m_engines->topLevelItemCount(); ++i)
        m_engines->topLevelItem(i)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}
