#pragma once

#include "analysis/density_table.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Settings of one analysis; the defaults are the analyzer page's.
struct TAnalyzerSettings {
    enum class ListMode { None, Ignore, Include };

    bool pageTitle = true;
    bool metaKeywords = true;
    bool metaDescription = true;
    bool body = true;
    bool onlyRepeated = true;
    bool singleWordOnly = true;
    bool hyphen = true;
    bool underscore = true;
    bool slash = true;
    bool ignoreNumeric = true;
    bool ignoreEmbedded = true;
    bool stopWords = true;
    int length = 2;  // 0: no length filter
    int top = 5;
    std::string listedWords;
    ListMode listMode = ListMode::None;
};

struct TGrabbedTags {
    std::string body, description, keywords, head, title;
};

// One page's result: what the entities grid shows and the word tables.
struct TPageAnalysis {
    std::string title;
    std::string keywords;     // ", " after every comma, for display
    std::string description;  // likewise
    std::vector<TDensityTable> tables;
    bool cancelled = false;
    // Why the page could not be analysed (a pattern failed on it); empty
    // when the tables are complete.
    std::string error;
};

// The keyword density analyzer: cuts the parts out of a page, filters the text
// and counts words and two- and three-word phrases.
class TAnalyzer {
public:
    // `stopWords`: the stop-word list, or nothing when it could not be read
    // (the step is then skipped).
    TAnalyzer(TAnalyzerSettings settings, std::optional<std::vector<std::string>> stopWords);

    static TGrabbedTags grab_tags(std::string_view html);
    // The filtered words the tables are built from.
    std::vector<std::string> words(std::string_view html) const;
    // `cancelled` is polled while counting and writing the tables.
    TPageAnalysis analyze(std::string_view html, const std::function<bool()>& cancelled = {}) const;

    // The lines of a stop-word file (lower case, one a line); nothing when
    // the file cannot be read.
    static std::optional<std::vector<std::string>> LoadStopWords(const std::string& path);

private:
    TPageAnalysis analyzeUnchecked(std::string_view html, const std::function<bool()>& cancelled) const;
    // `pageWords`: the words of the text before the word filters (numbers,
    // length, lists and stop words), the page's own word count.
    std::string filteredText(std::string_view html, const TGrabbedTags& tags, long long* pageWords = nullptr) const;

    TAnalyzerSettings m_settings;
    std::optional<std::vector<std::string>> m_stopWords;
};

// Phrases of `size` consecutive pieces joined by blanks, double blanks made single.
std::vector<std::string> Phrases(const std::vector<std::string>& pieces, int size);
