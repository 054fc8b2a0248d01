#pragma once

#include "generation/generation_error.h"
#include "generation/report_chart.h"
#include "generation/report_host.h"
#include "generation/template_host.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// One report run: expands the report's text template and its HTML pages from
// the reports folder into the target folder. One interpreter per run.
class ReportGenerator {
public:
    ReportGenerator(const ReportTables& tables, ReportSettings settings, ReportKind kind, std::string reportsDir,
                    std::string targetDir);

    void setDateFormatter(std::function<std::string(double)> format) { m_host->setDateFormatter(std::move(format)); }
    void setChartRenderer(ReportChartRenderer renderer) { m_renderer = std::move(renderer); }
    // Called after every block (the gauge); true from `cancelled` stops the run.
    void setBlockCallback(std::function<void()> callback) { m_template.setBlockCallback(std::move(callback)); }
    void setCancelTest(std::function<bool()> cancelled) { m_cancelled = std::move(cancelled); }
    // Where a template missing from the reports folder is read from instead:
    // the installation's own reports, so a home made by an older version gets
    // the pages added since.
    void setFallbackReportsDir(std::string dir) { m_fallbackDir = std::move(dir); }

    ReportKind kind() const { return m_kind; }
    const std::string& targetDir() const { return m_targetDir; }
    TemplateHost& templateHost() { return m_template; }
    ReportHost& host() { return *m_host; }

    // Blocks of the text template, for the gauge.
    int textBlockCount();
    // Expands the text template; false when it cannot be read (error()).
    bool expandText(std::string& text);
    // Writes text into the target folder with CR LF line ends.
    bool writeFile(const std::string& name, const std::string& text);
    // Expands the text template straight into its file in the target folder
    // (the report's text output name), so a section of millions of rows never
    // has to fit in one string; `copy`, when given, receives the text as well
    // (for the e-mail). False on an error (error()).
    bool writeText(std::string* copy = nullptr);

    // The page names of the report: the fixed pages, then one rh page per ranking engine.
    std::vector<std::string> htmlPages() const;
    int htmlBlockCount();
    // Writes every page (comment markers removed so blocks may sit inside
    // them), then the charts the pages asked for. False when cancelled or on
    // an error; files written so far stay.
    bool buildHtml();

    const std::string& error() const { return m_error; }
    // The same failure as message template and file, for a translated message.
    const GenerationError& failure() const { return m_failure; }
    const std::vector<std::string>& log() const { return m_template.log(); }

    // A text as written: lines split at CR, LF or CR LF, each ended by CR LF.
    static std::string fileText(const std::string& text);

private:
    bool readTemplate(const std::string& name, std::string& text);
    bool expandTemplate(const std::string& name, const std::string& tpl, std::string& text);
    // Expands a page template straight into its file in the target folder.
    bool expandPage(const std::string& templateName, const std::string& tpl, const std::string& file,
                    std::string* copy = nullptr);
    bool cancelled() const { return m_cancelled && m_cancelled(); }
    void fail(const char* text, std::string subject = {});

    ReportKind m_kind;
    std::string m_reportsDir;
    std::string m_fallbackDir;
    std::string m_targetDir;
    TemplateHost m_template;
    std::unique_ptr<ReportHost> m_host;
    ReportChartRenderer m_renderer;
    std::function<bool()> m_cancelled;
    std::string m_error;
    GenerationError m_failure;
};

// ---- checks before a run ----------------------------------------------------------

// The output kinds of a run.
struct ReportOutputs {
    bool html = false;
    bool text = false;
    bool email = false;
};

// The context under which the warning's text and buttons are translated.
inline constexpr const char* kLargeReportContext = "LargeReport";

// One question of the large-report warning: its three (or two) buttons, in
// English (the window translates them).
struct LargeReportQuestion {
    bool aboutHtml = false; // the long text with the "Text Only" advice
    std::string continueText;
    std::string skipText; // empty: no skip button
    std::string cancelText = QT_TRANSLATE_NOOP("LargeReport", "Cancel Report");
};
enum class LargeReportAnswer { Continue, Skip, Cancel };

// Asks the warnings a report of this kind and size needs, changing the outputs
// as answered. False when the report is cancelled.
// `lastSubRows`: the project's lnk_stat rows whose LastSub is true.
bool CheckLargeReport(ReportKind kind, int lastSubRows, ReportOutputs& outputs,
                      const std::function<LargeReportAnswer(const LargeReportQuestion&)>& ask);

// The warning's text; the HTML questions add the "Text Only" advice.
std::string LargeReportText(bool aboutHtml);

// Recipient lines parsed into addresses: each line a list of "address",
// "<address>" or "Name <address>" pieces split at commas or semicolons. False
// with the first line that holds a piece without an address, or none at all.
bool ParseRecipients(const std::vector<std::string>& lines, std::vector<std::string>* addresses, std::string* badLine);
bool CheckRecipients(const std::vector<std::string>& lines, std::string* badLine);
// The sender dialog's check of one address.
bool IsSenderAddress(const std::string& address);
// The target folder is the program's reports folder (case ignored, with or without a final separator).
bool IsReportsFolder(const std::string& target, const std::string& reportsDir);
