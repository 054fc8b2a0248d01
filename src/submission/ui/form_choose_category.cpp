#include "submission/ui/form_choose_category.h"

#include "app/data.h"
#include "platform/paths.h"
#include "platform/prompt.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "record_store/meta_record.h"
#include "record_store/project_table.h"
#include "record_store/tables.h"
#include "submission/subdmoz.h"
#include "submission/subyahoo.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

namespace {
constexpr int kIdRole = Qt::UserRole;
constexpr int kAddressRole = Qt::UserRole + 1;
constexpr int kRefererRole = Qt::UserRole + 2;

// Older project tables lack the category names; they are then neither shown nor kept.
bool hasField(const TMySimpleTable& table, const char* name)
{
    for (int i = 0; i < table.FieldCount(); ++i)
        if (SameFieldName(table.FieldName(i), name))
            return true;
    return false;
}

QString projectField(const char* name)
{
    TProjectTable& project = *Data->Project;
    if (project.RecordCount() == 0 || !hasField(project, name))
        return {};
    TMyField* f = project.FieldByName(name);
    return f ? toQ(f->AsString()) : QString();
}

void setProjectField(const char* name, const std::string& value)
{
    if (!hasField(*Data->Project, name))
        return;
    if (TMyField* f = Data->Project->FieldByName(name))
        f->SetAsString(value);
}

std::string systemField(const char* name)
{
    TSystemTable& system = *Data->System;
    if (system.RecordCount() == 0)
        return {};
    TMyField* f = system.Records(0)->FieldByName(name);
    return f ? f->AsString() : std::string();
}
} // namespace

std::string TFormChooseCategory::dmozRootOverride;
std::string TFormChooseCategory::yahooHomeOverride;
int TFormChooseCategory::busyDotMs = 400;
const char* const TFormChooseCategory::kYahooInfoUrl = "https://botw.org/helpcenter/";

QString TFormChooseCategory::pathCaption()
{
    return tr("Current category:  ");
}

TFormChooseCategory::TFormChooseCategory(int currentCategoryId, QWidget* parent)
    : QDialog(parent), m_callerId(currentCategoryId)
{
    setObjectName(QStringLiteral("FormChooseCategory"));
    setWindowTitle(tr("Choose Category"));

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabsCategory"));

    auto* general = new QWidget(m_tabs);
    general->setObjectName(QStringLiteral("tabGeneral"));
    m_tree = new QTreeWidget(general);
    m_tree->setObjectName(QStringLiteral("treeGeneral"));
    m_tree->setHeaderHidden(true);
    m_path = new QLabel(pathCaption(), general);
    m_path->setObjectName(QStringLiteral("labelGeneralPath"));
    m_path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_select = new QPushButton(tr("Select category"), general);
    m_select->setObjectName(QStringLiteral("buttonSelectCategory"));
    auto* generalLayout = new QVBoxLayout(general);
    generalLayout->addWidget(m_tree, 1);
    generalLayout->addWidget(m_path);
    auto* selectRow = new QHBoxLayout;
    selectRow->addStretch();
    selectRow->addWidget(m_select);
    generalLayout->addLayout(selectRow);
    m_tabs->addTab(general, tr("General engines"));

    m_dmoz = std::make_unique<TSubdmoz>(std::string(), dmozRootOverride);
    m_yahoo = std::make_unique<TSubyahoo>(std::string(), yahooHomeOverride);
    m_tabs->addTab(buildDirectoryTab(Directory::Dmoz), QStringLiteral("DMOZ"));
    m_tabs->addTab(buildDirectoryTab(Directory::Yahoo), QStringLiteral("Yahoo!"));

    auto* help = new QPushButton(tr("Help"), this);
    help->setObjectName(QStringLiteral("buttonHelp"));
    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("buttonClose"));
    m_help = help;
    m_close = close;
    m_busyLabel = new QLabel(this);
    m_busyLabel->setObjectName(QStringLiteral("labelBusy"));
    m_busyLabel->setMinimumWidth(160);
    m_dots = new QTimer(this);
    connect(m_dots, &QTimer::timeout, this, [this] {
        m_dotCount = (m_dotCount + 1) % 5;
        m_busyLabel->setText(m_busyBase + QString(m_dotCount, QLatin1Char('.')));
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addWidget(m_busyLabel);
    buttons->addStretch();
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(buttons);
    resize(560, 460);

    connect(m_select, &QPushButton::clicked, this, &TFormChooseCategory::selectGeneralCategory);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
        if (item && item->childCount() == 0)
            selectGeneralCategory();
    });
    connect(help, &QPushButton::clicked, this, &TFormChooseCategory::showHelp);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    buildGeneralTree();
    m_dmozTab.path->setText(pathCaption() + projectField("DMOZ_CAT_NAME"));
    m_yahooTab.path->setText(pathCaption() + projectField("YAHOO_CAT_NAME"));
}

TFormChooseCategory::~TFormChooseCategory()
{
    stopReaders();
}

QWidget* TFormChooseCategory::buildDirectoryTab(Directory directory)
{
    const bool dmoz = directory == Directory::Dmoz;
    const QString key = dmoz ? QStringLiteral("Dmoz") : QStringLiteral("Yahoo");
    auto* tab = new QWidget(m_tabs);
    tab->setObjectName(QStringLiteral("tab") + key);
    DirectoryWidgets& w = widgets(directory);
    w.tree = new QTreeWidget(tab);
    w.tree->setObjectName(QStringLiteral("tree") + key);
    w.tree->setHeaderHidden(true);
    w.path = new QLabel(pathCaption(), tab);
    w.path->setObjectName(QStringLiteral("label") + key + QStringLiteral("Path"));
    w.path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    w.select = new QPushButton(dmoz ? tr("Select DMOZ category") : tr("Select Yahoo! category"), tab);
    w.select->setObjectName(QStringLiteral("buttonSelect") + key);
    w.abort = new QPushButton(tr("Abort"), tab);
    w.abort->setObjectName(QStringLiteral("buttonAbort") + key);
    w.abort->setEnabled(false);

    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(w.tree, 1);
    if (!dmoz) {
        m_yahooNote =
            new QLabel(tr(" Free listing at Yahoo are for NON comercial sites only, Comercial sites require payment "
                          "to Yahoo"),
                       tab);
        m_yahooNote->setObjectName(QStringLiteral("labelYahooNote"));
        m_yahooNote->setWordWrap(true);
        m_yahooNote->setCursor(Qt::PointingHandCursor);
        m_yahooNote->installEventFilter(this);
        layout->addWidget(m_yahooNote);
    }
    layout->addWidget(w.path);
    auto* row = new QHBoxLayout;
    row->addWidget(w.abort);
    row->addStretch();
    row->addWidget(w.select);
    layout->addLayout(row);

    const std::string& root = dmoz ? m_dmoz->Root() : m_yahoo->Home();
    addDirectoryNode(nullptr, w.tree, tr("Top"), toQ(root), QString());

    connect(w.tree, &QTreeWidget::itemExpanded, this,
            [this, directory](QTreeWidgetItem* item) { nodeExpanded(directory, item); });
    connect(w.tree, &QTreeWidget::itemDoubleClicked, this,
            [this, directory](QTreeWidgetItem* item, int) { nodeDoubleClicked(directory, item); });
    connect(w.select, &QPushButton::clicked, this,
            dmoz ? &TFormChooseCategory::selectDmozCategory : &TFormChooseCategory::selectYahooCategory);
    connect(w.abort, &QPushButton::clicked, this, &TFormChooseCategory::abortRead);
    return tab;
}

void TFormChooseCategory::addDirectoryNode(QTreeWidgetItem* parent, QTreeWidget* tree, const QString& name,
                                           const QString& address, const QString& referer)
{
    auto* item = parent ? new QTreeWidgetItem(parent, QStringList{name}) : new QTreeWidgetItem(tree, QStringList{name});
    item->setData(0, kAddressRole, address);
    item->setData(0, kRefererRole, referer);
    new QTreeWidgetItem(item, QStringList{QLatin1String(kPlaceholder)});
}

QTreeWidget* TFormChooseCategory::directoryTree(Directory directory) const
{
    return directory == Directory::Dmoz ? m_dmozTab.tree : m_yahooTab.tree;
}

QString TFormChooseCategory::busyText() const
{
    return m_busy ? m_busyLabel->text() : QString();
}

QString TFormChooseCategory::dmozPathText() const
{
    return m_dmozTab.path->text();
}

QString TFormChooseCategory::yahooPathText() const
{
    return m_yahooTab.path->text();
}

QString TFormChooseCategory::directoryPath(const QTreeWidgetItem* item)
{
    // The root stands for the directory itself and is not part of the path.
    QStringList names;
    for (; item && item->parent(); item = item->parent())
        names.prepend(item->text(0));
    return names.join(QLatin1Char('/'));
}

void TFormChooseCategory::nodeExpanded(Directory directory, QTreeWidgetItem* item)
{
    if (!item || item->childCount() != 1 || item->child(0)->text(0) != QLatin1String(kPlaceholder))
        return;
    if (m_busy) {
        QTimer::singleShot(0, this, [item] { item->setExpanded(false); });
        return;
    }
    delete item->takeChild(0);
    startRead(directory, item, false);
}

void TFormChooseCategory::nodeDoubleClicked(Directory directory, QTreeWidgetItem* item)
{
    if (m_busy || !item || item->childCount() != 0)
        return;
    startRead(directory, item, false);
}

void TFormChooseCategory::startRead(Directory directory, QTreeWidgetItem* node, bool choosing)
{
    m_readDirectory = directory;
    m_readNode = node;
    m_readChoosing = choosing;
    m_abortRequested = false;
    m_readError.clear();
    setBusy(true, choosing ? tr("Checking category") : tr("Loading"));

    const std::string address = fromQ(node->data(0, kAddressRole).toString());
    const std::string referer = fromQ(node->data(0, kRefererRole).toString());
    const std::string host = systemField("PROXY");
    const int port = QString::fromStdString(systemField("PROXYPORT")).trimmed().toInt();
    const std::string user = systemField("PROXYUSER");
    const std::string password = systemField("PROXYPASSW");
    TSubdmoz* dmoz = m_dmoz.get();
    TSubyahoo* yahoo = m_yahoo.get();
    dmoz->ResetAbort();
    yahoo->ResetAbort();
    std::string* error = &m_readError;
    m_worker = QThread::create([=] {
        try {
            if (directory == Directory::Dmoz) {
                dmoz->SetProxy(host, port, user, password);
                dmoz->Open(address, referer);
            } else {
                yahoo->SetProxy(host, port, user, password);
                yahoo->Open(address, referer);
            }
        } catch (const std::exception& e) {
            *error = e.what();
            if (error->empty())
                *error = tr("Error").toStdString();
        }
    });
    connect(m_worker, &QThread::finished, this, &TFormChooseCategory::readFinished, Qt::QueuedConnection);
    m_worker->start();
}

void TFormChooseCategory::readFinished()
{
    if (!m_worker)
        return;
    m_worker->wait();
    delete m_worker;
    m_worker = nullptr;
    setBusy(false);
    if (m_abortRequested) {
        if (!m_readChoosing && m_readNode) {
            new QTreeWidgetItem(m_readNode, QStringList{QLatin1String(kPlaceholder)});
            m_readNode->setExpanded(false);
        }
        m_readNode = nullptr;
        return;
    }
    if (!m_readError.empty()) {
        m_readNode = nullptr;
        Prompt::message(toQ(m_readError), Prompt::Kind::Error, Prompt::Ok);
        return;
    }
    if (m_readChoosing)
        finishChoose();
    else
        finishExpand();
    m_readNode = nullptr;
}

void TFormChooseCategory::finishExpand()
{
    const bool dmoz = m_readDirectory == Directory::Dmoz;
    const std::vector<std::string>& urls = dmoz ? m_dmoz->SubUrls : m_yahoo->SubUrls;
    const std::vector<std::string>& names = dmoz ? m_dmoz->SubNames : m_yahoo->SubNames;
    QTreeWidgetItem* node = m_readNode;
    const QString address = node->data(0, kAddressRole).toString();
    for (std::size_t i = 0; i < urls.size() && i < names.size(); ++i)
        addDirectoryNode(node, nullptr, toQ(names[i]).trimmed(), toQ(urls[i]), address);
    if (node->childCount() > 0) {
        node->setExpanded(true);
    } else if (!dmoz) {
        // Nothing found: the node can be tried again.
        new QTreeWidgetItem(node, QStringList{QLatin1String(kPlaceholder)});
        node->setExpanded(false);
    }
}

void TFormChooseCategory::finishChoose()
{
    const QString path = directoryPath(m_readNode);
    TProjectTable& project = *Data->Project;
    if (m_readDirectory == Directory::Dmoz) {
        if (!m_dmoz->Submittable) {
            Prompt::message(tr("You can't submit your site to the selected category.\r\nTry selecting subcategory."),
                            Prompt::Kind::Information, Prompt::Ok);
            return;
        }
        std::string params;
        for (const std::string& entry : m_dmoz->Params)
            params += entry + "&";
        TPatternFile patterns(fromQ(Paths::db() + QStringLiteral("d001d.pdb")));
        params += patterns.Line("SecPathUrl:", 1);
        const std::string second = m_dmoz->Params.size() > 1 ? m_dmoz->Params[1] : std::string();
        project.Edit();
        setProjectField("DMOZ_PARAM", params);
        setProjectField("DMOZ_ADD_URL", patterns.Line("issubmit:", 2) + second);
        setProjectField("DMOZ_CAT_NAME", fromQ(path));
        project.Post();
        m_dmozTab.path->setText(pathCaption() + path);
        accept();
        return;
    }
    // A suggest page that could not be read gave no form values; storing an
    // empty parameter string would only make the submission fail later.
    if (!m_yahoo->Submittable || m_yahoo->Failed) {
        Prompt::message(tr("You can't submit your site to the selected category.\r\nTry selecting "
                           "subcategory or another category."),
                        Prompt::Kind::Information, Prompt::Ok);
        return;
    }
    std::string params;
    for (const std::string& entry : m_yahoo->Params)
        params += entry + "&";
    params += TPatternFile(fromQ(Paths::db() + QStringLiteral("d001y_new.pdb"))).Line("SecPathUrl:", 1);
    project.Edit();
    setProjectField("YAHOO_PARAM", params);
    setProjectField("YAHOO_CAT_NAME", fromQ(path));
    project.Post();
    m_yahooTab.path->setText(pathCaption() + path);
    if (Prompt::message(tr("Yahoo category selected!\n\rSelect a DMOZ directory category now?"),
                        Prompt::Kind::Confirmation, Prompt::Yes | Prompt::No) == Prompt::Yes)
        m_tabs->setCurrentWidget(m_dmozTab.tree->parentWidget());
}

void TFormChooseCategory::selectDmozCategory()
{
    if (m_busy)
        return;
    if (QTreeWidgetItem* item = m_dmozTab.tree->currentItem())
        startRead(Directory::Dmoz, item, true);
}

void TFormChooseCategory::selectYahooCategory()
{
    if (m_busy)
        return;
    if (QTreeWidgetItem* item = m_yahooTab.tree->currentItem())
        startRead(Directory::Yahoo, item, true);
}

void TFormChooseCategory::abortRead()
{
    if (!m_busy)
        return;
    m_abortRequested = true;
    if (m_readDirectory == Directory::Dmoz)
        m_dmoz->Abort();
    else
        m_yahoo->Abort();
}

void TFormChooseCategory::setBusy(bool on, const QString& text)
{
    m_busy = on;
    m_busyBase = text;
    m_dotCount = 0;
    m_busyLabel->setText(text);
    if (on) {
        m_dots->start(busyDotMs);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        m_dots->stop();
        QApplication::restoreOverrideCursor();
    }
    m_close->setEnabled(!on);
    m_help->setEnabled(!on);
    m_select->setEnabled(!on);
    m_tabs->tabBar()->setEnabled(!on);
    for (DirectoryWidgets* w : {&m_dmozTab, &m_yahooTab}) {
        w->select->setEnabled(!on);
        w->abort->setEnabled(on && w == &widgets(m_readDirectory));
    }
}

void TFormChooseCategory::stopReaders()
{
    if (!m_worker)
        return;
    m_abortRequested = true;
    m_dmoz->Abort();
    m_yahoo->Abort();
    m_worker->wait();
    delete m_worker;
    m_worker = nullptr;
    if (m_busy)
        setBusy(false);
}

bool TFormChooseCategory::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_yahooNote && event->type() == QEvent::MouseButtonRelease) {
        Shell::openUrl(QString::fromLatin1(kYahooInfoUrl));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormChooseCategory::buildGeneralTree()
{
    TDef_CatTable& defCat = *Data->Def_Cat;
    struct Row {
        int id;
        QString parent;
        QString name;
    };
    std::vector<Row> rows;
    rows.reserve(defCat.RecordCount());
    for (int i = 0; i < defCat.RecordCount(); ++i) {
        TMyRecord* r = defCat.Records(i);
        rows.push_back({r->FieldByName("DEF_CAT_ID")->AsInteger(), toQ(r->FieldByName("PARENT_ID")->AsString()),
                        toQ(r->FieldByName("NAME")->AsString())});
    }

    // Top categories in table order; children go under the first top node of
    // their parent's name. Each node keeps its own id, so the tree order never
    // decides which category is meant.
    std::map<int, QString> topNames;
    std::map<QString, QTreeWidgetItem*> firstTopByName;
    for (const Row& row : rows) {
        if (!row.parent.isEmpty())
            continue;
        auto* item = new QTreeWidgetItem(m_tree, QStringList{row.name});
        item->setData(0, kIdRole, row.id);
        topNames.emplace(row.id, row.name);
        firstTopByName.emplace(row.name, item);
    }
    for (const Row& row : rows) {
        if (row.parent.isEmpty())
            continue;
        bool isNumber = false;
        const int parentId = row.parent.trimmed().toInt(&isNumber);
        const auto top = isNumber ? topNames.find(parentId) : topNames.end();
        if (top == topNames.end())
            continue;
        auto* item = new QTreeWidgetItem(firstTopByName.at(top->second), QStringList{row.name});
        item->setData(0, kIdRole, row.id);
    }

    // Open on the caller's category.
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        if ((*it)->data(0, kIdRole).toInt() == m_callerId) {
            m_tree->setCurrentItem(*it);
            m_tree->scrollToItem(*it);
            showPath(pathOf(*it));
            break;
        }
    }
}

QString TFormChooseCategory::pathOf(const QTreeWidgetItem* item)
{
    if (!item)
        return {};
    if (const QTreeWidgetItem* parent = item->parent())
        return parent->text(0) + QLatin1Char('/') + item->text(0);
    return item->text(0);
}

QString TFormChooseCategory::generalPathText() const
{
    return m_path->text();
}

void TFormChooseCategory::showPath(const QString& path)
{
    m_path->setText(pathCaption() + path);
}

void TFormChooseCategory::selectGeneralCategory()
{
    m_selectUsed = true;
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    if (selected.isEmpty()) {
        m_chosenId = -1;
        showPath(QString());
        return;
    }
    QTreeWidgetItem* item = selected.first();
    m_chosenId = item->data(0, kIdRole).toInt();
    showPath(pathOf(item));
    if (Prompt::message(tr("Category selected!\n\rWould you like to select a Yahoo category now?"),
                        Prompt::Kind::Confirmation, Prompt::Yes | Prompt::No) == Prompt::Yes) {
        selectYahooTab();
    } else {
        m_keywordFocus = true;
        accept();
    }
}

void TFormChooseCategory::selectYahooTab()
{
    for (int i = 0; i < m_tabs->count(); ++i) {
        if (m_tabs->widget(i)->objectName() == QLatin1String("tabYahoo")) {
            m_tabs->setCurrentIndex(i);
            return;
        }
    }
    if (m_tabs->count() > 1)
        m_tabs->setCurrentIndex(1);
}

void TFormChooseCategory::showHelp()
{
    ShowHelp(QStringLiteral("ProjectCategory.html"));
}

void TFormChooseCategory::showEvent(QShowEvent* event)
{
    if (!m_modal)
        m_modal.emplace();
    QDialog::showEvent(event);
}

void TFormChooseCategory::hideEvent(QHideEvent* event)
{
    stopReaders();
    m_modal.reset();
    QDialog::hideEvent(event);
}
