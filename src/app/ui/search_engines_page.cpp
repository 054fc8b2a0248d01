#include "app/ui/search_engines_page.h"

#include "app/encoded_ini.h"
#include "app/ui/web_view_host.h"
#include "platform/paths.h"
#include "platform/prompt.h"
#include "platform/text.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

SearchEnginesPage::SearchEnginesPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("searchEnginesPage"));
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("searchTabs"));
    layout->addWidget(m_tabs);

    auto* enginesTab = new QWidget;
    auto* engLayout = new QVBoxLayout(enginesTab);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(tr("&Keyword:"));
    m_keyword = new QComboBox;
    m_keyword->setObjectName(QStringLiteral("keywordBox"));
    m_keyword->setEditable(true);
    m_keyword->setInsertPolicy(QComboBox::NoInsert);
    m_keyword->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    label->setBuddy(m_keyword);
    m_search = new QPushButton(tr("Search"));
    m_search->setObjectName(QStringLiteral("searchButton"));
    m_add = new QPushButton(tr("Add keyword"));
    m_add->setObjectName(QStringLiteral("addKeywordButton"));
    row->addWidget(label);
    row->addWidget(m_keyword, 1);
    row->addWidget(m_search);
    row->addWidget(m_add);
    engLayout->addLayout(row);

    m_engines = new QTreeWidget;
    m_engines->setObjectName(QStringLiteral("engineList"));
    m_engines->setHeaderLabels({tr("Engine"), tr("Address")});
    m_engines->setRootIsDecorated(false);
    m_engines->setUniformRowHeights(true);
    m_engines->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    engLayout->addWidget(m_engines, 1);
    m_tabs->addTab(enginesTab, tr("Engines"));

    m_browser = new WebViewHost;
    m_tabs->addTab(m_browser, tr("Results"));

    connect(m_keyword, &QComboBox::editTextChanged, this, &SearchEnginesPage::updateButtons);
    connect(m_engines, &QTreeWidget::itemSelectionChanged, this, &SearchEnginesPage::updateButtons);
    connect(m_engines, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (m_search->isEnabled())
            search();
    });
    connect(m_search, &QPushButton::clicked, this, &SearchEnginesPage::search);
    connect(m_add, &QPushButton::clicked, this, &SearchEnginesPage::addKeywordClicked);
    connect(m_keyword->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        if (m_search->isEnabled())
            search();
    });
    updateButtons();
}

void SearchEnginesPage::reload(const QStringList& list)
{
    m_engines->clear();
    Ini ini;
    if (ReadEncodedIni(Paths::db() + QStringLiteral("search.pdb"), ini)) {
        for (const Ini::Section& section : ini.sections()) {
            auto* item = new QTreeWidgetItem(m_engines);
            item->setText(0, toQ(section.name));
            item->setText(1, toQ(section.value("url")));
        }
    }
    fillKeywords(list);
    updateButtons();
}

void SearchEnginesPage::fillKeywords(const QStringList& list)
{
    const QString typed = m_keyword->currentText();
    m_keyword->blockSignals(true);
    m_keyword->clear();
    m_keyword->addItems(list);
    m_keyword->setEditText(typed);
    m_keyword->blockSignals(false);
}

QString SearchEnginesPage::searchAddress(const QString& engineUrl, const QString& keyword)
{
    QString address = engineUrl;
    address.replace(QStringLiteral("[search]"), keyword);
    return address;
}

void SearchEnginesPage::updateButtons()
{
    const bool hasText = !m_keyword->currentText().isEmpty();
    m_search->setEnabled(hasText && m_engines->currentItem() && m_engines->currentItem()->isSelected());
    m_add->setEnabled(hasText);
}

void SearchEnginesPage::search()
{
    QTreeWidgetItem* item = m_engines->currentItem();
    if (!item || m_keyword->currentText().isEmpty())
        return;
    const QString address = searchAddress(item->text(1), m_keyword->currentText());
    m_tabs->setCurrentWidget(m_browser);
    m_browser->load(QUrl::fromUserInput(address));
}

void SearchEnginesPage::addKeywordClicked()
{
    const QString typed = m_keyword->currentText();
    const QString word = typed.trimmed().toLower();
    if (word.isEmpty())
        return;
    const QStringList existing = keywords ? keywords() : QStringList();
    bool duplicate = false;
    for (const QString& k : existing)
        duplicate = duplicate || k.toLower() == word;
    if (duplicate)
        Prompt::message(tr("Duplicated keyword."), Prompt::Kind::Warning);
    else if (addKeyword)
        addKeyword(word);
    fillKeywords(keywords ? keywords() : QStringList());
    m_keyword->setEditText(typed);
}
