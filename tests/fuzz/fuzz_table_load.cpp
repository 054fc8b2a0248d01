// Arbitrary bytes as a table file: loading and checking must neither crash
// nor hang, whatever the file holds.
#include "record_store/econvert_error.h"
#include "record_store/epdb_file.h"
#include "record_store/my_table.h"
#include "record_store/store_hooks.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {
std::string tablePath()
{
    static const std::string path = [] {
        auto dir = std::filesystem::temp_directory_path() / ("fuzz_table_load_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return (dir / "t.pdb").string();
    }();
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StoreHooks hooks;
    hooks.prompt = [](const std::string&, StoreHooks::Kind, StoreHooks::Buttons) { return StoreHooks::Answer::Cancel; };
    hooks.exitProgram = [](int) {};
    setStoreHooks(hooks);

    const std::string path = tablePath();
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    try {
        TMyTable table;
        if (table.LoadFromFile(path)) {
            // Whatever loaded must walk, give every field of its schema by
            // name as its type reads it, and write back.
            for (table.First(); !table.Eof(); table.Next()) {
                for (int i = 0; i < table.FieldCount(); ++i) {
                    TMyField* field = table.FieldByName(table.FieldName(i));
                    if (!field)
                        __builtin_trap();
                    switch (table.FieldType(i) & 0x7F) {
                    case 2:
                    case 3: (void)field->AsFloat(); break;
                    case 4:
                    case 5: (void)field->AsInteger(); break;
                    case 6: (void)field->AsBoolean(); break;
                    default: (void)field->AsString(); break;
                    }
                }
            }
            (void)table.SerializeFile();
        }
    } catch (const EPDBFile&) {
    } catch (const EConvertError&) {
    }
    try {
        TMyTable table;
        (void)table.CheckFile(path);
    } catch (const EConvertError&) {
    }
    std::remove((path.substr(0, path.size() - 4) + ".bak").c_str());
    return 0;
}
