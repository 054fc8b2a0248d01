#include "cli/cli_util.h"

#include "cli/cli_context.h"
#include "platform/text.h"
#include "record_store/my_simple_table.h"

#include <QEventLoop>
#include <QTimer>

namespace {
// How often a waiting verb looks at the Ctrl+C flag.
constexpr int kInterruptPollMs = 50;
} // namespace

QString cell(TMySimpleTable& table, int row, const char* field)
{
    const int index = table.MetaRecord().IndexOf(field);
    if (index < 0)
        return {};
    if (table.State() != TMySimpleTable::dsBrowse)
        return toQ(table.Records(row)->Fields(index)->AsString());
    // Through the cursor: a row read here gets no record of its own, so a
    // listing of every row stays near the size of the table's file.
    const int keep = table.RecNo();
    table.MoveTo(row);
    const QString value = toQ(table.FieldByName(field)->AsString());
    if (keep >= 0)
        table.MoveTo(keep);
    return value;
}

QStringList listOption(const CliContext& cli, const char* name)
{
    QStringList out;
    for (const QString& part : cli.args.value(QLatin1String(name)).split(u',', Qt::SkipEmptyParts))
        if (!part.trimmed().isEmpty())
            out << part.trimmed();
    return out;
}

void runUntil(const std::function<bool()>& done, const std::function<void()>& onInterrupt)
{
    QEventLoop loop;
    QTimer poll;
    bool interruptSeen = false;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!interruptSeen && CliContext::interrupted().load()) {
            interruptSeen = true;
            onInterrupt();
        }
        if (done())
            loop.quit();
    });
    poll.start(kInterruptPollMs);
    if (!done())
        loop.exec();
}
