#pragma once

#include "generation/script/script_type.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct ScriptArray;

// A run-time value. Arrays have value semantics through copy-on-write: copies
// share the element storage until one of them is changed.
struct ScriptValue {
    enum class Kind : std::uint8_t { Empty, Integer, Real, String, Char, Boolean, Array };

    Kind kind = Kind::Empty;
    std::int64_t i = 0; // Integer, Char (byte code), Boolean (0/1)
    double r = 0.0;
    std::string s;      // String only; empty otherwise
    std::shared_ptr<ScriptArray> a; // Array only; null otherwise

    // Values are copied and moved all the time: only the member the kind uses
    // is transferred, so a number never pays for its (empty) string.
    ScriptValue() = default;
    ScriptValue(const ScriptValue& o) : kind(o.kind), i(o.i), r(o.r)
    {
        if (kind == Kind::String)
            s = o.s;
        else if (kind == Kind::Array)
            a = o.a;
    }
    ScriptValue(ScriptValue&& o) noexcept : kind(o.kind), i(o.i), r(o.r)
    {
        if (kind == Kind::String)
            s = std::move(o.s);
        else if (kind == Kind::Array)
            a = std::move(o.a);
    }
    ScriptValue& operator=(const ScriptValue& o)
    {
        if (this != &o)
            assignFrom(o);
        return *this;
    }
    ScriptValue& operator=(ScriptValue&& o) noexcept
    {
        kind = o.kind;
        i = o.i;
        r = o.r;
        if (kind == Kind::String)
            s = std::move(o.s);
        else if (!s.empty())
            s.clear();
        if (kind == Kind::Array)
            a = std::move(o.a);
        else if (a)
            a.reset();
        return *this;
    }

    static ScriptValue integer(std::int64_t v);
    static ScriptValue real(double v);
    static ScriptValue string(std::string v);
    static ScriptValue character(unsigned char c);
    static ScriptValue boolean(bool v);
    // The zero value of a declared type (0, '', FALSE, an array of default elements).
    static ScriptValue defaultOf(const ScriptType& type);

    bool isNumber() const { return kind == Kind::Integer || kind == Kind::Real; }
    bool isText() const { return kind == Kind::String || kind == Kind::Char; }
    double asReal() const { return kind == Kind::Real ? r : static_cast<double>(i); }
    // String or Char as text.
    std::string text() const { return kind == Kind::Char ? std::string(1, static_cast<char>(i)) : s; }
    // Makes the array storage private to this value before a change.
    ScriptArray& mutableArray();

private:
    void assignFrom(const ScriptValue& o);
};

struct ScriptArray {
    std::vector<ScriptValue> items;
    std::int64_t low = 0;
    const ScriptType* elementType = nullptr;
};

// Converts a value to a declared type for an assignment or a parameter.
// Integer and real types take numbers (integers narrowed to their width),
// STRING takes text, CHAR a character or a one-character string (other strings
// give seRangeError); everything else gives seTypeMismatch. Throws ScriptError
// at `position`.
ScriptValue convertScriptValue(ScriptValue value, const ScriptType& type, int position);
// The same, changing `value` in place (no copy when it already fits).
void convertScriptValueInPlace(ScriptValue& value, const ScriptType& type, int position);
