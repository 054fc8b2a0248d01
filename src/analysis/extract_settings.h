#pragma once

#include <string>
#include <string_view>
#include <vector>

// Site title, description and keyword list cut out of a page, for filling a
// project's settings.
struct TExtractedSettings {
    std::string title;
    std::string description;
    std::vector<std::string> keywords;
    // Why the page could not be read (a pattern failed on it); empty when read.
    std::string error;
};

TExtractedSettings ExtractSettings(std::string_view page);
// The keyword entries of a keywords text, cut at the commas: a part between
// two commas that holds only blanks gives an empty entry, an empty part none.
std::vector<std::string> SplitExtractedKeywords(std::string text);
