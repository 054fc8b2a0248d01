#include "platform/core/base64.h"

#include <gtest/gtest.h>

TEST(Base64, EncodesTheStandardVectorsAndDecodesThemBack)
{
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xFB\xFF", "+/8="},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::encode(plain), encoded);
        std::string back;
        EXPECT_TRUE(Base64::decode(encoded, back)) << encoded;
        EXPECT_EQ(back, plain);
        EXPECT_EQ(Base64::decodeLenient(encoded), plain);
    }
}

TEST(Base64, RoundTripsEveryByteWithLineBreaks)
{
    std::string all;
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<char>(i));
    const std::string text = Base64::encode(all, 76);
    EXPECT_EQ(text.find('\n'), 76u);
    EXPECT_EQ(text.back(), '\n');
    std::string back;
    ASSERT_TRUE(Base64::decode(text, back));
    EXPECT_EQ(back, all);

    // CR LF line breaks and blanks are ignored too.
    ASSERT_TRUE(Base64::decode(" Zm9v\r\nYmFy\r\n", back));
    EXPECT_EQ(back, "foobar");
}

TEST(Base64, StrictDecodingReportsInvalidInput)
{
    for (const char* bad : {"Zm9v!", "Z", "Zm9vY", "Zg=", "Z===", "=Zg=", "Zg==Zg==", "Zg=a", "Zm9v\x80"}) {
        std::string out = "stale";
        std::string error;
        EXPECT_FALSE(Base64::decode(bad, out, &error)) << bad;
        EXPECT_TRUE(out.empty()) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    std::string out;
    EXPECT_TRUE(Base64::decode("Zm8", out)) << "unpadded input is accepted";
    EXPECT_EQ(out, "fo");
}

TEST(Base64, LenientDecodingSkipsEverythingOutsideTheAlphabet)
{
    EXPECT_EQ(Base64::decodeLenient("Zm9v!YmFy"), "foobar");
    EXPECT_EQ(Base64::decodeLenient("Zm=9v\r\nY*m"), "foob"); // "Ym" trailing pair gives one byte
    EXPECT_EQ(Base64::decodeLenient("Zm9vY"), "foo");         // a lone trailing character gives nothing
    EXPECT_EQ(Base64::decodeLenient("===\n"), "");
}
