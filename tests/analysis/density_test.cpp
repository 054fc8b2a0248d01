// The density analyzer's engine: filters, counting, order and the tables.
#include "analysis/analyzer.h"
#include "analysis/density_table.h"
#include "analysis/density_text.h"
#include "platform/core/regex.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Settings come from a function so each test starts from a fresh value it can change without
// touching the others.
TAnalyzerSettings Defaults()
{
    return TAnalyzerSettings{};
}

// Flattens a table into text and count pairs so one EXPECT_EQ compares all rows; density and page
// share are left out.
std::vector<std::pair<std::string, int>> Rows(const TDensityTable& t)
{
    std::vector<std::pair<std::string, int>> rows;
    for (const TDensityRow& r : t.rows)
        rows.emplace_back(r.text, r.count);
    return rows;
}

} // namespace

TEST(DensityOrder, MatchesTheExchangeProcedureOnRandomTables)
{
    // The fixed seed makes every trial repeatable, so the trial number in a failure message names
    // the same input on each run; n can be 0, so an empty table is tried too.
    std::mt19937 rng(12345);
    for (int trial = 0; trial < 400; ++trial) {
        const int n = static_cast<int>(rng() % 300);
        // Skewed counts like real pages: many small, a few large, long equal runs.
        const int spread = 1 + static_cast<int>(rng() % 12);
        std::vector<TDensityEntry> entries;
        for (int i = 0; i < n; ++i) {
            // Counts run from 1 to spread, and one entry in ten gets up to 49 more; with spread 1
            // every count is 1, a whole table of ties on which both orderings must still place
            // each entry alike.
            int c = 1 + static_cast<int>(rng() % spread);
            if (rng() % 10 == 0)
                c += static_cast<int>(rng() % 50);
            // Texts "e0", "e1" and so on are distinct, so comparing texts alone checks the order
            // position by position.
            entries.push_back({"e" + std::to_string(i), c});
        }
        // Both procedures reorder in place, hence two copies of the same input.
        std::vector<TDensityEntry> fast = entries, direct = entries;
        ExchangeOrder(fast);
        ExchangeOrderDirect(direct);
        ASSERT_EQ(fast.size(), direct.size());
        for (std::size_t i = 0; i < fast.size(); ++i)
            ASSERT_EQ(fast[i].text, direct[i].text) << "trial " << trial << " position " << i;
    }
}

TEST(DensityOrder, CountsInOnePassInOrderOfFirstOccurrence)
{
    // "b" occurs three times and "a=" with "a" twice; the empty string and the lone "=" give no
    // entry, which is why three entries remain.
    const std::vector<TDensityEntry> e = CountEntries({"b", "a=", "b", "", "a", "=", "c", "b"});
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].text, "b");
    EXPECT_EQ(e[0].count, 3);
    EXPECT_EQ(e[1].text, "a");  // "a=" and "a" are one entry
    EXPECT_EQ(e[1].count, 2);
    EXPECT_EQ(e[2].text, "c");
}

TEST(DensityTable, DensityHasTwoDecimalsWithHalvesAwayFromZero)
{
    // 5/8 is 0.625, shown as 62.50 %; 1/800 is 0.125 % and 1/20000 is 0.005 %, both halves at the
    // last place, rounded up to 0.13 % and 0.01 %; 2/3 shows 66.67 %.
    const struct {
        int count;
        long long total;
        const char* text;
    } cases[] = {{5, 8, "62.50 %"}, {3, 8, "37.50 %"}, {2, 3, "66.67 %"}, {1, 800, "0.13 %"},
                 {1, 20000, "0.01 %"}, {1, 1, "100.00 %"}, {1, 3, "33.33 %"}};
    for (const auto& c : cases)
        EXPECT_EQ(DensityText(c.count, c.total), c.text) << c.count << "/" << c.total;
}

TEST(DensityTable, TopTwoOfFiveThreeThree)
{
    // Eight items alternate beta and gamma, then five alphas follow, giving counts 5, 3 and 3.
    std::vector<std::string> items;
    for (int i = 0; i < 3; ++i)
        items.insert(items.end(), {"beta", "gamma"});
    for (int i = 0; i < 5; ++i)
        items.push_back("alpha");
    // Only the top two rows are kept, and both the caption's occurrence figure and the densities
    // use their sum: 5 + 3 = 8, so 5/8 is 62.50 % and 3/8 is 37.50 %, while the third row's 3 is
    // left out.
    const TDensityTable t = PrintResult("Total Words: ", items, true, 2);
    EXPECT_EQ(t.captionRow(), "Total Words: 2 Occurrences : 8");
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0].text, "alpha");
    EXPECT_EQ(t.rows[0].density, "62.50 %");
    EXPECT_EQ(t.rows[1].count, 3);
    EXPECT_EQ(t.rows[1].density, "37.50 %");
    // The exchange procedure moved "beta" behind "gamma" when "alpha" went past them.
    EXPECT_EQ(t.rows[1].text, "gamma");
}

TEST(DensityTable, CancelEndsTheTable)
{
    // The callback answers false twice and true from its third call on; with this input the table
    // is expected to stop after one of its three rows and be flagged as cancelled.
    int polls = 0;
    const TDensityTable t =
        PrintResult("Total Words: ", {"a", "a", "b", "b", "c", "c"}, true, 5, [&polls] { return ++polls > 2; });
    EXPECT_TRUE(t.cancelled);
    EXPECT_EQ(t.rows.size(), 1u);
}

TEST(DensityFilters, TextFilters)
{
    using namespace density;
    // Runs of spaces, tabs and line breaks become one space; the leading run goes while the
    // trailing one stays.
    EXPECT_EQ(OneSpace("  a \t\r\n b  "), "a b ");
    // Commas, periods, parentheses and '$' become blanks; the digits after '#' vanish, while the 5
    // after '$' stays.
    EXPECT_EQ(CleanChars("a,b.c #12d $5 x(y)"), "a b c  d  5 x y  ");
    // With joining on, a hyphen inside a word ("x-abcd") or at its end ("g-") stays, while a lone
    // "-" and a leading one ("-f") are dropped; with joining off the hyphen becomes a space.
    EXPECT_EQ(Hyphen("x-abcd - e -f g-", true), "x-abcd  e f g-");
    EXPECT_EQ(Hyphen("x-abcd", false), "x abcd");
    // Ignorenumeric drops every word holding a digit, "a1" and "2024" alike, along with the
    // leading blank; IgnoreEmbeddedNum drops only "a1", where letters and digits mix.
    EXPECT_EQ(Ignorenumeric(" a1 2024 word"), "word");
    EXPECT_EQ(IgnoreEmbeddedNum(" a1 2024 word"), " 2024 word");
    // Words of two letters or fewer go; the kept word keeps its leading blank.
    EXPECT_EQ(TestWordLength("ab abc a", 2), " abc");
    // With true only listed words are kept, the list split on '|'; with false the list is split on
    // newlines and its words are removed.
    EXPECT_EQ(ListWord(" x a b a c", "a|c", true), " a a c");
    EXPECT_EQ(ListWord(" x a b a c", "a\nc", false), " x b ");
    EXPECT_EQ(Ravno("a=b=="), "ab");
}

// The removal of listed and stop words against the pattern it stands for, run
// pass after pass on the text, over random texts with many equal neighbours.
TEST(DensityFilters, WordRemovalMatchesThePatternPasses)
{
    // One replaceAll pass cannot remove two equal neighbours: in " the the" the first match takes
    // the blank the second needs, so one "the" survives; listing "the" twice gives a second pass,
    // and removeWord must leave exactly what these passes leave.
    std::mt19937 rng(7);
    const std::vector<std::string> vocabulary = {"a", "the", "of", "cat", "dog", "an"};
    for (int trial = 0; trial < 300; ++trial) {
        std::string text;
        const int n = static_cast<int>(rng() % 30);
        for (int i = 0; i < n; ++i)
            text += " " + vocabulary[rng() % vocabulary.size()];
        // A trailing blank half the time exercises both the "$" branch and the "\s+" branch at the
        // end.
        if (rng() % 2)
            text += " ";
        std::vector<std::string> stops = {"the", "a", "of", "the", "an"};
        std::shuffle(stops.begin(), stops.end(), rng);

        std::string reference = text;
        for (const std::string& w : stops)
            reference = Regex("(^|\\s+)" + w + "(\\s+|$)").replaceAll(reference, " ");
        density::WordText words = density::WordText::FromText(text);
        for (const std::string& w : stops)
            words.removeWord(w);
        // Both sides go through OneSpace and SplitBlank, so only the word sequence is compared,
        // not runs of blanks.
        const std::vector<std::string> expected = density::SplitBlank(density::OneSpace(reference));
        EXPECT_EQ(words.pieces(), expected) << "text '" << text << "'";
    }
}

TEST(DensityAnalyzer, PageWithoutTitleAndJoinedReference)
{
    // The &nbsp; joins "green" and "house" into one word rather than splitting them, and a page
    // without a title gives an empty title.
    TAnalyzerSettings s = Defaults();
    s.onlyRepeated = false;
    s.top = 10;
    const TAnalyzer analyzer(s, std::vector<std::string>{});
    const TPageAnalysis r = analyzer.analyze("<html><body>green&nbsp;house garden</body></html>");
    EXPECT_EQ(r.title, "");
    const auto rows = Rows(r.tables.at(0));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].first, "greenhouse");
    EXPECT_EQ(rows[1].first, "garden");
}

TEST(DensityAnalyzer, OnlyRepeatedWithAllWordsUnique)
{
    // With the default settings only repeated words are listed, so four distinct words leave an
    // empty table and zeros in the caption.
    const TAnalyzer analyzer(Defaults(), std::vector<std::string>{});
    const TPageAnalysis r = analyzer.analyze("<title>One</title><body>alpha beta gamma delta</body>");
    ASSERT_EQ(r.tables.size(), 1u);  // single words only by default
    EXPECT_EQ(r.tables[0].captionRow(), "Total Words: 0 Occurrences : 0");
    EXPECT_TRUE(r.tables[0].rows.empty());
}

TEST(DensityAnalyzer, JoiningAndNumberFilters)
{
    // Each case sets hyphen joining, dropping numeric words, dropping words that mix letters and
    // digits, and a minimum length; length 2 drops "x" and "a1", while dropping numeric words
    // removes "a1" and "2024" whatever the mixed-word flag says.
    const struct {
        bool hyphen, numeric, embedded;
        int length;
        std::vector<std::string> words;
    } cases[] = {
        {true, false, false, 0, {"x-abcd", "a1", "2024"}},
        {false, false, false, 0, {"x", "abcd", "a1", "2024"}},
        {false, false, false, 2, {"abcd", "2024"}},
        {true, false, true, 0, {"x-abcd", "2024"}},
        {true, true, false, 0, {"x-abcd"}},
        {true, true, true, 0, {"x-abcd"}},
    };
    for (const auto& c : cases) {
        TAnalyzerSettings s = Defaults();
        s.hyphen = c.hyphen;
        s.ignoreNumeric = c.numeric;
        s.ignoreEmbedded = c.embedded;
        s.length = c.length;
        std::vector<std::string> words = TAnalyzer(s, std::nullopt).words("<body>x-abcd a1 2024</body>");
        // Empty strings are cut out of the result so only real words are compared.
        words.erase(std::remove(words.begin(), words.end(), std::string()), words.end());
        EXPECT_EQ(words, c.words) << c.hyphen << c.numeric << c.embedded << c.length;
    }
}

TEST(DensityAnalyzer, AltTextsAndPartsAndPhrases)
{
    TAnalyzerSettings s = Defaults();
    s.singleWordOnly = false;
    s.onlyRepeated = false;
    s.top = 3;
    // "The" in the body is dropped by the stop word "the", so case is folded before stop words are
    // removed.
    const TAnalyzer analyzer(s, std::vector<std::string>{"the"});
    const std::string page = "<html><head><title>Red Shoes</title>"
                             "<meta name=\"keywords\" content=\"red,shoes\"></head>"
                             "<body><p>The red shoes.</p><img src=x.png alt=\"Red shoes sale\"></body></html>";
    const TPageAnalysis r = analyzer.analyze(page);
    EXPECT_EQ(r.title, "Red Shoes");
    EXPECT_EQ(r.keywords, "red, shoes");
    // With single words off there are three tables: words, two-word phrases and three-word
    // phrases.
    ASSERT_EQ(r.tables.size(), 3u);
    // title 1 + keywords 1 + body 1 + alt 1
    EXPECT_EQ(Rows(r.tables[0])[0], (std::pair<std::string, int>{"red", 4}));
    EXPECT_EQ(Rows(r.tables[0])[2], (std::pair<std::string, int>{"sale", 1}));
    EXPECT_EQ(r.tables[1].caption, "2 Word Phrases: ");
    EXPECT_EQ(Rows(r.tables[1])[0].first, "red shoes");
    EXPECT_EQ(r.tables[2].caption, "3 Word Phrases: ");
}

TEST(DensityAnalyzer, MissingStopWordFileSkipsTheStep)
{
    // A missing file gives no list at all; an analyzer built without a list skips that step, so
    // "the" and "and" stay.
    EXPECT_FALSE(TAnalyzer::LoadStopWords("/nonexistent/stopwords.conf").has_value());
    TAnalyzerSettings s = Defaults();
    s.onlyRepeated = false;
    const TAnalyzer analyzer(s, std::nullopt);
    const std::vector<std::string> words = analyzer.words("<body>the cat and the dog</body>");
    EXPECT_EQ(words, (std::vector<std::string>{"the", "cat", "and", "the", "dog"}));
}

TEST(DensityAnalyzer, InstalledStopWordsAreARealList)
{
    // Each entry must already be trimmed and in lower case, since it is compared with
    // Lower(Trim(w)).
    const auto words = TAnalyzer::LoadStopWords(ZEPHLON_SOURCE_DIR "/data/stopwords.conf");
    ASSERT_TRUE(words.has_value());
    EXPECT_GT(words->size(), 100u);
    for (const char* w : {"the", "and", "of", "which", "because"})
        EXPECT_NE(std::find(words->begin(), words->end(), w), words->end()) << w;
    for (const std::string& w : *words)
        EXPECT_EQ(w, density::Lower(density::Trim(w)));
}

TEST(DensityAnalyzer, CaseIsFoldedBeyondAscii)
{
    // Lower folds multibyte UTF-8 capitals, not only ASCII; bytes that are not valid UTF-8 pass
    // through unchanged.
    for (const auto& [text, folded] : std::initializer_list<std::pair<std::string, std::string>>{
             {"\xC3\x89T\xC3\x89 \xC3\xA9t\xC3\xA9 \xC3\x89t\xC3\xA9", "\xC3\xA9t\xC3\xA9 \xC3\xA9t\xC3\xA9 \xC3\xA9t\xC3\xA9"},
             {"\xD0\x9C\xD0\x9E\xD0\xA1\xD0\x9A\xD0\x92\xD0\x90", "\xD0\xBC\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0"}, // МОСКВА
             {"\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x9F\xCE\xA3", "\xCF\x83\xCE\xBF\xCF\x86\xCE\xBF\xCF\x83"},                 // ΣΟΦΟΣ
             {"\xC5\x81\xC3\x93" "D\xC5\xB9", "\xC5\x82\xC3\xB3" "d\xC5\xBA"},                                           // ŁÓDŹ
             {"caf\xC9 \xFF", "caf\xC9 \xFF"}, // a legacy code page: the bytes stay
         })
        EXPECT_EQ(density::Lower(text), folded) << text;

    TAnalyzerSettings s = Defaults();
    s.top = 10;
    const TAnalyzer analyzer(s, std::vector<std::string>{});
    // Three case variants of one word fold into a single row counted 3.
    const TPageAnalysis r = analyzer.analyze("<body>\xC3\x89t\xC3\xA9 \xC3\xA9t\xC3\xA9 \xC3\x89T\xC3\x89</body>");
    EXPECT_EQ(Rows(r.tables.at(0)), (std::vector<std::pair<std::string, int>>{{"\xC3\xA9t\xC3\xA9", 3}}));
}

TEST(DensityAnalyzer, TitleShowsItsCharactersNotTheirReferences)
{
    // Decimal, hex and named character references become UTF-8 characters, and an unknown name
    // such as "&bogus;" is left as written.
    const TAnalyzer analyzer(Defaults(), std::vector<std::string>{});
    EXPECT_EQ(analyzer.analyze("<title>9. Classes &#8212; Python &amp; more &eacute;t&#xE9; &bogus;</title>").title,
              "9. Classes \xE2\x80\x94 Python & more \xC3\xA9t\xC3\xA9 &bogus;");
}

// Density is the share among the rows shown; the page share sets a word
// against every word of the page, phrases by the words they take up.
TEST(DensityAnalyzer, PageShareBesideTheDensity)
{
    // The page has 10 × 2 + 380 = 400 words, and the 380 fillers are all distinct; "red" is 10 of
    // the 20 shown occurrences (50.00 %) and 10 of 400 page words (2.50 %), while the pair "red
    // shoes" takes up 20 words, 5.00 %.
    TAnalyzerSettings s = Defaults();
    s.singleWordOnly = false;
    s.top = 2;
    s.stopWords = false;
    std::string body;
    for (int k = 0; k < 10; ++k)
        body += "red shoes ";
    for (int k = 0; k < 380; ++k)
        body += "w" + std::string(1, static_cast<char>('a' + k % 26)) + std::string(1, static_cast<char>('a' + k / 26)) + " ";
    const TPageAnalysis r = TAnalyzer(s, std::nullopt).analyze("<body>" + body + "</body>");
    ASSERT_EQ(r.tables.size(), 3u);
    const TDensityTable& words = r.tables[0];
    EXPECT_EQ(words.pageWords, 400);
    ASSERT_EQ(words.rows.size(), 2u);
    EXPECT_EQ(words.rows[0].density, "50.00 %");
    EXPECT_EQ(words.rows[0].pageShare, "2.50 %");
    const TDensityTable& pairs = r.tables[1];
    ASSERT_FALSE(pairs.rows.empty());
    EXPECT_EQ(pairs.rows[0].text, "red shoes");
    EXPECT_EQ(pairs.rows[0].count, 10);
    EXPECT_EQ(pairs.rows[0].pageShare, "5.00 %");
}
