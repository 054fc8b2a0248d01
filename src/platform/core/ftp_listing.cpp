#include "platform/core/ftp_listing.h"

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Splits off `count` blank-separated fields; `rest` is what follows the last
// one with its leading blanks removed (a name may hold blanks).
bool Fields(std::string_view line, int count, std::vector<std::string_view>* fields, std::string_view* rest)
{
    std::size_t i = 0;
    for (int f = 0; f < count; ++f) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i == start)
            return false;
        fields->push_back(line.substr(start, i - start));
    }
    // Exactly one separator run before the name; a name's own leading blanks are lost either way.
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    *rest = line.substr(i);
    return true;
}

bool ParseSize(std::string_view s, std::uint64_t* out)
{
    if (s.empty() || s.size() > 19)
        return false;
    std::uint64_t v = 0;
    for (char c : s) {
        if (!IsDigit(c))
            return false;
        v = v * 10 + static_cast<std::uint64_t>(c - '0');
    }
    *out = v;
    return true;
}

} // namespace

std::optional<FtpListEntry> ParseFtpListLine(std::string_view line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    if (line.size() < 10)
        return std::nullopt;
    FtpListEntry entry;
    std::vector<std::string_view> f;
    std::string_view rest;
    const char kind = line[0];
    if (std::string_view("-dlbcps").find(kind) != std::string_view::npos &&
        std::string_view("rwx-").find(line[1]) != std::string_view::npos) {
        // permissions links owner group size month day time-or-year name
        if (!Fields(line, 8, &f, &rest) || rest.empty() || !ParseSize(f[4], &entry.size)) {
            // Some servers leave out the group.
            f.clear();
            if (!Fields(line, 7, &f, &rest) || rest.empty() || !ParseSize(f[3], &entry.size))
                return std::nullopt;
        }
        entry.isDir = kind == 'd';
        entry.isLink = kind == 'l';
        entry.name = std::string(rest);
        if (entry.isLink) {
            const std::size_t arrow = entry.name.find(" -> ");
            if (arrow != std::string::npos)
                entry.name.resize(arrow);
        }
    } else if (IsDigit(line[0])) {
        // date time <DIR>-or-size name
        if (!Fields(line, 3, &f, &rest) || rest.empty() || f[0].size() < 8 || !IsDigit(f[1][0]))
            return std::nullopt;
        if (f[2] == "<DIR>")
            entry.isDir = true;
        else if (!ParseSize(f[2], &entry.size))
            return std::nullopt;
        entry.name = std::string(rest);
    } else {
        return std::nullopt;
    }
    // SFTP servers (and some FTP ones) list the folder itself and its parent.
    if (entry.name.empty() || entry.name == "." || entry.name == "..")
        return std::nullopt;
    return entry;
}

std::vector<FtpListEntry> ParseFtpListing(std::string_view listing)
{
    std::vector<FtpListEntry> entries;
    std::size_t start = 0;
    while (start < listing.size()) {
        std::size_t end = listing.find('\n', start);
        if (end == std::string_view::npos)
            end = listing.size();
        if (auto e = ParseFtpListLine(listing.substr(start, end - start)))
            entries.push_back(std::move(*e));
        start = end + 1;
    }
    return entries;
}

bool IsSafeLocalName(std::string_view name)
{
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos)
        return false;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || c == '/' || c == '\\' || c == ':')
            return false;
    }
    return true;
}
