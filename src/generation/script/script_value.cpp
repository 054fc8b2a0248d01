#include "generation/script/script_value.h"

#include "generation/script/script_error.h"

#include <array>
#include <utility>

int scriptTypeCodeOf(std::string_view upperName)
{
    struct Entry {
        std::string_view name;
        int code;
    };
    static constexpr std::array<Entry, 16> table = {{
        {"BYTE", tcByte}, {"SHORTINT", tcShortInt}, {"WORD", tcWord}, {"SMALLINT", tcSmallInt},
        {"CARDINAL", tcCardinal}, {"LONGINT", tcInteger}, {"INTEGER", tcInteger}, {"CHAR", tcChar},
        {"STRING", tcString}, {"REAL", tcReal}, {"SINGLE", tcSingle}, {"DOUBLE", tcDouble},
        {"EXTENDED", tcExtended}, {"COMP", tcComp}, {"BOOLEAN", tcBoolean}, {"ARRAY", tcArray},
    }};
    for (const Entry& e : table)
        if (e.name == upperName)
            return e.code;
    return -1;
}

ScriptValue ScriptValue::integer(std::int64_t v)
{
    ScriptValue x;
    x.kind = Kind::Integer;
    x.i = v;
    return x;
}

ScriptValue ScriptValue::real(double v)
{
    ScriptValue x;
    x.kind = Kind::Real;
    x.r = v;
    return x;
}

ScriptValue ScriptValue::string(std::string v)
{
    ScriptValue x;
    x.kind = Kind::String;
    x.s = std::move(v);
    return x;
}

ScriptValue ScriptValue::character(unsigned char c)
{
    ScriptValue x;
    x.kind = Kind::Char;
    x.i = c;
    return x;
}

ScriptValue ScriptValue::boolean(bool v)
{
    ScriptValue x;
    x.kind = Kind::Boolean;
    x.i = v ? 1 : 0;
    return x;
}

ScriptValue ScriptValue::defaultOf(const ScriptType& type)
{
    if (type.isInteger())
        return integer(0);
    if (type.isReal())
        return real(0.0);
    switch (type.code) {
    case tcChar:
        return character(0);
    case tcString:
        return string({});
    case tcBoolean:
        return boolean(false);
    case tcArray: {
        ScriptValue x;
        x.kind = Kind::Array;
        x.a = std::make_shared<ScriptArray>();
        x.a->low = type.low;
        x.a->elementType = type.element;
        if (type.count > 0 && type.element) {
            x.a->items.reserve(static_cast<std::size_t>(type.count));
            for (std::int64_t k = 0; k < type.count; ++k)
                x.a->items.push_back(defaultOf(*type.element));
        }
        return x;
    }
    default:
        return {};
    }
}

void ScriptValue::assignFrom(const ScriptValue& o)
{
    kind = o.kind;
    i = o.i;
    r = o.r;
    if (kind == Kind::String)
        s = o.s;
    else if (!s.empty())
        s.clear();
    if (kind == Kind::Array)
        a = o.a;
    else if (a)
        a.reset();
}

ScriptArray& ScriptValue::mutableArray()
{
    if (a.use_count() > 1)
        a = std::make_shared<ScriptArray>(*a);
    return *a;
}

namespace {

std::int64_t narrow(std::int64_t v, int code)
{
    // Unsigned casts keep the narrowing well defined for every input.
    switch (code) {
    case tcByte:
        return static_cast<std::uint8_t>(v);
    case tcShortInt:
        return static_cast<std::int8_t>(static_cast<std::uint8_t>(v));
    case tcWord:
        return static_cast<std::uint16_t>(v);
    case tcSmallInt:
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(v));
    case tcCardinal:
        return static_cast<std::uint32_t>(v);
    default:
        return v;
    }
}

} // namespace

ScriptValue convertScriptValue(ScriptValue value, const ScriptType& type, int position)
{
    convertScriptValueInPlace(value, type, position);
    return value;
}

void convertScriptValueInPlace(ScriptValue& value, const ScriptType& type, int position)
{
    using Kind = ScriptValue::Kind;
    if (type.isInteger()) {
        if (value.kind == Kind::Integer) {
            value.i = narrow(value.i, type.code);
            return;
        }
    } else if (type.isReal()) {
        if (value.kind == Kind::Real)
            return;
        if (value.kind == Kind::Integer) {
            value.kind = Kind::Real;
            value.r = static_cast<double>(value.i);
            value.i = 0;
            return;
        }
    } else {
        switch (type.code) {
        case tcString:
            if (value.kind == Kind::String)
                return;
            if (value.kind == Kind::Char) {
                value.s.assign(1, static_cast<char>(value.i));
                value.kind = Kind::String;
                value.i = 0;
                return;
            }
            break;
        case tcChar:
            if (value.kind == Kind::Char)
                return;
            if (value.kind == Kind::String) {
                if (value.s.size() != 1)
                    throw ScriptError{seRangeError, position};
                value.i = static_cast<unsigned char>(value.s[0]);
                value.s.clear();
                value.kind = Kind::Char;
                return;
            }
            break;
        case tcBoolean:
            if (value.kind == Kind::Boolean)
                return;
            break;
        case tcArray:
            if (value.kind == Kind::Array)
                return;
            break;
        default:
            break;
        }
    }
    throw ScriptError{seTypeMismatch, position};
}
