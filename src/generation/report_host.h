#pragma once

#include <optional>

#include "generation/report_chart.h"
#include "generation/report_data.h"
#include "generation/report_kind.h"
#include "generation/template_host.h"

#include <functional>
#include <string>
#include <vector>

// The report templates' host functions: project fields, submission and
// ranking figures, text lists for the text report and HTML pieces (menu,
// overview, header, footer, tables and charts) for the HTML pages.
//
// Figures come from ReportData, built once per run. While an HTML page is
// being written (setHtmlPage), every value taken from a table or a field is
// HTML-escaped, so that a title holding "<script>" shows as text.
class ReportHost {
public:
    ReportHost(TemplateHost& host, const ReportTables& tables, ReportSettings settings, ReportKind kind,
               std::string reportsDir, std::string targetDir);

    void setDateFormatter(std::function<std::string(double)> format) { m_formatDate = std::move(format); }
    // Rebuilds the figures from the tables.
    void refresh() { m_data.build(m_tables); }
    const ReportData& data() const { return m_data; }

    // The page being written ("home", "rh_12"), empty for the text report.
    void setHtmlPage(std::string page) { m_page = std::move(page); }
    void setRhPages(std::vector<std::string> pages) { m_rhPages = std::move(pages); }
    // The rh pages of the report: "rh_" + pop_id per ranking engine.
    std::vector<std::string> rhPageNames() const;

    // Charts asked for by the pages since the last take.
    std::vector<ReportChart> takeCharts() { return std::move(m_charts); }

    static std::string escapeHtml(const std::string& text);

private:
    void registerFunctions();
    void addText(const char* declaration, std::function<std::string(ScriptCall&)> f);
    void addBuffer(const char* declaration, std::function<std::string()> f);
    bool html() const { return !m_page.empty(); }
    std::string esc(const std::string& text) const { return html() ? escapeHtml(text) : text; }
    std::string date(double dayCount) const;

    std::string countOrNa(std::int64_t n) const { return n == 0 ? "N\\A" : std::to_string(n); }
    std::string lastSubFigure(std::int64_t n) const;
    std::string rankScope(const std::string& scope, int ReportData::RankCounts::*field) const;
    const ReportData::RankCounts* scopeCounts(const std::string& scope) const;
    // The engine of an rh_<POP_ID> page; none on other pages (a source's
    // engine id is below zero).
    std::optional<int> rhPopId() const;

    std::string lastSubmittedText() const;
    // The same lines handed out in pieces; stops when `put` returns false.
    bool lastSubmittedText(const std::function<bool(std::string_view)>& put) const;
    std::string submittedReportText() const;
    std::string promotionalText() const;
    std::string rankingText(bool summary) const;
    std::string clientInfo() const;
    std::string clientField(const char* caption, const std::string& value) const;

    std::string menu(const std::string& open) const;
    std::string overview() const;
    std::string footer() const;
    std::string topHeader() const;
    std::string engineListHtml() const;
    std::string lastSubmittedHtml() const;
    // The same rows handed out a table row at a time; stops when `put` returns false.
    bool lastSubmittedHtml(const std::function<bool(std::string_view)>& put) const;
    std::string submissionHistoryHtml() const;
    std::string rankingLastHtml();
    std::string rankingHistoryListHtml() const;
    std::string rhNavigation(bool next) const;
    std::string rhName() const;
    std::string rhDetailHtml();
    std::string copyPicture(const std::string& name) const;

    // The site audit section (report_host_audit.cpp).
    void registerAuditFunctions();
    std::string auditSummaryText() const;
    std::string auditSummaryHtml();
    // The lists of the section (broken links with the pages that link to
    // them, redirects, noindex pages, duplicate titles), as text or as HTML
    // tables, handed out in pieces; stops when `put` returns false.
    bool auditDetail(bool asHtml, const std::function<bool(std::string_view)>& put) const;
    std::string copyLogo() const;

    TemplateHost& m_host;
    ReportTables m_tables;
    ReportSettings m_settings;
    ReportKind m_kind;
    std::string m_reportsDir;
    std::string m_targetDir;
    ReportData m_data;
    std::string m_page;
    std::vector<std::string> m_rhPages;
    std::vector<ReportChart> m_charts;
    std::function<std::string(double)> m_formatDate;
};
