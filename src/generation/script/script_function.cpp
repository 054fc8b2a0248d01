#include "generation/script/script_function.h"

#include <charconv>

namespace {

std::vector<std::string_view> splitFields(std::string_view text)
{
    std::vector<std::string_view> fields;
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
        const std::size_t end = text.find(' ', pos);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        if (stop > pos)
            fields.push_back(text.substr(pos, stop - pos));
        pos = stop;
    }
    return fields;
}

bool parseCode(std::string_view field, int& code)
{
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), code);
    if (ec != std::errc() || end != field.data() + field.size())
        return false;
    return (code >= tcNone && code <= tcBoolean) || code == tcArray;
}

} // namespace

std::optional<ScriptFunction> ScriptFunction::fromDeclaration(std::string_view declaration)
{
    const std::vector<std::string_view> fields = splitFields(declaration);
    if (fields.size() < 2 || fields.size() % 2 != 0)
        return std::nullopt;
    ScriptFunction f;
    f.declaration.assign(declaration);
    if (!parseCode(fields[0], f.result.code))
        return std::nullopt;
    f.name.assign(fields[1]);
    for (char& c : f.name)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    for (std::size_t k = 2; k < fields.size(); k += 2) {
        ScriptType type;
        if (!parseCode(fields[k + 1], type.code) || type.code == tcNone)
            return std::nullopt;
        f.params.push_back(type);
        f.byReference.push_back(fields[k].front() == '!');
        f.referenceCount += f.byReference.back() ? 1 : 0;
    }
    return f;
}
