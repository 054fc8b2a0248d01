#include "generation/ui/form_choose_dw_project.h"

#include "app/data.h"
#include "app/modal_flag.h"
#include "platform/registry.h"
#include "platform/text.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

TFormChooseDWProject::TFormChooseDWProject(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormChooseDWProject"));
    setWindowTitle(tr("Choose project"));
    resize(520, 340);
    m_icons = new QListWidget;
    m_icons->setObjectName(QStringLiteral("lvProjectsIcons"));
    m_details = new QTreeWidget;
    m_details->setObjectName(QStringLiteral("lvProjects"));
    m_details->setHeaderLabels({tr("Name"), tr("Author"), tr("Title"), tr("ID")});
    m_details->setColumnHidden(3, true);
    m_details->setRootIsDecorated(false);
    m_stack = new QStackedWidget;
    m_stack->addWidget(m_icons);
    m_stack->addWidget(m_details);

    const QIcon icon = style()->standardIcon(QStyle::SP_DirIcon);
    if (Data && Data->Project) {
        TMySimpleTable& p = *Data->Project;
        const int keep = p.RecNo();
        for (int k = 0; k < p.RecordCount(); ++k) {
            p.MoveTo(k);
            auto f = [&p](const char* name) { return toQ(p.FieldByName(name)->AsString()); };
            if (p.FieldByName("PROJ_ID")->AsInteger() == 0)
                continue;
            auto* item = new QTreeWidgetItem({f("Name"), f("Author"), f("Title"), f("PROJ_ID")});
            m_details->addTopLevelItem(item);
            auto* entry = new QListWidgetItem(icon, f("Name"));
            entry->setData(Qt::UserRole, f("PROJ_ID"));
            m_icons->addItem(entry);
        }
        if (keep >= 0 && keep < p.RecordCount())
            p.MoveTo(keep);
    }

    auto* view = new QComboBox;
    view->setObjectName(QStringLiteral("cbView"));
    view->addItems({tr("Large icons"), tr("Small icons"), tr("List"), tr("Details")});
    auto* chooseButton = new QPushButton(tr("Choose"));
    chooseButton->setObjectName(QStringLiteral("btChoose"));
    chooseButton->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(view);
    buttons->addStretch(1);
    buttons->addWidget(chooseButton);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_stack, 1);
    layout->addLayout(buttons);

    if (!Registry::contains(QStringLiteral("ViewType")))
        Registry::setValue(QStringLiteral("ViewType"), QStringLiteral("1"));
    const int stored = Registry::value(QStringLiteral("ViewType")).toInt();
    setViewType(stored >= 1 && stored <= 4 ? stored : 1);
    view->setCurrentIndex(m_view - 1);
    connect(view, &QComboBox::currentIndexChanged, this, [this](int index) { setViewType(index + 1); });
    connect(chooseButton, &QPushButton::clicked, this, [this] { chooseCurrent(); });
    connect(m_icons, &QListWidget::itemClicked, this, [this] { chooseCurrent(); });
    connect(m_details, &QTreeWidget::itemClicked, this, [this] { chooseCurrent(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormChooseDWProject::setViewType(int view)
{
    m_view = view;
    if (view == 4) {
        m_stack->setCurrentWidget(m_details);
        return;
    }
    m_stack->setCurrentWidget(m_icons);
    m_icons->setViewMode(view == 1 ? QListView::IconMode : QListView::ListMode);
    m_icons->setIconSize(view == 1 ? QSize(32, 32) : QSize(16, 16));
    m_icons->setFlow(view == 2 ? QListView::LeftToRight : QListView::TopToBottom);
    m_icons->setWrapping(view != 3);
}

void TFormChooseDWProject::chooseCurrent()
{
    QString id;
    if (m_view == 4) {
        if (QTreeWidgetItem* item = m_details->currentItem())
            id = item->text(3);
    } else if (QListWidgetItem* item = m_icons->currentItem()) {
        id = item->data(Qt::UserRole).toString();
    }
    if (id.isEmpty())
        return;
    m_chosen = id;
    accept();
}

QString TFormChooseDWProject::choose()
{
    ModalFlag::Guard modal;
    exec();
    Registry::setValue(QStringLiteral("ViewType"), QString::number(m_view));
    return m_chosen;
}
