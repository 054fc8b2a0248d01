#pragma once

#include <string>
#include <string_view>

class TMySimpleTable;

// The project's IndexNow key: the site proves it owns the URLs it announces by
// serving the key at <scheme>://<host>/<key>.txt. Each project makes its own, so
// no two installations share one.
namespace IndexNowKey {

// The project field that keeps it.
inline constexpr const char* kField = "INDEXNOWKEY";

// 32 lower-case hexadecimal characters from the system's cryptographic source.
std::string Generate();
// 8 to 128 of a-z, A-Z, 0-9 and "-", as the protocol allows.
bool IsValid(std::string_view key);
// The key of the project table's current record, made and stored (not saved)
// when the record has none. Empty when the table has no such field or no
// current record.
std::string Ensure(TMySimpleTable& project);
// The key file a site serves: its name and its content.
std::string FileName(std::string_view key);
// "<scheme>://host/<key>.txt" for the site address: its own scheme (http stays
// http, anything else is https), host and port kept, user and path dropped.
std::string FileUrl(std::string_view siteUrl, std::string_view key);
// True when a fetched key file holds the key (surrounding white space allowed).
bool FileHolds(std::string_view content, std::string_view key);

} // namespace IndexNowKey

namespace IndexNowKey {

// Fetches a key file (a plain GET, 10 s at most, through the given proxy) and
// says why it does not prove the key: empty when it holds the key, else a
// sentence for the user.
std::string CheckFile(const std::string& fileUrl, std::string_view key, const std::string& proxyHost = {},
                      int proxyPort = 0, const std::string& proxyUser = {}, const std::string& proxyPassword = {});

} // namespace IndexNowKey
