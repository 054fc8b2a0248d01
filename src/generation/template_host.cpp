#include "generation/template_host.h"

#include "platform/core/regex.h"

namespace {

const Regex& blockPattern()
{
    static const Regex pattern(TemplateHost::kBlockPattern);
    return pattern;
}

} // namespace

TemplateHost::TemplateHost(LineBreak lineBreak) : m_lineBreak(lineBreak)
{
    m_script.setUnitCallback([this](TCs2PascalScript&, const std::string& name) { return onUnit(name); });
}

TemplateHost::~TemplateHost() = default;

void TemplateHost::addFunction(std::string declaration, TCs2PascalScript::HostCallback callback)
{
    m_functions.push_back({std::move(declaration), std::move(callback)});
}

void TemplateHost::addWriteFunctions()
{
    addFunction("0 WRITELN S 8", [this](ScriptCall& call) {
        if (const int code = write(call.param(0).s))
            return code;
        return write(lineBreakText());
    });
    addFunction("0 WRITE S 8", [this](ScriptCall& call) { return write(call.param(0).s); });
}

std::string TemplateHost::escapeHtml(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string TemplateHost::escapeUrl(std::string_view url)
{
    std::string_view u = url;
    while (!u.empty() && static_cast<unsigned char>(u.front()) <= ' ')
        u.remove_prefix(1);
    while (!u.empty() && static_cast<unsigned char>(u.back()) <= ' ')
        u.remove_suffix(1);
    // A scheme is what comes before the first ":" when no "/", "?" or "#"
    // does; browsers drop tabs and line breaks inside it, so they count.
    const std::size_t colon = u.find(':');
    const std::size_t stop = u.find_first_of("/?#");
    if (colon != std::string_view::npos && (stop == std::string_view::npos || colon < stop)) {
        std::string scheme;
        for (char c : u.substr(0, colon))
            if (c != '\t' && c != '\n' && c != '\r')
                scheme += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (scheme != "http" && scheme != "https" && scheme != "mailto")
            return "#";
    }
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(u.size());
    for (char ch : u) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= ' ' || c >= 0x7F || ch == '"' || ch == '\'' || ch == '<' || ch == '>' || ch == '\\' || ch == '`' ||
            ch == '{' || ch == '}' || ch == '|' || ch == '^') {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

std::string TemplateHost::escapeJs(std::string_view text)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t k = 0; k < text.size(); ++k) {
        const auto c = static_cast<unsigned char>(text[k]);
        // U+2028 and U+2029 end a line inside older script engines' strings.
        if (c == 0xE2 && k + 2 < text.size() && static_cast<unsigned char>(text[k + 1]) == 0x80 &&
            (static_cast<unsigned char>(text[k + 2]) == 0xA8 || static_cast<unsigned char>(text[k + 2]) == 0xA9)) {
            out += static_cast<unsigned char>(text[k + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
            k += 2;
        } else if (c < 0x20 || c == '"' || c == '\'' || c == '\\' || c == '<' || c == '>' || c == '&' || c == '`' ||
                   c == 0x7F) {
            // "<" as well: "</script>" inside the string would end the script.
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void TemplateHost::addEscapeFunctions()
{
    addFunction("8 ESCAPEHTML S 8", [](ScriptCall& call) {
        call.setResultString(escapeHtml(call.paramString(0)));
        return 0;
    });
    addFunction("8 ESCAPEATTR S 8", [](ScriptCall& call) {
        call.setResultString(escapeHtml(call.paramString(0)));
        return 0;
    });
    addFunction("8 ESCAPEURL S 8", [](ScriptCall& call) {
        call.setResultString(escapeUrl(call.paramString(0)));
        return 0;
    });
    addFunction("8 ESCAPEJS S 8", [](ScriptCall& call) {
        call.setResultString(escapeJs(call.paramString(0)));
        return 0;
    });
}

int TemplateHost::write(std::string_view text)
{
    if (m_output.size() + text.size() > m_maxOutput) {
        noteLimit("the output of one block is larger than " + std::to_string(m_maxOutput) + " bytes");
        return seRangeError;
    }
    m_output.append(text);
    return seNoError;
}

int TemplateHost::stream(std::string_view piece)
{
    if (!m_sink)
        return write(piece);
    if (m_sinkFailed)
        return seRangeError;
    if ((!m_output.empty() && !m_sink(m_output)) || !m_sink(piece)) {
        m_sinkFailed = true;
        return seRangeError;
    }
    m_output.clear();
    return seNoError;
}

int TemplateHost::onUnit(const std::string& name)
{
    // Other units have nothing to add; accepting them keeps USES clauses harmless.
    if (name != "SYSTEM")
        return seNoError;
    m_script.registerStandardFunctions();
    for (const Registration& r : m_functions)
        m_script.registerFunction(r.declaration, r.callback);
    return seNoError;
}

bool TemplateHost::runScript(std::string_view script)
{
    m_output.clear();
    if (m_logStyle == LogStyle::EveryRun) {
        m_log.emplace_back(kLogMarker);
        m_log.emplace_back(script);
        m_log.emplace_back("Script is running.");
    }
    const bool ok = m_script.load(script) && m_script.run();
    if (ok) {
        if (m_logStyle == LogStyle::EveryRun)
            m_log.emplace_back("Script finished, no errors.");
        return true;
    }
    if (m_logStyle == LogStyle::FailuresOnly) {
        m_log.emplace_back(kLogMarker);
        m_log.emplace_back(script);
    }
    m_log.push_back(m_script.errorMessage());
    m_log.push_back("##" + std::to_string(m_script.errorPosition()));
    return false;
}

std::string TemplateHost::expressionScript(std::string_view body) const
{
    const std::string_view br = lineBreakText();
    std::string script;
    script.reserve(body.size() + 24);
    script.append("begin ").append(br).append("Write(").append(body).append(");").append(br).append("end.");
    return script;
}

std::string TemplateHost::expand(std::string_view text)
{
    const Regex& pattern = blockPattern();
    std::string result;
    if (!m_sink)
        result.reserve(text.size());
    m_sinkFailed = false;
    m_limitReached.clear();
    const auto emit = [&](std::string_view piece) {
        if (!m_sink)
            result.append(piece);
        else if (!m_sinkFailed && !piece.empty() && !m_sink(piece))
            m_sinkFailed = true;
        return !m_sinkFailed;
    };
    std::size_t read = 0;
    while (read <= text.size()) {
        const Regex::Match block = pattern.find(text, read);
        if (!block.found)
            break;
        emit(text.substr(read, block.start() - read));
        const bool isExpression = block.groups[1].first != Regex::npos;
        const std::string body = block.group(text, 2);
        runScript(isExpression ? expressionScript(body) : body);
        emit(m_output);
        read = block.end();
        if (m_blockCallback)
            m_blockCallback();
        if (m_sinkFailed)
            return result;
    }
    if (read < text.size())
        emit(text.substr(read));
    return result;
}

std::size_t TemplateHost::countBlocks(std::string_view text)
{
    // Only a progress maximum: a pattern failure here shows again, and is
    // reported, when the same text is expanded.
    try {
        return blockPattern().findAll(text).size();
    } catch (const Regex::Error&) {
        return 0;
    }
}
