#include "analysis/analyzer.h"

#include "analysis/density_text.h"
#include "platform/core/html_tokenizer.h"
#include "platform/core/regex.h"

#include <cstdint>
#include <deque>
#include <fstream>
#include <unordered_map>
#include <sstream>

namespace {

std::string FirstGroup(std::string_view html, std::initializer_list<const char*> patterns, int group)
{
    for (const char* p : patterns) {
        const Regex re(p);
        const Regex::Match m = re.find(html);
        if (m.found)
            return m.group(html, group);
    }
    return {};
}

// Every double blank made single, left to right without overlap.
std::string SingleBlanks(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == ' ' && i + 1 < text.size() && text[i + 1] == ' ')
            ++i;
    }
    return out;
}

std::string ForDisplay(std::string_view value)
{
    std::string spaced;
    for (char c : value) {
        spaced += c;
        if (c == ',')
            spaced += ' ';
    }
    return SingleBlanks(spaced);
}

bool ContainsNoCase(std::string_view text, std::string_view needle)
{
    if (needle.empty() || text.size() < needle.size())
        return needle.empty();
    for (std::size_t i = 0; i + needle.size() <= text.size(); ++i) {
        if ((text[i] | 0x20) != needle[0])
            continue;
        std::size_t k = 1;
        while (k < needle.size() && (text[i + k] | 0x20) == needle[k])
            ++k;
        if (k == needle.size())
            return true;
    }
    return false;
}

} // namespace

TAnalyzer::TAnalyzer(TAnalyzerSettings settings, std::optional<std::vector<std::string>> stopWords)
    : m_settings(std::move(settings)), m_stopWords(std::move(stopWords))
{
}

TGrabbedTags TAnalyzer::grab_tags(std::string_view html)
{
    TGrabbedTags t;
    t.title = FirstGroup(html, {"(?i)<TITLE([^\\>]*)>(.*)<\\/TITLE>"}, 2);
    t.head = FirstGroup(html, {"(?i)<HEAD([^>]*)>(.*)<\\/HEAD>"}, 2);
    t.body = FirstGroup(html, {"(?i)<BODY([^>]*)>(.*)"}, 2);
    t.keywords = FirstGroup(html,
                            {"(?i)<META\\s+NAME=\"keywords\"\\s+CONTENT=\"([^\\\"]+)\".*>",
                             "(?i)<META\\s+HTTP-EQUIV=\"keywords\"\\s+CONTENT=\"([^\\\"]+)\".*>",
                             "(?i)<META\\s+NAME=\"keywords\"\\s+VALUE=\"([^\\\"]+)\".*>"},
                            1);
    t.description = FirstGroup(html,
                               {"(?i)<META\\s+NAME=\"description\"\\s+CONTENT=\"([^\\\"]+)\".*>",
                                "(?i)<META\\s+HTTP-EQUIV=\"description\"\\s+CONTENT=\"([^\\\"]+)\".*>",
                                "(?i)<META\\s+NAME=\"description\"\\s+VALUE=\"([^\\\"]+)\".*>"},
                               1);
    return t;
}

std::string TAnalyzer::filteredText(std::string_view html, const TGrabbedTags& tags, long long* pageWords) const
{
    std::string text;
    text.reserve(html.size() + 64);
    if (m_settings.pageTitle)
        text += ' ' + tags.title;
    if (m_settings.metaKeywords)
        text += ' ' + tags.keywords;
    if (m_settings.metaDescription)
        text += ' ' + tags.description;
    if (m_settings.body)
        text += ' ' + tags.body;

    for (char& c : text)
        if (c == '\r' || c == '\n' || c == '\t')
            c = ' ';
    text = SingleBlanks(text);

    static const Regex kReference("(?i)\\&.{1,6}\\;");
    if (text.find('&') != std::string::npos)
        text = kReference.replaceAll(text, "");

    // ALT texts count as words of the page although their tags go.
    std::string alts;
    if (ContainsNoCase(text, "alt")) {
        static const HtmlTokenizer kTokenizer;
        kTokenizer.parse(text, [&alts](const HtmlTokenizer::Tag& tag) {
            for (const HtmlTokenizer::Attribute& a : tag.attributes)
                if (a.name == "alt") {
                    alts += ' ';
                    alts += a.value;
                }
            return true;
        });
    }
    static const Regex kTag("<([^>]*)>");
    if (text.find('<') != std::string::npos)
        text = kTag.replaceAll(text, " ");
    text += alts;

    text = density::OneSpace(density::CleanChars(density::OneSpace(text)));
    text = density::Underscore(text, m_settings.underscore);
    text = density::Hyphen(text, m_settings.hyphen);
    text = density::Slash(text, m_settings.slash);
    if (pageWords) {
        *pageWords = 0;
        bool inWord = false;
        for (char c : text) {
            if (c != ' ' && !inWord)
                ++*pageWords;
            inWord = c != ' ';
        }
    }
    if (m_settings.ignoreNumeric)
        text = density::Ignorenumeric(text);
    if (m_settings.ignoreEmbedded)
        text = density::IgnoreEmbeddedNum(text);
    if (m_settings.length != 0)
        text = density::TestWordLength(text, m_settings.length);
    return text;
}

namespace {

density::WordText FilteredWords(std::string text, const TAnalyzerSettings& settings,
                                const std::optional<std::vector<std::string>>& stopWords)
{
    density::WordText words = density::WordText::FromPieces(text);
    const std::vector<std::string> listed = density::ListedWords(settings.listedWords);
    if (settings.listMode == TAnalyzerSettings::ListMode::Ignore)
        words.removeWords(listed);
    else if (settings.listMode == TAnalyzerSettings::ListMode::Include)
        words.keepOnly(listed);
    if (settings.stopWords && stopWords)
        words.removeWords(*stopWords);
    return words;
}

// A flat hash table from 64-bit keys to entry numbers, for the phrase counts.
class KeyIndex {
public:
    explicit KeyIndex(std::size_t expected)
    {
        std::size_t size = 16;
        while (size < expected * 2)
            size <<= 1;
        m_keys.assign(size, 0);
        m_values.assign(size, -1);
        m_mask = size - 1;
    }
    // The entry of `key`, or `next` after storing it there.
    int findOrAdd(std::uint64_t key, int next)
    {
        std::size_t h = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 17) & m_mask;
        while (m_values[h] >= 0) {
            if (m_keys[h] == key)
                return m_values[h];
            h = (h + 1) & m_mask;
        }
        m_keys[h] = key;
        m_values[h] = next;
        return next;
    }

private:
    std::vector<std::uint64_t> m_keys;
    std::vector<int> m_values;
    std::size_t m_mask = 0;
};

} // namespace

std::vector<std::string> TAnalyzer::words(std::string_view html) const
{
    return FilteredWords(filteredText(html, grab_tags(html)), m_settings, m_stopWords).pieces();
}

std::vector<std::string> Phrases(const std::vector<std::string>& pieces, int size)
{
    std::vector<std::string> phrases;
    if (static_cast<int>(pieces.size()) < size)
        return phrases;
    phrases.reserve(pieces.size() - size + 1);
    std::string phrase;
    for (std::size_t i = 0; i + size <= pieces.size(); ++i) {
        phrase = pieces[i];
        bool doubled = pieces[i].empty();
        for (int k = 1; k < size; ++k) {
            phrase += ' ';
            phrase += pieces[i + k];
            doubled = doubled || pieces[i + k].empty();
        }
        // Only an empty piece can make a double blank.
        phrases.push_back(doubled ? SingleBlanks(phrase) : phrase);
    }
    return phrases;
}

TPageAnalysis TAnalyzer::analyze(std::string_view html, const std::function<bool()>& cancelled) const
{
    try {
        return analyzeUnchecked(html, cancelled);
    } catch (const Regex::Error& e) {
        TPageAnalysis failed;
        failed.error = e.what();
        return failed;
    }
}

TPageAnalysis TAnalyzer::analyzeUnchecked(std::string_view html, const std::function<bool()>& cancelled) const
{
    TPageAnalysis result;
    const TGrabbedTags tags = grab_tags(html);
    // Shown as a browser shows it: "&#8212;" is a dash.
    result.title = HtmlTokenizer::decodeEntities(tags.title);
    result.keywords = ForDisplay(tags.keywords);
    result.description = ForDisplay(tags.description);

    long long pageWords = 0;
    const density::WordText filtered = FilteredWords(filteredText(html, tags, &pageWords), m_settings, m_stopWords);
    const std::vector<std::string_view> pieces = filtered.pieceViews();
    const auto stop = [&cancelled](std::size_t i) { return cancelled && (i & 8191) == 8191 && cancelled(); };

    // Every piece gets the number of its text ("=" removed) in order of first
    // occurrence; a phrase is then the tuple of its words' numbers, since
    // pieces hold no blanks.
    std::deque<std::string> cleaned;
    std::vector<std::string_view> texts;
    std::vector<int> counts;
    std::vector<int> ids(pieces.size());
    std::unordered_map<std::string_view, int> numberOf;
    numberOf.reserve(pieces.size() / 2 + 16);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        std::string_view text = pieces[i];
        if (text.find('=') != std::string_view::npos) {
            cleaned.push_back(density::Ravno(text));
            text = cleaned.back();
        }
        const auto [it, inserted] = numberOf.emplace(text, static_cast<int>(texts.size()));
        if (inserted) {
            texts.push_back(text);
            counts.push_back(0);
        }
        ids[i] = it->second;
        ++counts[it->second];
        if (stop(i)) {
            result.cancelled = true;
            return result;
        }
    }
    // An empty text is no entry.
    const auto empty = numberOf.find(std::string_view());
    if (empty != numberOf.end())
        counts[empty->second] = 0;
    std::vector<int> wordCounts, wordIds;
    for (int id = 0; id < static_cast<int>(counts.size()); ++id)
        if (counts[id] > 0) {
            wordCounts.push_back(counts[id]);
            wordIds.push_back(id);
        }
    const auto add = [&](TDensityTable table) {
        result.tables.push_back(std::move(table));
        result.cancelled = result.tables.back().cancelled;
        return !result.cancelled;
    };
    if (!add(FinishTable(
            "Total Words: ", wordCounts, [&](int i) { return std::string(texts[wordIds[i]]); },
            m_settings.onlyRepeated, m_settings.top, cancelled, pageWords)) ||
        m_settings.singleWordOnly)
        return result;

    for (int size = 2; size <= 3; ++size) {
        const char* caption = size == 2 ? "2 Word Phrases: " : "3 Word Phrases: ";
        if (texts.size() >= (1u << 21)) {
            // Beyond the numbers a key holds: count the phrase texts themselves.
            std::vector<std::string> owned(pieces.begin(), pieces.end());
            if (!add(PrintResult(caption, Phrases(owned, size), m_settings.onlyRepeated, m_settings.top, cancelled,
                                 pageWords, size)))
                return result;
            continue;
        }
        const std::size_t n = pieces.size() >= static_cast<std::size_t>(size) ? pieces.size() - size + 1 : 0;
        KeyIndex index(n);
        std::vector<int> phraseCounts;
        std::vector<std::uint64_t> phraseKeys;
        for (std::size_t i = 0; i < n; ++i) {
            std::uint64_t key = 0;
            for (int k = 0; k < size; ++k)
                key = (key << 21) | static_cast<std::uint64_t>(ids[i + k]);
            const int entry = index.findOrAdd(key, static_cast<int>(phraseCounts.size()));
            if (entry == static_cast<int>(phraseCounts.size())) {
                phraseCounts.push_back(0);
                phraseKeys.push_back(key);
            }
            ++phraseCounts[entry];
            if (stop(i)) {
                result.cancelled = true;
                return result;
            }
        }
        const auto textOf = [&](int entry) {
            std::string text;
            for (int k = size - 1; k >= 0; --k) {
                if (k != size - 1)
                    text += ' ';
                text += texts[(phraseKeys[entry] >> (21 * k)) & ((1u << 21) - 1)];
            }
            return text;
        };
        if (!add(FinishTable(caption, phraseCounts, textOf, m_settings.onlyRepeated, m_settings.top, cancelled,
                             pageWords, size)))
            return result;
    }
    return result;
}

std::optional<std::vector<std::string>> TAnalyzer::LoadStopWords(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        // A file written on Windows keeps its carriage returns out of the words.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}
