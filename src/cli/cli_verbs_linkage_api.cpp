// `zephlon linkage SITE --source bing-api`: inbound links from the webmaster
// API, which counts links to the user's verified site (not pages that
// merely mention it).
#include "cli/cli_util.h"
#include "cli/cli_verbs.h"
#include "platform/text.h"
#include "ranking/bing_webmaster.h"
#include "ranking/linkage_check.h"

#include <algorithm>

int CliLinkageApi(CliContext& cli)
{
    const std::string site = fromQ(cli.args.positional[0]);
    BingWebmaster api = BingWebmaster::FromAccount();
    BingWebmaster::Result result;
    Http::Abort abort;
    const QString linksTo = cli.args.value(QStringLiteral("links-to")).trimmed();
    if (!linksTo.isEmpty()) {
        std::vector<BingWebmaster::LinkDetail> details;
        cli.progress(QStringLiteral("Bing Webmaster Tools: %1").arg(QLatin1String(LinkageCheck::kGettingResults)));
        runAbortable([&] { result = api.UrlLinks(site, fromQ(linksTo), &details, abort); }, abort);
        cli.endProgress();
        if (CliContext::interrupted().load())
            return kExitInterrupted;
        if (result.outcome != BingWebmaster::Outcome::Ok)
            return CliContext::fail(toQ(result.message));
        QList<QStringList> rows;
        for (const BingWebmaster::LinkDetail& d : details)
            rows << QStringList{toQ(d.url), toQ(d.anchorText)};
        cli.table({QStringLiteral("Linking page"), QStringLiteral("Anchor text")}, rows);
        return kExitDone;
    }

    std::vector<BingWebmaster::LinkCount> counts;
    cli.progress(QStringLiteral("Bing Webmaster Tools: %1").arg(QLatin1String(LinkageCheck::kGettingResults)));
    runAbortable([&] { result = api.LinkCounts(site, &counts, abort); }, abort);
    cli.endProgress();
    if (CliContext::interrupted().load())
        return kExitInterrupted;
    // A failure is said as one: never a count of 0 with a verdict.
    if (result.outcome != BingWebmaster::Outcome::Ok)
        return CliContext::fail(toQ(result.message));
    std::stable_sort(counts.begin(), counts.end(),
                     [](const BingWebmaster::LinkCount& a, const BingWebmaster::LinkCount& b) { return a.count > b.count; });
    long long total = 0;
    QList<QStringList> rows;
    for (const BingWebmaster::LinkCount& c : counts) {
        total += c.count;
        rows << QStringList{QStringLiteral("Bing Webmaster Tools"), toQ(c.url), QString::number(c.count), QString()};
    }
    rows << QStringList{QStringLiteral("Bing Webmaster Tools"), QStringLiteral("(all pages of %1)").arg(toQ(BingWebmaster::SiteUrl(site))),
                        QString::number(total),
                        QStringLiteral("%1 (inbound links)").arg(QString::fromLatin1(LinkageCheck::Verdict(total)).trimmed())};
    cli.table({QStringLiteral("Engine"), QStringLiteral("URL"), QStringLiteral("Links"), QStringLiteral("Status")}, rows,
              {CliKind::Text, CliKind::Text, CliKind::Number, CliKind::Text});
    return kExitDone;
}
