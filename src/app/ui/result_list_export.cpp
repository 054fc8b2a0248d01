#include "app/ui/result_list_export.h"

#include "platform/file_dialogs.h"
#include "platform/prompt.h"
#include "platform/text.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTreeWidget>

std::string ResultListText(const QTreeWidget& list)
{
    QStringList captions;
    for (int c = 0; c < list.columnCount(); ++c)
        captions << list.headerItem()->text(c);
    std::string text = fromQ(captions.join(u';')) + "\r\n";
    for (int r = 0; r < list.topLevelItemCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < list.columnCount(); ++c)
            cells << list.topLevelItem(r)->text(c);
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
