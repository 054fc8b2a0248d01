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
