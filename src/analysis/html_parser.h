#pragma once

#include <string>
#include <string_view>
#include <vector>

// A local page: the file's bytes as they are. False, never an exception, when
// the path is a folder, missing or cannot be read.
bool ReadLocalPage(const std::string& path, std::string* text);

// The attributes of a tag as written: "NAME=\"keywords\"", "CONTENT='a b'".
class TParams {
public:
    std::vector<std::string> items;

    // The value of the first "name=value" item whose name matches (any case),
    // quotes included; empty when there is none.
    std::string Value(std::string_view name) const;
    bool Has(std::string_view name) const;
};

struct TTag {
    std::string Name;  // up to the first blank: "META", "/HEAD"
    TParams Params;

    // Upper-case name, for comparisons.
    std::string UpperName() const;
};

// A small tag scanner over one text with a cursor, for editing the text in
// place. Positions are 1-based. A tag ends at the first ">" outside a quoted
// attribute value (a quote right after "="); a value whose quote never closes
// does not hide the rest of the page: the first ">" ends the tag then.
class THtmlParser {
public:
    void SetText(std::string text);
    bool LoadFromFile(const std::string& name);
    const std::string& Text() const { return m_text; }

    void First() { m_position = 1; m_tagPos = 0; }
    // After the last character.
    void Last() { m_position = m_text.size() + 1; m_tagPos = 0; }
    bool NextTag();
    bool PrevTag();
    // The current tag; meaningful while TagPos() is not 0.
    const TTag& Tag() const { return m_tag; }
    std::size_t TagPos() const { return m_tagPos; }
    std::size_t TagLen() const { return m_tagLen; }
    std::size_t Position() const { return m_position; }
    void SetPosition(std::size_t position) { m_position = position; }

    // Inserts at the cursor and moves the cursor past the text.
    void InsertText(std::string_view text);
    // Removes the current tag; the cursor stays where it began.
    void DeleteTag();
    // Removes the current tag, and its line with the line break when nothing
    // but blanks is left on it; the cursor stays where the tag or line began.
    void DeleteTagLine();

    // Cuts the text between "<" and ">" into a name and parameters.
    static TTag ParseTag(std::string_view inner);

private:
    void clampPosition();
    // The ">" that ends the tag opened at `open` (0-based), or npos.
    std::size_t tagEnd(std::size_t open) const;
    void takeTag(std::size_t open, std::size_t close);

    std::string m_text;
    std::size_t m_position = 0;
    std::size_t m_tagPos = 0;
    std::size_t m_tagLen = 0;
    TTag m_tag;
};
