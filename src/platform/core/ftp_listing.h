#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One line of an FTP LIST answer, read as data: Unix ("drwxr-xr-x 2 u g 4096
// Jan  1 12:00 name") and DOS ("01-31-24  09:15PM  <DIR>  name") forms.
struct FtpListEntry {
    std::string name;
    bool isDir = false;
    bool isLink = false;
    std::uint64_t size = 0;
};

// Nothing for a line of another form (a "total 12" line, an empty line) and
// for the "." and ".." entries.
std::optional<FtpListEntry> ParseFtpListLine(std::string_view line);
// Every entry of a listing, lines split at CR LF or LF.
std::vector<FtpListEntry> ParseFtpListing(std::string_view listing);
// A name that may become a file in a local folder: not empty, not "." or a
// name with "..", no "/" or "\", no control characters, no ":".
bool IsSafeLocalName(std::string_view name);
