// The INI reader takes shipped and user-supplied engine lists: any bytes must parse.
#include "platform/core/base64.h"
#include "platform/core/ini.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Ini ini = Ini::parse(bytes);
    for (const Ini::Section& section : ini.sections()) {
        (void)ini.section(section.name);
        (void)section.value("url");
        for (const Ini::Entry& entry : section.entries)
            (void)section.find(entry.key);
    }
    // The encoded lists go through both decoders before the reader.
    (void)Ini::parse(Base64::decodeLenient(bytes));
    std::string strict;
    if (Base64::decode(bytes, strict)) {
        std::string again;
        if (!Base64::decode(Base64::encode(strict, 76), again) || again != strict)
            __builtin_trap();
    }
    return 0;
}
