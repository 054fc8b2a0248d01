// Verbs of the page-analysis tools: keyword density and meta tags.
#include "analysis/analyzer.h"
#include "analysis/meta_tag.h"
#include "analysis/page_fetch.h"
#include "cli/cli_util.h"
#include "cli/cli_verbs.h"
#include "platform/http.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <QFile>
#include <QFileInfo>

namespace {

// A page by address (http/https) or from a file. Ctrl+C during the fetch
// sets `interrupted`.
bool LoadPage(const QString& source, std::string* page, bool* interrupted = nullptr)
{
    if (CliIsWebAddress(source)) {
        Http::Request request;
        request.url = fromQ(source);
        request.maxRedirects = 5;
        request.connectTimeoutMs = 30000;
        Http::Abort abort;
        Http::Response response;
        if (!runAbortable(
                [&] {
                    Http http;
                    response = http.perform(request, &abort);
                },
                abort)) {
            if (interrupted)
                *interrupted = true;
            return false;
        }
        if (!response.completed()) {
            CliContext::message(QStringLiteral("Incorrect URL: %1 (%2).").arg(source, toQ(response.error)));
            return false;
        }
        // An error page is not the page asked for.
        if (response.status < 200 || response.status >= 300) {
            CliContext::message(QStringLiteral("Incorrect URL: %1 (HTTP %2).").arg(source).arg(response.status));
            return false;
        }
        *page = response.body;
        return true;
    }
    if (!ReadLocalPage(fromQ(source), page)) {
        CliContext::message(QFileInfo(source).isDir() ? QStringLiteral("Cannot read %1: it is a folder, not a page.").arg(source)
                                                      : QStringLiteral("Cannot read %1.").arg(source));
        return false;
    }
    return true;
}

} // namespace

int CliAnalyze(CliContext& cli)
{
    QStringList sources{cli.args.positional[0]};
    if (cli.args.has(QStringLiteral("compare")))
        sources << cli.args.value(QStringLiteral("compare"));
    TAnalyzerSettings settings;
    int top = 5;
    if (cli.args.has(QStringLiteral("top")) && !CliNumber(cli, QStringLiteral("top"), 1, 100000, &top))
        return kExitUsage;
    settings.top = top;
    QList<int> kinds{1};
    if (cli.args.has(QStringLiteral("words"))) {
        kinds.clear();
        for (const QString& w : cli.args.value(QStringLiteral("words")).split(QLatin1Char(','))) {
            const int n = w.trimmed().toInt();
            if (n < 1 || n > 3)
                return CliContext::fail(QStringLiteral("--words takes 1, 2 and 3, separated by commas."), kExitUsage);
            kinds << n;
        }
    }
    settings.singleWordOnly = !kinds.contains(2) && !kinds.contains(3);
    const QString stopPath = Paths::home() + QStringLiteral("stopwords.conf");
    auto stopWords = TAnalyzer::LoadStopWords(fromQ(stopPath));
    if (!stopWords)
        CliContext::message(QStringLiteral("No stop word list at %1; stop words are counted too.").arg(stopPath));
    const TAnalyzer analyzer(settings, stopWords);

    QList<QStringList> rows;
    for (const QString& source : sources) {
        std::string page;
        bool interrupted = false;
        if (!LoadPage(source, &page, &interrupted))
            return interrupted ? kExitInterrupted : kExitFailed;
        const TPageAnalysis result =
            analyzer.analyze(page, [] { return CliContext::interrupted().load(); });
        if (result.cancelled)
            return kExitInterrupted;
        if (!result.error.empty())
            return CliContext::fail(QStringLiteral("Cannot analyse %1: %2").arg(source, toQ(result.error)));
        for (std::size_t t = 0; t < result.tables.size(); ++t) {
            if (!kinds.contains(static_cast<int>(t) + 1))
                continue;
            const TDensityTable& table = result.tables[t];
            for (const TDensityRow& r : table.rows)
                rows << QStringList{source, toQ(table.captionRow()), toQ(r.text), QString::number(r.count),
                                    toQ(r.density), toQ(r.pageShare)};
            if (table.rows.empty())
                rows << QStringList{source, toQ(table.captionRow()), QString(), QString(), QString(), QString()};
        }
    }
    cli.table({QStringLiteral("Page"), QStringLiteral("Table"), QStringLiteral("Word"), QStringLiteral("Count"),
               QStringLiteral("Density"), QStringLiteral("Page share")},
              rows);
    return kExitDone;
}

int CliMeta(CliContext& cli)
{
    std::string page;
    bool interrupted = false;
    if (!LoadPage(cli.args.positional[0], &page, &interrupted))
        return interrupted ? kExitInterrupted : kExitFailed;
    TMetaTag meta;
    meta.SetText(page);
    // NAME=VALUE settings: after the page, and one --set.
    QStringList sets = cli.args.positional.mid(1);
    if (cli.args.has(QStringLiteral("set")))
        sets << cli.args.value(QStringLiteral("set"));
    if (sets.isEmpty()) {
        QStringList keywords;
        for (const std::string& k : meta.GetKeywords())
            keywords << toQ(k);
        cli.fields({{QStringLiteral("Author"), toQ(meta.GetAuthor())},
                    {QStringLiteral("Description"), toQ(meta.GetDescription())},
                    {QStringLiteral("Keywords"), keywords.join(QStringLiteral(", "))}});
        return kExitDone;
    }
    std::vector<std::string> keywords;
    for (const std::string& k : meta.GetKeywords())
        keywords.push_back(k);
    std::string description = meta.GetDescription(), author = meta.GetAuthor();
    bool robots = false;
    for (const QString& set : sets) {
        const QString name = set.section(QLatin1Char('='), 0, 0).trimmed().toLower();
        const QString value = set.section(QLatin1Char('='), 1);
        if (!set.contains(QLatin1Char('=')))
            return CliContext::fail(QStringLiteral("'%1' is not NAME=VALUE.").arg(set), kExitUsage);
        if (name == QLatin1String("keywords")) {
            keywords.clear();
            for (const QString& k : value.split(QLatin1Char(',')))
                if (!k.trimmed().isEmpty())
                    keywords.push_back(fromQ(k.trimmed()));
        } else if (name == QLatin1String("description")) {
            description = fromQ(value);
        } else if (name == QLatin1String("author")) {
            author = fromQ(value);
        } else if (name == QLatin1String("robots")) {
            robots = value.trimmed() == QLatin1String("1") || value.trimmed().toLower() == QLatin1String("yes");
        } else {
            return CliContext::fail(
                QStringLiteral("Unknown name '%1'; use keywords, description, author or robots.").arg(name), kExitUsage);
        }
    }
    meta.SetAddRobots(robots);
    meta.Apply(keywords, description, author);
    const QString out = cli.args.value(QStringLiteral("out"));
    if (out.isEmpty()) {
        fwrite(meta.Text().data(), 1, meta.Text().size(), stdout);
        return kExitDone;
    }
    QFile file(out);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return CliContext::fail(QStringLiteral("Cannot write %1.").arg(out));
    file.write(meta.Text().data(), static_cast<qint64>(meta.Text().size()));
    return kExitDone;
}
