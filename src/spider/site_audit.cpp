#include "spider/site_audit.h"

#include "record_store/my_table.h"
#include "record_store/schemas.h"
#include "spider/spider_thread.h"
#include "spider/spider_url.h"

#include <filesystem>
#include <cctype>
#include <unordered_map>

namespace {

const char* const kNames[SiteAudit::kFindingCount] = {
    "broken link",   "redirect",          "noindex",         "disallowed by robots.txt", "not canonical",
    "missing title", "duplicate title",   "title too long",  "missing description",      "duplicate description",
    "description too long", "missing h1", "duplicate content"};

std::string joinLines(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& line : lines) {
        if (!out.empty())
            out += '\n';
        out += line;
    }
    return out;
}

std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > start)
            out.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

} // namespace

int Utf8Length(std::string_view text)
{
    int n = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

bool SiteAudit::Row::html() const
{
    std::string lowered = contentType;
    for (char& c : lowered)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered.empty() || lowered.find("html") != std::string::npos;
}

const char* SiteAudit::findingName(int bit)
{
    return bit >= 0 && bit < kFindingCount ? kNames[bit] : "";
}

uint32_t SiteAudit::findingsOfGroup(std::string_view group)
{
    if (group == "broken")
        return Broken;
    if (group == "redirects")
        return Redirect;
    if (group == "noindex")
        return Noindex;
    if (group == "titles")
        return MissingTitle | DuplicateTitle | LongTitle;
    if (group == "descriptions")
        return MissingDescription | DuplicateDescription | LongDescription;
    if (group == "duplicates")
        return DuplicateContent | NotCanonical;
    return 0;
}

bool SiteAudit::load(const std::string& path)
{
    rows.clear();
    findings.clear();
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return true;
    TAuditTable table;
    try {
        if (!table.LoadFromFile(path))
            return false;
    } catch (const std::exception&) {
        return false;
    }
    take(table);
    return true;
}

TAuditTable::TAuditTable() : TMyTable(BuiltInSchema("audit")) {}

void SiteAudit::take(const TAuditTable& table)
{
    rows.clear();
    const TMetaRecord& meta = table.MetaRecord();
    auto column = [&meta](const char* name) { return meta.IndexOf(name); };
    const int cUrl = column("URL"), cStatus = column("STATUS"), cRedirect = column("REDIRECT"), cChain = column("CHAIN"),
              cType = column("CTYPE"), cBytes = column("BYTES"), cMs = column("RESPMS"), cTitle = column("TITLE"),
              cTitleLen = column("TITLELEN"), cDesc = column("DESCR"), cDescLen = column("DESCLEN"),
              cH1 = column("H1COUNT"), cCanon = column("CANONICAL"), cRobots = column("ROBOTS"),
              cDepth = column("DEPTH"), cInlinks = column("INLINKS"), cHash = column("HASH"),
              cLastMod = column("LASTMOD"), cEtag = column("ETAG"), cVerdict = column("VERDICT"),
              cChanged = column("CHANGED"), cRefs = column("REFERRERS"), cLinks = column("LINKS"),
              cLimited = column("LIMITED");
    linksKept = cLinks >= 0;
    limited = false;
    rows.reserve(static_cast<size_t>(table.RecordCount()));
    table.visitRows([&](int, const std::string_view* v, int count) {
        auto text = [&](int c) { return c >= 0 && c < count ? std::string(v[c]) : std::string(); };
        auto number = [&](int c) {
            long long n = 0;
            if (c >= 0 && c < count)
                for (char ch : v[c])
                    if (ch >= '0' && ch <= '9')
                        n = n * 10 + (ch - '0');
            return n;
        };
        Row r;
        r.url = text(cUrl);
        r.status = static_cast<int>(number(cStatus));
        r.redirect = text(cRedirect);
        r.chain = text(cChain);
        r.contentType = text(cType);
        r.bytes = number(cBytes);
        r.responseMs = static_cast<int>(number(cMs));
        r.title = text(cTitle);
        r.titleLength = static_cast<int>(number(cTitleLen));
        r.description = text(cDesc);
        r.descriptionLength = static_cast<int>(number(cDescLen));
        r.h1Count = static_cast<int>(number(cH1));
        r.canonical = text(cCanon);
        r.robots = text(cRobots);
        r.depth = static_cast<int>(number(cDepth));
        r.inlinks = static_cast<int>(number(cInlinks));
        r.hash = text(cHash);
        r.lastModified = text(cLastMod);
        r.etag = text(cEtag);
        r.verdict = text(cVerdict);
        r.changed = text(cChanged);
        r.referrers = splitLines(text(cRefs));
        r.links = text(cLinks);
        if (!text(cLimited).empty())
            limited = true;
        rows.push_back(std::move(r));
        return true;
    });
    judge();
}

SiteAudit SiteAudit::fromCrawl(const TSpiderThread& crawl, const SiteAudit& previous, const std::string& today)
{
    std::unordered_map<std::string, const Row*> before;
    for (const Row& r : previous.rows)
        before.emplace(r.url, &r);
    SiteAudit audit;
    const std::vector<TSpiderThread::Page>& pages = crawl.Pages();
    audit.rows.reserve(pages.size());
    for (const TSpiderThread::Page& p : pages) {
        if (!p.fetched && p.verdict != TSpiderThread::Verdict::Disallowed)
            continue;  // met, never read: the crawl stopped first
        Row r;
        r.url = p.url;
        r.status = static_cast<int>(p.status);
        r.redirect = p.redirect;
        r.chain = p.chain;
        r.contentType = p.contentType;
        r.bytes = p.bytes;
        r.responseMs = p.responseMs;
        r.title = p.title;
        r.titleLength = Utf8Length(p.title);
        r.description = p.description;
        r.descriptionLength = Utf8Length(p.description);
        r.h1Count = p.h1Count;
        r.canonical = p.canonical;
        r.robots = p.robots;
        r.depth = p.depth;
        r.inlinks = static_cast<int>(p.referrers.size());
        r.hash = p.hash;
        r.lastModified = p.lastModified;
        r.etag = p.etag;
        r.verdict = TSpiderThread::verdictName(p.verdict);
        r.links = p.links;
        if (p.verdict == TSpiderThread::Verdict::SameAs)
            r.redirect = p.sameAs;
        if (!p.error.empty())
            r.chain = p.error;
        if (!r.hash.empty()) {
            const auto it = before.find(r.url);
            r.changed = it != before.end() && it->second->hash == r.hash && !it->second->changed.empty()
                            ? it->second->changed
                            : today;
        }
        // Who links here matters where the link is to be mended.
        if (TSpiderThread::isBroken(p.verdict) || p.verdict == TSpiderThread::Verdict::Redirect) {
            for (uint32_t from : p.referrers)
                r.referrers.push_back(pages[from].url);
        }
        audit.rows.push_back(std::move(r));
    }
    audit.linksKept = true;
    audit.limited = crawl.PageLimitReached() || crawl.LevelLimitReached();
    audit.judge();
    return audit;
}

std::shared_ptr<const std::unordered_map<std::string, StoredPage>> SiteAudit::storedPages() const
{
    auto stored = std::make_shared<std::unordered_map<std::string, StoredPage>>();
    if (!linksKept)
        return stored;
    for (const Row& r : rows) {
        if (r.status != 200 || r.hash.empty() || (r.etag.empty() && r.lastModified.empty()))
            continue;
        StoredPage p;
        p.status = r.status;
        p.contentType = r.contentType;
        p.bytes = r.bytes;
        p.title = r.title;
        p.description = r.description;
        p.h1Count = r.h1Count;
        p.canonical = r.canonical;
        p.robots = r.robots;
        p.hash = r.hash;
        p.lastModified = r.lastModified;
        p.etag = r.etag;
        p.links = r.links;
        stored->emplace(SpiderUrl::lower(r.url), std::move(p));
    }
    return stored;
}

bool SiteAudit::save(const std::string& path) const
{
    TAuditTable table;
    for (const Row& r : rows) {
        table.Append();
        auto set = [&table](const char* field, std::string_view value) { table.FieldByName(field)->SetAsString(value); };
        auto setNumber = [&set](const char* field, long long value) { set(field, std::to_string(value)); };
        set("URL", r.url);
        setNumber("STATUS", r.status);
        set("REDIRECT", r.redirect);
        set("CHAIN", r.chain);
        set("CTYPE", r.contentType);
        setNumber("BYTES", r.bytes);
        setNumber("RESPMS", r.responseMs);
        set("TITLE", r.title);
        setNumber("TITLELEN", r.titleLength);
        set("DESCR", r.description);
        setNumber("DESCLEN", r.descriptionLength);
        setNumber("H1COUNT", r.h1Count);
        set("CANONICAL", r.canonical);
        set("ROBOTS", r.robots);
        setNumber("DEPTH", r.depth);
        setNumber("INLINKS", r.inlinks);
        set("HASH", r.hash);
        set("LASTMOD", r.lastModified);
        set("ETAG", r.etag);
        set("VERDICT", r.verdict);
        set("CHANGED", r.changed);
        set("REFERRERS", joinLines(r.referrers));
        set("LINKS", r.links);
        set("LIMITED", limited ? "page or level limit" : "");
        table.Post();
    }
    return table.SaveToFile(path);
}

void SiteAudit::judge()
{
    findings.assign(rows.size(), 0);
    std::unordered_map<std::string, int> titles, descriptions, hashes;
    for (const Row& r : rows) {
        if (!r.listed() && r.verdict != "same page as another address" && r.verdict != "not canonical")
            continue;
        if (!r.hash.empty())
            ++hashes[r.hash];
        if (!r.listed() || !r.html())
            continue;
        if (!r.title.empty())
            ++titles[r.title];
        if (!r.description.empty())
            ++descriptions[r.description];
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        uint32_t f = 0;
        if (r.verdict == "redirect loop" || r.verdict == "too many redirects" || r.verdict == "client error" ||
            r.verdict == "server error" || r.verdict == "unreachable")
            f |= Broken;
        if (r.status >= 300 && r.status < 400)
            f |= Redirect;
        if (r.verdict == "noindex")
            f |= Noindex;
        if (r.verdict == "disallowed by robots.txt")
            f |= Disallowed;
        if (r.verdict == "not canonical" || r.verdict == "same page as another address")
            f |= NotCanonical;
        if ((r.listed() || f & NotCanonical) && !r.hash.empty() && hashes[r.hash] > 1)
            f |= DuplicateContent;
        if (r.listed() && r.html()) {
            if (r.title.empty())
                f |= MissingTitle;
            else if (titles[r.title] > 1)
                f |= DuplicateTitle;
            if (r.titleLength > kLongTitle)
                f |= LongTitle;
            if (r.description.empty())
                f |= MissingDescription;
            else if (descriptions[r.description] > 1)
                f |= DuplicateDescription;
            if (r.descriptionLength > kLongDescription)
                f |= LongDescription;
            if (r.h1Count == 0)
                f |= MissingH1;
        }
        findings[i] = f;
    }
}

std::vector<int> SiteAudit::counts() const
{
    std::vector<int> out(kFindingCount, 0);
    for (uint32_t f : findings)
        for (int bit = 0; bit < kFindingCount; ++bit)
            if (f & (1u << bit))
                ++out[static_cast<size_t>(bit)];
    return out;
}

bool SiteAudit::hasErrors() const
{
    for (uint32_t f : findings)
        if (f & Broken)
            return true;
    return false;
}

std::string SiteAudit::findingText(size_t row) const
{
    std::string out;
    const uint32_t f = row < findings.size() ? findings[row] : 0;
    for (int bit = 0; bit < kFindingCount; ++bit) {
        if (!(f & (1u << bit)))
            continue;
        if (!out.empty())
            out += ", ";
        out += kNames[bit];
    }
    return out;
}
