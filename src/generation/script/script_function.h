#pragma once

#include "generation/script/script_type.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ScriptCall;

// A host function as registered with the interpreter by its declaration
// string: "<result code> <NAME> [<param> <code>]...", fields separated by
// blanks; a parameter name starting with "!" is passed by reference.
struct ScriptFunction {
    using Callback = std::function<int(ScriptCall&)>;

    std::string declaration; // as registered
    std::string name;        // upper case
    ScriptType result;
    std::vector<ScriptType> params;
    std::vector<bool> byReference;
    std::size_t referenceCount = 0;
    Callback callback;

    // Parses a declaration string; nothing when it is malformed.
    static std::optional<ScriptFunction> fromDeclaration(std::string_view declaration);
};
