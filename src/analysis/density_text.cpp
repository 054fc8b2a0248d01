/*
 * Filters a page's text, step by step, into the blank-separated words that the density tables are
 * built from. Each string filter is an independent pass over bytes. Case folding decodes UTF-8
 * only where a sequence is well formed, and the blank and punctuation passes keep the exact
 * placement of leading and trailing blanks, because later steps split at single blanks. Removing
 * and keeping words goes through WordText, which indexes the words of its buffer once. It then
 * unlinks removed words from a doubly linked chain instead of rebuilding the text; only a listed
 * word that holds pattern characters makes it rebuild, through Regex.
 */
#include "analysis/density_text.h"

#include "platform/core/regex.h"

#include <array>
#include <unordered_map>

namespace density {

// Each single blank is found in turn, so two blanks in a row give an empty piece: "a  b" yields
// "a", "", "b", and a trailing blank yields an empty last piece.
std::vector<std::string> SplitBlank(std::string_view text)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t blank = text.find(' ', start);
        if (blank == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, blank - start));
        start = blank + 1;
    }
}

namespace {

// Simple case folding of the scripts pages are written in: Latin (with its
// extensions), Greek, Cyrillic, Armenian, Georgian and full-width Latin.
char32_t FoldCase(char32_t c)
{
    // A run of capital and small letter pairs: the capitals stand at
    // `first`, `first` + 2, ... `last`, each followed by its small letter.
    const auto pair = [c](char32_t first, char32_t last) { return c >= first && c <= last && (c - first) % 2 == 0; };
    const auto& pairOdd = pair;
    // ASCII is settled first, so every later test only sees code points from 0x80 up.
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + 0x20 : c;
    // One contiguous run of capitals whose small letters lie 0x20 higher, with one code point
    // inside the run left out.
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return c + 0x20;
    if (c == 0xB5)
        return 0x3BC; // micro sign
    if (c == 0x130)
        return 'i';
    if (c == 0x178)
        return 0xFF;
    if (c == 0x17F)
        return 's';
    // Traced through `pair`: 0x102 lies in the first run and 0x102 - 0x100 is even, so it counts
    // as a capital and folds to 0x103; 0x103 fails the parity test, matches no later test and is
    // returned unchanged.
    if (pair(0x100, 0x12E) || pair(0x132, 0x136) || pair(0x14A, 0x176))
        return c + 1;
    if (pairOdd(0x139, 0x147) || pairOdd(0x179, 0x17D))
        return c + 1;
    // Latin Extended-B: the regular runs.
    if (pairOdd(0x1CD, 0x1DB) || pair(0x1DE, 0x1EE) || pair(0x1F8, 0x21E) || pair(0x222, 0x232) ||
        pair(0x246, 0x24E))
        return c + 1;
    // Each of these four starts a group of three forms: it folds two places ahead, and the next
    // form (next line) folds one place ahead, so both land on the third.
    if (c == 0x1C4 || c == 0x1C7 || c == 0x1CA || c == 0x1F1)
        return c + 2;
    if (c == 0x1C5 || c == 0x1C8 || c == 0x1CB || c == 0x1F2)
        return c + 1;
    // Greek.
    if (c == 0x386)
        return 0x3AC;
    if (c >= 0x388 && c <= 0x38A)
        return c + 0x25;
    if (c == 0x38C)
        return 0x3CC;
    if (c == 0x38E || c == 0x38F)
        return c + 0x3F;
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2)
        return c + 0x20;
    if (c == 0x3C2)
        return 0x3C3; // final sigma
    if (pair(0x3D8, 0x3EE))
        return c + 1;
    // Cyrillic.
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    if (c >= 0x410 && c <= 0x42F)
        return c + 0x20;
    if (pair(0x460, 0x480) || pair(0x48A, 0x4BE) || pair(0x4D0, 0x52E))
        return c + 1;
    if (c == 0x4C0)
        return 0x4CF;
    if (pairOdd(0x4C1, 0x4CD))
        return c + 1;
    // Armenian, Georgian.
    if (c >= 0x531 && c <= 0x556)
        return c + 0x30;
    if ((c >= 0x10A0 && c <= 0x10C5) || c == 0x10C7 || c == 0x10CD)
        return c + 0x1C60;
    // Latin Extended Additional, Greek Extended capitals with a plain lower case.
    if (pair(0x1E00, 0x1E94) || pair(0x1EA0, 0x1EFE))
        return c + 1;
    if (c == 0x1E9E)
        return 0xDF;
    // Each listed run lies exactly 8 above its small letters, so subtracting 8 folds it; the next
    // test does the same for the odd code points of its run only.
    if ((c >= 0x1F08 && c <= 0x1F0F) || (c >= 0x1F18 && c <= 0x1F1D) || (c >= 0x1F28 && c <= 0x1F2F) ||
        (c >= 0x1F38 && c <= 0x1F3F) || (c >= 0x1F48 && c <= 0x1F4D) || (c >= 0x1F68 && c <= 0x1F6F))
        return c - 8;
    if (c >= 0x1F59 && c <= 0x1F5F && c % 2 == 1)
        return c - 8;
    // Full-width Latin capitals.
    if (c >= 0xFF21 && c <= 0xFF3A)
        return c + 0x20;
    return c;
}

// The code point of the UTF-8 sequence at `at` and its length; 0 for a byte
// that starts no valid sequence (legacy code pages), which is kept as it is.
std::size_t DecodeUtf8(std::string_view s, std::size_t at, char32_t& c)
{
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[at + k]); };
    const unsigned char lead = b(0);
    // The lead byte gives the length: 0xF0 to 0xF4 four bytes, 0xE0 and up three, 0xC2 to 0xDF
    // two. Continuation bytes and the leads 0xC0 and 0xC1 give 0. Leads from 0xF5 up pass the
    // three-byte test here, and the next line undoes that.
    std::size_t n = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead <= 0xDF ? 2 : 0;
    if (lead >= 0xF5)
        n = 0;
    // A sequence cut off by the end of the text is treated as invalid rather than read past the
    // end.
    if (n == 0 || at + n > s.size())
        return 0;
    // Keeps the payload bits of the lead; each continuation byte then shifts in six more bits.
    // Example: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
    c = lead & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
    for (std::size_t k = 1; k < n; ++k) {
        // A byte that is not of the form 10xxxxxx breaks the sequence, and the lead is then kept
        // as a raw byte.
        if ((b(k) & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (b(k) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are no characters.
    if ((n == 3 && c < 0x800) || (n == 4 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return n;
}

// The inverse of DecodeUtf8: the 1- to 4-byte form is chosen by the value's size, so 0xE9 becomes
// C3 A9 again.
void AppendUtf8(std::string& out, char32_t c)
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

// Only well-formed sequences are folded and re-encoded. A fold can change the encoded length
// (0x130, two bytes, becomes 'i', one byte), so the reserve is only a hint.
std::string Lower(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t k = 0; k < text.size();) {
        const auto byte = static_cast<unsigned char>(text[k]);
        if (byte < 0x80) {
            out += static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + 0x20 : byte);
            ++k;
            continue;
        }
        char32_t c = 0;
        const std::size_t n = DecodeUtf8(text, k, c);
        // An invalid lead is copied alone and the scan advances one byte, so each following byte
        // is judged again on its own.
        if (n == 0) {
            out += static_cast<char>(byte);
            ++k;
            continue;
        }
        AppendUtf8(out, FoldCase(c));
        k += n;
    }
    return out;
}

// Strips every byte up to and including the blank, control characters too, from both ends; bytes
// from 0x80 up count as text because they are compared unsigned.
std::string Trim(std::string_view text)
{
    std::size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ')
        --e;
    return std::string(text.substr(b, e - b));
}

// The output is never longer than the input, so it is written through a pointer into a buffer of
// the input's size and then cut to length. Example: "  a\t\tb " gives "a b ": the leading run
// goes, and the tab run and the trailing run each become one blank.
std::string OneSpace(std::string_view text)
{
    std::string out(text.size(), '\0');
    char* o = out.data();
    bool inRun = true;  // a leading run goes
    for (char c : text) {
        if (IsSpace(c)) {
            if (!inRun)
                *o++ = ' ';
            inRun = true;
        } else {
            *o++ = c;
            inRun = false;
        }
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

// Every byte of the set, and every '#' together with the digits after it, becomes one blank; all
// other bytes are copied. Example: "a#12b!" gives "a b  ": "#12" gives one blank, "!" another, and
// the final blank is added.
std::string CleanChars(std::string_view text)
{
    static constexpr std::string_view kBlanked = ",\".?)(:;&+\t$%[]!*^@{}";
    static const auto table = [] {
        std::array<bool, 256> t{};
        for (char c : kBlanked)
            t[static_cast<unsigned char>(c)] = true;
        return t;
    }();
    // One output byte per input byte plus the final blank is the most the loop can write; a '#'
    // run only shrinks the output.
    std::string out(text.size() + 1, '\0');
    char* o = out.data();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '#') {
            while (i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9')
                ++i;
            *o++ = ' ';
        } else {
            *o++ = table[static_cast<unsigned char>(c)] ? ' ' : c;
        }
    }
    *o++ = ' ';
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

namespace {

// The three joining patterns of one character, or its plain replacement.
std::string JoinFilter(std::string_view text, char ch, bool join)
{
    // Without the character the text comes back unchanged, and the three patterns are never built.
    if (text.find(ch) == std::string_view::npos)
        return std::string(text);
    if (!join) {
        std::string out(text);
        for (char& c : out)
            if (c == ch)
                c = ' ';
        return out;
    }
    // The character is escaped so that the patterns match it literally.
    const std::string e = std::string("\\") + ch;
    const Regex after(e + "\\s+");
    const Regex before("\\s+" + e);
    const Regex both("\\s+" + e + "\\s+");
    // The patterns are applied in order: the character with whitespace after it, then with
    // whitespace before it, then with both, each match becoming one blank. For '-': "a-b" stays
    // joined, while "a - b" becomes "a  b" at the first step.
    std::string out = after.replaceAll(text, " ");
    out = before.replaceAll(out, " ");
    return both.replaceAll(out, " ");
}

bool HasDigit(std::string_view s)
{
    for (char c : s)
        if (c >= '0' && c <= '9')
            return true;
    return false;
}

bool HasNonDigit(std::string_view s)
{
    for (char c : s)
        if (c < '0' || c > '9')
            return true;
    return false;
}

// True when the word cannot be matched as a plain literal: whitespace or a regex metacharacter
// sends it down the pattern path of WordText::removeWords.
bool IsPatternWord(std::string_view word)
{
    for (char c : word)
        if (IsSpace(c) || std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos)
            return true;
    return false;
}

} // namespace

std::string Hyphen(std::string_view text, bool join)
{
    return JoinFilter(text, '-', join);
}

std::string Underscore(std::string_view text, bool join)
{
    return JoinFilter(text, '_', join);
}

std::string Slash(std::string_view text, bool join)
{
    return JoinFilter(text, '/', join);
}

namespace {

// Calls f for every piece between single blanks, empty pieces included.
template <typename F>
void ForEachPiece(std::string_view text, F&& f)
{
    std::size_t start = 0;
    for (;;) {
        const std::size_t blank = text.find(' ', start);
        if (blank == std::string_view::npos) {
            f(text.substr(start));
            return;
        }
        f(text.substr(start, blank - start));
        start = blank + 1;
    }
}

} // namespace

// Each piece without a digit is appended after a blank; OneSpace then drops the leading blank and
// merges the blanks left by empty pieces. Example: "a b2 c" gives " a c", then "a c".
std::string Ignorenumeric(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 1);
    ForEachPiece(text, [&out](std::string_view piece) {
        if (!HasDigit(piece)) {
            out += ' ';
            out += piece;
        }
    });
    return OneSpace(out);
}

// The text is spaced first so that each piece is one word. Empty pieces are skipped, and a piece
// goes only when it has both a digit and a non-digit. Example: "x 12 a1" gives " x 12", which
// keeps a leading blank.
std::string IgnoreEmbeddedNum(std::string_view text)
{
    const std::string spaced = OneSpace(text);
    std::string out;
    out.reserve(spaced.size() + 1);
    ForEachPiece(spaced, [&out](std::string_view piece) {
        if (!piece.empty() && !(HasDigit(piece) && HasNonDigit(piece))) {
            out += ' ';
            out += piece;
        }
    });
    return out;
}

// Length is counted in bytes, so a letter written with several UTF-8 bytes counts several times;
// each kept word is written after a blank.
std::string TestWordLength(std::string_view text, int n)
{
    const std::string spaced = OneSpace(text);
    std::string out;
    out.reserve(spaced.size() + 1);
    ForEachPiece(spaced, [&out, n](std::string_view piece) {
        if (static_cast<int>(piece.size()) > n) {
            out += ' ';
            out += piece;
        }
    });
    return out;
}

// Each run of whitespace or '|' becomes one blank, then the blank-split pieces are taken. Example:
// "|a||b c\n" gives "a", "b", "c".
std::vector<std::string> ListedWords(std::string_view listed)
{
    std::string spaced;
    bool inRun = false;
    for (char c : listed) {
        if (IsSpace(c) || c == '|') {
            if (!inRun)
                spaced += ' ';
            inRun = true;
        } else {
            spaced += c;
            inRun = false;
        }
    }
    std::vector<std::string> words;
    // An empty piece (a leading or trailing separator) lists nothing.
    for (std::string& w : SplitBlank(spaced))
        if (!w.empty())
            words.push_back(std::move(w));
    return words;
}

std::string Ravno(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '=')
            out += c;
    return out;
}

// ---- WordText ---------------------------------------------------------------

WordText WordText::FromPieces(std::string_view text)
{
    WordText result;
    // Lower-cased and split at ' ' only, so other whitespace stays inside words; an empty text, or
    // one ending in a blank, keeps an empty last piece.
    result.reset(Lower(text), text.empty() || text.back() == ' ');
    return result;
}

WordText WordText::FromText(std::string_view text)
{
    // All ASCII whitespace becomes a blank first, so tabs and line breaks separate words as blanks
    // do; the trailing-blank flag follows the text's last character.
    std::string buffer(text);
    for (char& c : buffer)
        if (IsSpace(c))
            c = ' ';
    WordText result;
    result.reset(std::move(buffer), !text.empty() && IsSpace(text.back()));
    return result;
}

// Each run of non-blanks becomes one word, held as an offset and a length, and blank runs of any
// length are skipped. Every word starts alive and linked to its neighbours, with -1 at both ends
// of the chain.
void WordText::reset(std::string buffer, bool trailingBlank)
{
    m_buffer = std::move(buffer);
    m_words.clear();
    const std::string_view all = m_buffer;
    std::size_t i = 0;
    while (i < all.size()) {
        while (i < all.size() && all[i] == ' ')
            ++i;
        const std::size_t start = i;
        while (i < all.size() && all[i] != ' ')
            ++i;
        if (i > start)
            m_words.emplace_back(start, i - start);
    }
    const int n = static_cast<int>(m_words.size());
    m_alive.assign(n, 1);
    m_prev.resize(n);
    m_next.resize(n);
    for (int k = 0; k < n; ++k) {
        m_prev[k] = k - 1;
        m_next[k] = k + 1 < n ? k + 1 : -1;
    }
    // m_last is the live tail, and -1 when there are no words.
    m_last = n - 1;
    m_trailingBlank = trailingBlank;
}

void WordText::removeLiteral(const std::vector<int>& positions, std::vector<int>* survivors)
{
    std::vector<int> removed;
    // Starts at -2 so that a first word, whose m_prev is -1, can never equal it.
    int lastRemoved = -2;
    // Decided on the links as they stand before the pass, like one
    // left-to-right replacement: the match of an equal word just before took
    // the blank this one would need.
    for (int k : positions) {
        // A word whose live predecessor is the match just removed survives and is handed back.
        // Example: removing "a" from " a a a" removes words 0 and 2 and keeps word 1, giving " a
        // ", as the pattern run left to right does.
        if (m_prev[k] >= 0 && m_prev[k] == lastRemoved) {
            survivors->push_back(k);
        } else {
            removed.push_back(k);
            lastRemoved = k;
        }
    }
    // Unlinking waits until every position has been decided, so each decision saw the links as
    // they stood before the pass.
    for (int k : removed) {
        m_alive[k] = 0;
        const int p = m_prev[k], n = m_next[k];
        if (p >= 0)
            m_next[p] = n;
        if (n >= 0)
            m_prev[n] = p;
        if (k == m_last) {
            m_last = p;
            // The match ends at the end of the text and leaves its blank there.
            m_trailingBlank = true;
        }
    }
}

void WordText::removeWords(const std::vector<std::string>& words)
{
    // The list is worked in batches: a run of literal words up to the next pattern word, then that
    // pattern word, then the next run.
    std::size_t from = 0;
    while (from < words.size()) {
        // Positions of the literal words of the list, found in one pass; a
        // pattern word rebuilds the text, so the positions are found again after it.
        std::unordered_map<std::string_view, std::vector<int>> positions;
        std::size_t to = from;
        while (to < words.size() && !IsPatternWord(words[to])) {
            if (!words[to].empty())
                positions.emplace(words[to], std::vector<int>());
            ++to;
        }
        // One scan over the live words collects the positions of each listed literal in ascending
        // order, which removeLiteral relies on.
        if (!positions.empty())
            for (int k = 0; k < static_cast<int>(m_words.size()); ++k)
                if (m_alive[k])
                    if (const auto it = positions.find(word(k)); it != positions.end())
                        it->second.push_back(k);
        // Literals are removed in list order. The survivors replace the stored positions, so a
        // word listed twice runs again over what its first removal left, as a second pattern pass
        // would.
        for (std::size_t i = from; i < to; ++i) {
            const auto it = positions.find(words[i]);
            if (it == positions.end() || it->second.empty())
                continue;
            std::vector<int> survivors;
            removeLiteral(it->second, &survivors);
            it->second = std::move(survivors);
        }
        if (to < words.size()) {
            // The word is used unescaped as a pattern, together with the whitespace around it. The
            // object is rebuilt from the replaced text, which makes every earlier word index
            // stale.
            const Regex pattern("(^|\\s+)" + words[to] + "(\\s+|$)");
            // When Regex reports the pattern as invalid, the word is skipped and the text stays as
            // it is.
            if (pattern.isValid())
                *this = FromText(pattern.replaceAll(text(), " "));
            ++to;
        }
        from = to;
    }
}

void WordText::keepOnly(const std::vector<std::string>& listed)
{
    std::unordered_map<std::string_view, int> counts;
    for (int i = 0; i < static_cast<int>(m_words.size()); ++i)
        if (m_alive[i])
            ++counts[word(i)];
    std::string kept;
    // Each listed word is written as often as it occurred, in list order, so a word listed twice
    // is written twice over. Example: text "b a b" with the list "b a" gives " b b a".
    for (const std::string& w : listed) {
        const auto it = counts.find(w);
        if (it != counts.end())
            for (int c = 0; c < it->second; ++c) {
                kept += ' ';
                kept += w;
            }
    }
    // The rebuilt text never ends in a blank.
    reset(std::move(kept), false);
}

// The views point into m_buffer and go stale on any later call that resets or reassigns this
// object.
std::vector<std::string_view> WordText::pieceViews() const
{
    std::vector<std::string_view> out;
    out.reserve(m_words.size() + 1);
    for (std::size_t i = 0; i < m_words.size(); ++i)
        if (m_alive[i])
            out.push_back(word(static_cast<int>(i)));
    // The empty last piece matches SplitBlank on OneSpace of the text: "" and "x " both end in an
    // empty piece.
    if (out.empty() || m_trailingBlank)
        out.emplace_back();
    return out;
}

std::vector<std::string> WordText::pieces() const
{
    std::vector<std::string> out;
    for (std::string_view v : pieceViews())
        out.emplace_back(v);
    return out;
}

std::string WordText::text() const
{
    // Each live word is written with a blank in front, so a text with words starts with a blank;
    // the trailing blank comes from the flag.
    std::string out;
    out.reserve(m_buffer.size() + 1);
    for (std::size_t i = 0; i < m_words.size(); ++i)
        if (m_alive[i]) {
            out += ' ';
            out += word(static_cast<int>(i));
        }
    if (m_trailingBlank)
        out += ' ';
    return out;
}

std::string ListWord(std::string_view text, std::string_view listed, bool keep)
{
    WordText words = WordText::FromText(text);
    const std::vector<std::string> list = ListedWords(listed);
    if (keep)
        words.keepOnly(list);
    else
        words.removeWords(list);
    return words.text();
}

std::string StopWord(std::string_view text, const std::vector<std::string>& stopWords)
{
    WordText words = WordText::FromText(text);
    words.removeWords(stopWords);
    return words.text();
}

} // namespace density
