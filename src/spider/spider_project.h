#pragma once

#include "spider/spider_thread.h"

#include <QSet>
#include <QString>
#include <QStringList>

class TMySimpleTable;

// What a crawl needs from and does to the current project, shared by the
// spider page and the command line: the settings kept in the project row, the
// checks before a crawl, the crawl's settings, and the links table's rows.
struct TSpiderProjectSettings {
    QString startUrl;  // SPSURL
    QString baseUrl;   // SPBUrl
    QString fileName;  // SPFName
    bool useLocal = false;
    bool useForeign = false;
    int maxLinks = 1;  // SPMAXLINK; 1 when empty
    int levels = 1;    // SPLEVEL; 1 when empty
    bool ignoreRobots = false;  // SPIGNROBOTS: for one's own staging site
    bool keepTracking = false;  // SPKEEPTRACK: keep utm_*, gclid, fbclid in addresses
    int hostConnections = 1;    // SPHOSTCONN; 1 when empty

    // From the current record of the project table.
    static TSpiderProjectSettings FromProject(TMySimpleTable& project);
    void StoreInProject(TMySimpleTable& project) const;
};

// The local copy's checks in their order; empty when the copy can be crawled.
QString SpiderCheckLocalCopy(const QString& fileName, const QString& baseUrl, const QString& baseUrlMessage);

// The warning shown when the maximum number of links is 0.
QString SpiderZeroLinksMessage();

// The crawl's settings: `extensions` are ftype names ("*.htm"); the proxy comes
// from the first row of the system table.
TSpiderThread::Settings SpiderCrawlSettings(const TSpiderProjectSettings& settings, const QStringList& extensions,
                                            TMySimpleTable* system);

// Keeps fassign in step with the checked file types: unchecked names of `all`
// go, newly checked ones are added.
void StoreSpiderFileTypes(TMySimpleTable& fassign, const QStringList& all, const QStringList& checked);
QStringList SpiderFileTypes(TMySimpleTable& fassign);

// Deletes the links with these ids and their submission results.
void DeleteProjectLinks(TMySimpleTable* links, TMySimpleTable* lnkStat, const QSet<int>& ids);
// Deletes every link of the project and its submission results.
void DeleteAllProjectLinks(TMySimpleTable* links, TMySimpleTable* lnkStat);
// Appends a link (not selected) and returns its LINK_ID.
int AppendProjectLink(TMySimpleTable& links, const QString& url);
// A crawl's pages become the project's links, replacing the old ones and
// their submission results, only when there is at least one: a crawl that
// found nothing (a mistyped address) leaves the list as it was. Returns
// whether the list was replaced.
bool ReplaceProjectLinks(TMySimpleTable* links, TMySimpleTable* lnkStat, const std::vector<std::string>& found);
// The last complete crawl's pages (audit.pdb in `projectDir`) as the
// crawl's stored pages: an unchanged page then costs a 304.
void UsePreviousCrawl(TSpiderThread::Settings& settings, const std::string& projectDir);
// The crawl's findings become the project's audit (audit.pdb in
// `projectDir`) when the crawl ran to its end and had an answer from at least
// one address. An interrupted crawl leaves the last complete one in place: it
// stays the base that changes are measured against.
// Returns whether the audit was replaced; `saved` tells whether it was written.
bool StoreCrawlAudit(const TSpiderThread& crawl, const std::string& projectDir, bool* saved = nullptr);
