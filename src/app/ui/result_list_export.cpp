#include "app/ui/result_list_export.h"

#include "platform/file_dialogs.h"
#include "platform/prompt.h"
#include "platform/text.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTreeWidget>

namespace {

constexpr int kExportTextRole = Qt::UserRole + 69;

QString exportText(const QTreeWidgetItem* item, int column)
{
    const QVariant english = item->data(column, kExportTextRole);
    return english.isValid() ? english.toString() : item->text(column);
}

} // namespace

void SetExportText(QTreeWidgetItem* item, int column, const QString& text)
{
    item->setData(column, kExportTextRole, text);
}

void SetHeaderLabels(QTreeWidget* list, const QStringList& shown, const QStringList& english)
{
    list->setHeaderLabels(shown);
    for (int c = 0; c < english.size() && c < list->columnCount(); ++c)
        SetExportText(list->headerItem(), c, english[c]);
}

std::string ResultListText(const QTreeWidget& list)
{
    QStringList captions;
    for (int c = 0; c < list.columnCount(); ++c)
        captions << exportText(list.headerItem(), c);
    std::string text = fromQ(captions.join(u';')) + "\r\n";
    for (int r = 0; r < list.topLevelItemCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < list.columnCount(); ++c)
            cells << exportText(list.topLevelItem(r), c);
        text += fromQ(cells.join(u';')) + "\r\n";
    }
    return text;
}

void SaveResultList(QWidget* parent, const std::string& text)
{
    const QString path =
        FileDialogs::saveFile(parent, QCoreApplication::translate("ResultListExport", "Export to Excel"), {},
                              QStringLiteral("Excel (*.csv)"), QStringLiteral("csv"));
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()))
        Prompt::message(QCoreApplication::translate("ResultListExport", "Can't write file %1").arg(path),
                        Prompt::Kind::Error);
}
