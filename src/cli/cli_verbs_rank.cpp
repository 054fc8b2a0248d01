// The ranking verbs: a ranking run, its history, and the link count.
#include "app/data.h"
#include "cli/cli_util.h"
#include "app/project.h"
#include "cli/cli_home.h"
#include "cli/cli_verbs.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "ranking/linkage_check.h"
#include "ranking/popular_thread.h"
#include "ranking/rank_run.h"
#include "ranking/rank_source.h"
#include "ranking/rank_store.h"
#include "record_store/project_table.h"
#include "record_store/tables.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>

namespace {


// Date and time to the second: two runs of one day stay apart.
QString dateText(double dayCount)
{
    return Clock::toDateTime(dayCount).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The --source list, each a known source; false (with the message) otherwise.
bool sourceList(const CliContext& cli, QStringList& out)
{
    out.clear();
    for (const QString& wanted : listOption(cli, "source")) {
        const QString id = wanted.trimmed().toLower();
        if (!RankSources::Find(fromQ(id))) {
            QStringList ids;
            for (const RankSources::Info& info : RankSources::All())
                ids << toQ(info.id);
            CliContext::fail(QStringLiteral("No rank source '%1'; the sources are: %2.")
                                 .arg(wanted, ids.join(QStringLiteral(", "))),
                             kExitUsage);
            return false;
        }
        if (!out.contains(id))
            out << id;
    }
    if (out.isEmpty()) {
        CliContext::fail(QStringLiteral("--source needs a source name."), kExitUsage);
        return false;
    }
    return true;
}

int rankHistory(CliContext& cli)
{
    CliReadOnlyHome home;
    if (!home.open() || !home.openProject(cli.args.positional[0]))
        return kExitFailed;
    TProjectTable& project = home.projects();
    TRankStatTable& stat = project.RankStatTable();
    const QString dir = ProjectDirectory(toQ(project.FieldByName("Name")->AsString()));
    if (QFile::exists(dir + QStringLiteral("rankstat.pdb")) &&
        !CliReadOnlyHome::readTable(stat, dir + QStringLiteral("rankstat.pdb")))
        return CliContext::fail(QStringLiteral("Cannot read the ranking results of project '%1'.")
                                    .arg(cli.args.positional[0]));
    const QString keyword = cli.args.value(QStringLiteral("keyword")).trimmed();
    QStringList sources;
    if (cli.args.has(QStringLiteral("source")) && !sourceList(cli, sources))
        return kExitUsage;
    const int sourceColumn = stat.MetaRecord().IndexOf("SOURCE");
    struct Line {
        double date;
        QStringList cells;
    };
    std::vector<Line> lines;
    for (int i = 0; i < stat.RecordCount(); ++i) {
        const QString name = cell(stat, i, "KeywordName");
        if (!keyword.isEmpty() && name.trimmed().compare(keyword, Qt::CaseInsensitive) != 0)
            continue;
        const std::string source =
            RankSources::OfRow(sourceColumn < 0 ? std::string() : std::string(stat.Records(i)->Value(sourceColumn)));
        if (!sources.isEmpty() && !sources.contains(toQ(source)))
            continue;
        double date = 0;
        TMyField::ParseFloat(stat.Records(i)->Value(stat.MetaRecord().IndexOf("EvDate")), date);
        const QString status = cell(stat, i, "Status");
        // A failure has no position: no number that could read as a fall.
        const QString rank = RankStore::IsFailure(fromQ(status)) ? QString() : cell(stat, i, "RANK");
        lines.push_back({date, {dateText(date), name, toQ(source), cell(stat, i, "POPName"), rank, status}});
    }
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.date < b.date; });
    QList<QStringList> rows;
    for (const Line& l : lines)
        rows << l.cells;
    cli.table({QStringLiteral("Date"), QStringLiteral("Keyword"), QStringLiteral("Source"), QStringLiteral("Engine"),
               QStringLiteral("Rank"), QStringLiteral("Status")},
              rows, {CliKind::Date, CliKind::Text, CliKind::Text, CliKind::Text, CliKind::Number, CliKind::Text});
    return kExitDone;
}

} // namespace

int CliRank(CliContext& cli)
{
    if (cli.args.has(QStringLiteral("history"))) {
        if (cli.args.has(QStringLiteral("engines")) || cli.args.has(QStringLiteral("depth")) ||
            cli.args.has(QStringLiteral("keywords")))
            return CliContext::fail(QStringLiteral("--history takes only --keyword and --source."), kExitUsage);
        return rankHistory(cli);
    }
    if (cli.args.has(QStringLiteral("keyword")))
        return CliContext::fail(QStringLiteral("--keyword goes with --history; a run takes --keywords."), kExitUsage);
    int depth = 10;
    if (cli.args.has(QStringLiteral("depth")) && !CliNumber(cli, QStringLiteral("depth"), 1, 1000, &depth))
        return kExitUsage;

    // Sources: those named, else the result-page scan. Each must be able to
    // answer before anything runs.
    QStringList sources{QString::fromLatin1(RankSources::kScan)};
    if (cli.args.has(QStringLiteral("source")) && !sourceList(cli, sources))
        return kExitUsage;
    const bool scan = sources.contains(QLatin1String(RankSources::kScan));
    if (!scan && cli.args.has(QStringLiteral("engines")))
        return CliContext::fail(QStringLiteral("--engines names result-page engines; it goes with --source scan."),
                                kExitUsage);
    for (const QString& id : sources) {
        if (id == QLatin1String(RankSources::kScan))
            continue;
        const std::unique_ptr<RankSource> source = RankSources::Create(fromQ(id));
        if (const std::string why = source ? source->Unavailable() : std::string("unknown source"); !why.empty())
            return CliContext::fail(QStringLiteral("Source '%1' cannot answer: %2").arg(id, toQ(why)));
    }

    CliWritableHome home;
    if (!home.open() || !home.openProject(cli.args.positional[0]))
        return kExitFailed;
    TProjectTable& project = *Data->Project;
    TPopulTable& popul = *Data->Popul;
    TKeywordTable& keywordTable = *Data->Keyword;

    QString site = toQ(project.FieldByName("PURL")->AsString()).trimmed();
    if (site.isEmpty())
        site = toQ(project.FieldByName("URL")->AsString()).trimmed();
    if (site.isEmpty())
        return CliContext::fail(QStringLiteral("You must enter site URL before ranking."));

    // Engines: those named (by name or number), else the project's checked ones.
    std::vector<TRankRun::Engine> engines;
    auto addEngine = [&](int row) {
        const int id = cell(popul, row, "POP_ID").toInt();
        if (std::none_of(engines.begin(), engines.end(), [id](const TRankRun::Engine& e) { return e.popId == id; }))
            engines.push_back({id, fromQ(cell(popul, row, "Name")), fromQ(cell(popul, row, "URL"))});
    };
    if (!scan) {
        // No result-page engines in this run.
    } else if (cli.args.has(QStringLiteral("engines"))) {
        for (const QString& wanted : listOption(cli, "engines")) {
            int found = -1;
            for (int r = 0; r < popul.RecordCount() && found < 0; ++r)
                if (cell(popul, r, "Name").trimmed().compare(wanted, Qt::CaseInsensitive) == 0 ||
                    cell(popul, r, "POP_ID") == wanted)
                    found = r;
            if (found < 0) {
                QStringList names;
                for (int r = 0; r < popul.RecordCount(); ++r)
                    names << cell(popul, r, "Name");
                return CliContext::fail(QStringLiteral("No ranking engine '%1'; the engines are: %2.")
                                            .arg(wanted, names.join(QStringLiteral(", "))),
                                        kExitUsage);
            }
            addEngine(found);
        }
    } else {
        const std::vector<int> assigned = RankStore::AssignedEngines(*Data->PAssign);
        for (int r = 0; r < popul.RecordCount(); ++r)
            if (std::find(assigned.begin(), assigned.end(), cell(popul, r, "POP_ID").toInt()) != assigned.end())
                addEngine(r);
    }
    if (scan && engines.empty())
        return CliContext::fail(QStringLiteral("Select Popularities: give --engines, or check engines on the Ranking "
                                               "page of the program."));
    for (const QString& id : sources)
        if (id != QLatin1String(RankSources::kScan))
            engines.push_back(TRankRun::SourceEngine(fromQ(id)));

    // Keywords: those named (a new one joins the project's list), else the
    // checked ones, else every one.
    std::vector<TRankRun::Keyword> keywords;
    if (cli.args.has(QStringLiteral("keywords"))) {
        for (const QString& wanted : listOption(cli, "keywords")) {
            if (std::any_of(keywords.begin(), keywords.end(),
                            [&](const TRankRun::Keyword& k) { return toQ(k.name).compare(wanted, Qt::CaseInsensitive) == 0; }))
                continue;
            // A listed keyword keeps its listed spelling, as the page's duplicate rule reads it.
            int id = -1;
            QString name = wanted;
            for (int r = 0; r < keywordTable.RecordCount() && id < 0; ++r)
                if (cell(keywordTable, r, "Name").trimmed().compare(wanted, Qt::CaseInsensitive) == 0) {
                    id = cell(keywordTable, r, "KWRD_ID").toInt();
                    name = cell(keywordTable, r, "Name");
                }
            if (id < 0)
                id = RankStore::AppendKeyword(keywordTable, fromQ(wanted), true);
            keywords.push_back({id, fromQ(name)});
        }
    } else {
        for (int pass = 0; pass < 2 && keywords.empty(); ++pass)
            for (int r = 0; r < keywordTable.RecordCount(); ++r)
                if (pass == 1 || cell(keywordTable, r, "Selected").compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                    keywords.push_back({cell(keywordTable, r, "KWRD_ID").toInt(), fromQ(cell(keywordTable, r, "Name"))});
        // No ranking keywords yet: the project's own keywords (its settings,
        // project new --keywords) join the list, as "Add Keywords from
        // project settings" adds them, and are ranked.
        if (keywords.empty()) {
            QStringList listed;
            const QString lines = toQ(project.FieldByName("KeyWords")->AsString());
            for (const QString& line : lines.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts)) {
                const QString word = line.trimmed();
                if (word.isEmpty() || RankStore::IsDuplicateKeyword(listed, word))
                    continue;
                listed << word;
                keywords.push_back({RankStore::AppendKeyword(keywordTable, fromQ(word), true), fromQ(word)});
            }
        }
    }
    if (keywords.empty())
        return CliContext::fail(QStringLiteral("Select Keywords: give --keywords, or add keywords to project '%1'.")
                                    .arg(cli.args.positional[0]));

    TRankRun::Tables tables;
    tables.popul = Data->Popul.get();
    tables.rankStat = Data->RankStat;
    tables.project = Data->Project.get();
    tables.system = Data->System.get();
    TRankRun run(tables);
    run.SetLists(engines, keywords, depth, fromQ(site));
    run.Prepare();
    CliContext::message(QStringLiteral("Ranking %1 within the top %2 on %3 engine(s) for %4 keyword(s).")
                            .arg(site)
                            .arg(depth)
                            .arg(engines.size())
                            .arg(keywords.size()));

    const QStringList columns = {QStringLiteral("Keyword"), QStringLiteral("Engine"), QStringLiteral("Rank"),
                                 QStringLiteral("Status")};
    run.OnResult = [&](int row, const TRankRun::Keyword& keyword, const std::string& status, int rank,
                       const std::string& detail) {
        const QString engine = row >= 0 && row < static_cast<int>(engines.size()) ? toQ(engines[static_cast<size_t>(row)].name) : QString();
        const bool failed = RankStore::IsFailure(status);
        if (failed && !detail.empty())
            CliContext::message(QStringLiteral("%1, \"%2\": %3").arg(engine, toQ(keyword.name), toQ(detail)));
        cli.streamRow(columns, {toQ(keyword.name), engine, failed ? QString() : QString::number(rank), toQ(status)},
                      {CliKind::Text, CliKind::Text, CliKind::Number, CliKind::Text});
        cli.progress(QStringLiteral("%1% %2 found, %3 not found, %4 in queue")
                         .arg(run.Gauge())
                         .arg(run.FoundSum())
                         .arg(run.NotFoundSum())
                         .arg(run.QueueSum()));
    };
    bool interrupted = false;
    run.Start();
    runUntil([&] { return run.AllFinished(); },
             [&] {
                 interrupted = true;
                 run.CancelAll();
             });
    QCoreApplication::processEvents();  // scanners released after their last report
    cli.endProgress();
    const bool saved = home.saveProject();
    CliContext::message(QStringLiteral("%1 found, %2 not found%3%4.")
                            .arg(run.FoundSum())
                            .arg(run.NotFoundSum())
                            .arg(run.FailedSum() > 0 ? QStringLiteral(", %1 without an answer").arg(run.FailedSum())
                                                     : QString())
                            .arg(interrupted ? QStringLiteral(", cancelled") : QString()));
    if (!saved)
        return kExitFailed;
    return interrupted ? kExitInterrupted : kExitDone;
}

int CliLinkage(CliContext& cli)
{
    const QString source = cli.args.value(QStringLiteral("source"), QStringLiteral("scan")).trimmed().toLower();
    if (source != QLatin1String("scan") && source != QLatin1String("bing-api"))
        return CliContext::fail(QStringLiteral("No link source '%1'; the sources are: bing-api, scan.").arg(source),
                                kExitUsage);
    if (source == QLatin1String("bing-api")) {
        if (cli.args.has(QStringLiteral("engines")))
            return CliContext::fail(QStringLiteral("--engines names link-count engines; it goes with --source scan."),
                                    kExitUsage);
        return CliLinkageApi(cli);
    }
    if (cli.args.has(QStringLiteral("links-to")))
        return CliContext::fail(QStringLiteral("--links-to goes with --source bing-api."), kExitUsage);
    const std::string site = fromQ(cli.args.positional[0]);
    std::vector<TLinkageEngine> all;
    const QString file = Paths::db() + QStringLiteral("linkage.pdb");
    if (!LinkageCheck::LoadEngines(fromQ(file), all))
        return CliContext::fail(QStringLiteral("Cannot read %1.").arg(file));
    std::vector<TLinkageEngine> chosen;
    if (cli.args.has(QStringLiteral("engines"))) {
        for (const QString& wanted : listOption(cli, "engines")) {
            auto it = std::find_if(all.begin(), all.end(), [&](const TLinkageEngine& e) {
                return toQ(e.name).compare(wanted, Qt::CaseInsensitive) == 0;
            });
            if (it == all.end()) {
                QStringList names;
                for (const TLinkageEngine& e : all)
                    names << toQ(e.name);
                return CliContext::fail(QStringLiteral("No link-count engine '%1'; the engines are: %2.")
                                            .arg(wanted, names.join(QStringLiteral(", "))),
                                        kExitUsage);
            }
            chosen.push_back(*it);
        }
    } else {
        chosen = all;
    }

    // The proxy of the system row, read from a private copy.
    LinkageCheck::Proxy proxy;
    TSystemTable system;
    if (CliReadOnlyHome::readTable(system, Paths::db() + QStringLiteral("system.pdb")) && system.RecordCount() > 0) {
        proxy.host = fromQ(cell(system, 0, "Proxy"));
        proxy.port = fromQ(cell(system, 0, "ProxyPort"));
        proxy.user = fromQ(cell(system, 0, "ProxyUser"));
        proxy.password = fromQ(cell(system, 0, "ProxyPassw"));
    }

    const QStringList columns = {QStringLiteral("Engine"), QStringLiteral("URL"), QStringLiteral("Links"),
                                 QStringLiteral("Status")};
    bool failures = false;
    for (const TLinkageEngine& engine : chosen) {
        if (CliContext::interrupted().load())
            return kExitInterrupted;
        const std::string url = LinkageCheck::QueryUrl(engine.url, site);
        cli.progress(QStringLiteral("%1: %2").arg(toQ(engine.name), QLatin1String(LinkageCheck::kGettingResults)));
        Http::Abort abort;
        LinkageCheck::Fetched fetched;
        const bool finished = runAbortable([&] { fetched = LinkageCheck::Fetch(url, proxy, &abort); }, abort);
        cli.endProgress();
        if (!finished)
            return kExitInterrupted;
        if (!fetched.ok) {
            // A failure is a failure: no count, no verdict.
            CliContext::message(QStringLiteral("%1: %2").arg(toQ(engine.name), toQ(fetched.error)));
            cli.streamRow(columns, {toQ(engine.name), toQ(url), QString(), QString::fromLatin1(LinkageCheck::kNoAnswer)},
                          {CliKind::Text, CliKind::Text, CliKind::Number, CliKind::Text});
            failures = true;
            continue;
        }
        const long long count = LinkageCheck::Count(fetched.page, engine.bef, engine.aft, engine.ini);
        cli.streamRow(columns, {toQ(engine.name), toQ(url), QString::number(count),
                                QString::fromLatin1(LinkageCheck::Verdict(count)).trimmed()},
                      {CliKind::Text, CliKind::Text, CliKind::Number, CliKind::Text});
    }
    if (CliContext::interrupted().load())
        return kExitInterrupted;
    return failures ? kExitFinishedWithFailures : kExitDone;
}
