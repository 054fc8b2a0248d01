#include "generation/report_generator.h"

#include "platform/core/regex.h"
#include "platform/smtp.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

ReportGenerator::ReportGenerator(const ReportTables& tables, ReportSettings settings, ReportKind kind,
                                 std::string reportsDir, std::string targetDir)
    : m_kind(kind), m_reportsDir(std::move(reportsDir)), m_targetDir(std::move(targetDir)),
      m_template(TemplateHost::LineBreak::CrLf)
{
    m_host = std::make_unique<ReportHost>(m_template, tables, std::move(settings), kind, m_reportsDir, m_targetDir);
    m_host->setRhPages(reportKindInfo(kind).rhPages ? m_host->rhPageNames() : std::vector<std::string>());
}

void ReportGenerator::fail(const char* text, std::string subject)
{
    m_failure = {text, std::move(subject)};
    m_error = m_failure.message();
}

bool ReportGenerator::readTemplate(const std::string& name, std::string& text)
{
    std::ifstream in(fs::path(m_reportsDir) / name, std::ios::binary);
    std::error_code ec;
    if (!in && !m_fallbackDir.empty() && !fs::exists(fs::path(m_reportsDir) / name, ec))
        in.open(fs::path(m_fallbackDir) / name, std::ios::binary);
    if (!in) {
        fail(QT_TRANSLATE_NOOP("GenerationError", "Cannot open the report template %1."),
             (fs::path(m_reportsDir) / name).string());
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

int ReportGenerator::textBlockCount()
{
    std::string text;
    return readTemplate(reportKindInfo(m_kind).textTemplate, text) ? static_cast<int>(TemplateHost::countBlocks(text))
                                                                  : 0;
}

bool ReportGenerator::expandText(std::string& text)
{
    std::string tpl;
    if (!readTemplate(reportKindInfo(m_kind).textTemplate, tpl))
        return false;
    m_host->setHtmlPage({});
    return expandTemplate(reportKindInfo(m_kind).textTemplate, tpl, text);
}

bool ReportGenerator::expandTemplate(const std::string& name, const std::string& tpl, std::string& text)
{
    try {
        text = m_template.expand(tpl);
    } catch (const Regex::Error& e) {
        fail(QT_TRANSLATE_NOOP("GenerationError", "Cannot expand the report template %1."),
             name + " (" + e.what() + ")");
        return false;
    }
    if (!m_template.limitReached().empty()) {
        fail(QT_TRANSLATE_NOOP("GenerationError", "The report is too large to write: %1."),
             name + ": " + m_template.limitReached());
        return false;
    }
    return true;
}

namespace {

// Writes a text in pieces with every line ended by CR LF, as fileText() does
// with a whole text: a CR at the end of one piece and an LF at the start of
// the next are one line break.
class CrLfWriter {
public:
    explicit CrLfWriter(std::ofstream& out) : m_out(out) {}
    bool put(std::string_view piece)
    {
        m_buffer.clear();
        m_buffer.reserve(piece.size() + piece.size() / 16);
        for (const char c : piece) {
            if (c == '\n' && m_afterCr) {
                m_afterCr = false;
                continue;
            }
            m_afterCr = c == '\r';
            if (c == '\r' || c == '\n')
                m_buffer.append("\r\n");
            else
                m_buffer += c;
        }
        if (!piece.empty())
            m_lineOpen = piece.back() != '\r' && piece.back() != '\n';
        return static_cast<bool>(m_out.write(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size())));
    }
    bool finish()
    {
        if (m_lineOpen)
            m_out.write("\r\n", 2);
        return static_cast<bool>(m_out.flush());
    }

private:
    std::ofstream& m_out;
    std::string m_buffer;
    bool m_afterCr = false;
    bool m_lineOpen = false;
};

} // namespace

bool ReportGenerator::writeText(std::string* copy)
{
    const ReportKindInfo& info = reportKindInfo(m_kind);
    std::string tpl;
    if (!readTemplate(info.textTemplate, tpl))
        return false;
    m_host->setHtmlPage({});
    if (copy)
        copy->clear();
    return expandPage(info.textTemplate, tpl, info.textOutput, copy);
}

bool ReportGenerator::expandPage(const std::string& templateName, const std::string& tpl, const std::string& file,
                                 std::string* copy)
{
    const fs::path path = fs::path(m_targetDir) / file;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        fail(QT_TRANSLATE_NOOP("GenerationError", "Cannot write the file %1."), path.string());
        return false;
    }
    CrLfWriter writer(out);
    // The page goes to its file as it is expanded: a section of millions of
    // rows never has to fit in one string.
    m_template.setSink([&writer, copy](std::string_view piece) {
        if (copy)
            copy->append(piece);
        return writer.put(piece);
    });
    std::string unused;
    const bool expanded = expandTemplate(templateName, tpl, unused);
    const bool written = !m_template.sinkFailed() && writer.finish();
    m_template.setSink({});
    if (!expanded)
        return false;
    if (!written) {
        fail(QT_TRANSLATE_NOOP("GenerationError", "Cannot write the file %1."), path.string());
        return false;
    }
    return true;
}

std::string ReportGenerator::fileText(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    std::size_t k = 0;
    while (k < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", k);
        if (end == std::string::npos) {
            out.append(text, k, std::string::npos).append("\r\n");
            break;
        }
        out.append(text, k, end - k).append("\r\n");
        k = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return out;
}

bool ReportGenerator::writeFile(const std::string& name, const std::string& text)
{
    const fs::path path = fs::path(m_targetDir) / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string bytes = fileText(text);
    if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
        fail(QT_TRANSLATE_NOOP("GenerationError", "Cannot write the file %1."), path.string());
        return false;
    }
    return true;
}

std::vector<std::string> ReportGenerator::htmlPages() const
{
    const ReportKindInfo& info = reportKindInfo(m_kind);
    std::vector<std::string> pages = info.fixedPages;
    if (info.rhPages)
        for (const std::string& rh : m_host->rhPageNames())
            pages.push_back(rh);
    return pages;
}

int ReportGenerator::htmlBlockCount()
{
    int count = 0;
    std::string rhBlocks;
    for (const std::string& page : htmlPages()) {
        std::string text;
        if (readTemplate(page.rfind("rh_", 0) == 0 ? std::string("rh.htm") : page + ".htm", text))
            count += static_cast<int>(TemplateHost::countBlocks(text));
    }
    return count;
}

bool ReportGenerator::buildHtml()
{
    std::string rhTemplate;
    bool rhRead = false;
    for (const std::string& page : htmlPages()) {
        if (cancelled())
            return false;
        const bool rh = page.rfind("rh_", 0) == 0;
        std::string text;
        if (rh) {
            if (!rhRead && !readTemplate("rh.htm", rhTemplate))
                return false;
            rhRead = true;
            text = rhTemplate;
        } else if (!readTemplate(page + ".htm", text)) {
            return false;
        }
        // Blocks may stand inside HTML comments in the templates.
        for (const char* marker : {"<!--", "-->"})
            for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at))
                text.erase(at, std::char_traits<char>::length(marker));
        m_host->setHtmlPage(page);
        const bool written = expandPage(rh ? std::string("rh.htm") : page + ".htm", text, page + ".htm");
        m_host->setHtmlPage({});
        if (!written)
            return false;
        if (m_template.script().cancelRequested() || cancelled())
            return false;
    }
    std::vector<ReportChart> charts = m_host->takeCharts();
    if (!charts.empty() && m_renderer && !m_renderer(charts)) {
        fail(QT_TRANSLATE_NOOP("GenerationError", "Cannot save the report charts."));
        return false;
    }
    return true;
}

// ---- checks ---------------------------------------------------------------------

bool CheckLargeReport(ReportKind kind, int lastSubRows, ReportOutputs& out,
                      const std::function<LargeReportAnswer(const LargeReportQuestion&)>& ask)
{
    bool htmlLimit = false, otherLimit = false;
    switch (kind) {
    case ReportKind::Full:
    case ReportKind::Promotional: htmlLimit = otherLimit = true; break;
    case ReportKind::LastSubmission:
        htmlLimit = lastSubRows > 700;
        otherLimit = lastSubRows > 2600;
        break;
    default: break;
    }
    auto question = [&](bool aboutHtml, const char* go, const char* skip) {
        LargeReportQuestion q;
        q.aboutHtml = aboutHtml;
        q.continueText = go;
        q.skipText = skip ? skip : "";
        return ask(q);
    };
    // The buttons' captions, marked for the window that translates them.
    const char* email = QT_TRANSLATE_NOOP("LargeReport", "Create E-Mail Report");
    const char* text = QT_TRANSLATE_NOOP("LargeReport", "Create Text Report");
    const char* html = QT_TRANSLATE_NOOP("LargeReport", "Create HTML Report");
    const char* textOnly = QT_TRANSLATE_NOOP("LargeReport", "Create Text Only Report");
    const char* skipHtml = QT_TRANSLATE_NOOP("LargeReport", "Skip HTML Report");
    const char* skipEmail = QT_TRANSLATE_NOOP("LargeReport", "Skip E-Mail Report");
    const char* skipText = QT_TRANSLATE_NOOP("LargeReport", "Skip Text Report");

    if (out.html && (out.email || out.text)) {
        bool htmlSkipped = false;
        if (htmlLimit) {
            const LargeReportAnswer a = question(true, html, skipHtml);
            if (a == LargeReportAnswer::Cancel)
                return false;
            if (a == LargeReportAnswer::Skip) {
                out.html = false;
                htmlSkipped = true;
            }
        }
        if (!otherLimit)
            return true;
        if (out.email && out.text) {
            const LargeReportAnswer a = question(false, email, skipEmail);
            if (a == LargeReportAnswer::Cancel)
                return false;
            if (a == LargeReportAnswer::Skip)
                out.email = false;
            const bool lastOne = htmlSkipped && !out.email;
            const LargeReportAnswer b = question(false, text, lastOne ? nullptr : skipText);
            if (b == LargeReportAnswer::Cancel)
                return false;
            if (b == LargeReportAnswer::Skip)
                out.text = false;
        } else {
            const bool isEmail = out.email;
            const LargeReportAnswer a = question(false, isEmail ? email : text,
                                                 htmlSkipped ? nullptr
                                                 : isEmail   ? skipEmail
                                                             : skipText);
            if (a == LargeReportAnswer::Cancel)
                return false;
            if (a == LargeReportAnswer::Skip)
                (isEmail ? out.email : out.text) = false;
        }
        return true;
    }
    if (out.html) {
        if (!htmlLimit)
            return true;
        const LargeReportAnswer a = question(true, html, textOnly);
        if (a == LargeReportAnswer::Cancel)
            return false;
        if (a == LargeReportAnswer::Skip) {
            out.html = false;
            out.text = true;
        }
        return true;
    }
    if (!otherLimit)
        return true;
    if (out.email && out.text) {
        const LargeReportAnswer a = question(false, email, skipEmail);
        if (a == LargeReportAnswer::Cancel)
            return false;
        if (a == LargeReportAnswer::Skip)
            out.email = false;
        const LargeReportAnswer b = question(false, text, out.email ? skipText : nullptr);
        if (b == LargeReportAnswer::Cancel)
            return false;
        if (b == LargeReportAnswer::Skip)
            out.text = false;
        return true;
    }
    if (out.email || out.text)
        return question(false, out.email ? email : text, nullptr) != LargeReportAnswer::Cancel;
    return true;
}

std::string LargeReportText(bool aboutHtml)
{
    // Two whole sentences, so each has one entry in the language modules.
    return aboutHtml
               ? QT_TRANSLATE_NOOP(
                     "LargeReport",
                     "You are about to generate a large report that contains a substantial amount of data. Generating "
                     "a report of this size will take several minutes to compile, and requires as much free RAM and "
                     "system resources as possible. If you do not have adequate resources, the report generation "
                     "could fail. We recommend closing any other open programs at this time, or viewing a \"Text "
                     "Only\" report, which requires less resources.")
               : QT_TRANSLATE_NOOP(
                     "LargeReport",
                     "You are about to generate a large report that contains a substantial amount of data. Generating "
                     "a report of this size will take several minutes to compile, and requires as much free RAM and "
                     "system resources as possible. If you do not have adequate resources, the report generation "
                     "could fail. We recommend closing any other open programs at this time.");
}

bool ParseRecipients(const std::vector<std::string>& lines, std::vector<std::string>* addresses, std::string* badLine)
{
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        std::vector<std::string> own;
        // A line break inside a recipient would end the SMTP command early.
        if (line.find_first_of("\r\n") != std::string::npos || !Smtp::parseAddressList(line, own) || own.empty()) {
            if (badLine)
                *badLine = line;
            return false;
        }
        found.insert(found.end(), own.begin(), own.end());
    }
    if (addresses)
        *addresses = std::move(found);
    return true;
}

bool CheckRecipients(const std::vector<std::string>& lines, std::string* badLine)
{
    return ParseRecipients(lines, nullptr, badLine);
}

bool IsSenderAddress(const std::string& address)
{
    return Smtp::isPlainAddress(address);
}

bool IsReportsFolder(const std::string& target, const std::string& reportsDir)
{
    auto norm = [](std::string p) {
        std::replace(p.begin(), p.end(), '\\', '/');
        while (p.size() > 1 && p.back() == '/')
            p.pop_back();
        std::transform(p.begin(), p.end(), p.begin(), [](unsigned char c) { return std::tolower(c); });
        return p;
    };
    if (norm(target) == norm(reportsDir))
        return true;
    std::error_code ec;
    return fs::exists(target, ec) && fs::equivalent(target, reportsDir, ec);
}
