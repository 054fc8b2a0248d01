#include "platform/core/url_codec.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlCodec, FormEncode)
{
    struct Case {
        std::string value;
        UrlCodec::HexCase hex;
        std::string keep;
        std::string want;
    };
    const Case cases[] = {
        {"seo, web", UrlCodec::HexCase::Upper, "", "seo%2C+web"},
        // Even the unreserved marks are encoded unless the caller keeps them,
        // and "$" can never survive to re-create a placeholder.
        {"a-b._~$url", UrlCodec::HexCase::Upper, "", "a%2Db%2E%5F%7E%24url"},
        {"a-b._~$url", UrlCodec::HexCase::Upper, "-._~", "a-b._~%24url"},
        {std::string("caf\xE9 &\0=", 8), UrlCodec::HexCase::Lower, "", "caf%e9+%26%00%3d"},
        {"", UrlCodec::HexCase::Upper, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UrlCodec::formEncode(c.value, c.hex, c.keep), c.want) << c.value;
}

TEST(UrlCodec, DecodeAndRoundTrip)
{
    EXPECT_EQ(UrlCodec::decode("seo%2c+web"), "seo, web");
    EXPECT_EQ(UrlCodec::decode("a+b", false), "a+b");
    // Broken escapes stay as they are.
    EXPECT_EQ(UrlCodec::decode("100%+%zz%4"), "100% %zz%4");
    EXPECT_EQ(UrlCodec::decode("%00%FF"), std::string("\0\xFF", 2));

    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(UrlCodec::decode(UrlCodec::formEncode(all)), all);
}

} // namespace

namespace {

TEST(UrlCodec, InvalidUtf8BytesAreEscapedValidTextStays)
{
    const std::pair<std::string, std::string> cases[] = {
        {"http://a.example/caf\xC3\xA9.html", "http://a.example/caf\xC3\xA9.html"},
        {"http://a.example/caf\xE9.html", "http://a.example/caf%E9.html"},
        // A cut sequence, an overlong form, a surrogate, a lone continuation byte.
        {"x\xE2\x82", "x%E2%82"},
        {"\xC0\xAF", "%C0%AF"},
        {"\xED\xA0\x80", "%ED%A0%80"},
        {"\x80y\xF0\x9F\x98\x80", "%80y\xF0\x9F\x98\x80"},
        {"100%", "100%"},
        {"", ""},
    };
    for (const auto& [text, want] : cases)
        EXPECT_EQ(UrlCodec::escapeInvalidUtf8(text), want) << ::testing::PrintToString(text);
}

} // namespace
