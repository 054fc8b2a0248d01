// zephlon tasks ... and zephlon scheduler [--once]: the scheduler's task table
// and the external scheduler, which runs due tasks while the window program is closed.
#include "app/data.h"
#include "cli/cli_util.h"
#include "cli/cli_home.h"
#include "cli/cli_verbs.h"
#include "platform/clock.h"
#include "platform/instance_lock.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "record_store/schemas.h"
#include "record_store/tables.h"
#include "scheduler/crawl_submit_job.h"
#include "scheduler/schedule_period.h"
#include "scheduler/shed_dialer.h"
#include "scheduler/sheduler_core.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>

namespace {

QString dayText(TMySimpleTable& table, int row, const char* name)
{
    const int index = table.MetaRecord().IndexOf(name);
    return index < 0 ? QString() : Clock::toText(table.Records(row)->Fields(index)->AsFloat());
}

bool isDue(TMySimpleTable& tasks, int row, double now)
{
    const bool submited = tasks.Records(row)->FieldByName("Submited")->AsBoolean();
    if (submited && SchedulePeriods::runsOnce(fromQ(cell(tasks, row, "PERIOD"))))
        return false;
    return now > tasks.Records(row)->FieldByName("LASTTIME")->AsFloat();
}

int listTasks(CliContext& cli, bool dueOnly)
{
    TSchedulTable tasks(BuiltInSchema("schedul"));
    const QString path = toQ(TShedulerCore::TasksFile());
    if (QFileInfo::exists(path) && !CliReadOnlyHome::readTable(tasks, path))
        return CliContext::fail(QStringLiteral("Cannot read %1.").arg(path));
    const double now = Clock::now();
    const QStringList columns = {QStringLiteral("Project"), QStringLiteral("Time"), QStringLiteral("Period"),
                                 QStringLiteral("Description"), QStringLiteral("Submited"),
                                 QStringLiteral("Next Submission Date"), QStringLiteral("Kind")};
    const bool kinds = tasks.MetaRecord().IndexOf("KIND") >= 0;
    QList<QStringList> rows;
    for (int i = 0; i < tasks.RecordCount(); ++i) {
        if (dueOnly && !isDue(tasks, i, now))
            continue;
        rows << QStringList{cell(tasks, i, "PROJ_NAME"), dayText(tasks, i, "TIME"), cell(tasks, i, "PERIOD"),
                            cell(tasks, i, "Notes"),
                            tasks.Records(i)->FieldByName("Submited")->AsBoolean() ? QStringLiteral("Yes")
                                                                                   : QStringLiteral("No"),
                            dayText(tasks, i, "LASTTIME"),
                            kinds && TCrawlSubmitJob::isCrawlSubmit(fromQ(cell(tasks, i, "KIND")))
                                ? QLatin1String(TCrawlSubmitJob::kCrawlSubmit)
                                : QLatin1String(TCrawlSubmitJob::kSubmit)};
    }
    cli.table(columns, rows);
    return kExitDone;
}

// The task table of the open home, saved after every change.
struct TaskHome {
    CliWritableHome home;
    std::unique_ptr<TSchedulTable> tasks;
    std::unique_ptr<TShedulerCore> core;

    bool open()
    {
        if (!home.open())
            return false;
        tasks = std::make_unique<TSchedulTable>(BuiltInSchema("schedul"));
        if (!TShedulerCore::LoadTasks(*tasks, TShedulerCore::TasksFile())) {
            CliContext::message(QStringLiteral("Cannot read %1.").arg(toQ(TShedulerCore::TasksFile())));
            return false;
        }
        core = std::make_unique<TShedulerCore>(*tasks, TShedulerCore::TasksFile());
        return true;
    }
};

int addTask(CliContext& cli)
{
    if (cli.args.positional.size() != 2)
        return CliContext::fail(QStringLiteral("tasks add needs one PROJECT."), kExitUsage);
    const QString name = cli.args.positional[1];
    const QString period = cli.args.value(QStringLiteral("period"), QStringLiteral("Once"));
    const QString kind = cli.args.value(QStringLiteral("kind"), QStringLiteral("submit"));
    if (kind != QLatin1String("submit") && kind != QLatin1String("crawl-submit"))
        return CliContext::fail(QStringLiteral("--kind takes submit or crawl-submit, not '%1'.").arg(kind), kExitUsage);
    if (SchedulePeriods::indexOf(fromQ(period)) < 0) {
        QStringList names;
        for (const SchedulePeriod& p : SchedulePeriods::all())
            names << QLatin1String(p.name);
        return CliContext::fail(QStringLiteral("Unknown period '%1'; one of: %2.").arg(period, names.join(QStringLiteral(", "))),
                                kExitUsage);
    }
    double time = Clock::now() + 1.0 / 24;
    if (cli.args.has(QStringLiteral("at"))) {
        const std::optional<double> at = Clock::fromText(cli.args.value(QStringLiteral("at")));
        if (!at)
            return CliContext::fail(QStringLiteral("--at takes a date and time, such as \"2027-01-31 03:00\"."), kExitUsage);
        time = *at;
    }
    TaskHome home;
    if (!home.open())
        return kExitFailed;
    const QString id = CliWritableHome::projectIdByName(name);
    if (id.isEmpty())
        return CliContext::fail(CliNoProject(name));
    if (id == QLatin1String("0"))
        return CliContext::fail(QStringLiteral("The project 'default' cannot be scheduled: save it under a name first."));
    Data->Project->Locate("PROJ_ID", fromQ(id));
    const std::string projectName = Data->Project->FieldByName("NAME")->AsString();
    if (!home.core->AddTask(fromQ(id), projectName, time, fromQ(period), fromQ(cli.args.value(QStringLiteral("notes"))), false,
                            kind == QLatin1String("crawl-submit") ? TCrawlSubmitJob::kCrawlSubmit : TCrawlSubmitJob::kSubmit))
        return CliContext::fail(QStringLiteral("This project is already added!"));
    if (!home.core->SaveTasks())
        return CliContext::fail(QStringLiteral("Cannot write %1.").arg(toQ(TShedulerCore::TasksFile())));
    const int row = home.core->FindTask(fromQ(id));
    CliContext::message(QStringLiteral("Task added for '%1', next submission %2.")
                            .arg(toQ(projectName), dayText(*home.tasks, row, "LASTTIME")));
    return kExitDone;
}

int removeTask(CliContext& cli)
{
    if (cli.args.positional.size() != 2)
        return CliContext::fail(QStringLiteral("tasks remove needs one PROJECT."), kExitUsage);
    const QString name = cli.args.positional[1];
    TaskHome home;
    if (!home.open())
        return kExitFailed;
    // By the task's own name too: a deleted project's task can still be removed.
    int row = -1;
    const QString id = CliWritableHome::projectIdByName(name);
    if (!id.isEmpty())
        row = home.core->FindTask(fromQ(id));
    for (int i = 0; row < 0 && i < home.tasks->RecordCount(); ++i)
        if (cell(*home.tasks, i, "PROJ_NAME").trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            row = i;
    if (row < 0)
        return CliContext::fail(QStringLiteral("No task for '%1' (see: zephlon tasks).").arg(name));
    home.core->RemoveTask(row);
    if (!home.core->SaveTasks())
        return CliContext::fail(QStringLiteral("Cannot write %1.").arg(toQ(TShedulerCore::TasksFile())));
    CliContext::message(QStringLiteral("Task removed."));
    return kExitDone;
}

extern "C" void onTerminate(int)
{
    CliContext::interrupted().store(true);
}

// Waits up to `ms`, waking early when a stop was asked for.
void sleepInterruptibly(int ms)
{
    for (int waited = 0; waited < ms && !CliContext::interrupted().load(); waited += 200) {
        QEventLoop loop;
        QTimer::singleShot(std::min(200, ms - waited), &loop, &QEventLoop::quit);
        loop.exec();
    }
}

enum class CheckOutcome { Ran, StoodDown, Failed };

// One check: takes the lock, runs every task due now one after another (each
// run to its end, even when a stop was asked for), saves, lets the lock go.
CheckOutcome checkOnce(QStringList& log, bool* refusedMessageShown)
{
    InstanceLock lock;
    const InstanceLock::Result locked = lock.tryLock();
    if (locked == InstanceLock::Result::Failed) {
        // Never run tasks unguarded: a window opened meanwhile would write the same tables.
        CliContext::message(QStringLiteral("Cannot take the lock of the program home %1: %2")
                                .arg(Paths::home(), lock.errorText()));
        return CheckOutcome::Failed;
    }
    if (locked == InstanceLock::Result::AlreadyHeld) {
        if (!*refusedMessageShown)
            CliContext::message(QStringLiteral("The program is running (lock %1): its internal scheduler runs the tasks; "
                                               "waiting until it is closed.")
                                    .arg(QLatin1String(InstanceLock::Name)));
        *refusedMessageShown = true;
        return CheckOutcome::StoodDown;
    }
    *refusedMessageShown = false;
    Registry::setValue(QStringLiteral("CurentPrg"), QStringLiteral("Sheduler"));
    try {
        new TData();
    } catch (const std::exception& e) {
        delete Data;
        Data = nullptr;
        CliContext::message(QStringLiteral("Cannot read the program home %1: %2").arg(Paths::home(), toQ(e.what())));
        return CheckOutcome::Failed;
    }
    // Data is created with the window's default project current; no project is open here.
    TSchedulTable tasks(BuiltInSchema("schedul"));
    CheckOutcome outcome = CheckOutcome::Ran;
    if (!TShedulerCore::LoadTasks(tasks, TShedulerCore::TasksFile())) {
        CliContext::message(QStringLiteral("Cannot read %1.").arg(toQ(TShedulerCore::TasksFile())));
        outcome = CheckOutcome::Failed;
    } else {
        TShedulerCore core(tasks, TShedulerCore::TasksFile());
        core.SetLog(log);
        qsizetype printed = log.size();
        core.LogChanged = [&] {
            const QStringList& lines = core.Log();
            // The last line may grow ("Loading sites... " + "Done"): print whole lines once the next begins.
            for (; printed + 1 < lines.size(); ++printed)
                std::fputs((lines[printed] + QLatin1Char('\n')).toUtf8().constData(), stdout);
            std::fflush(stdout);
        };
        // Dialing before each run, when the settings ask for it.
        std::unique_ptr<TShedDialer> dialer = TShedDialer::FromSettings();
        if (dialer) {
            dialer->Stopped = [] { return CliContext::interrupted().load(); };
            core.ConnectBeforeRun = [&dialer] {
                const bool ok = dialer->Connect();
                CliContext::message(QStringLiteral("Dial-Up: ") + (ok ? dialer->Status() : dialer->StatusBar()));
                return ok;
            };
            core.AfterRun = [&dialer] { dialer->Finish(); };
        }
        QEventLoop waitRun;
        core.RunEnded = [&] {
            core.Timer().stop();
            waitRun.quit();
        };
        for (;;) {
            const int before = tasks.RecordCount();
            core.DueCheck();
            if (core.RunActive()) {
                waitRun.exec();
                if (CliContext::interrupted().load())
                    break;  // stopped: the run in hand is finished, nothing new starts
                continue;
            }
            if (tasks.RecordCount() == before)
                break;
        }
        core.WaitForMail();
        core.Timer().stop();
        for (const QStringList& lines = core.Log(); printed < lines.size(); ++printed)
            std::fputs((lines[printed] + QLatin1Char('\n')).toUtf8().constData(), stdout);
        std::fflush(stdout);
        log = core.Log();
    }
    delete Data;  // saves rep_sett and system
    Data = nullptr;
    lock.unlock();
    return outcome;
}

} // namespace

int CliTasks(CliContext& cli)
{
    const QString action = cli.args.positional.value(0);
    if (action.isEmpty())
        return listTasks(cli, false);
    if (action == QLatin1String("due") && cli.args.positional.size() == 1)
        return listTasks(cli, true);
    if (action == QLatin1String("add"))
        return addTask(cli);
    if (action == QLatin1String("remove"))
        return removeTask(cli);
    return CliContext::fail(QStringLiteral("tasks takes add, remove or due, not '%1'.").arg(action), kExitUsage);
}

int CliScheduler(CliContext& cli)
{
    const bool once = cli.args.has(QStringLiteral("once"));
    // Scripts and tests may check more often than once a minute.
    bool ok = false;
    const int every = qEnvironmentVariableIntValue("ZEPHLON_SCHEDULER_CHECK_MS", &ok);
    if (ok && every > 0)
        TShedulerCore::FirstCheckMs = TShedulerCore::CheckMs = every;
    std::signal(SIGTERM, onTerminate);
    QStringList log;
    bool refusedShown = false;
    if (once) {
        const CheckOutcome outcome = checkOnce(log, &refusedShown);
        return outcome == CheckOutcome::Ran ? kExitDone : kExitFailed;
    }
    CliContext::message(QStringLiteral("Scheduler started on %1; SIGTERM or Ctrl+C stops it after the current run.")
                            .arg(Paths::home()));
    sleepInterruptibly(TShedulerCore::FirstCheckMs);
    while (!CliContext::interrupted().load()) {
        checkOnce(log, &refusedShown);
        sleepInterruptibly(TShedulerCore::CheckMs);
    }
    CliContext::message(QStringLiteral("Scheduler stopped."));
    return kExitDone;
}
