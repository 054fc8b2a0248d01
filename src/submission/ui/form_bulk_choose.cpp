#include "submission/ui/form_bulk_choose.h"

#include "app/data.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "record_store/project_table.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

#include <set>

namespace {
constexpr int kIdRole = Qt::UserRole;
const QString kViewTypeValue = QStringLiteral("ViewType");
} // namespace

TFormBulkChoose::TFormBulkChoose(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormBulkChoose"));
    setWindowTitle(tr("Choose projects"));

    m_model = new QStandardItemModel(0, 3, this);
    m_model->setHorizontalHeaderLabels({tr("Name"), tr("Author"), tr("Title")});
    m_icons = new QListView(this);
    m_icons->setObjectName(QStringLiteral("viewIcons"));
    m_icons->setModel(m_model);
    m_icons->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_details = new QTreeView(this);
    m_details->setObjectName(QStringLiteral("viewDetails"));
    m_details->setModel(m_model);
    m_details->setRootIsDecorated(false);
    m_details->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_details->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One selection for both views, so switching the style keeps it.
    m_details->setSelectionModel(m_icons->selectionModel());
    m_views = new QStackedWidget(this);
    m_views->addWidget(m_icons);
    m_views->addWidget(m_details);

    m_viewChoice = new QComboBox(this);
    m_viewChoice->setObjectName(QStringLiteral("comboViewType"));
    m_viewChoice->addItems({tr("Large icons"), tr("Small icons"), tr("List"), tr("Details")});

    auto* hint = new QLabel(tr("To Select Multiple Projects, press the \"Control Key\" on your keyboard, and "
                               "make additional selections."),
                            this);
    hint->setWordWrap(true);
    m_submit = new QPushButton(tr("Submit now!"), this);
    m_submit->setObjectName(QStringLiteral("buttonSubmitNow"));
    m_submit->setEnabled(false);
    m_submit->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("buttonCancel"));
    auto* help = new QPushButton(tr("Help"), this);
    help->setObjectName(QStringLiteral("buttonHelp"));

    auto* top = new QHBoxLayout;
    top->addWidget(hint, 1);
    top->addWidget(m_viewChoice);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(m_submit);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_views, 1);
    layout->addLayout(buttons);
    resize(560, 400);

    setTabOrder(m_viewChoice, m_icons);
    setTabOrder(m_icons, m_details);
    setTabOrder(m_details, m_submit);
    setTabOrder(m_submit, cancel);
    setTabOrder(cancel, help);

    connect(m_viewChoice, &QComboBox::currentIndexChanged, this, [this](int index) {
        setViewType(index + 1);
        Registry::setValue(kViewTypeValue, QString::number(index + 1));
    });
    connect(m_icons->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TFormBulkChoose::selectionChanged);
    connect(m_submit, &QPushButton::clicked, this, &TFormBulkChoose::submitNow);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [] { ShowHelp(QStringLiteral("Bulk_submit.html")); });

    fill();
    const int stored = Registry::value(kViewTypeValue).toInt();
    setViewType(stored >= LargeIcons && stored <= Details ? stored : Details);
}

void TFormBulkChoose::fill()
{
    TProjectTable& projects = *Data->Project;
    const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    for (int i = 0; i < projects.RecordCount(); ++i) {
        TMyRecord* row = projects.Records(i);
        const std::string id = row->FieldByName("PROJ_ID")->AsString();
        if (id == "0")
            continue;
        auto* name = new QStandardItem(icon, toQ(row->FieldByName("Name")->AsString()));
        name->setData(toQ(id), kIdRole);
        name->setEditable(false);
        auto* author = new QStandardItem(toQ(row->FieldByName("Author")->AsString()));
        author->setEditable(false);
        auto* title = new QStandardItem(toQ(row->FieldByName("Title")->AsString()));
        title->setEditable(false);
        m_model->appendRow({name, author, title});
    }
}

void TFormBulkChoose::setViewType(int type)
{
    if (type < LargeIcons || type > Details)
        return;
    m_viewType = type;
    {
        const QSignalBlocker blocker(m_viewChoice);
        m_viewChoice->setCurrentIndex(type - 1);
    }
    if (type == Details) {
        m_views->setCurrentWidget(m_details);
        return;
    }
    m_icons->setViewMode(type == List ? QListView::ListMode : QListView::IconMode);
    const int side = type == LargeIcons ? 32 : 16;
    m_icons->setIconSize(QSize(side, side));
    m_icons->setWrapping(type != List);
    m_icons->setResizeMode(QListView::Adjust);
    m_views->setCurrentWidget(m_icons);
}

QAbstractItemView* TFormBulkChoose::currentView() const
{
    return m_viewType == Details ? static_cast<QAbstractItemView*>(m_details) : m_icons;
}

void TFormBulkChoose::selectionChanged()
{
    m_submit->setEnabled(m_icons->selectionModel()->hasSelection());
}

void TFormBulkChoose::submitNow()
{
    m_ids.clear();
    m_names.clear();
    // The icon views select a row's first cell only, the details view every cell.
    std::set<int> rows;
    for (const QModelIndex& index : m_icons->selectionModel()->selectedIndexes())
        rows.insert(index.row());
    for (const int row : rows) {
        QStandardItem* name = m_model->item(row, 0);
        m_ids << name->data(kIdRole).toString();
        m_names << name->text();
    }
    if (!m_ids.isEmpty())
        accept();
}

void TFormBulkChoose::showEvent(QShowEvent* event)
{
    if (!m_modal)
        m_modal.emplace();
    QDialog::showEvent(event);
}

void TFormBulkChoose::hideEvent(QHideEvent* event)
{
    m_modal.reset();
    QDialog::hideEvent(event);
}
