#include "analysis/meta_tag.h"

#include "analysis/density_text.h"

namespace {

bool IsMainName(const std::string& n)
{
    return n == "author" || n == "description" || n == "keywords";
}

bool IsRobotsName(const std::string& n)
{
    return n == "distribution" || n == "revisit-after" || n == "robots";
}

// Lines of a text split at CR LF, LF or CR.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

} // namespace

bool TMetaTag::LoadFromFile(const std::string& name)
{
    m_fileName = name;
    return m_parser.LoadFromFile(name);
}

void TMetaTag::SetText(std::string html)
{
    m_parser.SetText(std::move(html));
}

std::string TMetaTag::Quote(const std::string& value)
{
    std::string out = "\"";
    for (char c : value)
        out += c == '"' ? '\'' : c;
    return out + "\"";
}

std::string TMetaTag::Unquote(const std::string& value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

void TMetaTag::Apply(const std::vector<std::string>& keywords, const std::string& description,
                     const std::string& author)
{
    std::string joined;
    for (const std::string& k : keywords) {
        if (k.empty())
            continue;
        if (!joined.empty())
            joined += ", ";
        joined += k;
    }
    m_keywords = Quote(joined);
    m_description = Quote(description);
    m_author = Quote(author);

    // New lines end as the page's lines do; nothing else of the page changes.
    const std::string& page = m_parser.Text();
    const std::string eol = page.find("\r\n") != std::string::npos ? "\r\n"
                            : page.find('\n') != std::string::npos   ? "\n"
                                                                     : "\r\n";

    // Old tags of the head go; those after the body start stay. A tag alone
    // on its line takes the line with it, so no blank line is left behind.
    m_parser.First();
    while (m_parser.NextTag()) {
        const TTag& tag = m_parser.Tag();
        const std::string name = tag.UpperName();
        if (name == "BODY")
            break;
        if (name != "META")
            continue;
        const std::string metaName = density::Lower(Unquote(tag.Params.Value("NAME")));
        if (IsMainName(metaName) || (m_addRobots && IsRobotsName(metaName)))
            m_parser.DeleteTagLine();
    }

    bool madeHead = false;
    m_parser.First();
    bool foundHead = false;
    while (m_parser.NextTag())
        if (m_parser.Tag().UpperName() == "/HEAD") {
            foundHead = true;
            break;
        }
    if (!foundHead) {
        m_parser.Last();
        bool foundHtml = false;
        while (m_parser.PrevTag())
            if (m_parser.Tag().UpperName() == "HTML") {
                foundHtml = true;
                break;
            }
        if (foundHtml) {
            m_parser.SetPosition(m_parser.TagPos() + m_parser.TagLen());
        } else {
            // A page without html and head tags: the head goes after the
            // document type, which must stay first (or the page renders in
            // quirks mode).
            m_parser.First();
            std::size_t at = 1;
            if (m_parser.NextTag() && m_parser.Tag().UpperName() == "!DOCTYPE") {
                const std::size_t tagStart = m_parser.TagPos() - 1;
                bool onlyBlanksBefore = true;
                for (std::size_t k = 0; k < tagStart; ++k) {
                    const auto c = static_cast<unsigned char>(page[k]);
                    // Blanks, and the bytes of a UTF-8 byte order mark.
                    if (c > ' ' && c != 0xEF && c != 0xBB && c != 0xBF)
                        onlyBlanksBefore = false;
                }
                if (onlyBlanksBefore)
                    at = m_parser.TagPos() + m_parser.TagLen();
            }
            m_parser.SetPosition(at);
        }
        m_parser.InsertText("<head>");
        madeHead = true;
    }

    const std::string empty = "\"\"";
    std::string lines;
    if (m_keywords != empty)
        lines += "<META NAME=\"keywords\" CONTENT=" + m_keywords + ">" + eol;
    if (m_description != empty)
        lines += "<META NAME=\"description\" CONTENT=" + m_description + ">" + eol;
    if (m_author != empty)
        lines += "<META NAME=\"author\" CONTENT=" + m_author + ">" + eol;
    if (m_addRobots)
        lines += "<meta NAME=\"revisit-after\" CONTENT=\"15 days\">" + eol + "<meta NAME=\"ROBOTS\" CONTENT=\"INDEX, FOLLOW\">" +
                 eol + "<meta NAME=\"ROBOTS\" CONTENT=\"INDEX, ALL\">" + eol +
                 "<meta NAME=\"distribution\" CONTENT=\"global\">" + eol;
    // Before a closing head tag that does not start its line, the new tags
    // start on a line of their own.
    if (foundHead && !lines.empty()) {
        const std::size_t at = m_parser.Position() - 1;
        std::size_t k = at;
        while (k > 0 && (page[k - 1] == ' ' || page[k - 1] == '\t'))
            --k;
        if (k > 0 && page[k - 1] != '\n' && page[k - 1] != '\r')
            lines.insert(0, eol);
    }
    m_parser.InsertText(lines);
    if (madeHead)
        m_parser.InsertText("</head>");
}

std::string TMetaTag::readMeta(const char* wanted)
{
    m_parser.First();
    while (m_parser.NextTag()) {
        const TTag& tag = m_parser.Tag();
        const std::string name = tag.UpperName();
        if (name == "/HEAD")
            break;
        if (name != "META")
            continue;
        const std::string metaName = density::Lower(Unquote(tag.Params.Value("NAME")));
        if (metaName == wanted)
            return density::Trim(Unquote(tag.Params.Value("CONTENT")));
    }
    return {};
}

std::string TMetaTag::GetAuthor()
{
    return readMeta("author");
}

std::string TMetaTag::GetDescription()
{
    return readMeta("description");
}

std::vector<std::string> TMetaTag::GetKeywords()
{
    std::vector<std::string> keywords;
    const std::string content = readMeta("keywords");
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = content.find(',', start);
        std::string piece = density::Trim(content.substr(start, comma == std::string::npos ? std::string::npos
                                                                                            : comma - start));
        if (!piece.empty())
            keywords.push_back(std::move(piece));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return keywords;
}

std::vector<std::string> TMetaTag::GetLines() const
{
    return SplitLines(m_parser.Text());
}
