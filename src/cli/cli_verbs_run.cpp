// The verbs that run a job over the network: the crawl and the submission run.
#include "app/data.h"
#include "cli/cli_util.h"
#include "app/project.h"
#include "cli/cli_home.h"
#include "cli/cli_verbs.h"
#include "platform/text.h"
#include "record_store/project_table.h"
#include "record_store/tables.h"
#include "spider/site_changes.h"
#include "spider/spider_project.h"
#include "spider/spider_thread.h"
#include "submission/submission_plan.h"
#include "submission/submission_run.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <unordered_set>

namespace {


const char* const kStatusTexts[] = {"Registered", "Failed Registration", "Server Error", "Skipped"};

} // namespace

int CliSpider(CliContext& cli)
{
    const QString name = cli.args.positional[0];
    const bool local = cli.args.has(QStringLiteral("local"));
    if (local != cli.args.has(QStringLiteral("base")))
        return CliContext::fail(QStringLiteral("--local FILE and --base URL go together."), kExitUsage);
    if (local && cli.args.has(QStringLiteral("url")))
        return CliContext::fail(QStringLiteral("--url and --local exclude each other."), kExitUsage);
    int maxLinks = 0, levels = 0, connections = 1;
    if (cli.args.has(QStringLiteral("max-links")) &&
        !CliNumber(cli, QStringLiteral("max-links"), 1, TSpiderThread::kMaxLimit, &maxLinks))
        return kExitUsage;
    if (cli.args.has(QStringLiteral("levels")) &&
        !CliNumber(cli, QStringLiteral("levels"), 0, TSpiderThread::kMaxLimit, &levels))
        return kExitUsage;
    if (cli.args.has(QStringLiteral("connections")) &&
        !CliNumber(cli, QStringLiteral("connections"), 1, TSpiderThread::kMaxHostConnections, &connections))
        return kExitUsage;

    CliWritableHome home;
    if (!home.open() || !home.openProject(name))
        return kExitFailed;
    TProjectTable& project = *Data->Project;
    // The project's spider settings, changed by the options given.
    TSpiderProjectSettings settings = TSpiderProjectSettings::FromProject(project);
    if (cli.args.has(QStringLiteral("url"))) {
        settings.startUrl = cli.args.value(QStringLiteral("url")).trimmed();
        settings.useLocal = false;
    } else if (local) {
        settings.fileName = cli.args.value(QStringLiteral("local"));
        settings.baseUrl = cli.args.value(QStringLiteral("base")).trimmed();
        settings.useLocal = true;
    } else if (settings.startUrl.isEmpty() || settings.useLocal) {
        // A project made here crawls from its site address unless told otherwise.
        if (settings.startUrl.isEmpty())
            settings.startUrl = toQ(project.FieldByName("URL")->AsString()).trimmed();
    }
    if (cli.args.has(QStringLiteral("max-links")))
        settings.maxLinks = maxLinks;
    if (cli.args.has(QStringLiteral("levels")))
        settings.levels = levels;
    if (cli.args.has(QStringLiteral("foreign")))
        settings.useForeign = true;
    if (cli.args.has(QStringLiteral("connections")))
        settings.hostConnections = connections;

    // The spider page's checks, in its order and words.
    if (settings.useLocal) {
        const QString failure =
            SpiderCheckLocalCopy(settings.fileName, settings.baseUrl, QStringLiteral("Base URL can't be empty."));
        if (!failure.isEmpty())
            return CliContext::fail(failure, kExitUsage);
    } else if (settings.startUrl.isEmpty()) {
        return CliContext::fail(QStringLiteral("Start URL can't be empty."), kExitUsage);
    }
    if (settings.maxLinks <= 0)
        return CliContext::fail(QStringLiteral("Project '%1' reads no pages (Maximum Links is 0): give --max-links N, "
                                               "a whole number from 1 to %2.")
                                    .arg(CurrentProjectName())
                                    .arg(TSpiderThread::kMaxLimit),
                                kExitUsage);

    // The crawl replaces the list only once it has found pages; say so before
    // the work rather than after it.
    if (const int existing = Data->Links->RecordCount(); existing > 0 &&
        !cli.confirmLoss(QStringLiteral("A crawl that finds pages replaces the %1 URL(s) of project '%2' and deletes "
                                        "their submission results.").arg(existing).arg(CurrentProjectName())))
        return kExitFailed;
    settings.StoreInProject(project);
    // These two hold for this run only; the project keeps its own.
    TSpiderProjectSettings run = settings;
    if (cli.args.has(QStringLiteral("ignore-robots")))
        run.ignoreRobots = true;
    if (cli.args.has(QStringLiteral("keep-tracking")))
        run.keepTracking = true;

    QString firstError;
    // A fast crawl reads thousands of pages a second: the progress shows the
    // latest of them a few times a second.
    QString host, status;
    QTimer shown;
    shown.setInterval(200);
    QObject::connect(&shown, &QTimer::timeout, [&] {
        cli.progress(status.isEmpty() ? host : host.isEmpty() ? status : host + QStringLiteral(" (") + status + QLatin1Char(')'));
    });
    shown.start();
    TSpiderThread::Handlers handlers;
    handlers.status = [&](const QString& text) { status = text; };
    handlers.host = [&](const QString& text) {
        if (!text.isEmpty())
            host = text;
    };
    handlers.error = [&](const QString& text) {
        if (firstError.isEmpty())
            firstError = text;
        cli.endProgress();
        CliContext::message(text);
    };
    TSpiderThread::Settings crawlSettings = SpiderCrawlSettings(run, SpiderFileTypes(*Data->FAssign), Data->System.get());
    UsePreviousCrawl(crawlSettings, project.ProjectTablesDir());
    TSpiderThread crawl(std::move(crawlSettings), std::move(handlers));
    bool interrupted = false;
    crawl.start();
    runUntil([&] { return crawl.isFinished(); },
             [&] {
                 interrupted = true;
                 crawl.Terminate();
             });
    crawl.wait();
    QCoreApplication::processEvents();  // hand-overs queued before the end
    shown.stop();
    cli.endProgress();

    const bool replaced = ReplaceProjectLinks(Data->Links, Data->Lnk_Stat, crawl.Found());
    bool auditSaved = true;
    StoreCrawlAudit(crawl, project.ProjectTablesDir(), &auditSaved);
    if (replaced) {
        for (int i = 0; i < Data->Links->RecordCount(); ++i)
            cli.streamRow({QStringLiteral("ID"), QStringLiteral("URL")},
                          {cell(*Data->Links, i, "Link_ID"), cell(*Data->Links, i, "Url")});
    }
    const bool saved = home.saveProject() && auditSaved;
    const int outcome = crawl.ReturnValue();
    const QString limit = crawl.LimitText();
    const QString found = QStringLiteral("%1 URL(s) in project '%2'.").arg(Data->Links->RecordCount()).arg(CurrentProjectName()) +
                          (limit.isEmpty() ? QString() : QStringLiteral(" Stopped: %1.").arg(limit));
    if (interrupted || outcome == TSpiderThread::Terminated) {
        CliContext::message(QStringLiteral("Terminated. ") + found);
        return saved ? kExitInterrupted : kExitFailed;
    }
    if (!saved)
        return kExitFailed;
    if (!replaced)
        return CliContext::fail(QStringLiteral("The crawl found no page; the project's URLs are as they were") +
                                (firstError.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + firstError));
    CliContext::message((outcome == TSpiderThread::Success ? QStringLiteral("Spidering complete. ")
                                                           : QStringLiteral("Errors. Request done! ")) + found);
    return kExitDone;
}

int CliSubmit(CliContext& cli)
{
    const QString name = cli.args.positional[0];
    const QString resubmit = cli.args.value(QStringLiteral("resubmit"));
    if (cli.args.has(QStringLiteral("resubmit")) && resubmit != QLatin1String("failed") && resubmit != QLatin1String("all"))
        return CliContext::fail(QStringLiteral("--resubmit takes failed or all, not '%1'.").arg(resubmit), kExitUsage);

    CliWritableHome home;
    if (!home.open() || !home.openProject(name))
        return kExitFailed;

    TSubmissionPlan::Choice choice;
    auto words = [&](const char* option) {
        std::vector<std::string> out;
        for (const QString& word : cli.args.value(QLatin1String(option)).split(u',', Qt::SkipEmptyParts))
            if (!word.trimmed().isEmpty())
                out.push_back(fromQ(word.trimmed()));
        return out;
    };
    if (cli.args.has(QStringLiteral("engines")))
        choice.engineIds = words("engines");
    if (cli.args.has(QStringLiteral("classes")))
        choice.classNames = words("classes");
    const bool changedOnly = cli.args.has(QStringLiteral("changed"));
    if (changedOnly && cli.args.has(QStringLiteral("resubmit")))
        return CliContext::fail(QStringLiteral("--changed and --resubmit exclude each other."), kExitUsage);
    SubmittedChanges changes;
    if (changedOnly) {
        if (!changes.load(Data->Project->ProjectTablesDir()))
            return CliContext::fail(
                QStringLiteral("Cannot read the audit or the submitted pages of project '%1'.").arg(CurrentProjectName()));
        if (!changes.crawled())
            return CliContext::fail(QStringLiteral("Project '%1' has no complete crawl yet: run zephlon spider %1 first.")
                                        .arg(CurrentProjectName()));
        choice.onlyUrls = changes.urls();
    }
    if (resubmit == QLatin1String("failed"))
        choice.resubmit = TSubmissionPlan::Resubmit::Failed;
    else if (resubmit == QLatin1String("all"))
        choice.resubmit = TSubmissionPlan::Resubmit::All;
    const TSubmissionPlan plan = TSubmissionPlan::Make(TSubmissionPlan::OpenProject(), choice);
    if (plan.outcome == TSubmissionPlan::Outcome::NothingToResubmit ||
        plan.outcome == TSubmissionPlan::Outcome::NothingChanged) {
        CliContext::message(toQ(plan.Message(fromQ(CurrentProjectName()))));
        return kExitDone;
    }
    if (!plan.ready())
        return CliContext::fail(toQ(plan.Message(fromQ(CurrentProjectName()))));
    if (!plan.droppedIndexNow.empty()) {
        QStringList dropped;
        for (const std::string& id : plan.droppedIndexNow)
            dropped << toQ(id);
        CliContext::message(QStringLiteral("IndexNow engines share every URL they receive, so this run submits to %1 "
                                           "only and leaves out %2.")
                                .arg(toQ(plan.keptIndexNow), dropped.join(QStringLiteral(", "))));
    }
    const TSubmissionRun::ProjectValues values = TSubmissionRun::ProjectValuesFrom(*Data->Project);
    if (plan.usesIndexNow && !cli.args.has(QStringLiteral("no-key-check"))) {
        const std::string site = Data->Project->FieldByName("URL")->AsString();
        const std::string problem = plan.KeyFileProblem(site, values.indexNowKey, Data->System.get());
        if (!problem.empty()) {
            // A key made just now is kept, so the file put in place matches the next run.
            home.saveProject();
            return CliContext::fail(
                toQ(problem + "\n" + TSubmissionPlan::KeyFileAdvice(plan.KeyFileUrl(site, values.indexNowKey),
                                                                    values.indexNowKey)) +
                QStringLiteral("\n(--no-key-check submits without this check.)"));
        }
    }
    const std::vector<std::string>& urls = plan.urls;
    const std::vector<std::string>& linkIds = plan.linkIds;
    const std::vector<std::string>& engineIds = plan.engineIds;
    const std::vector<std::string>& weights = plan.weights;

    TSubmissionRun::Tables tables;
    tables.engines = Data->Engine.get();
    tables.system = Data->System.get();
    tables.status = Data->Lnk_Stat;
    tables.links = Data->Links;
    tables.project = Data->Project.get();
    TSubmissionRun run(TSubmissionRun::Mode::Interactive, tables);
    run.SetLists(urls, linkIds, engineIds);
    run.SetEngineWeights(weights);
    run.SetResubmit(plan.resubmit == TSubmissionPlan::Resubmit::Failed);
    run.SetQuickMode(cli.args.has(QStringLiteral("quick")) || IsQuickSubmit());
    run.Prepare(values);
    CliContext::message(toQ(run.Caption()));

    const QStringList columns = {QStringLiteral("Engine"), QStringLiteral("URL"), QStringLiteral("Status")};
    const QStringList changedColumns = columns + QStringList{QStringLiteral("Change")};
    run.OnRowResult = [&](int row, int code, const std::string&, const std::string& url) {
        const QString text = code >= 0 && code < 4 ? QLatin1String(kStatusTexts[code]) : QString::number(code);
        if (changedOnly)
            cli.streamRow(changedColumns, {toQ(run.Row(row).engineId), toQ(url), text,
                                           QLatin1String(SiteChanges::kindName(changes.kindOf(url)))});
        else
            cli.streamRow(columns, {toQ(run.Row(row).engineId), toQ(url), text});
        const int filled = run.Gauge() / 5;
        cli.progress(QStringLiteral("[%1%2] %3% %4 submitted, %5 failed, %6 in queue")
                         .arg(QString(filled, QLatin1Char('#')), QString(20 - filled, QLatin1Char('-')))
                         .arg(run.Gauge())
                         .arg(run.SubmittedSum())
                         .arg(run.FailedSum())
                         .arg(run.QueueSum()));
    };
    bool interrupted = false;
    run.Start();
    runUntil([&] { return run.Completed(); },
             [&] {
                 interrupted = true;
                 run.CancelAll();
             });
    cli.endProgress();
    // The pages every engine accepted count as submitted; the rest go again next time.
    const bool baseMoved = !changedOnly || changes.moveBase(*Data->Lnk_Stat, engineIds);
    const bool saved = home.saveProject() && baseMoved;
    CliContext::message(QStringLiteral("%1 submitted, %2 failed%3.")
                            .arg(run.SubmittedSum())
                            .arg(run.FailedSum())
                            .arg(interrupted ? QStringLiteral(", cancelled") : QString()));
    if (!saved)
        return kExitFailed;
    if (interrupted)
        return kExitInterrupted;
    return run.FailedSum() > 0 ? kExitFinishedWithFailures : kExitDone;
}
