#pragma once

#include "spider/site_audit.h"

#include <string>
#include <unordered_set>
#include <vector>

class TMySimpleTable;

// What changed on the site between a base and the latest complete crawl, page
// by page. The base is either the crawl before (audit_prev.pdb) or the pages as
// they were when last submitted (submitted.pdb): engines are told only of
// pages that are new, changed or gone since they last heard of them.
class SiteChanges {
public:
    enum class Kind { New, Changed, Removed, Unchanged };
    struct Change {
        std::string url;
        Kind kind = Kind::Unchanged;
    };

    // The pages as they were when last submitted (audit rows of listed pages).
    static constexpr const char* kBaselineFile = "submitted.pdb";
    // The complete crawl before the latest one.
    static constexpr const char* kPreviousCrawlFile = "audit_prev.pdb";

    // "new", "changed", "removed", "unchanged"
    static const char* kindName(Kind kind);

    // A page is new when the latest crawl lists it and the base does not;
    // changed when its content hash differs (its ETag, else its Last-Modified,
    // when either side has no hash); removed when the base lists it and the
    // latest crawl found it answering 404 or 410, or did not meet it at all
    // though it stopped at no page or level limit.
    // A page that now redirects, is noindex or fails for the moment is none of
    // these: it is not gone, and telling engines so would drop it. In the
    // latest crawl's order, the removed ones after in the base's order.
    static std::vector<Change> compare(const SiteAudit& base, const SiteAudit& latest, bool withUnchanged = false);

    // The base after a submission: the pages whose every result was accepted
    // take their state of the latest crawl (a removed one leaves it); the
    // others keep the state engines last heard of.
    static SiteAudit moveBase(const SiteAudit& base, const SiteAudit& latest, const std::vector<Change>& changes,
                              const std::unordered_set<std::string>& accepted);

    // The URLs of the status table's last run (LastSub "true") that every one
    // of `engineIds` registered, with no other result.
    static std::unordered_set<std::string> acceptedUrls(TMySimpleTable& status,
                                                        const std::vector<std::string>& engineIds);

    // The counts of each kind, in enum order.
    static std::vector<int> counts(const std::vector<Change>& changes);
};

// A project's pages changed since its last submission: the submitted base
// (submitted.pdb) against the latest complete crawl (audit.pdb), both in the
// project's folder. The submit verb, the Submit page and the scheduler's
// crawl-and-submit task all take the pages to send from here and move the
// base here after the run.
class SubmittedChanges {
public:
    // False when a table exists but cannot be read.
    bool load(const std::string& projectDir);
    // The project has a complete crawl to compare.
    bool crawled() const { return m_crawled; }
    const std::vector<SiteChanges::Change>& changes() const { return m_changes; }
    // The pages to send: new, changed and removed, in that list's order.
    std::vector<std::string> urls() const;
    // The kind of a page of changes(), "unchanged" for any other.
    SiteChanges::Kind kindOf(const std::string& url) const;
    // After a run on `engineIds`: the pages that every engine registered in
    // `status` (its last run) move into the base; the rest are sent again next time.
    // False when the base could not be written.
    bool moveBase(TMySimpleTable& status, const std::vector<std::string>& engineIds);

private:
    std::string m_dir;
    bool m_crawled = false;
    SiteAudit m_base, m_latest;
    std::vector<SiteChanges::Change> m_changes;
};
