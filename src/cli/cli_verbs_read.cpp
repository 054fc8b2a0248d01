// Verbs that only read: the engine database and the statistics.
#include "cli/cli_home.h"
#include "cli/cli_util.h"
#include "cli/cli_verbs.h"
#include "platform/text.h"
#include "record_store/project_table.h"
#include "submission/submission_statistics.h"

#include <map>
#include <unordered_set>

namespace {

} // namespace

int CliEngines(CliContext& cli)
{
    CliReadOnlyHome home;
    TMySimpleTable* engines = home.shared("engine.pdb");
    TMySimpleTable* classes = engines ? home.shared("class.pdb") : nullptr;
    if (!classes)
        return kExitFailed;
    QHash<QString, QString> className;
    for (int i = 0; i < classes->RecordCount(); ++i)
        className.insert(cell(*classes, i, "CLASS_ID"), cell(*classes, i, "NAME"));
    const QString wanted = cli.args.value(QStringLiteral("class")).trimmed();
    if (!wanted.isEmpty()) {
        bool known = false;
        for (const QString& n : className)
            known = known || n.trimmed().compare(wanted, Qt::CaseInsensitive) == 0;
        if (!known)
            return CliContext::fail(QStringLiteral("No engine class '%1'; the classes are: %2.")
                                        .arg(wanted, QStringList(className.values()).join(QStringLiteral(", "))));
    }
    QList<QStringList> rows;
    for (int i = 0; i < engines->RecordCount(); ++i) {
        const QString cls = className.value(cell(*engines, i, "CLASS_ID"), cell(*engines, i, "CLASS_ID"));
        if (!wanted.isEmpty() && cls.trimmed().compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        rows << QStringList{cell(*engines, i, "ENGINE_ID"), cls, cell(*engines, i, "REALCOUNT"),
                            cell(*engines, i, "HOMEURL")};
    }
    // Engine ids are names ("indexnow"), not numbers.
    cli.table({QStringLiteral("ID"), QStringLiteral("Class"), QStringLiteral("Weight"), QStringLiteral("Home")}, rows,
              {CliKind::Text, CliKind::Text, CliKind::Number, CliKind::Text});
    return kExitDone;
}

int CliStats(CliContext& cli)
{
    CliReadOnlyHome home;
    if (!home.open() || !home.openProject(cli.args.positional[0]))
        return kExitFailed;
    TProjectTable& project = home.projects();
    TMySimpleTable& links = project.LinksTable();
    TMySimpleTable& status = project.Lnk_StatTable();
    // The last run: the project's URLs, on every engine that has a row of it.
    std::vector<std::string> urls, linkIds, engineIds;
    for (int i = 0; i < links.RecordCount(); ++i) {
        urls.push_back(fromQ(cell(links, i, "Url")));
        linkIds.push_back(fromQ(cell(links, i, "Link_ID")));
    }
    std::unordered_set<std::string> seen;
    for (int i = 0; i < status.RecordCount(); ++i)
        if (cell(status, i, "LastSub") == QLatin1String("true"))
            if (const std::string id = fromQ(cell(status, i, "ENGINE_ID")); seen.insert(id).second)
                engineIds.push_back(id);
    const auto view = cli.args.has(QStringLiteral("summary")) ? TSubmissionStatistics::View::Summary
                                                             : TSubmissionStatistics::View::Full;
    const std::vector<TSubmissionStatistics::Line> lines = TSubmissionStatistics::Lines(
        view, urls, linkIds, TSubmissionStatistics::EngineFilter(engineIds), &status);
    QStringList columns;
    for (const std::string& c : TSubmissionStatistics::Captions(view))
        columns << toQ(c);
    const qsizetype shared = columns.size();
    // The full view says why a result failed.
    if (view == TSubmissionStatistics::View::Full)
        columns << QStringLiteral("Reason");
    QList<QStringList> rows;
    for (const auto& line : lines) {
        QStringList cells;
        for (int c = 0; c < shared; ++c)
            cells << toQ(TSubmissionStatistics::Cell(view, line, urls, c));
        if (view == TSubmissionStatistics::View::Full)
            cells << toQ(line.reason);
        rows << cells;
    }
    if (view == TSubmissionStatistics::View::Summary) {
        // The run at a glance: one "Total" line per status, in the statistics' order of statuses.
        std::map<std::pair<int, std::string>, long long> totals;
        for (const auto& line : lines)
            totals[{line.status < 0 ? 4 : line.status, TSubmissionStatistics::ShownStatus(line.statusText)}] += line.count;
        const qsizetype statusColumn = columns.indexOf(QStringLiteral("Status"));
        const qsizetype countColumn = columns.indexOf(QStringLiteral("Count"));
        for (const auto& [status, count] : totals) {
            QStringList cells(columns.size());
            cells[0] = QStringLiteral("Total");
            if (statusColumn > 0)
                cells[statusColumn] = toQ(status.second);
            if (countColumn > 0)
                cells[countColumn] = QString::number(count);
            rows << cells;
        }
    }
    cli.table(columns, rows);
    return kExitDone;
}
