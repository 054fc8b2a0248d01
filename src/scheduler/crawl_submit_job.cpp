#include "scheduler/crawl_submit_job.h"

#include "app/data.h"
#include "ftp/project_ftp.h"
#include "ftp/pumped_call.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "record_store/my_simple_table.h"
#include "record_store/project_table.h"
#include "record_store/schemas.h"
#include "record_store/tables.h"
#include "spider/site_audit.h"
#include "spider/sitemap_writer.h"
#include "spider/spider_project.h"
#include "spider/spider_url.h"
#include "submission/submission_run.h"

#include <QDir>
#include <QTemporaryDir>
#include <map>

namespace {

std::string text(TMySimpleTable& table, const char* field)
{
    const int index = table.MetaRecord().IndexOf(field);
    return index < 0 || !table.Current() ? std::string() : table.Fields(index)->AsString();
}

} // namespace

bool TCrawlSubmitJob::isCrawlSubmit(std::string_view kind)
{
    return kind == kCrawlSubmit;
}

TCrawlSubmitJob::TCrawlSubmitJob(TMySimpleTable& project, QObject* parent) : QObject(parent)
{
    // A copy: the job reads the project's settings however the table moves meanwhile.
    const std::string id = text(project, "PROJ_ID");
    m_project = project.Clone();
    m_project->Locate("PROJ_ID", id);
    m_dir = TProjectTable::ProjectFolder(fromQ(Paths::db()), text(*m_project, "NAME"));
}

TCrawlSubmitJob::~TCrawlSubmitJob()
{
    Abort();
}

void TCrawlSubmitJob::line(const QString& t)
{
    if (AddLine)
        AddLine(t);
}

bool TCrawlSubmitJob::StartCrawl()
{
    TSpiderProjectSettings settings = TSpiderProjectSettings::FromProject(*m_project);
    // A scheduled crawl reads the site itself: a local copy on this computer
    // is not what the engines see.
    settings.useLocal = false;
    if (settings.startUrl.trimmed().isEmpty())
        settings.startUrl = toQ(text(*m_project, "URL")).trimmed();
    if (settings.startUrl.isEmpty()) {
        line(QStringLiteral("Nothing crawled: the project has no start URL"));
        return false;
    }
    if (settings.maxLinks <= 0) {
        line(QStringLiteral("Nothing crawled: the project reads no pages (Maximum Links is 0)"));
        return false;
    }
    TFAssignTable fassign(BuiltInSchema("fassign"));
    QStringList types;
    try {
        if (QFileInfo::exists(toQ(m_dir + "fassign.pdb")) && fassign.LoadFromFile(m_dir + "fassign.pdb"))
            types = SpiderFileTypes(fassign);
    } catch (const std::exception&) {
    }
    if (types.isEmpty())
        types = {QStringLiteral("*.htm"), QStringLiteral("*.html")};
    TSpiderThread::Settings s = SpiderCrawlSettings(settings, types, Data ? Data->System.get() : nullptr);
    UsePreviousCrawl(s, m_dir);
    line(QStringLiteral("Crawling ") + settings.startUrl);
    m_crawl = std::make_unique<TSpiderThread>(std::move(s), TSpiderThread::Handlers{});
    connect(m_crawl.get(), &QThread::finished, this, [this] { crawled(); }, Qt::QueuedConnection);
    m_crawl->start();
    return true;
}

void TCrawlSubmitJob::crawled()
{
    if (!m_crawl)
        return;
    m_complete = StoreCrawlAudit(*m_crawl, m_dir);
    if (!m_complete) {
        line(QStringLiteral("The crawl did not complete; the last complete crawl stays the base"));
    } else {
        SiteAudit audit;
        audit.load(m_dir + SiteAudit::kFileName);
        m_broken = 0;
        for (uint32_t f : audit.findings)
            if (f & SiteAudit::Broken)
                ++m_broken;
        if (m_changes.load(m_dir)) {
            m_urls = m_changes.urls();
            m_counts = SiteChanges::counts(m_changes.changes());
        }
        line(QStringLiteral("Crawled %1 page(s): %2 new, %3 changed, %4 removed since the last submission; %5 broken "
                            "link(s)")
                 .arg(m_crawl->Found().size())
                 .arg(m_counts[0])
                 .arg(m_counts[1])
                 .arg(m_counts[2])
                 .arg(m_broken));
    }
    m_crawl.reset();
    if (OnCrawled)
        OnCrawled();
}

void TCrawlSubmitJob::Finish(TSubmissionRun* run, TMySimpleTable* status)
{
    if (run && status) {
        std::map<std::string, std::pair<int, int>> perEngine;  // registered, not
        for (int i = 0; i < run->RowCount(); ++i) {
            const TSubmissionRow& row = run->Row(i);
            if (row.submiter)
                perEngine[row.engineId] = {row.submiter->Done(), row.submiter->Failures() + row.submiter->Errors()};
        }
        for (const auto& [engine, counts] : perEngine)
            line(QStringLiteral("Engine %1: %2 registered, %3 failed")
                     .arg(toQ(engine))
                     .arg(counts.first)
                     .arg(counts.second));
        if (!m_changes.moveBase(*status, run->EngineIds()))
            line(QStringLiteral("The submitted pages could not be written"));
    }
    if (m_complete)
        uploadSitemap();
    line(QStringLiteral("Pages new: %1, changed: %2, removed: %3; broken links found: %4")
             .arg(m_counts[0])
             .arg(m_counts[1])
             .arg(m_counts[2])
             .arg(m_broken));
}

void TCrawlSubmitJob::uploadSitemap()
{
    std::string folder;
    Ftp::Settings ftp = ProjectFtp::Settings(*m_project, &folder);
    if (ftp.host.empty())
        return;  // no FTP settings: the sitemap stays for the user to place
    SiteAudit audit;
    if (!audit.load(m_dir + SiteAudit::kFileName))
        return;
    const std::vector<SitemapWriter::Entry> entries = SitemapWriter::entriesOf(audit);
    if (entries.empty())
        return;
    QTemporaryDir staging;  // private to this run
    std::string error;
    const std::string siteRoot = SpiderUrl::origin(entries.front().loc) + "/";
    const std::vector<std::string> files = SitemapWriter::write(entries, fromQ(staging.path()), siteRoot, &error);
    if (files.empty()) {
        line(QStringLiteral("Sitemap not written: ") + toQ(error));
        return;
    }
    // The files the index names go first: a failure halfway never leaves an
    // index naming files the server does not have.
    std::vector<std::string> order(files.begin() + 1, files.end());
    order.push_back(files.front());
    Ftp::Result result;
    const std::string dir = fromQ(staging.path()) + "/";
    RunPumped([&] {
        Ftp client(ftp);
        result = client.login();
        for (const std::string& file : order) {
            if (!result.ok())
                break;
            result = client.put(dir + file, folder, file);
        }
        client.quit();
    });
    if (result.ok())
        line(QStringLiteral("Sitemap uploaded: %1 page(s) in %2 file(s)").arg(entries.size()).arg(files.size()));
    else
        line(QStringLiteral("Sitemap upload failed: ") + toQ(result.message));
}

void TCrawlSubmitJob::Abort()
{
    if (!m_crawl)
        return;
    m_crawl->disconnect(this);
    m_crawl->Terminate();
    m_crawl.reset();
}
