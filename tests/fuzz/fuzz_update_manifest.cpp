// The update list is read only after its signature held, but it is still
// outside input: any text must parse or be refused without a crash, and a
// list that parses must read back the same from its own text.
#include "ftp/update_manifest.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    UpdateManifest manifest;
    if (!UpdateManifest::parse(std::string(reinterpret_cast<const char*>(data), size), &manifest))
        return 0;
    UpdateManifest again;
    if (!UpdateManifest::parse(manifest.text(), &again) || again.text() != manifest.text())
        std::abort();
    for (const auto& [name, entry] : manifest.files)
        if (name.empty() || name.find('/') != std::string::npos || name == ".." || entry.sha256.size() != 64)
            std::abort();
    return 0;
}
