#pragma once

#include "spider/site_changes.h"
#include "spider/spider_thread.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TMySimpleTable;
class TSubmissionRun;

// The scheduler's "Crawl and submit changes" task for one project: crawl the
// site (asking only for what changed since the last complete crawl), compare
// it with what engines last heard of, submit the new, changed and removed
// pages, move the submitted base, rebuild the XML sitemap and upload it when
// the project has FTP settings, and write a summary for the e-mailed log.
// The scheduler drives the steps (the submission itself is its unattended
// run); the rules of each step live here. Main thread only.
class TCrawlSubmitJob : public QObject {
public:
    // The task kinds of the schedul table's KIND field.
    static constexpr const char* kSubmit = "Submit";
    static constexpr const char* kCrawlSubmit = "Crawl and submit changes";
    // The kind of a stored value: anything but kCrawlSubmit is a plain submission.
    static bool isCrawlSubmit(std::string_view kind);

    // `project`: the project table positioned on the task's project.
    explicit TCrawlSubmitJob(TMySimpleTable& project, QObject* parent = nullptr);
    ~TCrawlSubmitJob() override;

    std::function<void(const QString& line)> AddLine;
    // The crawl has ended, whatever its outcome.
    std::function<void()> OnCrawled;

    // Starts the crawl; false (with the reason logged) when it cannot start.
    bool StartCrawl();
    // After OnCrawled: the crawl ran to its end and its audit is stored.
    bool CrawlComplete() const { return m_complete; }
    // The pages to submit (new, changed, removed since the last submission).
    const std::vector<std::string>& ChangedUrls() const { return m_urls; }
    // After the submission (`run` null when none ran): moves the base for the
    // pages every engine accepted, rebuilds and uploads the sitemap, and logs
    // the summary.
    void Finish(TSubmissionRun* run, TMySimpleTable* status);
    // Stops the crawl; nothing more is done.
    void Abort();

    // The crawl's counts, for the summary.
    int NewPages() const { return m_counts[0]; }
    int ChangedPages() const { return m_counts[1]; }
    int RemovedPages() const { return m_counts[2]; }
    int BrokenLinks() const { return m_broken; }

private:
    void crawled();
    void uploadSitemap();
    void line(const QString& text);

    std::unique_ptr<TMySimpleTable> m_project;  // one row: the task's project
    std::string m_dir;                          // the project's folder
    std::unique_ptr<TSpiderThread> m_crawl;
    SubmittedChanges m_changes;
    std::vector<std::string> m_urls;
    std::vector<int> m_counts = std::vector<int>(4, 0);
    int m_broken = 0;
    bool m_complete = false;
};
