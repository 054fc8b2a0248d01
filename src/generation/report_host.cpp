#include "generation/report_host.h"

#include "generation/report_html.h"
#include "record_store/my_simple_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

using namespace report_html;

std::string withHttp(const std::string& url)
{
    if (url.empty())
        return url;
    std::string head = url.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    if (head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0)
        return url;
    return "http://" + url;
}

bool blank(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

std::string replaceAll(std::string text, char from, char to)
{
    std::replace(text.begin(), text.end(), from, to);
    return text;
}

// Reads the current record's fields of a table by name.
struct Row {
    TMySimpleTable& t;
    std::string operator[](const char* name) const
    {
        const int index = reportFieldIndex(t, name);
        if (index < 0)
            return {};
        TMyField* f = t.Fields(index);
        return f ? f->AsString() : std::string();
    }
};

std::string roundedAverage(std::int64_t sum, int count)
{
    // Half to the even number, as the default rounding mode does.
    return std::to_string(static_cast<long long>(std::nearbyint(static_cast<double>(sum) / count)));
}

} // namespace

ReportHost::ReportHost(TemplateHost& host, const ReportTables& tables, ReportSettings settings, ReportKind kind,
                       std::string reportsDir, std::string targetDir)
    : m_host(host), m_tables(tables), m_settings(std::move(settings)), m_kind(kind),
      m_reportsDir(std::move(reportsDir)), m_targetDir(std::move(targetDir))
{
    m_data.build(m_tables);
    registerFunctions();
}

std::string ReportHost::escapeHtml(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string ReportHost::date(double dayCount) const
{
    if (m_formatDate)
        return m_formatDate(dayCount);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6f", dayCount);
    return buffer;
}

std::vector<std::string> ReportHost::rhPageNames() const
{
    std::vector<std::string> pages;
    for (int pop : m_data.rankEngines)
        pages.push_back("rh_" + std::to_string(pop));
    return pages;
}

void ReportHost::addText(const char* declaration, std::function<std::string(ScriptCall&)> f)
{
    m_host.addFunction(declaration, [this, declaration, f = std::move(f)](ScriptCall& call) {
        std::string result = f(call);
        // A section too large for a script string fails the report: an empty
        // table in its place would read as "nothing happened".
        if (result.size() > m_host.script().limits().maxStringLength) {
            std::string name = declaration + 2;
            name = name.substr(0, name.find(' '));
            m_host.noteLimit(name + " gives " + std::to_string(result.size()) + " bytes, more than a script string holds");
            return static_cast<int>(seRangeError);
        }
        call.setResultString(std::move(result));
        return 0;
    });
}

void ReportHost::addBuffer(const char* declaration, std::function<std::string()> f)
{
    // Buffer functions replace whatever the block wrote so far.
    m_host.addFunction(declaration, [this, f = std::move(f)](ScriptCall& call) {
        m_host.output() = f();
        call.setResultString({});
        return 0;
    });
}

std::string ReportHost::lastSubFigure(std::int64_t n) const
{
    if (m_data.projectField("LASTSUB").empty())
        return "N/A";
    return countOrNa(n);
}

const ReportData::RankCounts* ReportHost::scopeCounts(const std::string& scope) const
{
    if (scope == "last")
        return &m_data.lastCounts;
    if (const std::optional<int> pop = rhPopId()) {
        const auto it = m_data.popCounts.find(*pop);
        static const ReportData::RankCounts none;
        return it == m_data.popCounts.end() ? &none : &it->second;
    }
    return &m_data.allCounts;
}

std::string ReportHost::rankScope(const std::string& scope, int ReportData::RankCounts::*field) const
{
    if (scope == "last" && m_data.projectField("LASTPOP").empty())
        return "N/A";
    return std::to_string(scopeCounts(scope)->*field);
}

std::optional<int> ReportHost::rhPopId() const
{
    if (m_page.rfind("rh_", 0) != 0)
        return std::nullopt;
    try {
        return std::stoi(m_page.substr(3));
    } catch (...) {
        return std::nullopt;
    }
}

void ReportHost::registerFunctions()
{
    m_host.addWriteFunctions();
    addText("8 GETPROJECT S 8", [this](ScriptCall& c) { return esc(m_data.projectField(c.paramString(0))); });
    addText("8 GETPROJECTURL S 8",
            [this](ScriptCall& c) { return esc(withHttp(m_data.projectField(c.paramString(0)))); });
    addText("8 GETPROJECTCATEGORY", [this](ScriptCall&) {
        if (!m_tables.defCat)
            return std::string();
        const std::string id = m_data.projectField("DEF_CAT_ID");
        TMySimpleTable& t = *m_tables.defCat;
        for (t.First(); !t.Eof(); t.Next())
            if (Row{t}["DEF_CAT_ID"] == id)
                return esc(Row{t}["NAME"]);
        return std::string();
    });
    addText("8 GETTOTALATTEPT", [this](ScriptCall&) { return countOrNa(m_data.totalAttempt); });
    addText("8 GETTOTALSUCCESSFUL", [this](ScriptCall&) { return countOrNa(m_data.totalSuccessful); });
    addText("8 GETTOTALFAILED", [this](ScriptCall&) { return countOrNa(m_data.totalFailed); });
    addText("8 GETRANKINGTOTAL S 8",
            [this](ScriptCall& c) { return rankScope(c.paramString(0), &ReportData::RankCounts::total); });
    addText("8 GETRANKINGSITEFOUND S 8 ",
            [this](ScriptCall& c) { return rankScope(c.paramString(0), &ReportData::RankCounts::found); });
    addText("8 GETRANKINGSITENOTFOUND S 8",
            [this](ScriptCall& c) { return rankScope(c.paramString(0), &ReportData::RankCounts::siteNotFound); });
    addText("8 GETRANKINGKEYWORDSNOTFOUND S 8",
            [this](ScriptCall& c) { return rankScope(c.paramString(0), &ReportData::RankCounts::keywordsNotFound); });
    addText("8 GETRANKINGAVERAGEPOSITION S 8", [this](ScriptCall& c) {
        const std::string scope = c.paramString(0);
        if (scope == "last" && m_data.projectField("LASTPOP").empty())
            return std::string("N/A");
        const ReportData::RankCounts* counts = scopeCounts(scope);
        return counts->found ? roundedAverage(counts->rankSum, counts->found) : std::string("N\\A");
    });
    addText("8 GETLASTRANKING", [this](ScriptCall&) { return esc(rankingText(true)); });
    addText("8 GETRANKINGHISTORY", [this](ScriptCall&) { return esc(rankingText(false)); });
    addText("8 GETLASTDATESUBMITTED", [this](ScriptCall&) {
        if (!m_data.hasLastSubDate || m_data.projectField("LASTSUB").empty())
            return std::string("N/A");
        return date(m_data.lastSubDate);
    });
    addText("8 GETLASTSITESSUBMITTED", [this](ScriptCall&) { return lastSubFigure(m_data.lastSub.registered); });
    addText("8 GETLASTSUBMITTEDATT", [this](ScriptCall&) { return lastSubFigure(m_data.lastSub.all); });
    addText("8 GETLASTSUBMITTEDFAILED", [this](ScriptCall&) { return lastSubFigure(m_data.lastSub.failed); });
    addText("8 GETLASTSUBMITTEDSKIPPED", [this](ScriptCall&) { return lastSubFigure(m_data.lastSub.skipped); });
    addText("8 GETLASTSUBMITTEDSERERR", [this](ScriptCall&) { return lastSubFigure(m_data.lastSub.serverError); });
    addText("8 GETLASTSUBMITTED", [this](ScriptCall&) { return esc(lastSubmittedText()); });
    // The same lines written straight into the report, however many there are.
    m_host.addFunction("0 WRITELASTSUBMITTED", [this](ScriptCall&) {
        int code = 0;
        lastSubmittedText([&](std::string_view piece) {
            code = html() ? m_host.stream(escapeHtml(std::string(piece))) : m_host.stream(piece);
            return code == 0;
        });
        return code;
    });
    addText("8 GETSUBMITTEDREPORT", [this](ScriptCall&) { return esc(submittedReportText()); });
    addText("8 GETPROMOTIONALRES", [this](ScriptCall&) { return esc(promotionalText()); });
    addBuffer("8 GETCOMPANYNAME", [this] { return blank(m_settings.companyName) ? std::string() : esc(m_settings.companyName); });
    addBuffer("8 GETCLIENTNAME", [this] { return clientField("Clients Company Name: ", m_settings.clientName); });
    addBuffer("8 GETCLIENTINFO", [this] { return clientInfo(); });
    addBuffer("8 GETSTATE", [this] { return clientField("State: ", m_settings.state); });
    addBuffer("8 GETCITY", [this] { return clientField("City: ", m_settings.city); });
    addBuffer("8 GETZIP", [this] { return clientField("Zip: ", m_settings.zip); });
    addBuffer("8 GETPHONE", [this] { return clientField("Phone: ", m_settings.phone); });
    addBuffer("8 GETADDRESS", [this] { return clientField("Address: ", m_settings.address); });
    addBuffer("8 GETHOMEURL", [this] { return clientField("Home site URL: ", m_settings.clientUrl); });
    addText("8 COPYFILESC S 8", [this](ScriptCall& c) { return copyPicture(c.paramString(0)); });
    addText("8 COPYLOGOFILESC S 8", [this](ScriptCall&) { return copyLogo(); });
    addText("8 GETMENU S 8", [this](ScriptCall& c) { return menu(c.paramString(0)); });
    addText("8 GETOVERVIEW", [this](ScriptCall&) { return overview(); });
    addText("8 GETCOLONT", [this](ScriptCall&) { return footer(); });
    addText("8 GETTOPCOLONT", [this](ScriptCall&) { return topHeader(); });
    addText("8 GETENGINELISTHTML", [this](ScriptCall&) { return engineListHtml(); });
    addText("8 GETLASTSUBMITTEDHTML", [this](ScriptCall&) { return lastSubmittedHtml(); });
    // The same rows written straight into the page, however many there are.
    m_host.addFunction("0 WRITELASTSUBMITTEDHTML", [this](ScriptCall&) {
        int code = 0;
        lastSubmittedHtml([&](std::string_view piece) {
            code = m_host.stream(piece);
            return code == 0;
        });
        return code;
    });
    addText("8 GETSUBMISSIONHISTORYHTML", [this](ScriptCall&) { return submissionHistoryHtml(); });
    addText("8 GETRANKINGLASTHTML", [this](ScriptCall&) { return rankingLastHtml(); });
    addText("8 GETRANKINGHISTORYLISTHTML", [this](ScriptCall&) { return rankingHistoryListHtml(); });
    addText("8 GETRHDETPREV", [this](ScriptCall&) { return rhNavigation(false); });
    addText("8 GETRHDETNEXT", [this](ScriptCall&) { return rhNavigation(true); });
    addText("8 GETRHDETNAME", [this](ScriptCall&) { return rhName(); });
    addText("8 GETRHDETHTML", [this](ScriptCall&) { return rhDetailHtml(); });
    registerAuditFunctions();
}

// ---- text lists -----------------------------------------------------------------

std::string ReportHost::lastSubmittedText() const
{
    std::string out;
    lastSubmittedText([&out](std::string_view piece) {
        out.append(piece);
        return true;
    });
    return out;
}

bool ReportHost::lastSubmittedText(const std::function<bool(std::string_view)>& put) const
{
    if (m_data.projectField("LASTSUB").empty() || !m_tables.lnkStat)
        return true;
    TMySimpleTable& t = *m_tables.lnkStat;
    const int engine = reportFieldIndex(t, "Engine_id"), link = reportFieldIndex(t, "Link_ID"),
              url = reportFieldIndex(t, "LinkUrl"), status = reportFieldIndex(t, "Status"),
              when = reportFieldIndex(t, "EvDate"), last = reportFieldIndex(t, "LastSub");
    std::string lastEngine, lastLink;
    bool first = true;
    // Handed out in pieces of about a megabyte.
    constexpr std::size_t kPiece = 1u << 20;
    std::string out;
    for (t.First(); !t.Eof(); t.Next()) {
        if (out.size() >= kPiece) {
            if (!put(out))
                return false;
            out.clear();
        }
        if (!t.Fields(last)->AsBoolean())
            continue;
        const std::string e = t.Fields(engine)->AsString(), l = t.Fields(link)->AsString();
        if (first || e != lastEngine)
            out += "`-Engine: " + e + kBr;
        if (first || l != lastLink)
            out += " `-URL: " + t.Fields(url)->AsString() + kBr;
        first = false;
        lastEngine = e;
        lastLink = l;
        std::string st = t.Fields(status)->AsString();
        if (st == "Skipped")
            st = "Skipped through antispamming policy";
        out += "   -  Date: " + date(t.Fields(when)->AsFloat()) + kBr + "   -Result: " + st + kBr;
    }
    return out.empty() || put(out);
}

std::string ReportHost::submittedReportText() const
{
    std::string out;
    if (!m_tables.engine)
        return out;
    const std::string rule(22, '-');
    TMySimpleTable& t = *m_tables.engine;
    for (t.First(); !t.Eof(); t.Next()) {
        const std::string id = Row{t}["ENGINE_ID"];
        const auto it = m_data.engineSums.find(id);
        if (it == m_data.engineSums.end())
            continue;
        out += rule + kBr;
        out += "Engine Name          : " + id + kBr;
        out += "Total Submissions    : " + std::to_string(it->second.total) + kBr;
        out += "Sucessful Submissions: " + std::to_string(it->second.registered) + kBr;
        out += "Failed Submissions   : " + std::to_string(it->second.total - it->second.registered) + kBr;
    }
    if (!out.empty())
        out += rule + kBr;
    return out;
}

std::string ReportHost::promotionalText() const
{
    std::string out;
    if (!m_tables.engine)
        return out;
    const std::string rule(13, '-');
    TMySimpleTable& t = *m_tables.engine;
    for (t.First(); !t.Eof(); t.Next()) {
        Row r{t};
        out += rule + kBr;
        out += "Name        : " + r["ENGINE_ID"] + kBr;
        out += "Desciption  : " + r["DESC"] + kBr;
        out += "Home url    : " + r["HOMEURL"] + kBr;
        out += "Add url     : " + r["ADDURL"] + kBr;
        out += "Class limit : " + replaceAll(r["CLASSLIMIT"], '@', ' ') + kBr;
        out += "Class id    : " + r["CLASS_ID"] + kBr;
        if (r["RCURLCNT"] != "0" && !r["RCURLCNT"].empty()) {
            out += "Sub. Number Limit for each URL : " + r["RCURLCNT"] + kBr;
            out += "Sub. Period Limit for each URL : " + r["RCURLPER"] + " (hours)" + kBr;
        } else {
            out += std::string("Sub. Number Limit for each URL : No") + kBr;
        }
        if (r["RCURLSCNT"] != "0" && !r["RCURLSCNT"].empty()) {
            out += "Total Submission Number Limit  : " + r["RCURLSCNT"] + kBr;
            out += "Total Submission Period Limit  : " + r["RCURLSPER"] + " (hours)" + kBr;
        } else {
            out += std::string("Total Submission Number Limit  : No") + kBr;
        }
    }
    if (!out.empty())
        out += rule + kBr;
    return out;
}

std::string ReportHost::rankingText(bool summary) const
{
    std::string out;
    if (summary) {
        if (m_data.projectField("LASTPOP").empty())
            return std::string("You have not selected to Rank this project.") + kBr;
        const auto first = std::find_if(m_data.rankRows.begin(), m_data.rankRows.end(),
                                        [](const ReportData::RankRow& r) { return r.lastPop; });
        out += "Last Date Ranking:  " + (first == m_data.rankRows.end() ? std::string() : date(first->evDate)) + kBr;
        out += "Last Count Ranking:  " + std::to_string(m_data.lastCounts.total) + kBr;
        out += "Site Found Total: " + std::to_string(m_data.allCounts.found) + kBr;
        out += "Site Not Found Total: " + std::to_string(m_data.allCounts.siteNotFound) + kBr;
        out += "Keywords Not Found Total: " + std::to_string(m_data.allCounts.keywordsNotFound) + kBr;
    }
    bool first = true;
    int lastPop = 0, lastKw = 0;
    for (const ReportData::RankRow& r : m_data.rankRows) {
        if (first || r.popId != lastPop)
            out += "`-Engine: " + r.popName + kBr;
        if (first || r.kwrdId != lastKw)
            out += " `-Keyword(s): " + r.keywordName + kBr;
        first = false;
        lastPop = r.popId;
        lastKw = r.kwrdId;
        out += "   -  Date: " + date(r.evDate) + kBr;
        out += "   -Result: " + (r.found ? std::to_string(r.rank) : r.status) + kBr;
    }
    return out;
}

std::string ReportHost::clientField(const char* caption, const std::string& value) const
{
    return blank(value) ? std::string() : caption + esc(value) + kBr;
}

std::string ReportHost::clientInfo() const
{
    if (m_settings.clientName.empty())
        return {};
    std::string out = std::string("REPORT COMPILED FOR :") + kBr;
    const std::pair<const char*, const std::string*> fields[] = {
        {"  Clients Company Name: ", &m_settings.clientName}, {"  Address: ", &m_settings.address},
        {"  City: ", &m_settings.city},   {"  State: ", &m_settings.state},
        {"  Zip: ", &m_settings.zip},     {"  Phone: ", &m_settings.phone},
        {"  Home site URL: ", &m_settings.clientUrl}};
    for (const auto& [caption, value] : fields)
        out += clientField(caption, *value);
    return out;
}

// ---- HTML pieces ----------------------------------------------------------------

std::string ReportHost::menu(const std::string& open) const
{
    const int kind = static_cast<int>(m_kind);
    const std::string current = m_page + ".htm";
    std::string out = "<nav class=\"menu\">" + std::string(kBr);
    auto entry = [&](const std::string& name, const std::string& target) {
        if (!target.empty() && target != current)
            out += "<div class=\"entry\"><img src=\"bullet.gif\" alt=\"\" width=\"9\" height=\"9\"> <a href=\"" + target +
                   "\">" + name + "</a></div>" + kBr;
        else
            out += "<div class=\"entry here\"><img src=\"bullet2.gif\" alt=\"\" width=\"9\" height=\"9\"> " + name +
                   "</div>" + kBr;
    };
    auto sub = [&](const std::string& name, const std::string& target) {
        const std::string pad = "<img src=\"1x1transparent.gif\" alt=\"\" width=\"11\" height=\"1\">";
        if (target != current)
            out += "<div class=\"sub\">" + pad + "<img src=\"klitze-klein_def.gif\" alt=\"\" width=\"6\" height=\"6\"> <a href=\"" +
                   target + "\">" + name + "</a></div>" + kBr;
        else
            out += "<div class=\"sub here\">" + pad + "<img src=\"klitze-klein_over.gif\" alt=\"\" width=\"6\" height=\"6\"> " +
                   name + "</div>" + kBr;
    };
    entry("Overview", "home.htm");
    if (kind == 0 || kind == 3)
        entry("Project Settings", "projset.htm");
    if (kind == 0 || kind == 1) {
        if (open == "Submission") {
            entry("Submission", {});
            sub("Last Submission", "sublast.htm");
        } else {
            entry("Submission", "sublast.htm");
        }
    }
    if (kind == 0 || kind == 2) {
        if (open == "Ranking") {
            entry("Ranking", {});
            sub("Last Ranking", "ranklast.htm");
            sub("Ranking History", "rankhis.htm");
        } else {
            entry("Ranking", "ranklast.htm");
        }
    }
    if (kind == 0)
        entry("Site Audit", "audit.htm");
    if (kind == 0 || kind == 4)
        entry("Engines", "engines.htm");
    return out + "</nav>" + kBr;
}

std::string ReportHost::overview() const
{
    struct Section {
        const char* title;
        const char* page;
        int a, b;
        const char* text;
    };
    static const Section sections[] = {
        {"Project Settings", "projset.htm", 0, 3,
         "Project Settings report contains the general information about the selected project. It contains the "
         "information about the site (title, URL, description) as wel as general statistical data (number of "
         "submissions, last submission date, average site position)"},
        {"Submission", "sublast.htm", 0, 1,
         "This report includes the complete information about last submission and general information about "
         "submissions in the past. It contains the submission result, engine name, URL, the number of successful "
         "submissions on the engine, etc."},
        {"Ranking", "ranklast.htm", 0, 2,
         "The ranking report contains complete information about the last and previous ranking results. It includes "
         "tables, charts, averages, etc."},
        {"Site Audit", "audit.htm", 0, 0,
         "The site audit shows what the last crawl of the site found: the status code of every address, broken "
         "links with the pages that link to them, redirects, pages kept out of search engines with noindex, and "
         "titles or descriptions that are missing, too long or used twice."},
        {"Engines", "engines.htm", 0, 4,
         "Engines report contains the information about all submission engines available in the program. For each "
         "engine, the full name, URL, description, class, spam limit, etc. is indicated."},
    };
    const int kind = static_cast<int>(m_kind);
    std::string out;
    for (const Section& s : sections) {
        if (kind != s.a && kind != s.b)
            continue;
        out += std::string("<p></p>") + kBr + "<p class=\"section\"><b><i><a href=\"" + s.page + "\">" + s.title +
               ":</a></i></b></p>" + kBr + "<blockquote>" + s.text + "</blockquote>" + kBr;
    }
    return out;
}

std::string ReportHost::footer() const
{
    const std::string url = withHttp(m_settings.companyUrl);
    std::string by = esc(m_settings.companyName);
    if (!url.empty())
        by = "<a href=\"" + escapeHtml(url) + "\">" + (by.empty() ? escapeHtml(url) : by) + "</a>";
    return std::string("<footer class=\"colont\">") + kBr + "<hr>" + kBr +
           "<p>This report was compiled from the project's own records on the date shown above.</p>" + kBr +
           "<p>Prepared by: " + by + "</p>" + kBr + "</footer>" + kBr;
}

std::string ReportHost::topHeader() const
{
    std::string out = std::string("<div class=\"client\">") + kBr;
    if (!m_settings.clientName.empty()) {
        const ReportSettings& s = m_settings;
        out += std::string("  <I>Report Compiled for:</I>") + kBr;
        out += "  <BR>&nbsp; <B>Clients Company Name: </B>" + escapeHtml(s.clientName) + kBr;
        if (!s.address.empty())
            out += "  <BR>&nbsp; <B>Address: </B>" + escapeHtml(s.address) + kBr;
        out += s.city.empty() ? std::string("  <BR>") + kBr : "  <BR>&nbsp; <B>City: </B>" + escapeHtml(s.city) + kBr;
        if (!s.state.empty())
            out += "  &nbsp; <B>State: </B>" + escapeHtml(s.state) + kBr;
        if (!s.zip.empty())
            out += "  &nbsp; <B>Zip: </B>" + escapeHtml(s.zip) + kBr;
        if (!s.phone.empty())
            out += "  <BR>&nbsp; <B>Phone number: </B>" + escapeHtml(s.phone) + kBr;
        if (!s.clientUrl.empty()) {
            const std::string url = escapeHtml(withHttp(s.clientUrl));
            out += "  <BR>&nbsp; <B>Home Page:  </B><a href=\"" + url + "\">" + url + "</a>" + kBr;
        }
    }
    return out + "</div>" + kBr + "<p></P>" + kBr;
}

std::string ReportHost::engineListHtml() const
{
    std::string out;
    if (!m_tables.engine)
        return out;
    TMySimpleTable& t = *m_tables.engine;
    int index = 0;
    for (t.First(); !t.Eof(); t.Next(), ++index) {
        Row r{t};
        const std::string home = escapeHtml(withHttp(r["HOMEURL"]));
        const std::string limit = replaceAll(r["CLASSLIMIT"], '@', ' ');
        const bool perUrl = !r["RCURLCNT"].empty() && r["RCURLCNT"] != "0";
        const bool total = !r["RCURLSCNT"].empty() && r["RCURLSCNT"] != "0";
        out += dataRow(index, {escapeHtml(r["ENGINE_ID"]), escapeHtml(r["DESC"]),
                               home.empty() ? std::string() : "<a href=\"" + home + "\">" + home + "</a>",
                               blank(limit) ? std::string("No") : escapeHtml(limit), escapeHtml(r["CLASS_ID"]),
                               perUrl ? escapeHtml(r["RCURLCNT"]) : std::string("No"),
                               perUrl ? escapeHtml(r["RCURLPER"]) : std::string(),
                               total ? escapeHtml(r["RCURLSCNT"]) : std::string("No"),
                               total ? escapeHtml(r["RCURLSPER"]) : std::string()});
    }
    return out;
}

std::string ReportHost::lastSubmittedHtml() const
{
    std::string out;
    lastSubmittedHtml([&out](std::string_view piece) {
        out.append(piece);
        return true;
    });
    return out;
}

bool ReportHost::lastSubmittedHtml(const std::function<bool(std::string_view)>& put) const
{
    if (m_data.projectField("LASTSUB").empty() || !m_tables.lnkStat)
        return true;
    TMySimpleTable& t = *m_tables.lnkStat;
    const int engine = reportFieldIndex(t, "Engine_id"), url = reportFieldIndex(t, "LinkUrl"),
              status = reportFieldIndex(t, "Status"), when = reportFieldIndex(t, "EvDate"),
              last = reportFieldIndex(t, "LastSub");
    std::string lastEngine;
    bool open = false;
    int index = 0;
    // Handed out in pieces of about a megabyte.
    constexpr std::size_t kPiece = 1u << 20;
    std::string out;
    for (t.First(); !t.Eof(); t.Next()) {
        if (out.size() >= kPiece) {
            if (!put(out))
                return false;
            out.clear();
        }
        if (!t.Fields(last)->AsBoolean())
            continue;
        const std::string e = t.Fields(engine)->AsString();
        if (!open || e != lastEngine) {
            // Each engine's table is closed before the next opens, so the page stays valid HTML.
            if (open)
                out += closingBar(3);
            out += tableStart("Engine: " + escapeHtml(e), 3, true) + headings({"URL:", "Status:", "Date:"});
            open = true;
            index = 0;
            lastEngine = e;
        }
        const std::string link = escapeHtml(withHttp(t.Fields(url)->AsString()));
        std::string st = t.Fields(status)->AsString();
        if (st == "Skipped")
            st = "Skipped through antispamming policy";
        out += dataRow(index++, {link.empty() ? std::string() : "<a href=\"" + link + "\">" + link + "</a>",
                                 escapeHtml(st), escapeHtml(date(t.Fields(when)->AsFloat()))});
    }
    if (open)
        out += closingBar(3);
    return out.empty() || put(out);
}

std::string ReportHost::submissionHistoryHtml() const
{
    std::string out = tableStart("Submission History", 4) +
                      headings({"Engine:", "Total Submissions:", "Sucessful Submissions:", "Failed Submissions:"});
    int index = 0;
    if (m_tables.engine) {
        TMySimpleTable& t = *m_tables.engine;
        for (t.First(); !t.Eof(); t.Next()) {
            const std::string id = Row{t}["ENGINE_ID"];
            const auto it = m_data.engineSums.find(id);
            if (it == m_data.engineSums.end())
                continue;
            out += dataRow(index++, {escapeHtml(id), std::to_string(it->second.total),
                                     std::to_string(it->second.registered),
                                     std::to_string(it->second.total - it->second.registered)});
        }
    }
    return out + closingBar(4);
}

std::string ReportHost::rankingLastHtml()
{
    if (m_data.projectField("LASTPOP").empty())
        return "You have not selected to Rank this project.";
    std::vector<int> engines, keywords;
    std::map<int, std::string> engineNames, keywordNames;
    std::map<std::pair<int, int>, const ReportData::RankRow*> cells;
    for (const ReportData::RankRow& r : m_data.rankRows) {
        if (!r.lastPop)
            continue;
        if (engineNames.emplace(r.popId, r.popName).second)
            engines.push_back(r.popId);
        if (keywordNames.emplace(r.kwrdId, r.keywordName).second)
            keywords.push_back(r.kwrdId);
        cells[{r.popId, r.kwrdId}] = &r;
    }
    const int columns = static_cast<int>(keywords.size()) + 1;
    std::vector<std::string> heads{"Engines\\Keywords"};
    for (int kw : keywords)
        heads.push_back(escapeHtml(keywordNames[kw]));
    std::string out = tableStart("Last Ranking Detail:", columns) + headings(heads);
    int index = 0;
    ReportChart chart;
    chart.title = "Last Ranking Chart";
    chart.bottomTitle = "Keywords";
    chart.legend = true;
    for (int kw : keywords)
        chart.categories.push_back(keywordNames[kw]);
    for (int pop : engines) {
        std::vector<std::string> row{escapeHtml(engineNames[pop])};
        ReportChart::Series series{engineNames[pop], {}};
        for (int kw : keywords) {
            const auto it = cells.find({pop, kw});
            if (it == cells.end()) {
                row.push_back("N/A");
                series.positions.push_back(std::nullopt);
            } else {
                const ReportData::RankRow& r = *it->second;
                row.push_back(r.found ? std::to_string(r.rank) : escapeHtml(r.status));
                series.positions.push_back(r.found ? std::optional<int>(r.rank) : std::nullopt);
            }
        }
        out += dataRow(index++, row);
        chart.series.push_back(std::move(series));
    }
    out += closingBar(columns);
    const std::size_t cellsCount = engines.size() * keywords.size();
    chart.width = cellsCount > 30 ? static_cast<int>(std::min<std::size_t>(cellsCount * 5 + 350, 2000)) : 500;
    chart.height = 320;
    chart.file = (fs::path(m_targetDir) / "LastRank.jpg").string();
    m_charts.push_back(std::move(chart));
    return out + "<IMG src=\"LastRank.jpg\" alt=\"Last Ranking Chart\" class=\"chart\">";
}

std::string ReportHost::rankingHistoryListHtml() const
{
    std::string out = std::string("<p class=\"lead\">Click Below For More Information:</p>") + kBr +
                      tableStart("Ranking History", 4) +
                      headings({"Engines name", "Average Position", "Total Site Found ", "Total Attempted"});
    int index = 0;
    for (int pop : m_data.rankEngines) {
        const ReportData::RankCounts& c = m_data.popCounts.at(pop);
        std::string name;
        for (const ReportData::RankRow& r : m_data.rankRows)
            if (r.popId == pop) {
                name = r.popName;
                break;
            }
        out += dataRow(index++, {"<a href=\"rh_" + std::to_string(pop) + ".htm\">" + escapeHtml(name) + "</a>",
                                 c.found ? roundedAverage(c.rankSum, c.found) : std::string("N/A"),
                                 std::to_string(c.found), std::to_string(c.total)});
    }
    return out + closingBar(4);
}

std::string ReportHost::rhNavigation(bool next) const
{
    const auto it = std::find(m_rhPages.begin(), m_rhPages.end(), m_page);
    if (it == m_rhPages.end())
        return {};
    if (next ? it + 1 == m_rhPages.end() : it == m_rhPages.begin())
        return {};
    const std::string& target = next ? *(it + 1) : *(it - 1);
    return "<a href=\"" + target + ".htm\"><img src=\"" + (next ? "arrow_right.gif" : "arrow_left.gif") +
           "\" alt=\"" + (next ? "Next engine" : "Previous engine") + "\" width=\"24\" height=\"24\"></a>";
}

std::string ReportHost::rhName() const
{
    const std::optional<int> pop = rhPopId();
    if (!pop)
        return {};
    if (m_tables.popul) {
        TMySimpleTable& t = *m_tables.popul;
        for (t.First(); !t.Eof(); t.Next()) {
            Row r{t};
            if (r["POP_ID"] == std::to_string(*pop)) {
                const std::string url = escapeHtml(withHttp(r["URL"]));
                return "<a href=\"" + url + "\">" + escapeHtml(r["Name"]) + "</a>";
            }
        }
    }
    // A source (search-console data, a search API) is no popul engine: its
    // rows carry its name.
    for (const ReportData::RankRow& r : m_data.rankRows)
        if (r.popId == *pop)
            return escapeHtml(r.popName);
    return {};
}

std::string ReportHost::rhDetailHtml()
{
    const std::optional<int> found = rhPopId();
    if (!found)
        return {};
    const int pop = *found;
    std::string out;
    for (const auto& [kwrd, keyword] : m_data.keywords) {
        out += tableStart("Keyword(s): " + escapeHtml(keyword), 3) + headings({"Rank", "Status", "Date"});
        const auto it = m_data.rowsByPopKeyword.find({pop, kwrd});
        int index = 0;
        if (it != m_data.rowsByPopKeyword.end()) {
            for (int k : it->second) {
                const ReportData::RankRow& r = m_data.rankRows[static_cast<std::size_t>(k)];
                out += dataRow(index++, {r.found ? std::to_string(r.rank) : std::string(), escapeHtml(r.status),
                                         escapeHtml(date(r.evDate))});
            }
        }
        out += closingBar(3);
        if (it == m_data.rowsByPopKeyword.end())
            continue;
        // The trend shows the last 20 results; the table above lists them all.
        ReportChart chart;
        chart.title = "Ranking Trend For Keyword(s) \"" + keyword + "\"";
        chart.bottomTitle = "Date";
        chart.width = 500;
        chart.height = 350;
        const std::vector<int>& rows = it->second;
        const std::size_t from = rows.size() > 20 ? rows.size() - 20 : 0;
        chart.verticalLabels = rows.size() - from > 4;
        ReportChart::Series series{keyword, {}};
        for (std::size_t k = from; k < rows.size(); ++k) {
            const ReportData::RankRow& r = m_data.rankRows[static_cast<std::size_t>(rows[k])];
            chart.categories.push_back(date(r.evDate));
            series.positions.push_back(r.found ? std::optional<int>(r.rank) : std::nullopt);
        }
        chart.series.push_back(std::move(series));
        const std::string file = "RankHis_" + std::to_string(pop) + "_" + std::to_string(kwrd) + ".jpg";
        chart.file = (fs::path(m_targetDir) / file).string();
        m_charts.push_back(std::move(chart));
        out += "<IMG src=" + file + " alt=\"Ranking trend\" class=\"chart\">" + kBr;
    }
    return out;
}

// Only a plain file name of the reports folder: a template must not reach other files.
namespace {

// Copies a file as a new output file: fs::copy_file would carry over the
// source's mode, and a home's files are private (0600) while a report is read
// by a web server like the pages beside it.
void copyAsOutput(const fs::path& from, const fs::path& to)
{
    std::ifstream in(from, std::ios::binary);
    if (!in)
        return;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    in.close();
    // Read first: the source may be the target itself (a logo chosen there).
    std::error_code ec;
    fs::remove(to, ec);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    const std::string data = bytes.str();
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

} // namespace

std::string ReportHost::copyPicture(const std::string& name) const
{
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\:") != std::string::npos)
        return {};
    const fs::path from = fs::path(m_reportsDir) / name;
    const fs::path to = fs::path(m_targetDir) / name;
    std::error_code ec;
    if (fs::is_regular_file(from, ec) && !fs::exists(to, ec))
        copyAsOutput(from, to);
    return {};
}

std::string ReportHost::copyLogo() const
{
    std::error_code ec;
    fs::path from = fs::path(m_reportsDir) / "logo.gif";
    if (!blank(m_settings.logoFile) && fs::is_regular_file(m_settings.logoFile, ec))
        from = m_settings.logoFile;
    if (fs::is_regular_file(from, ec))
        copyAsOutput(from, fs::path(m_targetDir) / "logo.gif");
    return {};
}
