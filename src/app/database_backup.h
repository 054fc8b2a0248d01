#pragma once

#include <QString>

// Backup and restore of the whole database folder (db/ of the program home)
// as a ZIP archive (".pdz").
class DatabaseBackup {
public:
    // Adds every file of <home>/db and its subfolders to `archive` as "db/...".
    static bool backup(const QString& home, const QString& archive, QString* error = nullptr);
    // Restores the archive's "db/" entries into the home. The archive is refused
    // as a whole (nothing changes) when an entry has an absolute path, "..", a
    // drive letter or is a link, or when a table file in it does not parse.
    static bool restore(const QString& archive, const QString& home, QString* error = nullptr);
    // After a restore: the data module must not save over the restored files,
    // and the program ends at once.
    static void endAfterRestore();
};
