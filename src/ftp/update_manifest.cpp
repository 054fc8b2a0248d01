#include "ftp/update_manifest.h"

#include <sodium.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace {

const char kHeader[] = "zephlon-update-manifest 1";

bool isHex64(const std::string& s)
{
    if (s.size() != 64)
        return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

// A file name the updater may write into the home: no folders, no dots-only
// names, nothing that a shell or another system would read differently.
bool isPlainName(const std::string& s)
{
    if (s.empty() || s == "." || s == ".." || s.size() > 200)
        return false;
    for (unsigned char c : s)
        if (c <= ' ' || c == '/' || c == '\\' || c == ':' || c >= 0x7f)
            return false;
    return true;
}

bool parseNumber(const std::string& s, std::uint64_t* out)
{
    if (s.empty() || s.size() > 19)
        return false;
    std::uint64_t n = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
        n = n * 10 + static_cast<std::uint64_t>(c - '0');
    }
    *out = n;
    return true;
}

} // namespace

const char* UpdateManifest::fileName()
{
    return "update.manifest";
}

const char* UpdateManifest::signatureName()
{
    return "update.manifest.sig";
}

bool UpdateManifest::parse(const std::string& text, UpdateManifest* out, std::string* error)
{
    UpdateManifest m;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool header = false, database = false;
    auto fail = [&](const char* why) {
        if (error)
            *error = "line " + std::to_string(number) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        if (!header) {
            if (line != kHeader)
                return fail("not an update manifest");
            header = true;
            continue;
        }
        const std::size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        const std::string rest = space == std::string::npos ? std::string() : line.substr(space + 1);
        if (key == "database-version") {
            std::uint64_t v = 0;
            if (database || !parseNumber(rest, &v) || v > 2000000000)
                return fail("bad database version");
            m.databaseVersion = static_cast<int>(v);
            database = true;
        } else if (key == "program-version") {
            // One printable word, as the program's own version is (blanks
            // around it are no part of it): control characters would neither
            // read back the same nor show as written.
            const std::size_t first = rest.find_first_not_of(" \t"), last = rest.find_last_not_of(" \t");
            const std::string version = first == std::string::npos ? std::string() : rest.substr(first, last - first + 1);
            const bool printable =
                std::all_of(version.begin(), version.end(), [](unsigned char c) { return c > 0x20 && c < 0x7f; });
            if (version.empty() || !printable || !m.programVersion.empty())
                return fail("bad program version");
            m.programVersion = version;
        } else if (key == "file") {
            std::istringstream fields(rest);
            std::string size, hash, name, extra;
            fields >> size >> hash >> name;
            Entry entry;
            if (fields >> extra || !parseNumber(size, &entry.size) || !isHex64(hash) || !isPlainName(name))
                return fail("bad file line");
            entry.sha256 = hash;
            if (!m.files.emplace(name, entry).second)
                return fail("file listed twice");
        } else {
            return fail("unknown line");
        }
    }
    if (!header)
        return fail("not an update manifest");
    if (!database)
        return fail("no database version");
    *out = std::move(m);
    return true;
}

std::string UpdateManifest::text() const
{
    std::string t = std::string(kHeader) + "\n";
    t += "database-version " + std::to_string(databaseVersion) + "\n";
    if (!programVersion.empty())
        t += "program-version " + programVersion + "\n";
    for (const auto& [name, entry] : files)
        t += "file " + std::to_string(entry.size) + " " + entry.sha256 + " " + name + "\n";
    return t;
}

bool UpdateManifest::matches(const std::string& name, const std::string& path) const
{
    const auto it = files.find(name);
    if (it == files.end())
        return false;
    std::uint64_t size = 0;
    const std::string hash = Sha256OfFile(path, &size);
    return !hash.empty() && size == it->second.size && hash == it->second.sha256;
}

std::string Sha256OfFile(const std::string& path, std::uint64_t* size)
{
    if (sodium_init() < 0)
        return {};
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return {};
    crypto_hash_sha256_state state;
    crypto_hash_sha256_init(&state);
    unsigned char buffer[65536];
    std::uint64_t total = 0;
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        crypto_hash_sha256_update(&state, buffer, n);
        total += n;
    }
    const bool bad = std::ferror(f) != 0;
    std::fclose(f);
    if (bad)
        return {};
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256_final(&state, digest);
    char hex[crypto_hash_sha256_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    if (size)
        *size = total;
    return hex;
}
