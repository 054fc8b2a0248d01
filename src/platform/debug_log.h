#pragma once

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
};
