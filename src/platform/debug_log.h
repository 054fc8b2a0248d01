#pragma once

#include <QFile>
#include <QString>
#include <string_view>

// The debug log: written only when the command line carries the DEBUG switch.
// One line per event: date and time, " - ", the text. Safe from any thread.
class DebugLog {
public:
    static void setEnabled(bool enabled);
    static bool enabled();
    // Defaults to <home>/debug/PL_debug.txt.
    static void setFile(const QString& path);
    static QString file();
    static void write(const QString& text);
    static void write(std::string_view text);

    // The debug folder of the home, made (its owner's only) when missing: its
    // files log and dump account data.
    static QString privateDir();
    // Opens a file that holds or logs account data; a file it creates is its
    // owner's only, and an older one readable by others is made so.
    static bool openPrivate(QFile& file, QIODevice::OpenMode mode);
};
