// Verbs of page and report generation: doorway pages and reports.
#include "app/data.h"
#include "app/project.h"
#include "cli/cli_home.h"
#include "cli/cli_verbs.h"
#include "ftp/ftp_client_thread.h"
#include "ftp/project_ftp.h"
#include "ftp/ftp_report.h"
#include "generation/doorway_generator.h"
#include "generation/report_chart_helper.h"
#include "generation/report_generator.h"
#include "generation/report_mail.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "record_store/project_table.h"
#include "record_store/tables.h"
#include "spider/site_audit.h"
#include "spider/spider_project.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QEventLoop>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

namespace {

QString field(TMySimpleTable& table, const char* name)
{
    const int index = table.MetaRecord().IndexOf(name);
    return index < 0 || !table.Current() ? QString() : toQ(table.Fields(index)->AsString());
}

QStringList memoLines(const QString& text)
{
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    lines.removeAll(QString());
    return lines;
}

std::vector<std::string> bytes(const QStringList& list)
{
    std::vector<std::string> out;
    for (const QString& s : list)
        out.push_back(fromQ(s.trimmed()));
    return out;
}

// The report kinds by the names the verb takes.
int reportKindByName(const QString& name)
{
    const QStringList names = {QStringLiteral("full"), QStringLiteral("lastsub"), QStringLiteral("rank"),
                               QStringLiteral("project"), QStringLiteral("engines")};
    return static_cast<int>(names.indexOf(name.trimmed().toLower()));
}

bool prepareFolder(const QString& dir)
{
    if (IsReportsFolder(fromQ(QDir(dir).absolutePath()), fromQ(Paths::reports()))) {
        CliContext::message(QStringLiteral("The Reports folder is reserved for the program's needs; choose another folder."));
        return false;
    }
    if (!QDir().mkpath(dir)) {
        CliContext::message(QStringLiteral("Cannot create the folder %1.").arg(dir));
        return false;
    }
    return true;
}

// Uploads the files of `folder` into the folder of the project's FTP settings,
// reporting on stderr; Ctrl+C stops the transfer.
int uploadFolderTree(CliContext& cli, TMySimpleTable& project, const QString& folder)
{
    TFTPClientThread::Params p;
    p.localPath = folder + QLatin1Char('/');
    p.direction = TFTPClientThread::Upload;
    p.mode = TFTPClientThread::Passive;
    p.host = field(project, "FTPURL");
    p.port = field(project, "FTPPORT");
    p.remoteFolder = field(project, "FTPPATH");
    p.userName = field(project, "FTPUSER");
    p.password = field(project, "FTPPASSWD");
    ProjectFtp::ApplySecurity(project, p);
    TFtpReport report;
    QObject::connect(&report, &TFtpReport::lineAdded, [](const QString& line) {
        if (line.startsWith(QLatin1String("ERROR - ")))
            CliContext::message(line.mid(8));
    });
    QObject::connect(&report, &TFtpReport::progressChanged, [&cli](int maximum, int position) {
        cli.progress(QStringLiteral("Uploading: %1%").arg(maximum > 0 ? 100 * position / maximum : 0));
    });
    QEventLoop loop;
    QTimer interrupt;
    TFTPClientThread thread(p, &report);
    QObject::connect(&thread, &TFTPClientThread::transferFinished, &loop, &QEventLoop::quit);
    QObject::connect(&interrupt, &QTimer::timeout, [&thread] {
        if (CliContext::interrupted().load())
            thread.Stop();
    });
    interrupt.start(100);
    if (thread.isRunning())
        loop.exec();
    thread.wait();
    cli.endProgress();
    switch (thread.Result()) {
    case TFTPClientThread::Success:
        return kExitDone;
    case TFTPClientThread::Stopped:
        return kExitInterrupted;
    default:
        return CliContext::fail(QStringLiteral("The upload failed."));
    }
}

} // namespace

int CliDoorway(CliContext& cli)
{
    const QString name = cli.args.positional[0];
    const QString templateFile = cli.args.value(QStringLiteral("template"));
    if (templateFile.isEmpty())
        return CliContext::fail(QStringLiteral("--template FILE is required (a .tst file, or the name of one in %1).")
                                    .arg(Paths::templates()),
                                kExitUsage);
    const bool upload = cli.args.has(QStringLiteral("upload"));
    if (upload == cli.args.has(QStringLiteral("out")))
        return CliContext::fail(QStringLiteral("Give --out DIR or --upload."), kExitUsage);
    int count = 1;
    if (cli.args.has(QStringLiteral("count")) &&
        !CliNumber(cli, QStringLiteral("count"), 0, DoorwayGenerator::kMaxCount, &count))
        return kExitUsage;
    int timeoutSeconds = 10;
    if (cli.args.has(QStringLiteral("timeout")) &&
        !CliNumber(cli, QStringLiteral("timeout"), 0, 86400, &timeoutSeconds))
        return kExitUsage;
    const bool addUrls = cli.args.has(QStringLiteral("add-urls"));
    QString path = templateFile;
    if (!QFileInfo(path).isFile() && QFileInfo(Paths::templates() + templateFile).isFile())
        path = Paths::templates() + templateFile;
    if (!QFileInfo(path).isFile())
        return CliContext::fail(QStringLiteral("No template '%1'.").arg(templateFile));
    // Uploaded pages are written in a private folder of this run, removed on return.
    QTemporaryDir uploadFolder;
    if (upload && !uploadFolder.isValid())
        return CliContext::fail(QStringLiteral("Cannot create a temporary folder for the upload."));
    const QString out = upload ? uploadFolder.path() : cli.args.value(QStringLiteral("out"));
    if (!QDir().mkpath(out))
        return CliContext::fail(QStringLiteral("Cannot create the folder %1.").arg(out));

    CliReadOnlyHome home;
    if (!home.open() || !home.openProject(name))
        return kExitFailed;
    TProjectTable& project = home.projects();
    if (upload && field(project, "FTPURL").trimmed().isEmpty())
        return CliContext::fail(QStringLiteral("Project '%1' has no FTP host.").arg(name));
    DoorwayGenerator g(fromQ(Paths::templates()));
    g.useTemplateFile(fromQ(QFileInfo(path).absoluteFilePath()));
    DoorwayInputs& in = g.inputs();
    in.author = fromQ(field(project, "Author"));
    in.title = fromQ(field(project, "Title"));
    in.description = fromQ(field(project, "Desc"));
    in.keywords = bytes(memoLines(field(project, "KeyWords")));
    in.phrases = bytes(cli.args.value(QStringLiteral("phrases")).split(u';', Qt::SkipEmptyParts));
    if (in.phrases.empty())
        in.phrases = bytes(memoLines(field(project, "Desc")));
    in.company = fromQ(cli.args.value(QStringLiteral("company")));
    in.siteUrl = fromQ(field(project, "URL"));
    in.doorwayUrl = fromQ(cli.args.value(QStringLiteral("dw-url"), field(project, "URL")));
    in.count = count;
    in.localPath = fromQ(QDir(out).absolutePath());
    in.addToSubmission = false;
    if (g.prepare() != DoorwayGenerator::Check::Ok)
        return CliContext::fail(QStringLiteral("No templates. Cannot generate doorway pages."));
    CliContext::message(QString::fromUtf8(DoorwayGenerator::kSpamPolicyNote));
    // The first pass only names the pages; the second writes them, one line each.
    int done = 0;
    QElapsedTimer pageClock;
    pageClock.start();
    DoorwayGenerator::Progress progress;
    progress.setMaximum = [](int) {};
    progress.advance = [&](int) {
        pageClock.restart();
        if (++done > count)
            cli.progress(QStringLiteral("Page %1 of %2").arg(done - count).arg(count));
    };
    progress.cancelled = [] { return CliContext::interrupted().load(); };
    bool timedOut = false;
    int statements = 0;
    g.host().script().setStatementCallback([&](TCs2PascalScript& s) {
        if (CliContext::interrupted().load())
            s.requestCancel();
        // A template's endless loop must not hang the shell or a job that runs the verb.
        if (timeoutSeconds > 0 && (++statements & 255) == 0 && pageClock.elapsed() > 1000LL * timeoutSeconds) {
            timedOut = true;
            s.requestCancel();
        }
        return 0;
    });
    const bool ok = g.run(progress);
    cli.endProgress();
    if (timedOut)
        return CliContext::fail(QStringLiteral("Page %1 did not finish within %2 second(s) and was stopped (see --timeout).")
                                    .arg(std::max(1, done - count))
                                    .arg(timeoutSeconds));
    if (!ok)
        return CliContext::interrupted().load() ? kExitInterrupted : CliContext::fail(toQ(g.error()));
    if (!g.savePages(in.localPath))
        return CliContext::fail(toQ(g.error()));
    if (upload) {
        const int result = uploadFolderTree(cli, project, out);
        if (result != kExitDone)
            return result;
    }
    const std::vector<std::string> urls = g.pageUrls();
    if (addUrls) {
        // The pages join the project's URLs as the window's check box adds them.
        CliWritableHome writable;
        if (!writable.open() || !writable.openProject(name))
            return kExitFailed;
        TMySimpleTable& links = *Data->Links;
        QSet<QString> listed;
        const int urlField = links.MetaRecord().IndexOf("Url");
        for (int i = 0; urlField >= 0 && i < links.RecordCount(); ++i)
            listed.insert(toQ(links.Records(i)->Fields(urlField)->AsString()));
        for (const std::string& url : urls)
            if (!listed.contains(toQ(url))) {
                AppendProjectLink(links, toQ(url));
                listed.insert(toQ(url));
            }
        if (!writable.saveProject())
            return kExitFailed;
    }
    QList<QStringList> rows;
    for (std::size_t k = 0; k < urls.size(); ++k)
        rows << QStringList{toQ(g.fileNames()[k]), toQ(urls[k])};
    cli.table({QStringLiteral("File"), QStringLiteral("URL")}, rows);
    for (const std::string& line : g.log())
        if (line.rfind("##", 0) == 0)
            CliContext::message(QStringLiteral("A script block failed; see the template (error at %1).").arg(toQ(line)));
    return kExitDone;
}

int CliReport(CliContext& cli)
{
    const int kind = reportKindByName(cli.args.value(QStringLiteral("kind")));
    if (kind < 0)
        return CliContext::fail(QStringLiteral("--kind takes full, lastsub, rank, project or engines."), kExitUsage);
    const bool email = cli.args.has(QStringLiteral("email"));
    const QString htmlDir = cli.args.value(QStringLiteral("html")), textDir = cli.args.value(QStringLiteral("text"));
    if (htmlDir.isEmpty() && textDir.isEmpty() && !email)
        return CliContext::fail(QStringLiteral("Give --html DIR, --text DIR or --email."), kExitUsage);
    if ((!htmlDir.isEmpty() && !prepareFolder(htmlDir)) || (!textDir.isEmpty() && !prepareFolder(textDir)))
        return kExitFailed;

    CliReadOnlyHome home;
    if (!home.open() || !home.openProject(cli.args.positional[0]) || !home.loadRankingTables())
        return kExitFailed;
    TProjectTable& project = home.projects();
    TEngineTable engine;
    TPopulTable popul;
    TDef_CatTable defCat;
    TRep_SettTable repSett;
    TSystemTable system;
    for (auto [table, file] : {std::pair<TMyTable*, const char*>{&engine, "engine.pdb"}, {&popul, "popul.pdb"},
                               {&defCat, "def_cat.pdb"}, {&repSett, "rep_sett.pdb"}, {&system, "system.pdb"}})
        if (!CliReadOnlyHome::readTable(*table, Paths::db() + QString::fromLatin1(file)))
            return CliContext::fail(QStringLiteral("Cannot read %1%2.").arg(Paths::db(), QString::fromLatin1(file)));
    ReportSettings settings;
    QStringList recipients;
    const QString id = field(project, "PROJ_ID");
    if (repSett.MetaRecord().IndexOf("PROJ_ID") >= 0 && repSett.Locate("PROJ_ID", fromQ(id))) {
        settings.companyName = fromQ(field(repSett, "UserName"));
        settings.companyUrl = fromQ(field(repSett, "UserURL"));
        settings.logoFile = fromQ(field(repSett, "UserLogo"));
        settings.clientName = fromQ(field(repSett, "CliName"));
        settings.address = fromQ(field(repSett, "CliAddress"));
        settings.city = fromQ(field(repSett, "CliCity"));
        settings.state = fromQ(field(repSett, "CliState"));
        settings.zip = fromQ(field(repSett, "CliZip"));
        settings.phone = fromQ(field(repSett, "CliPhone"));
        settings.clientUrl = fromQ(field(repSett, "CliURL"));
        recipients = memoLines(field(repSett, "EMAILS"));
    }
    std::vector<std::string> addresses;
    if (email) {
        std::string bad;
        if (recipients.isEmpty())
            return CliContext::fail(QStringLiteral("The project has no report recipients (rep_sett EMAILS)."));
        if (!ParseRecipients(bytes(recipients), &addresses, &bad))
            return CliContext::fail(QStringLiteral("Incorrect E-mail address: <%1>").arg(toQ(bad)));
    }
    // The site audit of the last crawl, read in place; a project never crawled has none.
    SiteAudit audit;
    const QString auditFile = ProjectDirectory(field(project, "Name")) + QLatin1String(SiteAudit::kFileName);
    const bool crawled = QFile::exists(auditFile);
    if (crawled) {
        TAuditTable table;
        if (!CliReadOnlyHome::readTable(table, auditFile))
            return CliContext::fail(QStringLiteral("Cannot read %1.").arg(auditFile));
        audit.take(table);
    }
    ReportTables tables{&project, &project.KeywordTable(), &project.LinksTable(), &project.Lnk_StatTable(),
                        &project.RankStatTable(), &engine, &popul, &defCat};
    tables.audit = crawled ? &audit : nullptr;
    const ReportKind reportKind = static_cast<ReportKind>(kind);
    const ReportKindInfo& info = reportKindInfo(reportKind);
    QList<QStringList> rows;
    auto makeGenerator = [&](const QString& dir) {
        auto g = std::make_unique<ReportGenerator>(tables, settings, reportKind, fromQ(Paths::reports()),
                                                   fromQ(QDir(dir.isEmpty() ? QDir::tempPath() : dir).absolutePath()));
        g->setDateFormatter([](double d) { return fromQ(Clock::toText(d)); });
        g->setFallbackReportsDir(fromQ(Paths::installDataDir() + QStringLiteral("reports/")));
        g->setCancelTest([] { return CliContext::interrupted().load(); });
        return g;
    };
    std::string text;
    if (!textDir.isEmpty() || email) {
        auto g = makeGenerator(textDir);
        cli.progress(QStringLiteral("Generating Text Report"));
        if (!textDir.isEmpty()) {
            // Written as it is expanded; kept in memory only for the e-mail.
            if (!g->writeText(email ? &text : nullptr))
                return CliContext::interrupted().load() ? kExitInterrupted : CliContext::fail(toQ(g->error()));
            rows << QStringList{QStringLiteral("text"), QDir(textDir).absoluteFilePath(QString::fromLatin1(info.textOutput))};
        } else if (!g->expandText(text)) {
            return CliContext::fail(toQ(g->error()));
        }
    }
    if (email) {
        cli.progress(QStringLiteral("Sending Email Report"));
        Smtp::Server server;
        if (!ReportMailServer(fromQ(field(system, "SMTPSer")), fromQ(field(system, "SMTPPort").trimmed()),
                              fromQ(field(system, "SMTPUSER")), fromQ(field(system, "SMTPPASS")), server))
            return CliContext::fail(QStringLiteral("SMTP port not given. See System options."));
        QString from = Registry::value(QStringLiteral("FromAddress"));
        QString fromName = Registry::value(QStringLiteral("FromName"));
        if (from.isEmpty())
            from = QStringLiteral("reports@zephlon.invalid");
        if (fromName.isEmpty())
            fromName = QStringLiteral("Zephlon Report");
        const std::string logo = !settings.logoFile.empty() && QFileInfo(toQ(settings.logoFile)).isFile()
                                     ? settings.logoFile
                                     : fromQ(Paths::reports()) + "logo.gif";
        Smtp smtp;
        if (!smtp.send(server, BuildReportMail(text, info.subject, fromQ(from), fromQ(fromName), addresses, logo)))
            return CliContext::fail(QStringLiteral("Problem sending email: %1").arg(toQ(smtp.error())));
        QStringList sentTo;
        for (const std::string& a : addresses)
            sentTo << toQ(a);
        rows << QStringList{QStringLiteral("email"), sentTo.join(QStringLiteral(", "))};
    }
    if (!htmlDir.isEmpty()) {
        auto g = makeGenerator(htmlDir);
        // Charts are drawn by a helper program: this process loads no widget library.
        const std::string helper = fromQ(QCoreApplication::applicationDirPath() + QStringLiteral("/zephlon-chart"));
        g->setChartRenderer([helper](const std::vector<ReportChart>& charts) { return RenderChartsInHelper(charts, helper); });
        cli.progress(QStringLiteral("Generating HTML Report"));
        if (!g->buildHtml())
            return CliContext::interrupted().load() ? kExitInterrupted : CliContext::fail(toQ(g->error()));
        for (const std::string& page : g->htmlPages())
            rows << QStringList{QStringLiteral("html"), QDir(htmlDir).absoluteFilePath(toQ(page) + QStringLiteral(".htm"))};
    }
    cli.endProgress();
    cli.table({QStringLiteral("Output"), QStringLiteral("Where")}, rows);
    return kExitDone;
}
