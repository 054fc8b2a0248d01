#include "platform/core/base64.h"

#include <array>

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<signed char, 256> makeTable()
{
    std::array<signed char, 256> table{};
    for (auto& v : table)
        v = -1;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
    return table;
}
constexpr auto kTable = makeTable();

bool isSpace(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// Appends the bytes of a group of `count` (2..4) sextets.
void flushGroup(const unsigned (&sextets)[4], int count, std::string& out)
{
    const unsigned v =
        (sextets[0] << 18) | (sextets[1] << 12) | (count > 2 ? sextets[2] << 6 : 0) | (count > 3 ? sextets[3] : 0);
    out.push_back(static_cast<char>((v >> 16) & 0xFF));
    if (count > 2)
        out.push_back(static_cast<char>((v >> 8) & 0xFF));
    if (count > 3)
        out.push_back(static_cast<char>(v & 0xFF));
}
} // namespace

std::string Base64::encode(std::string_view bytes, std::size_t lineLength)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4 + (lineLength ? bytes.size() / lineLength + 2 : 0));
    std::size_t column = 0;
    auto put = [&](char c) {
        out.push_back(c);
        if (lineLength && ++column == lineLength) {
            out.push_back('\n');
            column = 0;
        }
    };
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        put(kAlphabet[(v >> 18) & 63]);
        put(kAlphabet[(v >> 12) & 63]);
        put(kAlphabet[(v >> 6) & 63]);
        put(kAlphabet[v & 63]);
    }
    const std::size_t rest = bytes.size() - i;
    if (rest) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2)
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        put(kAlphabet[(v >> 18) & 63]);
        put(kAlphabet[(v >> 12) & 63]);
        put(rest == 2 ? kAlphabet[(v >> 6) & 63] : '=');
        put('=');
    }
    if (lineLength && column)
        out.push_back('\n');
    return out;
}

bool Base64::decode(std::string_view text, std::string& out, std::string* error)
{
    out.clear();
    auto fail = [&](const std::string& why) {
        out.clear();
        if (error)
            *error = why;
        return false;
    };
    unsigned sextets[4] = {};
    int count = 0;
    int padding = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (isSpace(c))
            continue;
        if (c == '=') {
            // Padding completes a group of two or three characters, and nothing follows it.
            if (count < 2 || count + padding >= 4)
                return fail("misplaced padding at offset " + std::to_string(i));
            ++padding;
            continue;
        }
        const int value = kTable[c];
        if (value < 0)
            return fail("invalid character at offset " + std::to_string(i));
        if (padding)
            return fail("data after padding at offset " + std::to_string(i));
        sextets[count++] = static_cast<unsigned>(value);
        if (count == 4) {
            flushGroup(sextets, 4, out);
            count = 0;
        }
    }
    if (padding && count + padding != 4)
        return fail("incomplete padding");
    if (count == 1)
        return fail("truncated input");
    if (count > 1)
        flushGroup(sextets, count, out);
    return true;
}

std::string Base64::decodeLenient(std::string_view text)
{
    std::string out;
    out.reserve(text.size() / 4 * 3 + 3);
    unsigned sextets[4] = {};
    int count = 0;
    for (const char ch : text) {
        const int value = kTable[static_cast<unsigned char>(ch)];
        if (value < 0)
            continue;
        sextets[count++] = static_cast<unsigned>(value);
        if (count == 4) {
            flushGroup(sextets, 4, out);
            count = 0;
        }
    }
    if (count > 1)
        flushGroup(sextets, count, out);
    return out;
}
