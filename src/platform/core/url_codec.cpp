#include "platform/core/url_codec.h"

namespace {

bool isAlnum(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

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

// Length of the well-formed UTF-8 sequence at `p` (strict: no overlong
// forms, no surrogates, nothing above U+10FFFF), 0 when there is none.
size_t utf8Length(const unsigned char* p, const unsigned char* end)
{
    const unsigned char c = *p;
    int extra = 0;
    unsigned min = 0, cp = 0;
    if ((c & 0xE0) == 0xC0)
        extra = 1, min = 0x80, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0)
        extra = 2, min = 0x800, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0)
        extra = 3, min = 0x10000, cp = c & 0x07;
    else
        return 0;
    if (end - p <= extra)
        return 0;
    for (int i = 1; i <= extra; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return static_cast<size_t>(extra) + 1;
}

} // namespace

std::string UrlCodec::formEncode(std::string_view value, HexCase hex, std::string_view keep)
{
    const char* digits = hex == HexCase::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(value.size() * 3);
    for (char ch : value) {
        const auto c = static_cast<unsigned char>(ch);
        if (isAlnum(c) || (c != 0 && keep.find(ch) != std::string_view::npos)) {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 0x0F];
        }
    }
    return out;
}

std::string UrlCodec::decode(std::string_view text, bool plusAsSpace)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%' && i + 2 < text.size()) {
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += (c == '+' && plusAsSpace) ? ' ' : c;
    }
    return out;
}

std::string UrlCodec::escapeInvalidUtf8(std::string_view text)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        if (*p < 0x80) {
            out += static_cast<char>(*p++);
            continue;
        }
        if (const size_t n = utf8Length(p, end)) {
            out.append(reinterpret_cast<const char*>(p), n);
            p += n;
            continue;
        }
        out += '%';
        out += digits[*p >> 4];
        out += digits[*p & 0x0F];
        ++p;
    }
    return out;
}
