// zephlon update: the database and the program from the update server.
#include "app/data.h"
#include "cli/cli_home.h"
#include "cli/cli_verbs.h"
#include "ftp/ftp_report.h"
#include "ftp/updater.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "record_store/my_field.h"
#include "record_store/tables.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

QString programVersion()
{
    // The version --version prints: the one the published list is compared with.
    return QString::fromLatin1(kProgramVersion);
}

int exitFor(TUpdater::Outcome outcome)
{
    switch (outcome) {
    case TUpdater::Outcome::Done:
    case TUpdater::Outcome::Latest: return kExitDone;
    case TUpdater::Outcome::Terminated: return kExitInterrupted;
    default: return kExitFailed;
    }
}

} // namespace

int CliUpdate(CliContext& cli)
{
    const bool check = cli.args.flags.contains(QStringLiteral("check"));
    const bool program = cli.args.flags.contains(QStringLiteral("program"));
    CliWritableHome home;
    if (!home.open())
        return kExitFailed;
    TFtpReport report;
    TUpdater updater(&report);
    updater.askFirst = false;
    QObject::connect(&report, &TFtpReport::lineAdded, &report, [](const QString& line) { CliContext::message(line); });
    QObject::connect(&report, &TFtpReport::progressChanged, &report, [&cli](int maximum, int position) {
        if (maximum > 0)
            cli.progress(QStringLiteral("%1%").arg(static_cast<qint64>(position) * 100 / maximum));
    });
    // Ctrl+C ends the running download; nothing is replaced then.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &watch, [&updater] {
        if (CliContext::interrupted().load())
            updater.Terminate();
    });
    watch.start(100);
    TSystemTable& system = *Data->System;
    system.First();
    const QString localVersion = toQ(system.FieldByName("Version")->AsString());
    if (check) {
        const TUpdater::Outcome db = updater.UpdateDatabase(system, Paths::home(), true);
        const TUpdater::Outcome prog = updater.UpdateProgram(system, Paths::home(), programVersion(), true);
        cli.endProgress();
        cli.fields({{QStringLiteral("Database"), localVersion},
                    {QStringLiteral("Server database"),
                     updater.serverDatabaseVersion() > 0 ? QString::number(updater.serverDatabaseVersion()) : QString()},
                    {QStringLiteral("Database update"),
                     db == TUpdater::Outcome::Done ? QStringLiteral("available") : QStringLiteral("none")},
                    {QStringLiteral("Program"), programVersion()},
                    {QStringLiteral("Server program"), updater.serverVersion()},
                    {QStringLiteral("Program update"),
                     prog == TUpdater::Outcome::Done ? QStringLiteral("available") : QStringLiteral("none")}});
        if (db == TUpdater::Outcome::Terminated || prog == TUpdater::Outcome::Terminated)
            return kExitInterrupted;
        // "available" and "none" are answers; a server that gave no trusted answer is a failure.
        return exitFor(db) == kExitDone && exitFor(prog) == kExitDone ? kExitDone : kExitFailed;
    }
    const TUpdater::Outcome outcome = program ? updater.UpdateProgram(system, Paths::home(), programVersion())
                                              : updater.UpdateDatabase(system, Paths::home());
    cli.endProgress();
    return exitFor(outcome);
}
