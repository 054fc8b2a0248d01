// `zephlon search-console SITE`: the search-console data of the verified site,
// grouped by query, page and/or date: clicks, impressions, click rate and
// average position.
#include "cli/cli_util.h"
#include "cli/cli_verbs.h"
#include "platform/text.h"
#include "ranking/search_console.h"

#include <QDate>
#include <QDateTime>

int CliSearchConsole(CliContext& cli)
{
    const QString site = cli.args.positional[0].trimmed();
    QStringList by = cli.args.value(QStringLiteral("by"), QStringLiteral("query")).split(u',', Qt::SkipEmptyParts);
    for (QString& d : by) {
        d = d.trimmed().toLower();
        if (d != QLatin1String("query") && d != QLatin1String("page") && d != QLatin1String("date"))
            return CliContext::fail(QStringLiteral("--by takes query, page and date (comma-separated), not '%1'.").arg(d),
                                    kExitUsage);
    }
    by.removeDuplicates();
    int days = 28, limit = 1000;
    if (cli.args.has(QStringLiteral("days")) && !CliNumber(cli, QStringLiteral("days"), 1, 480, &days))
        return kExitUsage;
    if (cli.args.has(QStringLiteral("limit")) && !CliNumber(cli, QStringLiteral("limit"), 1, 25000, &limit))
        return kExitUsage;

    const SearchConsole::Settings settings = SearchConsole::FromAccount();
    if (const std::string why = SearchConsole::Unavailable(settings); !why.empty())
        return CliContext::fail(toQ(why));
    SearchConsole::Query q;
    q.site = fromQ(site);
    const QDate end = QDateTime::currentDateTimeUtc().date();
    q.startDate = end.addDays(1 - days).toString(Qt::ISODate).toStdString();
    q.endDate = end.toString(Qt::ISODate).toStdString();
    for (const QString& d : by)
        q.dimensions.push_back(d.toStdString());
    q.queryEquals = fromQ(cli.args.value(QStringLiteral("keyword")).trimmed());
    q.rowLimit = limit;

    // On a thread of its own, so Ctrl+C aborts the request within a poll.
    SearchConsole console(settings);
    SearchConsole::Result result;
    Http::Abort abort;
    cli.progress(QStringLiteral("Google Search Console: asking..."));
    runAbortable([&] { result = console.Run(q, abort); }, abort);
    cli.endProgress();
    if (CliContext::interrupted().load())
        return kExitInterrupted;
    if (result.outcome != SearchConsole::Outcome::Ok)
        return CliContext::fail(toQ(result.message));

    QStringList columns;
    QList<CliKind> kinds;
    for (const QString& d : by) {
        columns << (d == QLatin1String("query") ? QStringLiteral("Query")
                    : d == QLatin1String("page") ? QStringLiteral("Page")
                                                  : QStringLiteral("Date"));
        kinds << CliKind::Text;
    }
    columns << QStringLiteral("Clicks") << QStringLiteral("Impressions") << QStringLiteral("CTR")
            << QStringLiteral("Position");
    kinds << CliKind::Number << CliKind::Number << CliKind::Number << CliKind::Number;
    QList<QStringList> rows;
    for (const SearchConsole::Row& row : result.rows) {
        QStringList cells;
        for (qsizetype i = 0; i < by.size(); ++i)
            cells << (static_cast<size_t>(i) < row.keys.size() ? toQ(row.keys[static_cast<size_t>(i)]) : QString());
        cells << QString::number(row.clicks, 'f', 0) << QString::number(row.impressions, 'f', 0)
              << QString::number(row.ctr, 'f', 4) << QString::number(row.position, 'f', 1);
        rows << cells;
    }
    CliContext::message(QStringLiteral("%1, %2 to %3.")
                            .arg(toQ(result.property), toQ(q.startDate), toQ(q.endDate)));
    cli.table(columns, rows, kinds);
    return kExitDone;
}
