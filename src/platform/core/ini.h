#pragma once

#include <string>
#include <string_view>
#include <vector>

// A small INI reader: sections and keys in file order, values as bytes.
// Lines of any length, ended by LF or CR LF; a UTF-8 byte-order mark is
// skipped. Lines starting with ';' or '#' are comments; there are no
// comments after a value, since values are addresses that may hold both.
// Blanks around names and values are trimmed and one pair of matching
// quotes around a value is removed, so a value can keep outer blanks.
// Section and key names are looked up without regard to ASCII case; when a
// name repeats, the first one wins (a repeated section continues the first).
// Key lines before the first section and lines without '=' are ignored.
class Ini {
public:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;

        // The first entry of that key, or nullptr.
        const Entry* find(std::string_view key) const;
        std::string value(std::string_view key, std::string_view defaultValue = {}) const;
        bool contains(std::string_view key) const { return find(key) != nullptr; }
    };

    static Ini parse(std::string_view bytes);
    // Reads a file; returns false with a message when it cannot be read.
    static bool load(const std::string& path, Ini& ini, std::string* error = nullptr);

    const std::vector<Section>& sections() const { return m_sections; }
    std::vector<std::string> sectionNames() const;
    const Section* section(std::string_view name) const;
    std::string value(std::string_view section, std::string_view key, std::string_view defaultValue = {}) const;

private:
    std::vector<Section> m_sections;
};
