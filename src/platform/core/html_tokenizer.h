#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Reports chosen tags of an HTML page with their attributes, in document
// order, character entities in attribute values decoded. Built on libxml2's
// HTML parser in SAX mode: broken markup is repaired the way that parser does
// it (unquoted attributes, FRAME outside a frameset and unclosed tags are all
// reported; the contents of SCRIPT and STYLE are text, not tags). Nothing is
// ever fetched: no DTD, no external entity, no network.
//
// Values are bytes of the page, not re-encoded:
// - A page that is UTF-8 (declared so, or with no charset given and valid
//   UTF-8 throughout) is parsed as UTF-8; values come back as UTF-8, which is
//   the page's own bytes, and entities decode to UTF-8.
// - Any other page is read byte for byte (as ISO-8859-1, where every byte is
//   one character), and every byte comes back unchanged; an entity decodes to
//   its single byte when its code is below 256 (&eacute; gives 0xE9), and to a
//   numeric reference "&#N;" otherwise, since the page's code page cannot be
//   assumed to hold it.
// ASCII values therefore always come back as written, with "&amp;" as "&".
// Tag and attribute names are reported in lower case.
class HtmlTokenizer {
public:
    struct Attribute {
        std::string name;
        std::string value;
        // False for a bare attribute such as <a href>.
        bool hasValue = true;
    };

    struct Tag {
        std::string name;
        std::vector<Attribute> attributes;

        // The first attribute of that name (any case); nullptr when absent.
        const Attribute* attribute(std::string_view name) const;
    };

    // Called once per chosen tag; return false to stop the parse there.
    using Callback = std::function<bool(const Tag&)>;

    // Tags to report, compared without regard to case; an empty list reports
    // every tag.
    explicit HtmlTokenizer(std::vector<std::string> tagNames = {});

    // Parses `page`. `charset` is the page's declared charset when known
    // (from the Content-Type header or a META tag), else empty. Returns false
    // when the callback stopped the parse.
    bool parse(std::string_view page, const Callback& onTag, std::string_view charset = {}) const;

    // All chosen tags of `page`, in document order.
    std::vector<Tag> tags(std::string_view page, std::string_view charset = {}) const;

    // Character references of a text decoded to UTF-8: "&#8212;", "&#x2014;"
    // and the HTML 4 names ("&mdash;", "&amp;"). A reference that names no
    // character stays as written.
    static std::string decodeEntities(std::string_view text);

private:
    std::vector<std::string> m_tagNames;
};
