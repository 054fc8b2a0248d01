#include "analysis/ui/form_project_chooser.h"

#include "app/data.h"
#include "app/modal_flag.h"
#include "platform/text.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

std::function<QString()>& Hook()
{
    static std::function<QString()> hook;
    return hook;
}

QString Cell(TMySimpleTable& table, int row, const char* field)
{
    const int index = table.MetaRecord().IndexOf(field);
    return index < 0 ? QString() : toQ(table.Records(row)->Fields(index)->AsString());
}

} // namespace

void SetProjectChooserHook(std::function<QString()> hook)
{
    Hook() = std::move(hook);
}

QString ChooseProject(QWidget* parent)
{
    if (Hook())
        return Hook()();
    if (!Data || !Data->Project)
        return QStringLiteral("-1");
    QDialog dialog(parent);
    dialog.setWindowTitle(QCoreApplication::translate("ProjectChooser", "Choose project"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QListWidget(&dialog);
    TMySimpleTable& projects = *Data->Project;
    for (int i = 0; i < projects.RecordCount(); ++i) {
        const QString id = Cell(projects, i, "PROJ_ID");
        if (id.trimmed() == QLatin1String("0"))
            continue;
        auto* item = new QListWidgetItem(Cell(projects, i, "Name"), list);
        item->setData(Qt::UserRole, id);
    }
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    ModalFlag::Guard modal;
    if (dialog.exec() != QDialog::Accepted || !list->currentItem())
        return QStringLiteral("-1");
    return list->currentItem()->data(Qt::UserRole).toString();
}

QString ProjectField(const QString& projectId, const char* field)
{
    if (!Data || !Data->Project)
        return {};
    TMySimpleTable& projects = *Data->Project;
    for (int i = 0; i < projects.RecordCount(); ++i)
        if (Cell(projects, i, "PROJ_ID").trimmed() == projectId.trimmed())
            return Cell(projects, i, field);
    return {};
}

QString CurrentProjectField(const char* field)
{
    if (!Data || !Data->Project || Data->Project->RecordCount() == 0)
        return {};
    TMyField* f = Data->Project->FieldByName(field);
    return f ? toQ(f->AsString()) : QString();
}
