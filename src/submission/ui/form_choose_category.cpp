#include "submission/ui/form_choose_category.h"

#include "app/data.h"
#include "platform/prompt.h"
#include "platform/text.h"
#include "record_store/tables.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

namespace {
constexpr int kIdRole = Qt::UserRole;
const QString kPathCaption = QStringLiteral("Current category:  ");
} // namespace

TFormChooseCategory::TFormChooseCategory(int currentCategoryId, QWidget* parent)
    : QDialog(parent), m_callerId(currentCategoryId)
{
    setObjectName(QStringLiteral("FormChooseCategory"));
    setWindowTitle(QStringLiteral("Choose Category"));

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabsCategory"));

    auto* general = new QWidget(m_tabs);
    general->setObjectName(QStringLiteral("tabGeneral"));
    m_tree = new QTreeWidget(general);
    m_tree->setObjectName(QStringLiteral("treeGeneral"));
    m_tree->setHeaderHidden(true);
    m_path = new QLabel(kPathCaption, general);
    m_path->setObjectName(QStringLiteral("labelGeneralPath"));
    m_path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_select = new QPushButton(QStringLiteral("Select category"), general);
    m_select->setObjectName(QStringLiteral("buttonSelectCategory"));
    auto* generalLayout = new QVBoxLayout(general);
    generalLayout->addWidget(m_tree, 1);
    generalLayout->addWidget(m_path);
    auto* selectRow = new QHBoxLayout;
    selectRow->addStretch();
    selectRow->addWidget(m_select);
    generalLayout->addLayout(selectRow);
    m_tabs->addTab(general, QStringLiteral("General engines"));

    auto* help = new QPushButton(QStringLiteral("Help"), this);
    help->setObjectName(QStringLiteral("buttonHelp"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("buttonClose"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help);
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
    m_path->setText(kPathCaption + path);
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
    if (Prompt::message(QStringLiteral("Category selected!\n\rWould you like to select a Yahoo category now?"),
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
    m_modal.reset();
    QDialog::hideEvent(event);
}
