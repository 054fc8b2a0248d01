#include "spider/spider_project.h"

#include "platform/text.h"
#include "platform/clock.h"
#include "record_store/my_simple_table.h"
#include "spider/site_audit.h"
#include "spider/site_changes.h"

#include <filesystem>

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <algorithm>

namespace {

bool validFileName(const QString& name)
{
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    if (name.trimmed().isEmpty())
        return false;
    for (QChar c : name) {
        if (c.unicode() < 32 || forbidden.contains(c))
            return false;
    }
    return true;
}

// Deletes the rows whose integer field is in `ids`, from the end so that each
// removal moves as few rows as possible.
void deleteRowsWithIds(TMySimpleTable* table, const char* field, const QSet<int>& ids)
{
    if (!table || ids.isEmpty())
        return;
    for (int i = table->RecordCount() - 1; i >= 0; --i) {
        if (ids.contains(table->Records(i)->FieldByName(field)->AsInteger())) {
            table->MoveTo(i);
            table->Delete();
        }
    }
}

} // namespace

TSpiderProjectSettings TSpiderProjectSettings::FromProject(TMySimpleTable& p)
{
    auto text = [&p](const char* field) { return toQ(p.FieldByName(field)->AsString()); };
    auto number = [&text](const char* field) {
        const QString value = text(field).trimmed();
        return value.isEmpty() ? 1 : value.toInt();
    };
    TSpiderProjectSettings s;
    s.useLocal = p.FieldByName("SPLocal")->AsBoolean();
    s.useForeign = p.FieldByName("SPEXTERN")->AsBoolean();
    s.fileName = text("SPFName");
    s.levels = number("SPLEVEL");
    s.maxLinks = number("SPMAXLINK");
    s.startUrl = text("SPSURL");
    s.baseUrl = text("SPBUrl");
    // Projects from before these settings read as the defaults.
    if (p.MetaRecord().IndexOf("SPIGNROBOTS") >= 0)
        s.ignoreRobots = p.FieldByName("SPIGNROBOTS")->AsBoolean();
    if (p.MetaRecord().IndexOf("SPKEEPTRACK") >= 0)
        s.keepTracking = p.FieldByName("SPKEEPTRACK")->AsBoolean();
    if (p.MetaRecord().IndexOf("SPHOSTCONN") >= 0)
        s.hostConnections = std::clamp(number("SPHOSTCONN"), 1, TSpiderThread::kMaxHostConnections);
    return s;
}

void TSpiderProjectSettings::StoreInProject(TMySimpleTable& p) const
{
    p.Edit();
    p.FieldByName("SPSURL")->SetAsString(fromQ(startUrl));
    p.FieldByName("SPLocal")->SetAsBoolean(useLocal);
    p.FieldByName("SPBUrl")->SetAsString(fromQ(baseUrl));
    p.FieldByName("SPFName")->SetAsString(fromQ(fileName));
    p.FieldByName("SPEXTERN")->SetAsBoolean(useForeign);
    p.FieldByName("SPMAXLINK")->SetAsInteger(maxLinks);
    p.FieldByName("SPLEVEL")->SetAsInteger(levels);
    if (p.MetaRecord().IndexOf("SPIGNROBOTS") >= 0) {
        p.FieldByName("SPIGNROBOTS")->SetAsBoolean(ignoreRobots);
        p.FieldByName("SPKEEPTRACK")->SetAsBoolean(keepTracking);
        p.FieldByName("SPHOSTCONN")->SetAsInteger(hostConnections);
    }
    p.Post();
}

QString SpiderCheckLocalCopy(const QString& fileName, const QString& baseUrl, const QString& baseUrlMessage)
{
    const qsizetype separator = std::max(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\'));
    const QString folder = separator >= 0 ? fileName.left(separator + 1) : QString();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return QCoreApplication::translate("SpiderProject", "Directory does not exist.");
    if (!validFileName(fileName.mid(separator + 1)))
        return QCoreApplication::translate("SpiderProject", "Incorrect filename.");
    if (!QFileInfo(fileName).isFile())
        return QCoreApplication::translate("SpiderProject", "File does not exist.");
    if (baseUrl.isEmpty())
        return baseUrlMessage;
    return {};
}

QString SpiderZeroLinksMessage()
{
    return QCoreApplication::translate("SpiderProject",
                                       "You'll need to input how many links we should check for.\n\rExample: "
                                       "entering 10 will return up to 10 URL's on your domain and add them to your "
                                       "submission list.");
}

TSpiderThread::Settings SpiderCrawlSettings(const TSpiderProjectSettings& settings, const QStringList& extensions,
                                            TMySimpleTable* system)
{
    TSpiderThread::Settings s;
    s.LocalFile = fromQ(settings.fileName);
    s.StartUrl = fromQ(settings.useLocal ? settings.baseUrl : settings.startUrl);
    if (system && system->RecordCount() > 0) {
        system->First();
        s.Proxy = system->FieldByName("Proxy")->AsString();
        s.ProxyPort = toQ(system->FieldByName("ProxyPort")->AsString()).trimmed().toInt();
        s.ProxyUser = system->FieldByName("ProxyUser")->AsString();
        s.ProxyPassword = system->FieldByName("ProxyPassw")->AsString();
    }
    s.MaxLinks = settings.maxLinks;
    s.MaxLevel = settings.levels;
    s.UseLocal = settings.useLocal;
    s.UseForeign = settings.useForeign;
    s.ObeyRobots = !settings.ignoreRobots;
    s.DropTracking = !settings.keepTracking;
    s.HostConnections = settings.hostConnections;
    for (QString name : extensions)
        s.Extensions.push_back(fromQ(name.remove(QStringLiteral("*."))));
    return s;
}

void StoreSpiderFileTypes(TMySimpleTable& fassign, const QStringList& all, const QStringList& checked)
{
    QSet<QString> present;
    for (int i = fassign.RecordCount() - 1; i >= 0; --i) {
        const QString name = toQ(fassign.Records(i)->FieldByName("Name")->AsString());
        if (all.contains(name) && !checked.contains(name)) {
            fassign.MoveTo(i);
            fassign.Delete();
        } else {
            present.insert(name);
        }
    }
    for (const QString& name : checked) {
        if (present.contains(name))
            continue;
        fassign.Append();
        fassign.FieldByName("Name")->SetAsString(fromQ(name));
        fassign.Post();
    }
}

QStringList SpiderFileTypes(TMySimpleTable& fassign)
{
    QStringList names;
    for (int i = 0; i < fassign.RecordCount(); ++i)
        names << toQ(fassign.Records(i)->FieldByName("Name")->AsString());
    return names;
}

void DeleteProjectLinks(TMySimpleTable* links, TMySimpleTable* lnkStat, const QSet<int>& ids)
{
    deleteRowsWithIds(lnkStat, "Link_ID", ids);
    deleteRowsWithIds(links, "Link_ID", ids);
}

void DeleteAllProjectLinks(TMySimpleTable* links, TMySimpleTable* lnkStat)
{
    if (!links)
        return;
    QSet<int> ids;
    for (int i = 0; i < links->RecordCount(); ++i)
        ids.insert(links->Records(i)->FieldByName("Link_ID")->AsInteger());
    deleteRowsWithIds(lnkStat, "Link_ID", ids);
    links->EmptyTable();
}

int AppendProjectLink(TMySimpleTable& links, const QString& url)
{
    links.Append();
    links.FieldByName("Url")->SetAsString(fromQ(url));
    links.FieldByName("Selected")->SetAsBoolean(false);
    links.Post();
    return links.FieldByName("Link_ID")->AsInteger();
}

bool ReplaceProjectLinks(TMySimpleTable* links, TMySimpleTable* lnkStat, const std::vector<std::string>& found)
{
    if (!links || found.empty())
        return false;
    DeleteAllProjectLinks(links, lnkStat);
    for (const std::string& url : found)
        AppendProjectLink(*links, toQ(url));
    return true;
}

void UsePreviousCrawl(TSpiderThread::Settings& settings, const std::string& projectDir)
{
    if (projectDir.empty() || settings.UseLocal)
        return;
    SiteAudit previous;
    if (previous.load(projectDir + SiteAudit::kFileName))
        settings.Previous = previous.storedPages();
}

bool StoreCrawlAudit(const TSpiderThread& crawl, const std::string& projectDir, bool* saved)
{
    if (saved)
        *saved = true;
    if (crawl.ReturnValue() == TSpiderThread::Terminated)
        return false;
    bool answered = false;
    for (const TSpiderThread::Page& page : crawl.Pages())
        answered = answered || page.status != 0;
    if (!answered || projectDir.empty())
        return false;
    const std::string path = projectDir + SiteAudit::kFileName;
    SiteAudit previous;
    previous.load(path);
    const std::string today = fromQ(Clock::toDateTime(Clock::now()).date().toString(Qt::ISODate));
    // The crawl before stays beside it, for what changed between the two.
    std::error_code error;
    if (std::filesystem::exists(path, error))
        std::filesystem::copy_file(path, projectDir + SiteChanges::kPreviousCrawlFile,
                                   std::filesystem::copy_options::overwrite_existing, error);
    const bool ok = SiteAudit::fromCrawl(crawl, previous, today).save(path);
    if (saved)
        *saved = ok;
    return true;
}
