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
    return m_functionIndex.count(upper) != 0;
}

void TCs2PascalScript::setError(int code, int position)
{
    m_errorCode = code;
    m_errorPosition = code == seNoError ? -1 : position;
}

bool TCs2PascalScript::load(std::string_view script)
{
    m_program.reset();
    m_functions.clear();
    m_functionIndex.clear();
    setError(seNoError, -1);
    if (m_unitCallback) {
        if (const int code = m_unitCallback(*this, "SYSTEM")) {
            setError(code, 0);
            return false;
        }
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
