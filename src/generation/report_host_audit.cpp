// The site audit section of the reports: figures, charts and the lists a user
// mends the site from, read from the project's last crawl.
#include "generation/report_host.h"
#include "generation/report_html.h"
#include "spider/site_audit.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <unordered_map>

namespace fs = std::filesystem;
using namespace report_html;

namespace {

const char* const kNeverCrawled =
    "The site of this project has not been crawled yet, so there is no audit to show. Run the spider and "
    "generate the report again.";

// Handed out in pieces of about a megabyte, so a site of a million pages
// never has to fit in one string.
class Pieces {
public:
    explicit Pieces(const std::function<bool(std::string_view)>& put) : m_put(put) {}
    bool add(const std::string& text)
    {
        m_out += text;
        if (m_out.size() < (1u << 20))
            return true;
        return flush();
    }
    bool flush()
    {
        if (m_out.empty())
            return true;
        const bool ok = m_put(m_out);
        m_out.clear();
        return ok;
    }

private:
    const std::function<bool(std::string_view)>& m_put;
    std::string m_out;
};

std::string statusName(int status)
{
    return status > 0 ? std::to_string(status) : std::string("no answer");
}

// "404 (client error)", or only the verdict where nothing answered.
std::string statusText(const SiteAudit::Row& r)
{
    if (r.status <= 0)
        return r.verdict;
    if (r.verdict.empty() || r.verdict == "listed")
        return std::to_string(r.status);
    return std::to_string(r.status) + " (" + r.verdict + ")";
}

std::string link(const std::string& url)
{
    return "<a href=\"" + TemplateHost::escapeHtml(TemplateHost::escapeUrl(url)) + "\">" +
           TemplateHost::escapeHtml(url) + "</a>";
}

std::string padded(std::string text, std::size_t width)
{
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    return text;
}

struct AuditFigures {
    std::map<int, int> statuses; // by code, 0 = no answer
    std::vector<int> findings;   // by finding bit
    int listed = 0;
};

AuditFigures figuresOf(const SiteAudit& audit)
{
    AuditFigures f;
    for (const SiteAudit::Row& r : audit.rows) {
        // Pages never asked for (disallowed by robots.txt) have no status to count.
        if (r.status > 0 || r.verdict != "disallowed by robots.txt")
            ++f.statuses[std::max(0, r.status)];
        if (r.listed())
            ++f.listed;
    }
    f.findings = audit.counts();
    return f;
}

} // namespace

void ReportHost::registerAuditFunctions()
{
    addText("8 GETAUDITSUMMARY", [this](ScriptCall&) { return esc(auditSummaryText()); });
    addText("8 GETAUDITSUMMARYHTML", [this](ScriptCall&) { return auditSummaryHtml(); });
    // The lists written straight into the page or text, however long they are.
    for (const bool asHtml : {false, true}) {
        m_host.addFunction(asHtml ? "0 WRITEAUDITDETAILHTML" : "0 WRITEAUDITDETAIL", [this, asHtml](ScriptCall&) {
            int code = 0;
            auditDetail(asHtml, [&](std::string_view piece) {
                // Text lists on an HTML page are escaped like every other value.
                code = asHtml || !html() ? m_host.stream(piece) : m_host.stream(escapeHtml(std::string(piece)));
                return code == 0;
            });
            return code;
        });
    }
}

std::string ReportHost::auditSummaryText() const
{
    const SiteAudit* audit = m_tables.audit;
    if (!audit)
        return std::string(kNeverCrawled) + kBr;
    const AuditFigures f = figuresOf(*audit);
    std::string out = "Addresses checked    : " + std::to_string(audit->rows.size()) + kBr;
    out += "Pages for submission : " + std::to_string(f.listed) + kBr;
    out += std::string("Status codes:") + kBr;
    for (const auto& [status, count] : f.statuses)
        out += "  " + padded(statusName(status), 25) + ": " + std::to_string(count) + kBr;
    out += std::string("Findings:") + kBr;
    for (int bit = 0; bit < SiteAudit::kFindingCount; ++bit)
        out += "  " + padded(SiteAudit::findingName(bit), 25) + ": " +
               std::to_string(f.findings[static_cast<std::size_t>(bit)]) + kBr;
    return out;
}

std::string ReportHost::auditSummaryHtml()
{
    const SiteAudit* audit = m_tables.audit;
    if (!audit)
        return std::string("<p class=\"lead\">") + kNeverCrawled + "</p>" + kBr;
    const AuditFigures f = figuresOf(*audit);
    auto count = [&f](int bit) { return std::to_string(f.findings[static_cast<std::size_t>(bit)]); };
    std::string out = "<div class=\"scroll\">" + tableStart("Summary", 2);
    int index = 0;
    out += dataRow(index++, {"Addresses checked", std::to_string(audit->rows.size())});
    out += dataRow(index++, {"Pages for submission", std::to_string(f.listed)});
    out += dataRow(index++, {"Broken links", count(0)});
    out += dataRow(index++, {"Redirects", count(1)});
    out += dataRow(index++, {"Noindex", count(2)});
    out += closingBar(2) + "</div>" + kBr;

    ReportChart statusChart;
    statusChart.kind = ReportChart::Kind::Counts;
    statusChart.title = "Status Codes";
    statusChart.bottomTitle = "Status";
    statusChart.leftTitle = "Addresses";
    ReportChart::Series statusSeries{"Addresses", {}};
    out += "<div class=\"scroll\">" + tableStart("Status Codes", 2) + headings({"Status:", "Addresses:"});
    index = 0;
    for (const auto& [status, n] : f.statuses) {
        out += dataRow(index++, {statusName(status), std::to_string(n)});
        statusChart.categories.push_back(statusName(status));
        statusSeries.positions.push_back(n);
    }
    out += closingBar(2) + "</div>" + kBr;
    if (!f.statuses.empty()) {
        statusChart.series.push_back(std::move(statusSeries));
        statusChart.file = (fs::path(m_targetDir) / "AuditStatus.jpg").string();
        m_charts.push_back(std::move(statusChart));
        out += std::string("<IMG src=\"AuditStatus.jpg\" alt=\"Status Codes chart\" class=\"chart\">") + kBr;
    }

    ReportChart findingChart;
    findingChart.kind = ReportChart::Kind::Counts;
    findingChart.title = "Audit Findings";
    findingChart.bottomTitle = "Finding";
    findingChart.leftTitle = "Addresses";
    ReportChart::Series findingSeries{"Addresses", {}};
    out += "<div class=\"scroll\">" + tableStart("Findings", 2) + headings({"Finding:", "Addresses:"});
    index = 0;
    for (int bit = 0; bit < SiteAudit::kFindingCount; ++bit) {
        const int n = f.findings[static_cast<std::size_t>(bit)];
        out += dataRow(index++, {SiteAudit::findingName(bit), std::to_string(n)});
        // The chart shows what is there to mend.
        if (n > 0) {
            findingChart.categories.push_back(SiteAudit::findingName(bit));
            findingSeries.positions.push_back(n);
        }
    }
    out += closingBar(2) + "</div>" + kBr;
    if (!findingSeries.positions.empty()) {
        findingChart.verticalLabels = findingSeries.positions.size() > 4;
        findingChart.height = findingChart.verticalLabels ? 400 : 320;
        findingChart.series.push_back(std::move(findingSeries));
        findingChart.file = (fs::path(m_targetDir) / "AuditFindings.jpg").string();
        m_charts.push_back(std::move(findingChart));
        out += std::string("<IMG src=\"AuditFindings.jpg\" alt=\"Audit Findings chart\" class=\"chart\">") + kBr;
    }
    return out;
}

bool ReportHost::auditDetail(bool asHtml, const std::function<bool(std::string_view)>& put) const
{
    const SiteAudit* audit = m_tables.audit;
    if (!audit)
        return true;
    Pieces out(put);
    const std::vector<SiteAudit::Row>& rows = audit->rows;
    auto rowsWith = [&](uint32_t finding) {
        std::vector<std::size_t> found;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (audit->findings[i] & finding)
                found.push_back(i);
        return found;
    };
    const std::vector<std::size_t> broken = rowsWith(SiteAudit::Broken), redirects = rowsWith(SiteAudit::Redirect),
                                   noindex = rowsWith(SiteAudit::Noindex);
    // Duplicate titles grouped by title, in order of first appearance.
    std::vector<std::string> titles;
    std::unordered_map<std::string, std::vector<std::size_t>> byTitle;
    for (std::size_t i : rowsWith(SiteAudit::DuplicateTitle)) {
        auto [it, added] = byTitle.try_emplace(rows[i].title);
        if (added)
            titles.push_back(rows[i].title);
        it->second.push_back(i);
    }
    if (broken.empty() && redirects.empty() && noindex.empty() && titles.empty())
        return out.add(asHtml ? std::string("<p>No broken links, redirects, noindex pages or duplicate titles.</p>") + kBr
                              : std::string("No broken links, redirects, noindex pages or duplicate titles.") + kBr) &&
               out.flush();

    if (asHtml) {
        auto table = [&](const std::string& title, const std::vector<std::string>& heads,
                         const std::vector<std::size_t>& which, auto cells) {
            if (which.empty())
                return true;
            const int columns = static_cast<int>(heads.size());
            if (!out.add("<div class=\"scroll\">" + tableStart(title, columns, true) + headings(heads)))
                return false;
            int index = 0;
            for (std::size_t i : which)
                if (!out.add(dataRow(index++, cells(rows[i]))))
                    return false;
            return out.add(closingBar(columns) + "</div>" + kBr);
        };
        const bool ok =
            table("Broken Links", {"URL:", "Status:", "Linked from:"}, broken,
                  [](const SiteAudit::Row& r) {
                      std::string from;
                      for (const std::string& referrer : r.referrers)
                          from += (from.empty() ? "" : "<br>") + link(referrer);
                      return std::vector<std::string>{link(r.url), escapeHtml(statusText(r)), from};
                  }) &&
            table("Redirects", {"URL:", "Status:", "Target:"}, redirects,
                  [](const SiteAudit::Row& r) {
                      return std::vector<std::string>{link(r.url), escapeHtml(statusText(r)),
                                                      r.redirect.empty() ? std::string() : link(r.redirect)};
                  }) &&
            table("Noindex", {"URL:", "Robots:"}, noindex,
                  [](const SiteAudit::Row& r) { return std::vector<std::string>{link(r.url), escapeHtml(r.robots)}; });
        if (!ok)
            return false;
        if (!titles.empty()) {
            if (!out.add("<div class=\"scroll\">" + tableStart("Duplicate Titles", 2, true) + headings({"Title:", "URL:"})))
                return false;
            int index = 0;
            for (const std::string& title : titles)
                for (std::size_t i : byTitle[title])
                    if (!out.add(dataRow(index++, {escapeHtml(title), link(rows[i].url)})))
                        return false;
            if (!out.add(closingBar(2) + "</div>" + kBr))
                return false;
        }
        return out.flush();
    }

    auto heading = [&](const char* title, const std::vector<std::size_t>& which) {
        return which.empty() || out.add(std::string(title) + kBr + std::string(std::char_traits<char>::length(title), '=') + kBr);
    };
    if (!heading("BROKEN LINKS", broken))
        return false;
    for (std::size_t i : broken) {
        std::string entry = "`-URL: " + rows[i].url + kBr + "   -Status: " + statusText(rows[i]) + kBr;
        for (const std::string& referrer : rows[i].referrers)
            entry += "   -Linked from: " + referrer + kBr;
        if (!out.add(entry))
            return false;
    }
    if (!heading("REDIRECTS", redirects))
        return false;
    for (std::size_t i : redirects)
        if (!out.add("`-URL: " + rows[i].url + kBr + "   -Status: " + statusText(rows[i]) + kBr +
                     (rows[i].redirect.empty() ? std::string() : "   -Target: " + rows[i].redirect + kBr)))
            return false;
    if (!heading("NOINDEX", noindex))
        return false;
    for (std::size_t i : noindex)
        if (!out.add("`-URL: " + rows[i].url + kBr))
            return false;
    if (!titles.empty() && !out.add(std::string("DUPLICATE TITLES") + kBr + "================" + kBr))
        return false;
    for (const std::string& title : titles) {
        std::string entry = "`-Title: " + title + kBr;
        for (std::size_t i : byTitle[title])
            entry += " `-URL: " + rows[i].url + kBr;
        if (!out.add(entry))
            return false;
    }
    return out.flush();
}
