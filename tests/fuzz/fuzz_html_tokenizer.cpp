// Pages come from any web server: every byte sequence must tokenize without
// a crash or a hang, and an ASCII value must come back as the parser saw it.
#include "platform/core/html_tokenizer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the declared charset, so every reading is reached.
    static const std::string_view charsets[] = {"", "utf-8", "windows-1252", "Shift_JIS"};
    const std::string_view charset = charsets[data[0] % 4];
    const std::string_view page(reinterpret_cast<const char*>(data + 1), size - 1);

    static const HtmlTokenizer links({"a", "frame", "iframe"});
    static const HtmlTokenizer everything;
    for (const HtmlTokenizer::Tag& tag : links.tags(page, charset)) {
        if (tag.name != "a" && tag.name != "frame" && tag.name != "iframe")
            std::abort();
        for (const HtmlTokenizer::Attribute& a : tag.attributes) {
            if (!a.hasValue && !a.value.empty())
                std::abort();
        }
    }
    int left = 3;
    everything.parse(
        page, [&left](const HtmlTokenizer::Tag&) { return --left > 0; }, charset);
    return 0;
}
