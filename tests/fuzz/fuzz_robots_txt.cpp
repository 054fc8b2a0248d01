// robots.txt files and addresses come from any web server: every byte
// sequence must parse and match without a crash or a hang, and the file itself
// stays readable whatever the rules say.
#include "spider/robots_txt.h"
#include "spider/spider_url.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The last line is the path asked about; the rest is the file.
    const size_t split = input.rfind('\n');
    const std::string_view file = split == std::string_view::npos ? input : input.substr(0, split);
    const std::string_view path = split == std::string_view::npos ? std::string_view("/") : input.substr(split + 1);
    const RobotsTxt robots = RobotsTxt::parse(file, "Zephlon");
    robots.allowed(path);
    if (!robots.allowed("/robots.txt"))
        std::abort();
    RobotsTxt::matches(path, file.substr(0, 256));

    const std::string url = "http://Example.org:80/" + std::string(path);
    const std::string once = SpiderUrl::normalize(url, true);
    if (SpiderUrl::normalize(once, true) != once)
        std::abort();  // a normalised address stays as it is
    SpiderUrl::resolveReference(once, path);
    SpiderUrl::pathAndQuery(once);
    return 0;
}
