#include "generation/script/cs2_pascal_script.h"

#include "generation/script/script_ast.h"
#include "generation/script/script_evaluator.h"
#include "generation/script/script_parser.h"
#include "generation/script/standard_functions.h"

#include <new>

TCs2PascalScript::TCs2PascalScript() = default;
TCs2PascalScript::~TCs2PascalScript() = default;

bool TCs2PascalScript::registerFunction(std::string_view declaration, HostCallback callback)
{
    const std::size_t k = m_functions.size();
    if (m_reusing) {
        if (k < m_previous.size() && m_previous[k].declaration == declaration) {
            m_functions.push_back(std::move(m_previous[k]));
            m_functions.back().callback = std::move(callback);
            return true;
        }
        // The order changed: index what is registered so far and go on plainly.
        m_reusing = false;
        m_functionIndex.clear();
        for (std::size_t j = 0; j < m_functions.size(); ++j)
            m_functionIndex.emplace(m_functions[j].name, static_cast<int>(j));
    }
    std::optional<ScriptFunction> f = ScriptFunction::fromDeclaration(declaration);
    if (!f || m_functionIndex.count(f->name))
        return false;
    f->callback = std::move(callback);
    m_functionIndex.emplace(f->name, static_cast<int>(m_functions.size()));
    m_functions.push_back(std::move(*f));
    return true;
}

void TCs2PascalScript::registerStandardFunctions()
{
    StandardFunctions::registerAll(*this);
}

bool TCs2PascalScript::isRegistered(std::string_view name) const
{
    std::string upper(name);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    const auto it = m_functionIndex.find(upper);
    return it != m_functionIndex.end() && static_cast<std::size_t>(it->second) < m_functions.size();
}

void TCs2PascalScript::setError(int code, int position)
{
    m_errorCode = code;
    m_errorPosition = code == seNoError ? -1 : position;
}

bool TCs2PascalScript::load(std::string_view script)
{
    m_program.reset();
    m_previous = std::move(m_functions);
    m_functions.clear();
    m_functions.reserve(m_previous.size());
    m_reusing = true;
    setError(seNoError, -1);
    int unitError = seNoError;
    if (m_unitCallback)
        unitError = m_unitCallback(*this, "SYSTEM");
    if (m_reusing) {
        // Every registration matched the previous table; drop the names it had beyond them.
        for (std::size_t j = m_functions.size(); j < m_previous.size(); ++j)
            m_functionIndex.erase(m_previous[j].name);
        m_reusing = false;
    }
    if (unitError) {
        setError(unitError, 0);
        return false;
    }
    try {
        ScriptParser::Environment env;
        env.functions = &m_functions;
        env.functionIndex = &m_functionIndex;
        env.maxArrayLength = m_limits.maxArrayLength;
        env.useUnit = [this](const std::string& unit) { return m_unitCallback ? m_unitCallback(*this, unit) : 0; };
        m_program = ScriptParser(script, std::move(env)).parse();
    } catch (const ScriptError& e) {
        setError(e.code, e.position);
        m_program.reset();
        return false;
    } catch (const std::bad_alloc&) {
        setError(seOutOfRange, 0);
        m_program.reset();
        return false;
    }
    return true;
}

bool TCs2PascalScript::run()
{
    if (!m_program) {
        if (m_errorCode == seNoError)
            setError(seBeginExpected, 0);
        return false;
    }
    setError(seNoError, -1);
    try {
        ScriptEvaluator::Context context;
        context.program = m_program.get();
        context.functions = &m_functions;
        context.script = this;
        context.cancel = &m_cancel;
        context.statementCallback = &m_statementCallback;
        context.limits = m_limits;
        ScriptEvaluator evaluator(context);
        evaluator.runMain();
    } catch (const ScriptError& e) {
        setError(e.code, e.position);
        return false;
    } catch (const std::bad_alloc&) {
        setError(seOutOfRange, 0);
        return false;
    }
    if (m_program->missingPeriod) {
        setError(sePeriodExpected, m_program->periodPosition);
        return false;
    }
    return true;
}
