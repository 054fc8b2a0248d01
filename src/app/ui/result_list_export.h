#pragma once

#include <QString>
#include <QStringList>
#include <string>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// The result lists' export: captions joined by ";" on the first line, then one
// line per row with its cells joined by ";", unquoted, lines ended by CR LF.

// The export text of a list: what the list shows, except where a header or a
// cell carries its English text (SetExportText); the file stays English
// whatever language the window speaks.
std::string ResultListText(const QTreeWidget& list);
// Gives a cell the text its export writes.
void SetExportText(QTreeWidgetItem* item, int column, const QString& text);
// Sets translated header captions and keeps the English ones for the export.
void SetHeaderLabels(QTreeWidget* list, const QStringList& shown, const QStringList& english);
// Asks for a ".csv" file ("Export to Excel") and writes the text into it;
// says "Can't write file <path>" when it cannot.
void SaveResultList(QWidget* parent, const std::string& text);
