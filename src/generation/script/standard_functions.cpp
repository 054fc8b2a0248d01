#include "generation/script/standard_functions.h"

#include "generation/script/cs2_pascal_script.h"
#include "generation/script/script_call.h"
#include "generation/script/script_error.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using Kind = ScriptValue::Kind;

// Delphi-style StrToIntDef: optional blanks and sign, then decimal digits or
// "$" and hexadecimal digits, nothing after; false when not a valid integer.
bool parseInteger(const std::string& text, std::int64_t& out)
{
    std::size_t p = 0;
    while (p < text.size() && text[p] == ' ')
        ++p;
    bool negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-'))
        negative = text[p++] == '-';
    const bool hex = p < text.size() && text[p] == '$';
    if (hex)
        ++p;
    if (p >= text.size())
        return false;
    const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
    std::uint64_t value = 0;
    for (; p < text.size(); ++p) {
        const char c = text[p];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return false;
        const std::uint64_t radix = hex ? 16 : 10;
        if (value > (limit - static_cast<std::uint64_t>(digit)) / radix)
            return false;
        value = value * radix + static_cast<std::uint64_t>(digit);
    }
    out = negative ? static_cast<std::int64_t>(0ULL - value) : static_cast<std::int64_t>(value);
    return true;
}

// 1-based position clamped the way COPY, DELETE and INSERT treat it.
std::size_t clampIndex(std::int64_t index)
{
    return index < 1 ? 0 : static_cast<std::size_t>(index - 1);
}

std::size_t clampCount(std::int64_t count)
{
    return count < 0 ? 0 : static_cast<std::size_t>(count);
}

int toInteger(ScriptCall& call, double value, bool round)
{
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18)
        return seRangeError;
    // nearbyint rounds halves to the even neighbour, like the original ROUND.
    call.setResultInt(static_cast<std::int64_t>(round ? std::nearbyint(value) : std::trunc(value)));
    return 0;
}

} // namespace

void StandardFunctions::registerAll(TCs2PascalScript& script)
{
    script.registerFunction("7 STRGET S 8 I 6", [](ScriptCall& call) {
        const std::string s = call.paramString(0);
        const std::int64_t i = call.paramInt(1);
        if (i < 1 || i > static_cast<std::int64_t>(s.size()))
            return int(seRangeError);
        call.setResult(ScriptValue::character(static_cast<unsigned char>(s[static_cast<std::size_t>(i - 1)])));
        return 0;
    });
    script.registerFunction("0 STRSET C 7 I 6 !S 8", [](ScriptCall& call) {
        const auto c = static_cast<char>(call.paramInt(0));
        const std::int64_t i = call.paramInt(1);
        std::string& s = call.paramRef(2).s;
        if (i < 1 || i > static_cast<std::int64_t>(s.size()))
            return int(seRangeError);
        s[static_cast<std::size_t>(i - 1)] = c;
        return 0;
    });
    // ORD's parameter conversion already refuses strings that are not one
    // character long, with the range error.
    script.registerFunction("1 ORD C 7", [](ScriptCall& call) {
        call.setResultInt(call.paramInt(0));
        return 0;
    });
    script.registerFunction("7 CHR B 1", [](ScriptCall& call) {
        call.setResult(ScriptValue::character(static_cast<unsigned char>(call.paramInt(0))));
        return 0;
    });
    script.registerFunction("6 STRTOINT S 8 I 6", [](ScriptCall& call) {
        std::int64_t value = 0;
        call.setResultInt(parseInteger(call.paramString(0), value) ? value : call.paramInt(1));
        return 0;
    });
    script.registerFunction("8 INTTOSTR I 6", [](ScriptCall& call) {
        call.setResultString(std::to_string(call.paramInt(0)));
        return 0;
    });
    script.registerFunction("8 UPPERCASE S 8", [](ScriptCall& call) {
        std::string s = call.paramString(0);
        for (char& c : s)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        call.setResultString(std::move(s));
        return 0;
    });
    script.registerFunction("8 COPY S 8 I1 6 I2 6", [](ScriptCall& call) {
        const std::string& s = call.param(0).s;
        const std::size_t from = clampIndex(call.paramInt(1));
        const std::size_t count = clampCount(call.paramInt(2));
        call.setResultString(from >= s.size() ? std::string() : s.substr(from, count));
        return 0;
    });
    script.registerFunction("0 DELETE !S 8 I1 6 I2 6", [](ScriptCall& call) {
        std::string& s = call.paramRef(0).s;
        const std::int64_t index = call.paramInt(1);
        const std::size_t count = clampCount(call.paramInt(2));
        if (index >= 1 && index <= static_cast<std::int64_t>(s.size()))
            s.erase(static_cast<std::size_t>(index - 1), count);
        return 0;
    });
    script.registerFunction("0 INSERT S1 8 !S 8 I1 6", [](ScriptCall& call) {
        const std::string piece = call.paramString(0);
        std::string& s = call.paramRef(1).s;
        if (piece.size() + s.size() > call.script().limits().maxStringLength)
            return int(seRangeError);
        s.insert(std::min(clampIndex(call.paramInt(2)), s.size()), piece);
        return 0;
    });
    script.registerFunction("6 POS S1 8 S2 8", [](ScriptCall& call) {
        const std::string& needle = call.param(0).s;
        const std::string& haystack = call.param(1).s;
        const std::size_t at = needle.empty() ? std::string::npos : haystack.find(needle);
        call.setResultInt(at == std::string::npos ? 0 : static_cast<std::int64_t>(at) + 1);
        return 0;
    });
    script.registerFunction("0 SETARRAYLENGTH !ARR 16 I 6", [](ScriptCall& call) {
        const std::int64_t length = call.paramInt(1);
        if (length < 0 || static_cast<std::uint64_t>(length) > call.script().limits().maxArrayLength)
            return int(seRangeError);
        ScriptArray& array = call.paramRef(0).mutableArray();
        if (static_cast<std::size_t>(length) < array.items.size()) {
            array.items.resize(static_cast<std::size_t>(length));
        } else {
            const ScriptType anyType;
            const ScriptType& element = array.elementType ? *array.elementType : anyType;
            array.items.reserve(static_cast<std::size_t>(length));
            while (array.items.size() < static_cast<std::size_t>(length))
                array.items.push_back(ScriptValue::defaultOf(element));
        }
        return 0;
    });
    script.registerFunction("6 GETARRAYLENGTH !ARR 16", [](ScriptCall& call) {
        const ScriptValue& array = call.paramRef(0);
        call.setResultInt(array.a ? static_cast<std::int64_t>(array.a->items.size()) : 0);
        return 0;
    });
    script.registerFunction("6 LENGTH S 8", [](ScriptCall& call) {
        call.setResultInt(static_cast<std::int64_t>(call.param(0).s.size()));
        return 0;
    });
    script.registerFunction("12 SIN S 12", [](ScriptCall& call) {
        call.setResultReal(std::sin(call.paramReal(0)));
        return 0;
    });
    script.registerFunction("12 COS S 12", [](ScriptCall& call) {
        call.setResultReal(std::cos(call.paramReal(0)));
        return 0;
    });
    script.registerFunction("6 ROUND S 12", [](ScriptCall& call) { return toInteger(call, call.paramReal(0), true); });
    script.registerFunction("6 TRUNC S 12", [](ScriptCall& call) { return toInteger(call, call.paramReal(0), false); });
    script.registerFunction("12 PI", [](ScriptCall& call) {
        call.setResultReal(3.14159265358979323846);
        return 0;
    });
}
