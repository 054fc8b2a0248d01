#include "generation/script/script_error.h"

#include <array>

std::string scriptErrorMessage(int code)
{
    static const std::array<const char*, 32> messages = {
        "no error",              "can not read property", "can not write property", "unknown identifier",
        "identifier expected",   "semicolon expected",    "begin expected",         "duplicate identifier",
        "unexpected end of file", "colon expected",       "syntax error",           "string error",
        "error in statement",    "assignment expected",   "type mismatch",          "error in expression",
        "round open expected",   "round close expected",  "variable expected",      "comma expected",
        "then expected",         "period expected",       "parameter error",        "to expected",
        "do expected",           "range error",           "of expected",            "end expected",
        "out of range",          "open block expected",   "close block expected",   "script cancelled",
    };
    if (code < 0 || code >= static_cast<int>(messages.size()))
        return "unknown error";
    return messages[static_cast<std::size_t>(code)];
}
