#include "app/database_backup.h"

#include "app/data.h"
#include "platform/app_exit.h"
#include "platform/text.h"
#include "platform/zip.h"
#include "record_store/my_table.h"

#include <QDir>

bool DatabaseBackup::backup(const QString& home, const QString& archive, QString* error)
{
    return Zip::addFolder(archive, QDir(home).filePath(QStringLiteral("db")), QStringLiteral("db"), error);
}

bool DatabaseBackup::restore(const QString& archive, const QString& home, QString* error)
{
    const Zip::TableCheck check = [](const QString& file, const QString& entry, QString* reason) {
        // The directory pattern files and the encoded engine lists share the extension but are no tables.
        static const QStringList notTables = {QStringLiteral("db/d001d.pdb"), QStringLiteral("db/d001y.pdb"),
                                              QStringLiteral("db/d001y_new.pdb"), QStringLiteral("db/linkage.pdb"),
                                              QStringLiteral("db/search.pdb")};
        if (notTables.contains(entry, Qt::CaseInsensitive))
            return true;
        TMyTable probe;
        const int code = probe.CheckFile(fromQ(file));
        if (code != 0 && reason)
            *reason = QStringLiteral("not a valid table file (code %1)").arg(code);
        return code == 0;
    };
    return Zip::extractFolder(archive, QStringLiteral("db"), home, check, error);
}

void DatabaseBackup::endAfterRestore()
{
    if (Data)
        Data->MarkNotLoaded();
    AppExit::request(0);
}
