#include "platform/core/ini.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>

namespace {
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

std::string lowered(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = lower(c);
    return out;
}

std::string_view unquote(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}
} // namespace

const Ini::Entry* Ini::Section::find(std::string_view key) const
{
    for (const Entry& entry : entries) {
        if (equalsNoCase(entry.key, key))
            return &entry;
    }
    return nullptr;
}

std::string Ini::Section::value(std::string_view key, std::string_view defaultValue) const
{
    const Entry* entry = find(key);
    return entry ? entry->value : std::string(defaultValue);
}

Ini Ini::parse(std::string_view bytes)
{
    Ini ini;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    // Index by lower-cased name, so many sections stay linear to read.
    std::unordered_map<std::string, std::size_t> byName;
    Section* current = nullptr;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find('\n', pos);
        if (end == std::string_view::npos)
            end = bytes.size();
        const std::string_view line = trim(bytes.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            const std::string_view name =
                trim(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
            const auto [it, added] = byName.emplace(lowered(name), ini.m_sections.size());
            if (added)
                ini.m_sections.push_back(Section{std::string(name), {}});
            current = &ini.m_sections[it->second];
            continue;
        }
        const std::size_t eq = line.find('=');
        if (!current || eq == std::string_view::npos)
            continue;
        const std::string_view key = trim(line.substr(0, eq));
        if (key.empty())
            continue;
        current->entries.push_back(Entry{std::string(key), std::string(unquote(trim(line.substr(eq + 1))))});
    }
    return ini;
}

bool Ini::load(const std::string& path, Ini& ini, std::string* error)
{
    std::error_code ec;
    std::ifstream in;
    if (std::filesystem::is_regular_file(path, ec))
        in.open(path, std::ios::binary);
    if (!in.is_open()) {
        if (error)
            *error = "cannot open " + path;
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        if (error)
            *error = "cannot read " + path;
        return false;
    }
    ini = parse(buffer.str());
    return true;
}

std::vector<std::string> Ini::sectionNames() const
{
    std::vector<std::string> names;
    names.reserve(m_sections.size());
    for (const Section& s : m_sections)
        names.push_back(s.name);
    return names;
}

const Ini::Section* Ini::section(std::string_view name) const
{
    for (const Section& s : m_sections) {
        if (equalsNoCase(s.name, name))
            return &s;
    }
    return nullptr;
}

std::string Ini::value(std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    const Section* s = this->section(section);
    return s ? s->value(key, defaultValue) : std::string(defaultValue);
}
