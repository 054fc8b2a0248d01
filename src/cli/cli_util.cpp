#include "cli/cli_util.h"

#include "cli/cli_context.h"
#include "platform/text.h"
#include "record_store/my_simple_table.h"
#include "record_store/row_field.h"

#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <thread>

namespace {
// How often a waiting verb looks at the Ctrl+C flag.
constexpr int kInterruptPollMs = 50;
} // namespace

QString cell(TMySimpleTable& table, int row, const char* field)
{
    if (table.MetaRecord().IndexOf(field) < 0)
        return {};
    // A listing of every row stays near the size of the table's file.
    const int keep = table.RecNo();
    const QString value = toQ(FieldOfRow(table, row, field)->AsString());
    if (keep >= 0 && table.State() == TMySimpleTable::dsBrowse)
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

bool runAbortable(const std::function<void()>& work, Http::Abort& abort)
{
    std::atomic<bool> done{false};
    bool interrupted = CliContext::interrupted().load();
    if (interrupted)
        abort.abort();
    std::thread worker([&] {
        work();
        done.store(true);
    });
    runUntil([&] { return done.load(); },
             [&] {
                 interrupted = true;
                 abort.abort();
             });
    worker.join();
    return !interrupted;
}
