#include "ftp/ui/project_list_dialog.h"

#include "app/data.h"
#include "app/modal_flag.h"
#include "platform/text.h"
#include "record_store/my_field.h"
#include "record_store/project_table.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

std::function<QString()> ChooseProjectIdHook;

QString ChooseProjectId(QWidget* parent)
{
    if (ChooseProjectIdHook)
        return ChooseProjectIdHook();
    if (!Data || !Data->Project)
        return QStringLiteral("-1");
    QDialog dialog(parent);
    ModalFlag::Guard modal;
    dialog.setWindowTitle(QCoreApplication::translate("ProjectListDialog", "Choose project"));
    auto* list = new QListWidget(&dialog);
    TProjectTable& project = *Data->Project;
    for (int i = 0; i < project.RecordCount(); ++i) {
        TMyRecord* row = project.Records(i);
        auto* item = new QListWidgetItem(toQ(row->FieldByName("NAME")->AsString()), list);
        item->setData(Qt::UserRole, toQ(row->FieldByName("PROJ_ID")->AsString()));
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    if (dialog.exec() != QDialog::Accepted || !list->currentItem())
        return QStringLiteral("-1");
    return list->currentItem()->data(Qt::UserRole).toString();
}
