#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Base64 in the standard alphabet (RFC 4648 / RFC 2045), on bytes.
class Base64 {
public:
    // Encodes `bytes`; a positive `lineLength` breaks the text into lines of
    // that many characters, each ended by LF.
    static std::string encode(std::string_view bytes, std::size_t lineLength = 0);

    // Strict decoding: whitespace and line breaks are ignored; anything else
    // outside the alphabet, misplaced or wrong "=" padding, or a dangling
    // single character is invalid. On failure returns false, leaves `out`
    // empty and describes the fault in `error`.
    static bool decode(std::string_view text, std::string& out, std::string* error = nullptr);

    // Tolerant decoding as the shipped engine lists are read: every byte
    // outside the alphabet ("=" included) is skipped, and a trailing group of
    // two or three characters gives one or two bytes. Never fails.
    static std::string decodeLenient(std::string_view text);
};
