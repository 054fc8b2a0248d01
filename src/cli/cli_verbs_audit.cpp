// The site audit of a project's last crawl, and its XML sitemaps.
#include "app/project.h"
#include "cli/cli_home.h"
#include "cli/cli_verbs.h"
#include "platform/text.h"
#include "record_store/project_table.h"
#include "cli/cli_verbs_ftp_transfer.h"
#include "spider/site_audit.h"
#include "spider/site_changes.h"
#include "spider/sitemap_writer.h"
#include "spider/spider_url.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace {

// Exit code of an audit with an error-class finding (a broken link).
constexpr int kExitFindings = 3;

void out(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
}

QString joined(const std::vector<std::string>& items, const char* separator)
{
    QStringList list;
    for (const std::string& item : items)
        list << toQ(item);
    return list.join(QLatin1String(separator));
}

QString tsvCell(QString text)
{
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

const QStringList kColumns = {
    QStringLiteral("url"),         QStringLiteral("status"),       QStringLiteral("findings"),
    QStringLiteral("verdict"),     QStringLiteral("redirect"),     QStringLiteral("chain"),
    QStringLiteral("content_type"), QStringLiteral("bytes"),       QStringLiteral("response_ms"),
    QStringLiteral("title"),       QStringLiteral("title_length"), QStringLiteral("description"),
    QStringLiteral("description_length"), QStringLiteral("h1_count"), QStringLiteral("canonical"),
    QStringLiteral("robots"),      QStringLiteral("depth"),        QStringLiteral("inlinks"),
    QStringLiteral("hash"),        QStringLiteral("last_modified"), QStringLiteral("etag"),
    QStringLiteral("changed"),     QStringLiteral("referrers")};

QStringList cellsOf(const SiteAudit& audit, size_t i)
{
    const SiteAudit::Row& r = audit.rows[i];
    return {toQ(r.url),         QString::number(r.status),  toQ(audit.findingText(i)),
            toQ(r.verdict),     toQ(r.redirect),            toQ(r.chain),
            toQ(r.contentType), QString::number(r.bytes),   QString::number(r.responseMs),
            toQ(r.title),       QString::number(r.titleLength), toQ(r.description),
            QString::number(r.descriptionLength), QString::number(r.h1Count), toQ(r.canonical),
            toQ(r.robots),      QString::number(r.depth),   QString::number(r.inlinks),
            toQ(r.hash),        toQ(r.lastModified),        toQ(r.etag),
            toQ(r.changed),     joined(r.referrers, " ")};
}

QJsonObject jsonOf(const SiteAudit& audit, size_t i)
{
    const SiteAudit::Row& r = audit.rows[i];
    QJsonArray findings, referrers;
    for (int bit = 0; bit < SiteAudit::kFindingCount; ++bit)
        if (audit.findings[i] & (1u << bit))
            findings.append(QLatin1String(SiteAudit::findingName(bit)));
    for (const std::string& from : r.referrers)
        referrers.append(toQ(from));
    const QStringList cells = cellsOf(audit, i);
    QJsonObject o;
    for (int c = 0; c < kColumns.size(); ++c) {
        const QString& name = kColumns[c];
        if (name == QLatin1String("findings"))
            o.insert(name, findings);
        else if (name == QLatin1String("referrers"))
            o.insert(name, referrers);
        else if (name == QLatin1String("status") || name.endsWith(QLatin1String("_length")) ||
                 name == QLatin1String("bytes") || name == QLatin1String("response_ms") ||
                 name == QLatin1String("h1_count") || name == QLatin1String("depth") || name == QLatin1String("inlinks"))
            o.insert(name, cells[c].toDouble());
        else
            o.insert(name, cells[c]);
    }
    return o;
}

// The project's audit from the read-only home; false with the message written.
bool readAudit(CliReadOnlyHome& home, const QString& name, SiteAudit& audit)
{
    if (!home.open() || !home.openProject(name))
        return false;
    const QString path =
        ProjectDirectory(toQ(home.projects().FieldByName("Name")->AsString())) + QLatin1String(SiteAudit::kFileName);
    if (!QFile::exists(path)) {
        CliContext::message(QStringLiteral("Project '%1' has no audit yet: run zephlon spider %1 first.").arg(name));
        return false;
    }
    TAuditTable table;
    if (!CliReadOnlyHome::readTable(table, path)) {
        CliContext::message(QStringLiteral("Cannot read %1.").arg(path));
        return false;
    }
    audit.take(table);
    return true;
}

} // namespace

int CliAudit(CliContext& cli)
{
    const QString name = cli.args.positional[0];
    uint32_t only = ~0u;
    if (cli.args.has(QStringLiteral("only"))) {
        only = SiteAudit::findingsOfGroup(fromQ(cli.args.value(QStringLiteral("only"))));
        if (only == 0)
            return CliContext::fail(QStringLiteral("--only takes broken, redirects, noindex, titles, descriptions or "
                                                   "duplicates, not '%1'.")
                                        .arg(cli.args.value(QStringLiteral("only"))),
                                    kExitUsage);
    }
    CliReadOnlyHome home;
    SiteAudit audit;
    if (!readAudit(home, name, audit))
        return kExitFailed;

    std::vector<size_t> shown;
    for (size_t i = 0; i < audit.rows.size(); ++i)
        if (only == ~0u || (audit.findings[i] & only))
            shown.push_back(i);

    if (cli.format == CliContext::Format::Json) {
        // Written row by row: a site of many thousand pages needs no document in memory.
        out(QStringLiteral("["));
        for (size_t k = 0; k < shown.size(); ++k)
            out((k ? QStringLiteral(",\n") : QStringLiteral("\n")) +
                QString::fromUtf8(QJsonDocument(jsonOf(audit, shown[k])).toJson(QJsonDocument::Compact)));
        out(QStringLiteral("\n]\n"));
    } else if (cli.format == CliContext::Format::Tsv) {
        out(kColumns.join(QLatin1Char('\t')) + QLatin1Char('\n'));
        for (size_t i : shown) {
            QStringList cells;
            for (const QString& cell : cellsOf(audit, i))
                cells << tsvCell(cell);
            out(cells.join(QLatin1Char('\t')) + QLatin1Char('\n'));
        }
    } else {
        QList<QStringList> rows;
        for (size_t i : shown) {
            const SiteAudit::Row& r = audit.rows[i];
            QString detail;
            if (!r.redirect.empty())
                detail = QStringLiteral("-> ") + toQ(r.redirect);
            if (!r.referrers.empty())
                detail += (detail.isEmpty() ? QString() : QStringLiteral("; ")) + QStringLiteral("linked from ") +
                          joined(r.referrers, " ");
            rows << QStringList{toQ(r.url), r.status ? QString::number(r.status) : QStringLiteral("-"),
                                toQ(audit.findingText(i)), detail};
        }
        cli.table({QStringLiteral("URL"), QStringLiteral("Status"), QStringLiteral("Findings"), QStringLiteral("Detail")},
                  rows);
    }
    std::fflush(stdout);

    const std::vector<int> counts = audit.counts();
    QStringList summary;
    for (int bit = 0; bit < SiteAudit::kFindingCount; ++bit)
        summary << QStringLiteral("%1: %2").arg(QLatin1String(SiteAudit::findingName(bit))).arg(counts[static_cast<size_t>(bit)]);
    CliContext::message(QStringLiteral("%1 address(es). ").arg(audit.rows.size()) + summary.join(QStringLiteral(", ")) +
                        QLatin1Char('.'));
    return audit.hasErrors() ? kExitFindings : kExitDone;
}

int CliSitemap(CliContext& cli)
{
    const QString name = cli.args.positional[0];
    const bool upload = cli.args.has(QStringLiteral("upload"));
    if (upload == cli.args.has(QStringLiteral("out")))
        return CliContext::fail(QStringLiteral("sitemap: give --out DIR or --upload."), kExitUsage);
    const QString outDir = cli.args.value(QStringLiteral("out"));
    if (!upload && !QFileInfo(outDir).isDir())
        return CliContext::fail(QStringLiteral("--out: no such folder: %1").arg(outDir), kExitUsage);

    std::vector<SitemapWriter::Entry> entries;
    {
        CliReadOnlyHome home;
        SiteAudit audit;
        if (!readAudit(home, name, audit))
            return kExitFailed;
        entries = SitemapWriter::entriesOf(audit);
    }
    if (entries.empty())
        return CliContext::fail(QStringLiteral("The audit of project '%1' lists no page to put in a sitemap.").arg(name));
    const QString siteRoot = toQ(SpiderUrl::origin(entries.front().loc)) + QLatin1Char('/');

    QTemporaryDir staging;  // private, for the files on their way to the server
    const QString dir = upload ? staging.path() : outDir;
    std::string error;
    const std::vector<std::string> files = SitemapWriter::write(entries, fromQ(dir), fromQ(siteRoot), &error);
    if (files.empty())
        return CliContext::fail(toQ(error));
    QList<QStringList> rows;
    for (const std::string& file : files)
        rows << QStringList{QDir(dir).filePath(toQ(file))};
    if (!upload)
        cli.table({QStringLiteral("File")}, rows);
    if (upload) {
        // The files the index names go up before the index: a failure halfway
        // never leaves an index pointing at files the server does not have.
        std::vector<std::string> order(files.begin() + 1, files.end());
        order.push_back(files.front());
        for (const std::string& file : order) {
            CliContext put;
            put.format = cli.format;
            put.args.positional = {QStringLiteral("put"), name, QDir(dir).filePath(toQ(file))};
            if (const int code = CliFtpTransfer(put); code != kExitDone)
                return code;
        }
    }
    CliContext::message(QStringLiteral("%1 page(s) in %2 file(s). Add this line to the site's robots.txt:\nSitemap: %3%4")
                            .arg(entries.size())
                            .arg(files.size())
                            .arg(siteRoot, QLatin1String(SitemapWriter::kIndexName)));
    return kExitDone;
}

int CliChanges(CliContext& cli)
{
    const QString name = cli.args.positional[0];
    CliReadOnlyHome home;
    if (!home.open() || !home.openProject(name))
        return kExitFailed;
    const std::string dir = fromQ(ProjectDirectory(toQ(home.projects().FieldByName("Name")->AsString())));
    SubmittedChanges changes;
    if (!changes.load(dir))
        return CliContext::fail(QStringLiteral("Cannot read the audit or the submitted pages of project '%1'.").arg(name));
    if (!changes.crawled())
        return CliContext::fail(QStringLiteral("Project '%1' has no complete crawl yet: run zephlon spider %1 first.").arg(name));
    QList<QStringList> rows;
    for (const SiteChanges::Change& c : changes.changes())
        rows << QStringList{toQ(c.url), QLatin1String(SiteChanges::kindName(c.kind))};
    cli.table({QStringLiteral("URL"), QStringLiteral("Change")}, rows);
    const std::vector<int> counts = SiteChanges::counts(changes.changes());
    CliContext::message(QStringLiteral("%1 new, %2 changed, %3 removed since the last submission.")
                            .arg(counts[0])
                            .arg(counts[1])
                            .arg(counts[2]));
    return kExitDone;
}
