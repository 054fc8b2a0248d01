/*
 * Reads a local page and walks its tags forward or backward with a 1-based cursor, parsing each
 * tag into a name and a list of attribute items. m_position is the cursor and m_tagPos is the
 * 1-based position of the current tag's "<", or 0 when there is none. m_tagLen counts the tag from
 * "<" to ">" inclusive. NextTag and PrevTag set all three, while SetText, InsertText and the
 * deletes clear or move them. A ">" inside a quoted attribute value does not end a tag.
 */
#include "analysis/html_parser.h"

#include <filesystem>
#include <fstream>
#include <ios>
#include <iterator>

namespace {

bool IsBlank(char c)
{
    // Line breaks and tabs separate attributes as a blank does: tags written
    // over several lines are common.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string Upper(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string TrimBlanks(std::string_view s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ')
        --e;
    return std::string(s.substr(b, e - b));
}

} // namespace

// Names match case-insensitively (ASCII only) after trimming, and the first match wins. The result
// is the raw text after "=", quotes included; an absent name and an empty value both give "".
std::string TParams::Value(std::string_view name) const
{
    const std::string wanted = Upper(name);
    for (const std::string& item : items) {
        const std::size_t eq = item.find('=');
        if (eq != std::string::npos && Upper(TrimBlanks(std::string_view(item).substr(0, eq))) == wanted)
            return item.substr(eq + 1);
    }
    return {};
}

// Unlike Value, an item without "=" is compared by its whole text, so a bare attribute such as
// `checked` is found.
bool TParams::Has(std::string_view name) const
{
    const std::string wanted = Upper(name);
    for (const std::string& item : items) {
        const std::size_t eq = item.find('=');
        if (Upper(TrimBlanks(std::string_view(item).substr(0, eq))) == wanted)
            return true;
    }
    return false;
}

std::string TTag::UpperName() const
{
    return Upper(Name);
}

// Example: `a href = "x y"` gives the name "a" and the single item `href="x y"`; the blanks around
// "=" are dropped and the quoted blank stays inside the item.
TTag THtmlParser::ParseTag(std::string_view inner)
{
    TTag tag;
    std::size_t i = 0;
    while (i < inner.size() && !IsBlank(inner[i]))
        ++i;
    tag.Name = std::string(inner.substr(0, i));
    std::string current;
    bool inDouble = false, inSingle = false;
    const auto flush = [&] {
        std::string item = TrimBlanks(current);
        if (!item.empty())
            tag.Params.items.push_back(std::move(item));
        current.clear();
    };
    for (; i < inner.size(); ++i) {
        const char c = inner[i];
        // Blanks around "=" belong to the item: name = "value" is one item.
        if (IsBlank(c) && !inDouble && !inSingle) {
            std::size_t next = i;
            while (next < inner.size() && IsBlank(inner[next]))
                ++next;
            const std::string before = TrimBlanks(current);
            // A blank run followed by "=", or following an item that ends in "=", is skipped, so
            // it joins the item instead of ending it.
            if ((next < inner.size() && inner[next] == '=' && !before.empty()) ||
                (!before.empty() && before.back() == '=' && next < inner.size())) {
                current = before;
                i = next - 1;
                continue;
            }
        }
        // A closing quote ends the item at once, so `a="1"b="2"` gives two items.
        if (c == '"' && !inSingle) {
            current += c;
            inDouble = !inDouble;
            if (!inDouble)
                flush();
        } else if (c == '\'' && !inDouble) {
            current += c;
            inSingle = !inSingle;
            if (!inSingle)
                flush();
        } else if (IsBlank(c) && !inDouble && !inSingle) {
            flush();
        } else {
            current += c;
        }
    }
    flush();
    return tag;
}

void THtmlParser::SetText(std::string text)
{
    m_text = std::move(text);
    m_position = 0;
    m_tagPos = 0;
    m_tagLen = 0;
    m_tag = {};
}

bool ReadLocalPage(const std::string& path, std::string* text)
{
    // A folder opens like a file and fails only when read, and the stream
    // buffer reports that by throwing past the iterators.
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    try {
        text->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        text->clear();
        return false;
    }
    // A read error that did not throw still shows in the bad bit.
    return !in.bad();
}

bool THtmlParser::LoadFromFile(const std::string& name)
{
    std::string text;
    if (!ReadLocalPage(name, &text))
        return false;
    SetText(std::move(text));
    return true;
}

// Keeps the cursor within 1 to size; on an empty text it ends at 0.
void THtmlParser::clampPosition()
{
    if (m_position < 1)
        m_position = 1;
    if (m_position > m_text.size())
        m_position = m_text.size();
}

// Returns the 0-based index of the ">" that ends the tag at `open`, jumping over a quoted value
// that follows "=". In `<a title="x>y">` the first ">" lies inside the quotes, so the last one is
// returned. An unclosed quote falls back to the first ">" after `open`, and npos means there is
// none.
std::size_t THtmlParser::tagEnd(std::size_t open) const
{
    const std::size_t firstClose = m_text.find('>', open + 1);
    for (std::size_t k = open + 1; k < m_text.size(); ++k) {
        const char c = m_text[k];
        if (c == '>')
            return k;
        if (c != '=')
            continue;
        std::size_t v = k + 1;
        while (v < m_text.size() && IsBlank(m_text[v]))
            ++v;
        if (v < m_text.size() && (m_text[v] == '"' || m_text[v] == '\'')) {
            const std::size_t closing = m_text.find(m_text[v], v + 1);
            if (closing == std::string::npos)
                return firstClose;
            k = closing;
        }
    }
    return firstClose;
}

// Example: "<" at index 4 and ">" at index 9 give m_tagPos 5, m_position 5 and m_tagLen 6; the
// parsed inner text excludes both brackets.
void THtmlParser::takeTag(std::size_t open, std::size_t close)
{
    m_position = open + 1;
    m_tagPos = open + 1;
    m_tagLen = close - open + 1;
    m_tag = ParseTag(std::string_view(m_text).substr(open + 1, close - open - 1));
}

bool THtmlParser::NextTag()
{
    // The scan goes on after the current tag: a "<" inside its quoted values is no tag.
    if (m_tagPos != 0)
        m_position = m_tagPos + m_tagLen;
    // Past the end, the cursor is parked at size + 1, which every later call reads as no more
    // tags.
    if (m_position > m_text.size()) {
        m_tagPos = 0;
        m_position = m_text.size() + 1;
        return false;
    }
    clampPosition();
    m_tagPos = 0;
    if (m_text.empty() || m_position < 1) {
        m_position = m_text.size() + 1;
        return false;
    }
    // The search starts at the cursor's 0-based index, so a tag starting right at the cursor is
    // found.
    const std::size_t open = m_text.find('<', m_position - 1);
    const std::size_t close = open == std::string::npos ? std::string::npos : tagEnd(open);
    if (close == std::string::npos) {
        m_position = m_text.size() + 1;
        return false;
    }
    takeTag(open, close);
    return true;
}

bool THtmlParser::PrevTag()
{
    // Stepping back one keeps the current tag, which starts at the cursor, from being found again.
    if (m_tagPos != 0 && m_position > 0)
        --m_position;
    clampPosition();
    m_tagPos = 0;
    if (m_text.empty() || m_position < 1) {
        m_position = 1;
        return false;
    }
    // Quotes can only be read forwards: the last tag that starts before the
    // cursor is found by scanning from the start.
    std::size_t open = std::string::npos, close = std::string::npos;
    // Each step jumps past the found tag's end, so a "<" inside quoted values is never taken as a
    // tag; the last tag found before the cursor is the one taken.
    for (std::size_t at = m_text.find('<'); at != std::string::npos && at < m_position - 1;) {
        const std::size_t end = tagEnd(at);
        if (end == std::string::npos)
            break;
        open = at;
        close = end;
        at = m_text.find('<', end + 1);
    }
    if (open == std::string::npos) {
        m_position = 1;
        return false;
    }
    takeTag(open, close);
    return true;
}

// A position of size + 1 appends. The cursor moves past the inserted text.
void THtmlParser::InsertText(std::string_view text)
{
    if (m_position < 1)
        m_position = 1;
    if (m_position > m_text.size() + 1)
        m_position = m_text.size() + 1;
    m_text.insert(m_position - 1, text);
    m_position += text.size();
    // The scanned tag no longer stands where it was.
    m_tagPos = 0;
}

void THtmlParser::DeleteTagLine()
{
    if (m_tagPos == 0)
        return;
    // Taken before DeleteTag, after which this 0-based index points at the first byte that
    // followed the tag.
    const std::size_t at = m_tagPos - 1;
    DeleteTag();
    std::size_t start = at;
    while (start > 0 && m_text[start - 1] != '\n' && m_text[start - 1] != '\r')
        --start;
    std::size_t end = at;
    while (end < m_text.size() && m_text[end] != '\n' && m_text[end] != '\r')
        ++end;
    // Only blanks and tabs may remain on the line; any other byte keeps the line.
    for (std::size_t k = start; k < end; ++k)
        if (m_text[k] != ' ' && m_text[k] != '\t')
            return;
    // The tag stood alone on its line: the line goes, with its line break.
    if (end < m_text.size())
        end += m_text.compare(end, 2, "\r\n") == 0 ? 2 : 1;
    else if (start == end)
        return; // the tag ended the text on a line of its own: the break before it stays
    m_text.erase(start, end - start);
    // The cursor goes to the start of the line, 1-based.
    m_position = start + 1;
}

// Erases the current tag's bytes; the cursor lands where the tag began, and no tag is current
// afterwards.
void THtmlParser::DeleteTag()
{
    if (m_tagPos == 0)
        return;
    m_text.erase(m_tagPos - 1, m_tagLen);
    m_position = m_tagPos;
    m_tagPos = 0;
}
