#include "platform/core/html_tokenizer.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include <climits>
#include <exception>
#include <mutex>

namespace {

void initParserOnce()
{
    // libxml2 wants its global tables set up once before threads use it.
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowered(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = lower(c);
    return out;
}

bool isUtf8Charset(std::string_view charset)
{
    while (!charset.empty() && (charset.front() == ' ' || charset.front() == '"' || charset.front() == '\''))
        charset.remove_prefix(1);
    while (!charset.empty() && (charset.back() == ' ' || charset.back() == '"' || charset.back() == '\''))
        charset.remove_suffix(1);
    const std::string name = lowered(charset);
    return name == "utf-8" || name == "utf8";
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view s)
{
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra = 0;
        unsigned min = 0;
        unsigned cp = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1, min = 0x80, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, min = 0x800, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, min = 0x10000, cp = c & 0x07;
        } else {
            return false;
        }
        if (end - p <= extra)
            return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        p += extra + 1;
    }
    return true;
}

// libxml2 ends the page at a NUL byte. NUL goes in as this noncharacter
// (never found in real text) and comes back out as NUL.
constexpr unsigned kNulStandIn = 0xFDD0;
constexpr char kNulStandInUtf8[] = "\xEF\xB7\x90";

void appendUtf8(std::string& out, unsigned cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// What the parser reads: always UTF-8. A page read byte for byte becomes one
// character per byte (ISO-8859-1), so every byte can be given back.
std::string parserInput(std::string_view page, bool utf8)
{
    std::string out;
    out.reserve(page.size() + page.size() / 8);
    for (char ch : page) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == 0)
            out += kNulStandInUtf8;
        else if (utf8 || c < 0x80)
            out += ch;
        else
            appendUtf8(out, c);
    }
    return out;
}

// The parser's UTF-8 back to the page's bytes.
std::string pageValue(const xmlChar* text, bool utf8)
{
    std::string out;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        const unsigned char c = *p;
        const int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 0;
        if (c < 0x80 || extra == 0) {
            out += static_cast<char>(c);
            ++p;
            continue;
        }
        unsigned cp = c & (0x3F >> extra);
        int i = 1;
        for (; i <= extra && (p[i] & 0xC0) == 0x80; ++i)
            cp = (cp << 6) | (p[i] & 0x3F);
        if (i <= extra) { // cut short: keep the byte as it is
            out += static_cast<char>(c);
            ++p;
            continue;
        }
        if (cp == kNulStandIn)
            out += '\0';
        else if (utf8)
            out.append(reinterpret_cast<const char*>(p), extra + 1);
        else if (cp < 0x100)
            out += static_cast<char>(cp);
        else
            out += "&#" + std::to_string(cp) + ";";
        p += extra + 1;
    }
    return out;
}

struct ParseState {
    const std::vector<std::string>* names = nullptr;
    const HtmlTokenizer::Callback* onTag = nullptr;
    htmlParserCtxtPtr ctxt = nullptr;
    bool utf8 = false;
    bool stopped = false;
    std::exception_ptr error;
};

void onStartElement(void* user, const xmlChar* name, const xmlChar** attributes)
{
    auto* state = static_cast<ParseState*>(user);
    if (state->stopped || !name)
        return;
    HtmlTokenizer::Tag tag;
    tag.name = lowered(reinterpret_cast<const char*>(name));
    if (!state->names->empty()) {
        bool wanted = false;
        for (const std::string& n : *state->names)
            wanted = wanted || n == tag.name;
        if (!wanted)
            return;
    }
    for (const xmlChar** a = attributes; a && a[0]; a += 2) {
        HtmlTokenizer::Attribute attribute;
        attribute.name = lowered(reinterpret_cast<const char*>(a[0]));
        attribute.hasValue = a[1] != nullptr;
        if (a[1])
            attribute.value = pageValue(a[1], state->utf8);
        tag.attributes.push_back(std::move(attribute));
    }
    // An exception must not unwind through the C parser: keep it for later.
    bool goOn = false;
    try {
        goOn = (*state->onTag)(tag);
    } catch (...) {
        state->error = std::current_exception();
    }
    if (!goOn) {
        state->stopped = true;
        xmlStopParser(state->ctxt);
    }
}

void ignoreError(void*, xmlErrorPtr) {}

} // namespace

const HtmlTokenizer::Attribute* HtmlTokenizer::Tag::attribute(std::string_view wanted) const
{
    const std::string key = lowered(wanted);
    for (const Attribute& a : attributes) {
        if (a.name == key)
            return &a;
    }
    return nullptr;
}

HtmlTokenizer::HtmlTokenizer(std::vector<std::string> tagNames) : m_tagNames(std::move(tagNames))
{
    for (std::string& n : m_tagNames)
        n = lowered(n);
}

bool HtmlTokenizer::parse(std::string_view page, const Callback& onTag, std::string_view charset) const
{
    initParserOnce();
    if (page.empty())
        return true;

    ParseState state;
    state.names = &m_tagNames;
    state.onTag = &onTag;
    state.utf8 = (charset.empty() || isUtf8Charset(charset)) && isValidUtf8(page);

    const std::string input = parserInput(page, state.utf8);
    if (input.size() > static_cast<std::size_t>(INT_MAX))
        return true;
    htmlParserCtxtPtr ctxt = htmlCreateMemoryParserCtxt(input.data(), static_cast<int>(input.size()));
    if (!ctxt)
        return true;
    state.ctxt = ctxt;
    xmlSAXHandler handler{};
    handler.startElement = onStartElement;
    handler.serror = ignoreError;
    handler.initialized = XML_SAX2_MAGIC;
    *ctxt->sax = handler;
    ctxt->userData = &state;

    // The input is UTF-8 by now: neither a META tag nor a byte-order guess
    // may switch the parser to another encoding.
    xmlSwitchEncoding(ctxt, XML_CHAR_ENCODING_UTF8);
    if (!ctxt->encoding)
        ctxt->encoding = xmlStrdup(BAD_CAST "UTF-8");
    htmlCtxtUseOptions(ctxt, HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET |
                                 HTML_PARSE_NOIMPLIED | HTML_PARSE_NODEFDTD | HTML_PARSE_IGNORE_ENC);
    htmlParseDocument(ctxt);
    if (ctxt->myDoc)
        xmlFreeDoc(ctxt->myDoc);
    htmlFreeParserCtxt(ctxt);

    if (state.error)
        std::rethrow_exception(state.error);
    return !state.stopped;
}

std::vector<HtmlTokenizer::Tag> HtmlTokenizer::tags(std::string_view page, std::string_view charset) const
{
    std::vector<Tag> found;
    parse(
        page,
        [&found](const Tag& tag) {
            found.push_back(tag);
            return true;
        },
        charset);
    return found;
}

namespace {

void appendUtf8(std::string& out, unsigned long c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

std::string HtmlTokenizer::decodeEntities(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t k = 0;
    while (k < text.size()) {
        const std::size_t amp = text.find('&', k);
        if (amp == std::string_view::npos) {
            out.append(text.substr(k));
            break;
        }
        out.append(text.substr(k, amp - k));
        const std::size_t semi = text.find(';', amp + 1);
        // Names and numbers are short; a lone "&" is text.
        if (semi == std::string_view::npos || semi - amp > 12) {
            out += '&';
            k = amp + 1;
            continue;
        }
        const std::string body(text.substr(amp + 1, semi - amp - 1));
        unsigned long code = 0;
        bool ok = false;
        if (body.size() > 1 && body[0] == '#') {
            const bool hex = body[1] == 'x' || body[1] == 'X';
            const std::string digits = body.substr(hex ? 2 : 1);
            ok = !digits.empty() && digits.size() <= 7 && digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") ==
                                        std::string::npos;
            if (ok) {
                code = std::stoul(digits, nullptr, hex ? 16 : 10);
                ok = code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
            }
        } else if (!body.empty()) {
            if (const htmlEntityDesc* e = htmlEntityLookup(reinterpret_cast<const xmlChar*>(body.c_str()))) {
                code = e->value;
                ok = true;
            }
        }
        if (ok) {
            appendUtf8(out, code);
        } else {
            out.append(text.substr(amp, semi - amp + 1));
        }
        k = semi + 1;
    }
    return out;
}
