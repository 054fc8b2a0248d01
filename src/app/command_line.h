#pragma once

#include <QString>
#include <QStringList>

// The program's command-line switches (DEBUG, TH), each introduced by "-" or
// "/" in any case. Start-up hands over the arguments once.
class CommandLine {
public:
    static void setArguments(const QStringList& arguments);
    static const QStringList& arguments();
    // True when some argument after the program name is "-name" or "/name", any case.
    static bool hasSwitch(const QString& name);
};
