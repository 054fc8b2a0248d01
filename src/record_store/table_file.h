#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

// Byte-level helpers of the table file format, shared by the table engine
// and the tools.

// Every byte of a table file but its final line end is combined with this key.
inline constexpr unsigned char kScrambleKey = 0xA7;

// Rows address the file's bytes with 31-bit offsets: larger files are refused
// as invalid.
inline constexpr unsigned long long kMaxTableFileSize = 1ULL << 31;

// XOR with kScrambleKey in place (its own inverse).
void ScrambleBytes(char* data, size_t size);

// The path with its extension changed to ".bak" (added when it has none).
std::string BakPath(const std::string& path);

// Reads a whole file. On failure returns false with the system's message.
bool ReadWholeFile(const std::string& path, std::string& out, std::string& error);

enum class WriteFailure { None, Save, Close };

// Writes a file so that a crash or a full disk never leaves it half written:
// the bytes go to a temporary file beside it, which is flushed (to the disk
// when `sync`), closed and renamed over the target. On failure the target is
// untouched, the temporary file removed, and the system's message returned.
WriteFailure WriteFileAtomically(const std::string& path, std::string_view data, bool sync, std::string& error);
// The same with the bytes written by `write` (false when it failed).
WriteFailure WriteFileAtomically(const std::string& path, const std::function<bool(std::FILE*)>& write, bool sync,
                                 std::string& error);

// How many table saves have failed in this process: a command that ends with
// a table it could not write must not report success.
int TableSaveFailures();
void NoteTableSaveFailure();

// Copies a file through WriteFileAtomically's temporary-and-rename.
bool CopyFileAtomically(const std::string& from, const std::string& to, std::string& error);

// Decimal whole number of the format (optional sign, digits, 32-bit).
bool ParseDecimal(std::string_view text, int& out);

// A type code a table file may hold: one byte whose low seven bits name a
// value class (the writer keeps those bits only). Any other code cannot come
// from a table, so the file holding it is damaged.
bool ValidFieldType(int type);

// Whether `count` records of `fields` NUL-ended values can be read from the
// data of a table file: each record must begin before the data ends (a cut
// last record is fine). Counts NULs only, so it costs no memory.
bool EnoughRecords(std::string_view data, long long count, int fields);
