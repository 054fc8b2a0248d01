#include "spider/site_changes.h"

#include "record_store/my_simple_table.h"

#include <filesystem>
#include <unordered_map>

namespace {

bool gone(const SiteAudit::Row& r)
{
    return r.status == 404 || r.status == 410;
}

bool differs(const SiteAudit::Row& before, const SiteAudit::Row& now)
{
    if (!before.hash.empty() && !now.hash.empty())
        return before.hash != now.hash;
    if (!before.etag.empty() && !now.etag.empty())
        return before.etag != now.etag;
    if (!before.lastModified.empty() && !now.lastModified.empty())
        return before.lastModified != now.lastModified;
    return false;
}

} // namespace

const char* SiteChanges::kindName(Kind kind)
{
    switch (kind) {
    case Kind::New: return "new";
    case Kind::Changed: return "changed";
    case Kind::Removed: return "removed";
    case Kind::Unchanged: return "unchanged";
    }
    return "";
}

std::vector<SiteChanges::Change> SiteChanges::compare(const SiteAudit& base, const SiteAudit& latest,
                                                      bool withUnchanged)
{
    std::unordered_map<std::string, const SiteAudit::Row*> before, now;
    for (const SiteAudit::Row& r : base.rows)
        if (r.listed())
            before.emplace(r.url, &r);
    for (const SiteAudit::Row& r : latest.rows)
        now.emplace(r.url, &r);
    std::vector<Change> out;
    for (const SiteAudit::Row& r : latest.rows) {
        if (!r.listed())
            continue;
        const auto it = before.find(r.url);
        const Kind kind = it == before.end() ? Kind::New : differs(*it->second, r) ? Kind::Changed : Kind::Unchanged;
        if (kind != Kind::Unchanged || withUnchanged)
            out.push_back({r.url, kind});
    }
    for (const SiteAudit::Row& r : base.rows) {
        if (!r.listed())
            continue;
        const auto it = now.find(r.url);
        // A crawl cut short by its limits says nothing of the pages it did not meet.
        if (it == now.end() ? !latest.limited : gone(*it->second))
            out.push_back({r.url, Kind::Removed});
    }
    return out;
}

SiteAudit SiteChanges::moveBase(const SiteAudit& base, const SiteAudit& latest, const std::vector<Change>& changes,
                                const std::unordered_set<std::string>& accepted)
{
    std::unordered_map<std::string, const SiteAudit::Row*> now;
    for (const SiteAudit::Row& r : latest.rows)
        now.emplace(r.url, &r);
    std::unordered_map<std::string, Kind> kindOf;
    for (const Change& c : changes)
        kindOf.emplace(c.url, c.kind);
    auto taken = [&](const std::string& url) {
        const auto it = kindOf.find(url);
        return it != kindOf.end() && it->second != Kind::Unchanged && accepted.count(url);
    };
    SiteAudit moved;
    std::unordered_set<std::string> kept;
    for (const SiteAudit::Row& r : base.rows) {
        if (!r.listed())
            continue;
        if (!taken(r.url)) {
            moved.rows.push_back(r);
            kept.insert(r.url);
            continue;
        }
        if (kindOf[r.url] == Kind::Removed)
            continue;
        moved.rows.push_back(*now.at(r.url));
        kept.insert(r.url);
    }
    for (const SiteAudit::Row& r : latest.rows)
        if (r.listed() && !kept.count(r.url) && taken(r.url))
            moved.rows.push_back(r);
    moved.linksKept = latest.linksKept;
    moved.judge();
    return moved;
}

std::unordered_set<std::string> SiteChanges::acceptedUrls(TMySimpleTable& status,
                                                          const std::vector<std::string>& engineIds)
{
    const TMetaRecord& meta = status.MetaRecord();
    const int cUrl = meta.IndexOf("LinkUrl"), cStatus = meta.IndexOf("Status"), cLast = meta.IndexOf("LastSub");
    const int cEngine = meta.IndexOf("Engine_id");
    if (cUrl < 0 || cStatus < 0 || cLast < 0 || cEngine < 0 || engineIds.empty())
        return {};
    const std::unordered_set<std::string> engines(engineIds.begin(), engineIds.end());
    struct Seen {
        std::unordered_set<std::string> registered;
        bool refused = false;
    };
    std::unordered_map<std::string, Seen> all;
    for (int i = 0; i < status.RecordCount(); ++i) {
        const TMyRecord* r = status.Records(i);
        if (r->Value(cLast) != "true")
            continue;
        Seen& seen = all[std::string(r->Value(cUrl))];
        if (r->Value(cStatus) == "Registered")
            seen.registered.emplace(r->Value(cEngine));
        else
            seen.refused = true;
    }
    std::unordered_set<std::string> out;
    for (const auto& [url, seen] : all) {
        bool every = !seen.refused && !url.empty();
        for (const std::string& id : engines)
            every = every && seen.registered.count(id);
        if (every)
            out.insert(url);
    }
    return out;
}

std::vector<int> SiteChanges::counts(const std::vector<Change>& changes)
{
    std::vector<int> out(4, 0);
    for (const Change& c : changes)
        ++out[static_cast<size_t>(c.kind)];
    return out;
}

bool SubmittedChanges::load(const std::string& projectDir)
{
    m_dir = projectDir;
    m_changes.clear();
    std::error_code error;
    m_crawled = std::filesystem::exists(projectDir + SiteAudit::kFileName, error);
    if (!m_latest.load(projectDir + SiteAudit::kFileName) || !m_base.load(projectDir + SiteChanges::kBaselineFile))
        return false;
    m_changes = SiteChanges::compare(m_base, m_latest);
    return true;
}

std::vector<std::string> SubmittedChanges::urls() const
{
    std::vector<std::string> out;
    for (const SiteChanges::Change& c : m_changes)
        if (c.kind != SiteChanges::Kind::Unchanged)
            out.push_back(c.url);
    return out;
}

SiteChanges::Kind SubmittedChanges::kindOf(const std::string& url) const
{
    for (const SiteChanges::Change& c : m_changes)
        if (c.url == url)
            return c.kind;
    return SiteChanges::Kind::Unchanged;
}

bool SubmittedChanges::moveBase(TMySimpleTable& status, const std::vector<std::string>& engineIds)
{
    const std::unordered_set<std::string> accepted = SiteChanges::acceptedUrls(status, engineIds);
    bool any = false;
    for (const SiteChanges::Change& c : m_changes)
        any = any || accepted.count(c.url);
    if (!any)
        return true;
    m_base = SiteChanges::moveBase(m_base, m_latest, m_changes, accepted);
    if (!m_base.save(m_dir + SiteChanges::kBaselineFile))
        return false;
    m_changes = SiteChanges::compare(m_base, m_latest);
    return true;
}
