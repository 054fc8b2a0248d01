#include "cli/cli.h"

#include "app/command_line.h"
#include "app/data.h"
#include "app/store_bridge.h"
#include "cli/cli_context.h"
#include "cli/cli_settings.h"
#include "cli/cli_verbs.h"
#include "platform/http.h"
#include "platform/paths.h"
#include "platform/prompt.h"
#include "platform/text.h"
#include "record_store/table_file.h"

#include <QCoreApplication>
#include <csignal>
#include <cstring>
#include <exception>
#include <functional>
#include <vector>

namespace {

// A day: longer waits are surely a mistake.
constexpr int kMaxLockWaitSeconds = 86400;

// ---- the verb table: a new verb is one entry here and its function ---------
struct CliVerb {
    const char* name;
    const char* synopsis;   // after "zephlon "
    const char* summary;
    const char* valueOptions;  // comma-separated, without "--"
    const char* flagOptions;
    int minWords;  // positional words after the verb
    int maxWords;  // -1: any number
    int (*run)(CliContext&);
};

const std::vector<CliVerb>& verbs()
{
    static const std::vector<CliVerb> table = {
        {"projects", "projects", "List the projects with their site, URLs and last run.", "", "", 0, 0, CliProjects},
        {"project",
         "project new NAME --url URL [--title T] [--description D] [--keywords K1,K2] [--email E]\n"
         "  zephlon project show NAME [--raw]\n"
         "  zephlon project set NAME SETTING=VALUE... [PASSWORD-SETTING]\n"
         "  zephlon project engines NAME [--classes NAME,...|none] [--assign ID,...|all|none]\n"
         "  zephlon project delete NAME --yes",
         "Create, show, change or delete a project. show names the settings (site, ftp-host, ftp-user, "
         "ftp-folder, report-recipients ...; --raw: the stored field names) and tells whether a password is set; "
         "set takes those names (or stored field names). A password setting is given alone and read from "
         "$ZEPHLON_PASSWORD or standard input, never from the command line. engines: the classes and engines a "
         "submission takes when none are named (as the submission page checks them).",
         "url,title,description,keywords,email,assign,classes", "raw", 2, -1, CliProject},
        {"urls", "urls PROJECT [add URL... | delete URL... | clear | select URL...|--all | unselect URL...|--all]",
         "List or change the project's URLs, or choose the ones a submission takes (select).", "", "all", 1, -1,
         CliUrls},
        {"spider",
         "spider PROJECT [--url URL] [--max-links N] [--levels N] [--local FILE --base URL] [--foreign]\n"
         "         [--ignore-robots] [--keep-tracking] [--connections N]\n"
         "  --max-links N    pages to read at most, 1 to 1000000 (default: the project's Maximum Links;\n"
         "                   100 in a project made with project new)\n"
         "  --levels N       link levels to follow, 1 to 1000000, 0 for no limit (default: the project's\n"
         "                   Levels for spider; 5 in a project made with project new)\n"
         "  --ignore-robots  read what robots.txt disallows, for this run (default: obeyed)\n"
         "  --keep-tracking  keep utm_*, gclid and fbclid in addresses, for this run (default: dropped)\n"
         "  --connections N  requests to one host at a time, 1 to 16 (default: the project's, 1)\n"
         "Only pages that answer 200, may be indexed and are their own canonical address become the\n"
         "project's URLs; the crawl replaces them only when it finds at least one. zephlon audit shows the rest.",
         "Crawl the site and make its pages the project's URLs (URLs on stdout).",
         "url,max-links,levels,local,base,connections", "foreign,ignore-robots,keep-tracking", 1, 1, CliSpider},
        {"audit",
         "audit PROJECT [--only broken|redirects|noindex|titles|descriptions|duplicates]\n"
         "Every address the last crawl met: status, redirect, content type, size, response time, title,\n"
         "description, h1 count, canonical, robots directives, depth, inlinks, content hash, Last-Modified,\n"
         "ETag, and who links to each broken link. The counts per finding go to stderr.\n"
         "Exit code 3 when the site has a broken link (4xx, 5xx, no answer, a redirect loop).",
         "The site audit of the project's last crawl.", "only", "", 1, 1, CliAudit},
        {"sitemap",
         "sitemap PROJECT --out DIR | --upload\n"
         "XML sitemaps of the pages the last crawl listed: sitemap.xml, or an index with sitemap1.xml ... when\n"
         "there are more than 50,000 pages. --upload puts them on the web server of the project's FTP settings.",
         "Write or upload the XML sitemaps of the project's pages.", "out", "upload", 1, 1, CliSitemap},
        {"changes",
         "changes PROJECT\n"
         "The pages of the last complete crawl that are new, changed (content, or ETag and Last-Modified) or\n"
         "removed (404, 410, or no longer on the site) since the last submission; zephlon submit PROJECT --changed\n"
         "sends exactly these.",
         "What changed on the site since the last submission.", "", "", 1, 1, CliChanges},
        {"engines", "engines [--class NAME]", "List the engine database.", "class", "", 0, 0, CliEngines},
        {"submit",
         "submit PROJECT [--engines ID,...] [--classes NAME,...] [--resubmit failed|all] [--changed] [--quick]\n"
         "         [--no-key-check]\n"
         "  --changed  only the pages new, changed or removed since the last submission (see zephlon changes);\n"
         "             once every engine has accepted a page it counts as submitted",
         "Submit the project's checked URLs (every URL when none is checked) to the engines named, else to the "
         "project's engines; results as they come. Before an IndexNow engine runs, the site's key file is checked "
         "(--no-key-check skips it). Exit code 3: the run finished with failed results.",
         "engines,classes,resubmit", "quick,no-key-check,changed", 1, 1, CliSubmit},
        {"stats", "stats PROJECT [--summary]", "The last run's submission statistics, full or summary.", "", "summary",
         1, 1, CliStats},
        {"rank",
         "rank PROJECT [--source gsc|bing|mojeek-api|brave|scan,...] [--engines NAME,...] [--depth N]\n"
         "             [--keywords K1,K2]\n"
         "  zephlon rank PROJECT --history [--keyword K] [--source S,...]\n"
         "  --source    where positions come from: scan reads the ranking engines' result pages (the default);\n"
         "              gsc, bing, mojeek-api and brave ask the service with the account kept by zephlon account\n"
         "  --engines   result-page engines, by name or number (default: those checked on the Ranking page)\n"
         "  --keywords  default: the checked keywords, else all listed, else the project's keywords\n"
         "--history lists past runs of every source side by side.",
         "Find the site's rank for the keywords (results as they come), or show past runs.",
         "engines,depth,keywords,keyword,source", "history", 1, 1, CliRank},
        {"linkage",
         "linkage SITE [--source scan|bing-api] [--engines NAME,...] [--links-to URL]\n"
         "  --source    bing-api: the inbound links Bing Webmaster Tools knows for your verified site, per page\n"
         "              and in all (needs zephlon account add bing); scan (the default): the link-count engines'\n"
         "              result pages, which count pages that mention the site\n"
         "  --links-to  with bing-api: the pages that link to this page of the site, with their anchor texts",
         "Count the links to the site: inbound links from the webmaster API, or pages the link-count engines know.",
         "engines,source,links-to", "", 1, 1, CliLinkage},
        {"search-console",
         "search-console SITE [--by query,page,date] [--days N] [--keyword K] [--limit N]\n"
         "  --by       how rows are grouped: query (the default), page, date, or several of them\n"
         "  --days     the last N days up to today, 1 to 480 (default 28)\n"
         "  --keyword  only this query\n"
         "  --limit    rows at most, 1 to 25000 (default 1000)\n"
         "The verified property that holds the site is found among the account's (zephlon account add gsc).",
         "Google Search Console data of your verified site: clicks, impressions, click rate and average position.",
         "by,days,keyword,limit", "", 1, 1, CliSearchConsole},
        {"account",
         "account [list]\n"
         "  zephlon account add bing|mojeek|brave\n"
         "  zephlon account add gsc --client-id ID   (sign in in the browser; the client secret on stdin)\n"
         "  zephlon account add gsc --key-file FILE  (a service account's JSON key file)\n"
         "  zephlon account remove gsc|bing|mojeek|brave",
         "The keys of the outside services the ranking and link counts ask: list shows which are set and which "
         "store holds them; add reads the key from $ZEPHLON_PASSWORD or standard input, never from the command "
         "line, and keeps it in the system keyring (else in a file only you may read); remove forgets it.",
         "client-id,key-file", "", 0, 2, CliAccount},
        {"analyze", "analyze URL|FILE [--compare URL|FILE] [--words 1,2,3] [--top N] [--json]",
         "Keyword density of a page (and of a second one): the words and 2- and 3-word phrases tables.",
         "compare,words,top", "", 1, 1, CliAnalyze},
        {"meta", "meta FILE|URL [NAME=VALUE...] [--set NAME=VALUE] [--out FILE]",
         "Show a page's keywords, description and author meta tags, or rewrite them (names: keywords, description, "
         "author, robots).",
         "set,out", "", 1, -1, CliMeta},
        {"doorway",
         "doorway PROJECT --template FILE [--count N] [--out DIR | --upload] [--dw-url URL] [--phrases P1;P2] "
         "[--company NAME] [--timeout SECONDS] [--add-urls]",
         "Generate doorway pages from a template with the project's title, keywords and URL (files on stdout); "
         "--timeout stops a page's scripts after SECONDS (default 10, 0 for no limit), --add-urls adds the pages to "
         "the project's URLs.",
         "template,count,out,dw-url,phrases,company,timeout", "upload,add-urls", 1, 1, CliDoorway},
        {"report", "report PROJECT --kind full|lastsub|rank|project|engines [--html DIR] [--text DIR] [--email]",
         "Write the project's HTML or text report, or e-mail it to the project's report recipients.",
         "kind,html,text", "email", 1, 1, CliReport},
        {"update", "update [--check] [--program]",
         "Update the engine database from the update server; --program fetches a signed program update, --check only "
         "tells what is waiting.",
         "", "check,program", 0, 0, CliUpdate},
        {"ftp", "ftp ls PROJECT-or-URL [FOLDER]\n  zephlon ftp mkdir PROJECT-or-URL FOLDER\n"
                "  zephlon ftp rmdir PROJECT-or-URL FOLDER\n"
                "  zephlon ftp put PROJECT-or-URL LOCAL [REMOTE-FOLDER]\n"
                "  zephlon ftp get PROJECT-or-URL REMOTE-FILE [LOCAL]\n"
                "  (URL: ftp://, ftps:// or sftp://USER@HOST[:PORT]/PATH; options --trust-fingerprint SHA256, "
                "--allow-plain)",
         "List, make or remove folders on the project's web server (its FTP settings); upload a file or a folder "
         "tree to it, or download a file from it. TLS is required unless the project has it off or --allow-plain "
         "is given.",
         "trust-fingerprint", "allow-plain", 2, 4, CliFtp},
        {"import", "import FILE-or-FOLDER [--dry-run]",
         "Import the projects of an older version's session.zro, or of every one found below a folder.", "",
         "dry-run", 1, 1, CliImport},
        {"settings", "settings [set SETTING=VALUE... [PASSWORD-SETTING]]",
         "Show or change the program-wide settings: the mail server for reports (smtp-server, smtp-port, smtp-user, "
         "smtp-password), the sender (mail-from, mail-from-name) and the proxy (proxy, proxy-port, proxy-user, "
         "proxy-password). A password setting is given alone and read from $ZEPHLON_PASSWORD or standard input.",
         "", "", 0, -1, CliSettings},
        {"tasks",
         "tasks [add PROJECT [--at \"DATE TIME\"] [--period NAME] [--notes T] [--kind submit|crawl-submit] |\n"
         "         remove PROJECT | due]\n"
         "  --kind crawl-submit  crawl the site, submit only the pages new, changed or removed since the last\n"
         "                       submission, upload the sitemap (with FTP settings) and mail a summary",
         "List the scheduled submissions, add or remove one, or list those due now.", "at,period,notes,kind", "", 0, 2,
         CliTasks},
        {"scheduler", "scheduler [--once]",
         "Run the scheduled submissions when due until stopped (SIGTERM ends it after the current run); "
         "--once runs what is due now and exits.",
         "", "once", 0, 0, CliScheduler},
    };
    return table;
}

const CliVerb* findVerb(const QString& name)
{
    for (const CliVerb& verb : verbs())
        if (name == QLatin1String(verb.name))
            return &verb;
    return nullptr;
}

const char* const kCommonOptions =
    "Options of every verb:\n"
    "  --home DIR   the program home (else $ZEPHLON_HOME, else ~/.local/share/zephlon)\n"
    "  --json       results as JSON (one document, or one JSON line per result of a stream)\n"
    "  --tsv        results as tab-separated values\n"
    "  --yes        go ahead where the answer would lose data\n"
    "  --wait SECONDS  a verb that writes waits this long while another process uses the home\n"
    "               (default 0: it refuses at once, with exit code 1)\n"
    "Exit codes: 0 done, 1 the job could not run, 2 bad usage, 3 finished with failed results (submit)\n"
    "  or with a broken link found (audit), 130 interrupted (Ctrl+C).\n";

QString usage()
{
    QString text = QStringLiteral("Usage: zephlon VERB [ARGUMENTS] [OPTIONS]   (no verb: the window program)\n\n");
    for (const CliVerb& verb : verbs())
        text += QStringLiteral("  %1\n      %2\n").arg(QLatin1String(verb.name), QLatin1String(verb.summary));
    text += QStringLiteral("\nzephlon VERB --help shows a verb's arguments. zephlon --version shows the version.\n\n");
    return text + QLatin1String(kCommonOptions);
}

QString verbUsage(const CliVerb& verb)
{
    return QStringLiteral("Usage: zephlon %1\n%2\n\n%3")
        .arg(QLatin1String(verb.synopsis), QLatin1String(verb.summary), QLatin1String(kCommonOptions));
}

void print(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

int usageError(const QString& text, const CliVerb* verb)
{
    CliContext::message(text + (verb ? QStringLiteral(" (see: zephlon %1 --help)").arg(QLatin1String(verb->name))
                                     : QStringLiteral(" (see: zephlon --help)")));
    return kExitUsage;
}

bool isProgramSwitch(const QString& a)
{
    // The window program's switches, which a verb accepts too.
    if (a.size() < 2 || (a[0] != QLatin1Char('-') && a[0] != QLatin1Char('/')) || a.startsWith(QLatin1String("--")))
        return false;
    const QString name = a.mid(1).toUpper();
    return name == QLatin1String("DEBUG") || name == QLatin1String("TH") || name == QLatin1String("D");
}

// A prompt an engine would show: written to stderr, answered by its escape
// button (Cancel, No, else Ok), which never goes ahead with a question.
void installHeadlessPrompts()
{
    Prompt::Presenter presenter;
    presenter.message = [](const Prompt::Shown& shown) {
        const char* kinds[] = {"", "warning: ", "error: ", "question: "};
        CliContext::message(QLatin1String(kinds[static_cast<int>(shown.kind)]) + shown.text);
        if (shown.buttons & Prompt::Cancel)
            return Prompt::Cancel;
        if (shown.buttons & Prompt::No)
            return Prompt::No;
        if (shown.buttons & Prompt::Abort)
            return Prompt::Abort;
        return Prompt::Ok;
    };
    presenter.input = [](const Prompt::Shown& shown, QString&, bool) {
        CliContext::message(QStringLiteral("question: ") + shown.caption + QStringLiteral(": ") + shown.text +
                            QStringLiteral(" (not answered without a window)"));
        return false;
    };
    Prompt::setPresenter(std::move(presenter));
}

extern "C" void onInterrupt(int)
{
    CliContext::interrupted().store(true);
}

} // namespace

bool IsCliInvocation(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--home") == 0 || std::strcmp(a, "--wait") == 0) {
            ++i;
            continue;
        }
        if (std::strncmp(a, "--home=", 7) == 0 || std::strncmp(a, "--wait=", 7) == 0 ||
            isProgramSwitch(QString::fromLocal8Bit(a)))
            continue;
        // The options of every verb may come before it: zephlon --home H --json projects.
        if (std::strcmp(a, "--json") == 0 || std::strcmp(a, "--tsv") == 0 || std::strcmp(a, "--yes") == 0)
            continue;
        if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0 || std::strcmp(a, "--version") == 0)
            return true;
        // Any other word is a verb (an unknown one is a usage error, not a window).
        return a[0] != '-' && a[0] != '/';
    }
    return false;
}

int RunCli(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Velk"));
    QCoreApplication::setApplicationName(QStringLiteral("Zephlon"));
    QCoreApplication::setApplicationVersion(QLatin1String(kProgramVersion));
    Http::readLimitSettings();
    const QStringList arguments = QCoreApplication::arguments();
    CommandLine::setArguments(arguments);
    installHeadlessPrompts();

    // One pass: the program-wide options anywhere, the verb, then its words and options.
    CliContext cli;
    const CliVerb* verb = nullptr;
    bool help = false, json = false, tsv = false;
    QString verbName;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString a = arguments[i];
        if (a == QLatin1String("--home")) {
            if (i + 1 >= arguments.size())
                return usageError(QStringLiteral("--home needs a folder."), verb);
            ++i;
            continue;
        }
        if (a.startsWith(QLatin1String("--home=")) || isProgramSwitch(a))
            continue;
        if (a == QLatin1String("--wait") || a.startsWith(QLatin1String("--wait="))) {
            if (a == QLatin1String("--wait") && i + 1 >= arguments.size())
                return usageError(QStringLiteral("--wait needs a number of seconds."), verb);
            const QString value = a == QLatin1String("--wait") ? arguments[++i] : a.mid(7);
            bool ok = false;
            const int seconds = value.trimmed().toInt(&ok);
            if (!ok || seconds < 0 || seconds > kMaxLockWaitSeconds)
                return usageError(QStringLiteral("--wait: '%1' is not a whole number of seconds from 0 to %2.")
                                      .arg(value)
                                      .arg(kMaxLockWaitSeconds),
                                  verb);
            CliContext::lockWaitMs() = seconds * 1000;
            continue;
        }
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            help = true;
            continue;
        }
        if (a == QLatin1String("--version")) {
            print(QStringLiteral("zephlon %1\n").arg(QLatin1String(kProgramVersion)));
            return kExitDone;
        }
        if (a == QLatin1String("--json") || a == QLatin1String("--tsv") || a == QLatin1String("--yes")) {
            (a == QLatin1String("--json") ? json : a == QLatin1String("--tsv") ? tsv : cli.yes) = true;
            continue;
        }
        if (!verb && verbName.isEmpty()) {
            verbName = a;
            verb = findVerb(a);
            if (!verb && isProgramSwitch(QLatin1Char('-') + a))
                return usageError(QStringLiteral("Unknown verb '%1': the program's switch is written -%1 (or /%1).").arg(a),
                                  nullptr);
            if (!verb && !a.startsWith(QLatin1Char('-')))
                return usageError(QStringLiteral("Unknown verb '%1'.").arg(a), nullptr);
            if (!verb)
                return usageError(QStringLiteral("Unknown option '%1'.").arg(a), nullptr);
            continue;
        }
        if (a.startsWith(QLatin1String("--"))) {
            QString name = a.mid(2), value;
            const qsizetype eq = name.indexOf(QLatin1Char('='));
            if (eq >= 0) {
                value = name.mid(eq + 1);
                name = name.left(eq);
            }
            const QStringList valueOptions = QString::fromLatin1(verb->valueOptions).split(u',', Qt::SkipEmptyParts);
            const QStringList flagOptions = QString::fromLatin1(verb->flagOptions).split(u',', Qt::SkipEmptyParts);
            if (valueOptions.contains(name)) {
                if (eq < 0) {
                    if (i + 1 >= arguments.size())
                        return usageError(QStringLiteral("--%1 needs a value.").arg(name), verb);
                    value = arguments[++i];
                }
                cli.args.values.insert(name, value);
            } else if (flagOptions.contains(name) && eq < 0) {
                cli.args.flags.insert(name);
            } else {
                return usageError(QStringLiteral("Unknown option '--%1' for %2.").arg(name, QLatin1String(verb->name)),
                                  verb);
            }
            continue;
        }
        cli.args.positional << a;
    }
    if (!verb) {
        if (help) {
            print(usage());
            return kExitDone;
        }
        return usageError(QStringLiteral("No verb given."), nullptr);
    }
    if (help) {
        print(verbUsage(*verb));
        return kExitDone;
    }
    if (json && tsv)
        return usageError(QStringLiteral("--json and --tsv exclude each other."), verb);
    cli.format = json ? CliContext::Format::Json : tsv ? CliContext::Format::Tsv : CliContext::Format::Text;
    const int words = static_cast<int>(cli.args.positional.size());
    if (words < verb->minWords)
        return usageError(QStringLiteral("%1: missing arguments.").arg(QLatin1String(verb->name)), verb);
    if (verb->maxWords >= 0 && words > verb->maxWords)
        return usageError(QStringLiteral("%1: unexpected argument '%2'.")
                              .arg(QLatin1String(verb->name), cli.args.positional[verb->maxWords]),
                          verb);

    QString error;
    if (!Paths::init(arguments, &error))
        return CliContext::fail(error);
    installStoreBridge();
    std::signal(SIGINT, onInterrupt);
    const int savesBefore = TableSaveFailures();
    int code = kExitFailed;
    try {
        code = verb->run(cli);
    } catch (const std::exception& e) {
        // A table whose contents no verb foresaw: said, never a crash.
        CliContext::message(QStringLiteral("A table file is damaged: %1").arg(toQ(e.what())));
        return kExitFailed;
    }
    if (code == kExitDone && TableSaveFailures() != savesBefore)
        return CliContext::fail(QStringLiteral("A table could not be saved (see the message above)."));
    return code;
}
