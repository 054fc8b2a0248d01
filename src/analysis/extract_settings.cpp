/*
 * Cuts the title, description and keywords out of a page through the analyzer's tag grabber, trims
 * each, and splits the keywords at commas.
 */
#include "analysis/extract_settings.h"

#include "platform/core/regex.h"

#include "analysis/analyzer.h"
#include "analysis/density_text.h"

namespace {

// Trims the part, then removes the first line break left inside it: a CRLF pair if there is one,
// otherwise the first lone CR or LF.
std::string Entry(std::string part)
{
    part = density::Trim(part);
    // A line break left inside the part goes (the first one only).
    const std::size_t crlf = part.find("\r\n");
    if (crlf != std::string::npos)
        part.erase(crlf, 2);
    else if (const std::size_t lf = part.find_first_of("\r\n"); lf != std::string::npos)
        part.erase(lf, 1);
    return part;
}

} // namespace

std::vector<std::string> SplitExtractedKeywords(std::string text)
{
    std::vector<std::string> entries;
    std::size_t comma;
    while ((comma = text.find(',')) != std::string::npos) {
        const std::string part = text.substr(0, comma);
        // An empty part between adjacent commas gives no entry, while a part of only blanks trims
        // to an empty entry.
        if (!part.empty())
            entries.push_back(Entry(part));
        text.erase(0, comma + 1);
    }
    if (!text.empty())
        entries.push_back(Entry(text));
    return entries;
}

TExtractedSettings ExtractSettings(std::string_view page)
{
    // The same patterns as the analyzer's.
    TExtractedSettings s;
    TGrabbedTags tags;
    try {
        tags = TAnalyzer::grab_tags(page);
    } catch (const Regex::Error& e) {
        s.error = e.what();
        return s;
    }
    s.description = density::Trim(tags.description);
    s.keywords = SplitExtractedKeywords(tags.keywords);
    s.title = density::Trim(tags.title);
    return s;
}
