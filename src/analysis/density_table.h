#pragma once

#include <functional>
#include <string>
#include <vector>

// One result table of the density analyzer: the entries of a list of words or
// phrases with their counts, in the table's order, and the shown part.
struct TDensityEntry {
    std::string text;
    int count = 0;
};

struct TDensityRow {
    std::string text;
    int count = 0;
    std::string density;  // "62.50 %": the share among the shown rows
    // The share of all words on the page: count times the words of the entry
    // over the page's words ("2.50 %"); empty when the page count is unknown.
    std::string pageShare;
};

struct TDensityTable {
    std::string caption;  // "Total Words: "
    int shown = 0;        // N'
    long long total = 0;  // sum of the shown counts
    long long pageWords = 0; // every word of the analysed text, before the word filters
    std::vector<TDensityRow> rows;
    bool cancelled = false;

    // "Total Words: 5 Occurrences : 37"
    std::string captionRow() const;
};

// Entries in order of first occurrence with their counts ("=" removed, empty
// texts dropped), in one pass over the items.
std::vector<TDensityEntry> CountEntries(const std::vector<std::string>& items);

// Orders the entries by count, descending, exactly as the exchange procedure
// "for i in 1..n-1, for j in 0..i-1: if count(j) < count(i) swap(j, i)" leaves
// them. Inserting an entry of count x into the sorted prefix puts it after
// the entries of count >= x and moves the first entry of every lower run of
// equal counts to the end of that run; each run is kept as a queue, so the
// whole order costs the number of entries plus the number of words.
void ExchangeOrder(std::vector<TDensityEntry>& entries);
// The same order as positions into `counts`.
std::vector<int> ExchangeOrderIndexes(const std::vector<int>& counts);
// The exchange procedure itself, quadratic; the reference for tests.
void ExchangeOrderDirect(std::vector<TDensityEntry>& entries);

// count * 100 / total with two decimals, halves away from zero, and " %".
std::string DensityText(long long count, long long total);

// Orders and cuts counted entries (in order of first occurrence); `textOf`
// gives an entry's text, asked only for the shown ones.
TDensityTable FinishTable(const std::string& caption, const std::vector<int>& counts,
                          const std::function<std::string(int)>& textOf, bool onlyRepeated, int top,
                          const std::function<bool()>& cancelled = {}, long long pageWords = 0,
                          int wordsPerEntry = 1);

// Counts, orders and cuts one table. `cancelled` is polled while counting and
// before each row; when it answers true the table ends there.
TDensityTable PrintResult(const std::string& caption, const std::vector<std::string>& items, bool onlyRepeated,
                          int top, const std::function<bool()>& cancelled = {}, long long pageWords = 0,
                          int wordsPerEntry = 1);
