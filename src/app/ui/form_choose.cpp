#include "app/ui/form_choose.h"

#include "app/data.h"
#include "app/modal_flag.h"
#include "app/project.h"
#include "app/ui/form_new_project.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "record_store/project_table.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
constexpr int kIdRole = Qt::UserRole;
constexpr int kStoredNameRole = Qt::UserRole + 1;
const QString kViewTypeKey = QStringLiteral("ViewType");

QPushButton* makeButton(const QString& text, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}
} // namespace

TFormChoose::TFormChoose(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormChoose"));
    setWindowTitle(tr("Choose project"));

    m_model = new QStandardItemModel(0, 5, this);
    m_model->setHorizontalHeaderLabels({tr("Name"), tr("Author"), tr("Title"), tr("Last Submit"), tr("ID")});

    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("listProjects"));
    m_list->setModel(m_model);
    m_details = new QTreeView(this);
    m_details->setObjectName(QStringLiteral("detailsProjects"));
    m_details->setModel(m_model);
    m_details->setRootIsDecorated(false);
    m_details->setSelectionModel(m_list->selectionModel());
    m_details->header()->setSectionResizeMode(ColId, QHeaderView::Fixed);
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(m_list), static_cast<QAbstractItemView*>(m_details)}) {
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        connect(view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { chooseProject(); });
    }
    m_stack = new QStackedWidget(this);
    m_stack->addWidget(m_list);
    m_stack->addWidget(m_details);

    // View style buttons.
    auto* views = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    const struct {
        const char* text;
        const char* name;
        int type;
    } viewButtons[] = {{QT_TR_NOOP("Large"), "buttonLarge", ViewLarge},
                       {QT_TR_NOOP("Small"), "buttonSmall", ViewSmall},
                       {QT_TR_NOOP("List"), "buttonList", ViewList},
                       {QT_TR_NOOP("Details"), "buttonDetails", ViewDetails}};
    for (const auto& v : viewButtons) {
        QPushButton* b = makeButton(tr(v.text), QLatin1String(v.name), this);
        b->setCheckable(true);
        group->addButton(b, v.type);
        views->addWidget(b);
    }
    group->setExclusive(true);
    views->addStretch();
    connect(group, &QButtonGroup::idClicked, this, &TFormChoose::setViewType);

    m_choose = makeButton(tr("Choose"), QStringLiteral("buttonChoose"), this);
    m_choose->setDefault(true);
    m_rename = makeButton(tr("Rename"), QStringLiteral("buttonRename"), this);
    m_delete = makeButton(tr("Delete"), QStringLiteral("buttonDelete"), this);
    QPushButton* newButton = makeButton(tr("New"), QStringLiteral("buttonNew"), this);
    QPushButton* help = makeButton(tr("Help"), QStringLiteral("buttonHelp"), this);
    QPushButton* close = makeButton(tr("Close"), QStringLiteral("buttonClose"), this);
    auto* actions = new QVBoxLayout;
    for (QPushButton* b : {m_choose, m_rename, m_delete, newButton, help})
        actions->addWidget(b);
    actions->addStretch();
    actions->addWidget(close);

    auto* body = new QHBoxLayout;
    body->addWidget(m_stack, 1);
    body->addLayout(actions);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(views);
    layout->addLayout(body);
    resize(620, 380);

    connect(m_choose, &QPushButton::clicked, this, &TFormChoose::chooseProject);
    connect(m_rename, &QPushButton::clicked, this, &TFormChoose::renameProject);
    connect(m_delete, &QPushButton::clicked, this, &TFormChoose::deleteProject);
    connect(newButton, &QPushButton::clicked, this, &TFormChoose::newProject);
    connect(help, &QPushButton::clicked, this, &TFormChoose::showHelp);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TFormChoose::updateButtons);
    connect(m_model, &QStandardItemModel::itemChanged, this, &TFormChoose::captionEdited);

    if (!Registry::contains(kViewTypeKey))
        Registry::setValue(kViewTypeKey, QStringLiteral("1"));
    const int stored = Registry::value(kViewTypeKey).toInt();
    setViewType(stored >= ViewLarge && stored <= ViewDetails ? stored : ViewLarge);
    if (QAbstractButton* b = group->button(m_viewType))
        b->setChecked(true);

    rebuildList();
}

int TFormChoose::exec()
{
    ModalFlag::Guard modal;
    return QDialog::exec();
}

void TFormChoose::done(int result)
{
    Registry::setValue(kViewTypeKey, QString::number(m_viewType));
    QDialog::done(result);
}

QAbstractItemView* TFormChoose::currentView() const
{
    return m_viewType == ViewDetails ? static_cast<QAbstractItemView*>(m_details)
                                     : static_cast<QAbstractItemView*>(m_list);
}

void TFormChoose::setViewType(int type)
{
    m_viewType = type;
    const int small = style()->pixelMetric(QStyle::PM_SmallIconSize);
    const int large = style()->pixelMetric(QStyle::PM_LargeIconSize);
    switch (type) {
    case ViewLarge:
        m_list->setViewMode(QListView::IconMode);
        m_list->setIconSize(QSize(large, large));
        m_list->setGridSize(QSize(large * 3, large * 2));
        m_list->setWordWrap(true);
        break;
    case ViewSmall:
        m_list->setViewMode(QListView::IconMode);
        m_list->setIconSize(QSize(small, small));
        m_list->setGridSize(QSize());
        m_list->setFlow(QListView::LeftToRight);
        break;
    case ViewList:
        m_list->setViewMode(QListView::ListMode);
        m_list->setIconSize(QSize(small, small));
        m_list->setGridSize(QSize());
        m_list->setFlow(QListView::TopToBottom);
        m_list->setWrapping(true);
        break;
    default:
        break;
    }
    if (type != ViewList && type != ViewDetails)
        m_list->setWrapping(true);
    m_list->setMovement(QListView::Static);
    m_list->setResizeMode(QListView::Adjust);
    m_stack->setCurrentWidget(currentView());
    m_details->setColumnWidth(ColId, 0);
}

void TFormChoose::rebuildList()
{
    m_filling = true;
    m_model->removeRows(0, m_model->rowCount());
    // A copy, so filling the list never moves the current project.
    std::unique_ptr<TMySimpleTable> projects = Data->Project->Clone();
    const QIcon icon = style()->standardIcon(QStyle::SP_DirIcon);
    for (int i = 0; i < projects->RecordCount(); ++i) {
        TMyRecord* row = projects->Records(i);
        const int id = row->FieldByName("PROJ_ID")->AsInteger();
        if (id == 0)
            continue;
        const QString name = toQ(row->FieldByName("Name")->AsString());
        auto* nameItem = new QStandardItem(icon, name);
        nameItem->setData(id, kIdRole);
        nameItem->setData(name, kStoredNameRole);
        nameItem->setEditable(true);
        QList<QStandardItem*> items{nameItem};
        for (const char* field : {"Author", "Title"}) {
            auto* item = new QStandardItem(toQ(row->FieldByName(field)->AsString()));
            item->setEditable(false);
            items << item;
        }
        for (int c = ColLastSubmit; c <= ColId; ++c) {
            auto* item = new QStandardItem(QString::number(id));
            item->setEditable(false);
            items << item;
        }
        m_model->appendRow(items);
    }
    m_filling = false;
    updateButtons();
}

QStandardItem* TFormChoose::selectedItem() const
{
    const QModelIndexList rows = m_list->selectionModel()->selectedRows(ColName);
    return rows.isEmpty() ? nullptr : m_model->itemFromIndex(rows.first());
}

int TFormChoose::selectedProjectId() const
{
    const QStandardItem* item = selectedItem();
    return item ? item->data(kIdRole).toInt() : -1;
}

bool TFormChoose::selectProject(int id)
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->item(row, ColName)->data(kIdRole).toInt() == id) {
            const QModelIndex index = m_model->index(row, ColName);
            m_list->selectionModel()->setCurrentIndex(index,
                                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            return true;
        }
    }
    return false;
}

void TFormChoose::updateButtons()
{
    const bool selected = selectedItem() != nullptr;
    m_choose->setEnabled(selected);
    m_rename->setEnabled(selected);
    m_delete->setEnabled(selected);
}

void TFormChoose::chooseProject()
{
    const int id = selectedProjectId();
    if (id < 0)
        return;
    OpenProject(QString::number(id));
    accept();
}

void TFormChoose::renameProject()
{
    if (QStandardItem* item = selectedItem()) {
        currentView()->setFocus();
        currentView()->edit(item->index());
    }
}

void TFormChoose::captionEdited(QStandardItem* item)
{
    if (m_filling || item->column() != ColName)
        return;
    const QString stored = item->data(kStoredNameRole).toString();
    const QString typed = item->text();
    if (typed == stored)
        return;
    QString shown = stored;
    const ProjectNameCheck check = CheckProjectName(typed, false);
    if (check == ProjectNameCheck::Empty || check == ProjectNameCheck::Default || check == ProjectNameCheck::Unsafe) {
        MessageWithHelp(tr("Incorect project name."), Prompt::Kind::Warning, Prompt::Yes | Prompt::No,
                        QStringLiteral("Project.html"));
    } else if (RenameProject(item->data(kIdRole).toString(), typed) == QLatin1String("1")) {
        shown = typed.trimmed();
    }
    // The entry always shows the name the project really has now.
    m_filling = true;
    item->setText(shown);
    item->setData(shown, kStoredNameRole);
    m_filling = false;
}

void TFormChoose::deleteProject()
{
    QStandardItem* item = selectedItem();
    if (!item)
        return;
    const int id = item->data(kIdRole).toInt();
    const QString name = item->data(kStoredNameRole).toString();
    if (Prompt::message(tr("Delete project '%1' ?").arg(name), Prompt::Kind::Confirmation, Prompt::Yes | Prompt::No) !=
        Prompt::Yes)
        return;
    const int current = CurrentProjectId();
    if (id != current) {
        DeleteProject(QString::number(id));
        Data->Project->Locate("PROJ_ID", std::to_string(current));
    } else {
        if (Prompt::message(tr("Delete current project ?"), Prompt::Kind::Confirmation, Prompt::Yes | Prompt::No) !=
            Prompt::Yes)
            return;
        DeleteProject(QString::number(id));
        NewDefaultProject();
    }
    rebuildList();
}

void TFormChoose::newProject()
{
    TFormNewProject dialog(this);
    dialog.exec();
    rebuildList();
}

void TFormChoose::showHelp()
{
    ShowHelp(QStringLiteral("ProjectChoose.html"));
}
