#include "app/command_line.h"

#include "platform/debug_log.h"

namespace {
QStringList g_arguments;
}

void CommandLine::setArguments(const QStringList& arguments)
{
    g_arguments = arguments;
    DebugLog::setEnabled(hasSwitch(QStringLiteral("DEBUG")));
}

const QStringList& CommandLine::arguments()
{
    return g_arguments;
}

bool CommandLine::hasSwitch(const QString& name)
{
    for (int i = 1; i < g_arguments.size(); ++i) {
        const QString& a = g_arguments.at(i);
        if (a.size() < 2 || (a.at(0) != QLatin1Char('-') && a.at(0) != QLatin1Char('/')))
            continue;
        if (a.mid(1).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
