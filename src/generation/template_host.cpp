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

int TemplateHost::write(std::string_view text)
{
    if (m_output.size() + text.size() > m_maxOutput)
        return seRangeError;
    m_output.append(text);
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
    result.reserve(text.size());
    std::size_t read = 0;
    while (read <= text.size()) {
        const Regex::Match block = pattern.find(text, read);
        if (!block.found)
            break;
        result.append(text.substr(read, block.start() - read));
        const bool isExpression = block.groups[1].first != Regex::npos;
        const std::string body = block.group(text, 2);
        runScript(isExpression ? expressionScript(body) : body);
        result.append(m_output);
        read = block.end();
        if (m_blockCallback)
            m_blockCallback();
    }
    if (read < text.size())
        result.append(text.substr(read));
    return result;
}

std::size_t TemplateHost::countBlocks(std::string_view text)
{
    return blockPattern().findAll(text).size();
}
