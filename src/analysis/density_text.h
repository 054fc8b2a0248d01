#pragma once

#include <string>
#include <unordered_map>
#include <string_view>
#include <vector>

// The text filters of the keyword density analyzer. Each takes the page text
// (bytes) and returns the filtered text; they keep the exact blank handling of
// the patterns they stand for, since the word tables are built by splitting at
// single blanks.
namespace density {

// Pieces between single blanks, empty pieces included ("" gives one empty piece).
std::vector<std::string> SplitBlank(std::string_view text);
// ASCII whitespace: blank, tab, line feed, vertical tab, form feed, return.
inline bool IsSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}
// Case folded: ASCII and the letters of the common scripts written as UTF-8
// ("ÉTÉ" and "été" fold alike); bytes that are no UTF-8 stay as they are.
std::string Lower(std::string_view text);
std::string Trim(std::string_view text);

// Every whitespace run becomes one blank; a leading blank goes, a trailing one stays.
std::string OneSpace(std::string_view text);
// Punctuation and symbols become blanks; "#" takes the digits after it along.
// A blank is added at the end, as the end-of-text pattern of the list does.
std::string CleanChars(std::string_view text);
// With `join`, the character joins the words on both sides and only a loose
// one (next to whitespace) goes; without, every one becomes a blank.
std::string Hyphen(std::string_view text, bool join);
std::string Underscore(std::string_view text, bool join);
std::string Slash(std::string_view text, bool join);
// Drops every word that holds a digit.
std::string Ignorenumeric(std::string_view text);
// Drops every word that mixes digits and other characters; numbers stay.
std::string IgnoreEmbeddedNum(std::string_view text);
// Keeps the words longer than `n` characters.
std::string TestWordLength(std::string_view text, int n);
// The listed words of the user: blanks, line breaks and "|" separate them.
std::vector<std::string> ListedWords(std::string_view listed);
// Removes "=" (it separates text and count in a result entry).
std::string Ravno(std::string_view text);

// The word sequence between the lower-casing step and the tables: the words in
// order and whether the text ends in a blank (which leaves an empty last piece).
// Removing words works on it in time linear in the words, with the exact
// outcome of the word-removal patterns run one after another: a word directly
// after a removed equal word survives, since the earlier match took the blank
// before it.
class WordText {
public:
    // The text " p1 p2 ... pn" rebuilt from the pieces of `text`, lower-cased.
    static WordText FromPieces(std::string_view text);
    // The words of an already spaced text, as they stand.
    static WordText FromText(std::string_view text);

    // Every match of "(^|\s+)WORD(\s+|$)" becomes a blank, for each word in
    // turn. A word that holds pattern characters or whitespace runs through
    // the pattern itself.
    void removeWords(const std::vector<std::string>& words);
    void removeWord(std::string_view word) { removeWords({std::string(word)}); }
    // Keeps only the listed words, grouped by listed word in the list's order.
    void keepOnly(const std::vector<std::string>& listed);
    // The pieces the tables are built from: OneSpace of the text, split. The
    // views point into this object.
    std::vector<std::string_view> pieceViews() const;
    std::vector<std::string> pieces() const;
    std::string text() const;

private:
    void reset(std::string buffer, bool trailingBlank);
    void removeLiteral(const std::vector<int>& positions, std::vector<int>* survivors);

    std::string_view word(int k) const { return std::string_view(m_buffer).substr(m_words[k].first, m_words[k].second); }

    std::string m_buffer;  // the words, blank-separated
    // Offset and length in m_buffer: views would not survive a move of a short buffer.
    std::vector<std::pair<std::size_t, std::size_t>> m_words;
    std::vector<int> m_prev;
    std::vector<int> m_next;
    std::vector<char> m_alive;
    int m_last = -1;
    bool m_trailingBlank = false;
};

// ListWord and StopWord as text filters, for callers that hold a text.
std::string ListWord(std::string_view text, std::string_view listed, bool keep);
std::string StopWord(std::string_view text, const std::vector<std::string>& stopWords);

} // namespace density
