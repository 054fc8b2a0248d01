#include "generation/script/script_call.h"

#include "generation/script/script_function.h"

#include <cmath>

namespace {
const ScriptValue& emptyValue()
{
    static const ScriptValue empty;
    return empty;
}
} // namespace

const ScriptValue& ScriptCall::param(int index) const
{
    if (index < 0 || index >= m_count || !m_args[index])
        return emptyValue();
    return *m_args[index];
}

std::int64_t ScriptCall::paramInt(int index) const
{
    const ScriptValue& v = param(index);
    switch (v.kind) {
    case ScriptValue::Kind::Integer:
    case ScriptValue::Kind::Char:
    case ScriptValue::Kind::Boolean:
        return v.i;
    case ScriptValue::Kind::Real:
        return std::isfinite(v.r) && std::fabs(v.r) < 9.2e18 ? static_cast<std::int64_t>(v.r) : 0;
    default:
        return 0;
    }
}

double ScriptCall::paramReal(int index) const
{
    const ScriptValue& v = param(index);
    return v.isNumber() ? v.asReal() : 0.0;
}

std::string ScriptCall::paramString(int index) const
{
    const ScriptValue& v = param(index);
    switch (v.kind) {
    case ScriptValue::Kind::String:
    case ScriptValue::Kind::Char:
        return v.text();
    case ScriptValue::Kind::Integer:
        return std::to_string(v.i);
    case ScriptValue::Kind::Boolean:
        return v.i ? "TRUE" : "FALSE";
    default:
        return {};
    }
}

bool ScriptCall::paramIsReference(int index) const
{
    return index >= 0 && index < m_count && static_cast<std::size_t>(index) < m_function.byReference.size() &&
           m_function.byReference[static_cast<std::size_t>(index)];
}

ScriptValue& ScriptCall::paramRef(int index)
{
    if (!paramIsReference(index) || !m_args[index]) {
        // By-value parameters are not the callee's to change: hand out a throw-away.
        thread_local ScriptValue scratch;
        scratch = ScriptValue();
        return scratch;
    }
    return *m_args[index];
}

void ScriptCall::setParamString(int index, std::string value)
{
    paramRef(index) = ScriptValue::string(std::move(value));
}

void ScriptCall::setParamInt(int index, std::int64_t value)
{
    paramRef(index) = ScriptValue::integer(value);
}

void ScriptCall::setResultString(std::string value)
{
    m_result.kind = ScriptValue::Kind::String;
    m_result.s = std::move(value);
    m_hasResult = true;
}

void ScriptCall::setResultInt(std::int64_t value)
{
    m_result.kind = ScriptValue::Kind::Integer;
    m_result.i = value;
    m_hasResult = true;
}

void ScriptCall::setResultReal(double value)
{
    setResult(ScriptValue::real(value));
}

void ScriptCall::setResultBool(bool value)
{
    setResult(ScriptValue::boolean(value));
}
