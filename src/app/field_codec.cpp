#include "app/field_codec.h"

namespace {
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}
} // namespace

std::string EncodeField(std::string_view text)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 2);
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(static_cast<unsigned char>(c) - kFieldCodecOffset);
        out += kDigits[code >> 4];
        out += kDigits[code & 0x0F];
    }
    return out;
}

std::string DecodeField(std::string_view text)
{
    std::string out;
    out.reserve(text.size() / 2);
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        const int high = hexValue(text[i]);
        const int low = hexValue(text[i + 1]);
        if (high < 0 || low < 0)
            continue;
        out += static_cast<char>(static_cast<unsigned char>(high * 16 + low + kFieldCodecOffset));
    }
    return out;
}
