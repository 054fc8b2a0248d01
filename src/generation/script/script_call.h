#pragma once

#include "generation/script/script_value.h"

#include <cstdint>
#include <string>

struct ScriptFunction;
class TCs2PascalScript;

// What a host callback sees of one call: its parameters by position, already
// converted to the declared types, and the result slot. Parameters declared
// with "!" can be changed; the caller's variable receives the new value when
// the callback returns 0.
class ScriptCall {
public:
    ScriptCall(TCs2PascalScript& script, const ScriptFunction& function, ScriptValue* const* args, int count,
               int position)
        : m_script(script), m_function(function), m_args(args), m_count(count), m_position(position)
    {
    }

    int paramCount() const { return m_count; }
    std::int64_t paramInt(int index) const;
    double paramReal(int index) const;
    std::string paramString(int index) const;
    const ScriptValue& param(int index) const;
    bool paramIsReference(int index) const;
    // A by-reference parameter's value, to change in place; the by-value ones
    // must not be changed and give a throw-away value.
    ScriptValue& paramRef(int index);
    void setParamString(int index, std::string value);
    void setParamInt(int index, std::int64_t value);

    void setResultString(std::string value);
    void setResultInt(std::int64_t value);
    void setResultReal(double value);
    void setResultBool(bool value);
    void setResult(ScriptValue value)
    {
        m_result = std::move(value);
        m_hasResult = true;
    }

    bool hasResult() const { return m_hasResult; }
    ScriptValue& result() { return m_result; }
    // Byte offset of the call in the script text.
    int position() const { return m_position; }
    TCs2PascalScript& script() { return m_script; }
    const ScriptFunction& function() const { return m_function; }

private:
    TCs2PascalScript& m_script;
    const ScriptFunction& m_function;
    ScriptValue* const* m_args;
    int m_count;
    int m_position;
    ScriptValue m_result;
    bool m_hasResult = false;
};
