#pragma once

#include <string>
#include <string_view>
#include <vector>

// A table file as it lies on disk, kept byte for byte: field names and type
// codes as written, the counter line, and every value as stored (a line break
// inside a value still as 0x01 0x01). Tools use it to dump a file and rebuild
// it exactly; the table engine reads files through TMyTable.
class RawTableFile {
public:
    struct Field {
        std::string name;
        std::string type;
    };

    // Parses a whole file image; returns a TMyTable::kCheck code. A counter
    // or count line that is not a number gives kCheckNoCounter / kCheckNoCount.
    int Parse(std::string_view fileBytes);
    // The file image: scrambled content and the final plain CR LF.
    std::string Serialize() const;
    // What is wrong with the parts (empty when they make a valid file).
    std::string Validate() const;

    std::vector<Field> fields;
    std::string counter;
    std::vector<std::vector<std::string>> rows;
};
