#pragma once

#include <string>
#include <string_view>

// Form encoding of values (as an old-style HTML form posts them) and
// percent-decoding, on bytes. Callers substitute encoded values into URLs and
// request bodies, so the output never contains a byte that could end or split
// a parameter.
class UrlCodec {
public:
    enum class HexCase { Upper, Lower };

    // Letters A-Z, a-z and digits stay; a space becomes "+"; every other byte
    // becomes "%" and two hexadecimal digits. `keep` names further bytes that
    // stay as they are (for instance "-._~" for the unreserved set); by default
    // even those are encoded, so "$" can never survive into a template.
    static std::string formEncode(std::string_view value, HexCase hex = HexCase::Upper, std::string_view keep = {});

    // "%XX" (either case) becomes its byte and, when `plusAsSpace`, "+" a space.
    // A "%" without two hexadecimal digits after it is kept as it stands.
    static std::string decode(std::string_view text, bool plusAsSpace = true);

    // Every byte that is not part of a valid UTF-8 sequence becomes "%XX";
    // valid text (ASCII and well-formed UTF-8) stays as it is. A link from a
    // page in another code page keeps its bytes, and text made of it is never
    // mistaken for some other characters.
    static std::string escapeInvalidUtf8(std::string_view text);
};
