#include "analysis/density_table.h"

#include <deque>
#include <map>
#include <string_view>
#include <unordered_map>

std::string TDensityTable::captionRow() const
{
    return caption + std::to_string(shown) + " Occurrences : " + std::to_string(total);
}

std::vector<TDensityEntry> CountEntries(const std::vector<std::string>& items)
{
    std::vector<TDensityEntry> entries;
    std::unordered_map<std::string_view, int> where;
    where.reserve(items.size());
    // Texts without "=" (nearly all) are used in place; the rest get a cleaned
    // copy that lives as long as the map.
    std::deque<std::string> cleaned;
    for (const std::string& item : items) {
        std::string_view text = item;
        if (item.find('=') != std::string::npos) {
            std::string c;
            for (char ch : item)
                if (ch != '=')
                    c += ch;
            cleaned.push_back(std::move(c));
            text = cleaned.back();
        }
        if (text.empty())
            continue;
        const auto [it, inserted] = where.emplace(text, static_cast<int>(entries.size()));
        if (inserted)
            entries.push_back({std::string(text), 1});
        else
            ++entries[it->second].count;
    }
    return entries;
}

void ExchangeOrderDirect(std::vector<TDensityEntry>& entries)
{
    for (std::size_t i = 1; i < entries.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (entries[j].count < entries[i].count)
                std::swap(entries[j], entries[i]);
}

std::vector<int> ExchangeOrderIndexes(const std::vector<int>& counts)
{
    // A run of equal counts as a queue on a tape: rotating moves the front
    // entry to the back.
    struct Run {
        std::vector<int> tape;
        std::size_t front = 0;
        std::size_t size() const { return tape.size() - front; }
        void rotate()
        {
            if (size() < 2)
                return;
            tape.push_back(tape[front++]);
            if (front > 64 && front * 2 > tape.size()) {
                tape.erase(tape.begin(), tape.begin() + static_cast<std::ptrdiff_t>(front));
                front = 0;
            }
        }
    };
    std::map<int, Run, std::greater<int>> runs;
    for (int i = 0; i < static_cast<int>(counts.size()); ++i) {
        auto [it, inserted] = runs.try_emplace(counts[i]);
        it->second.tape.push_back(i);
        // Every run of lower counts: at most count-1 of them, so the work over
        // all entries is bounded by the number of words counted.
        for (auto lower = std::next(it); lower != runs.end(); ++lower)
            lower->second.rotate();
    }
    std::vector<int> order;
    order.reserve(counts.size());
    for (auto& [count, run] : runs)
        order.insert(order.end(), run.tape.begin() + static_cast<std::ptrdiff_t>(run.front), run.tape.end());
    return order;
}

void ExchangeOrder(std::vector<TDensityEntry>& entries)
{
    std::vector<int> counts;
    counts.reserve(entries.size());
    for (const TDensityEntry& e : entries)
        counts.push_back(e.count);
    std::vector<TDensityEntry> ordered;
    ordered.reserve(entries.size());
    for (int i : ExchangeOrderIndexes(counts))
        ordered.push_back(std::move(entries[i]));
    entries = std::move(ordered);
}

std::string DensityText(long long count, long long total)
{
    if (total <= 0)
        return "0.00 %";
    // Hundredths of a percent, halves rounded away from zero, in integers so
    // that 0.125 and 0.005 round the same way every time.
    const long long hundredths = (20000LL * count + total) / (2 * total);
    std::string fraction = std::to_string(hundredths % 100);
    if (fraction.size() < 2)
        fraction.insert(0, "0");
    return std::to_string(hundredths / 100) + "." + fraction + " %";
}

TDensityTable FinishTable(const std::string& caption, const std::vector<int>& counts,
                          const std::function<std::string(int)>& textOf, bool onlyRepeated, int top,
                          const std::function<bool()>& cancelled, long long pageWords, int wordsPerEntry)
{
    TDensityTable table;
    table.caption = caption;
    table.pageWords = pageWords;
    if (cancelled && cancelled()) {
        table.cancelled = true;
        return table;
    }
    std::vector<int> kept;
    std::vector<int> keptCounts;
    kept.reserve(counts.size());
    keptCounts.reserve(counts.size());
    for (int i = 0; i < static_cast<int>(counts.size()); ++i)
        if (!onlyRepeated || counts[i] > 1) {
            kept.push_back(i);
            keptCounts.push_back(counts[i]);
        }
    const std::vector<int> order = ExchangeOrderIndexes(keptCounts);
    table.shown = std::max(0, std::min(top, static_cast<int>(order.size())));
    for (int i = 0; i < table.shown; ++i)
        table.total += keptCounts[order[i]];
    for (int i = 0; i < table.shown; ++i) {
        if (cancelled && cancelled()) {
            table.cancelled = true;
            return table;
        }
        const int count = keptCounts[order[i]];
        table.rows.push_back({textOf(kept[order[i]]), count, DensityText(count, table.total),
                              pageWords > 0 ? DensityText(static_cast<long long>(count) * wordsPerEntry, pageWords)
                                            : std::string()});
    }
    return table;
}

TDensityTable PrintResult(const std::string& caption, const std::vector<std::string>& items, bool onlyRepeated,
                          int top, const std::function<bool()>& cancelled, long long pageWords, int wordsPerEntry)
{
    const std::vector<TDensityEntry> entries = CountEntries(items);
    std::vector<int> counts;
    counts.reserve(entries.size());
    for (const TDensityEntry& e : entries)
        counts.push_back(e.count);
    return FinishTable(
        caption, counts, [&entries](int i) { return entries[i].text; }, onlyRepeated, top, cancelled, pageWords,
        wordsPerEntry);
}
