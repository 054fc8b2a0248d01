/*
 * Reads a run's results from the lnk_stat table and turns them into list lines for a full or a
 * summary view, with helpers that build the engine filter text, look up engines' home URLs, turn
 * status texts into codes and render each cell. Lines makes one scan of the table, keeps the rows
 * marked LastSub "true" whose engine occurs in the filter, and groups them by link id. It then
 * walks the run's URLs in order, emitting one line per row (full) or one line per status with
 * RealCount summed (summary). Cell and Captions render those lines for the same view.
 */
#include "submission/submission_statistics.h"

#include "platform/clock.h"
#include "platform/text.h"
#include "record_store/my_simple_table.h"

#include <array>
#include <unordered_map>

// Wraps each id in single quotes and separates them with ", ", e.g. {A, B} gives 'A', 'B'; an
// empty list gives an empty text.
std::string TSubmissionStatistics::EngineFilter(const std::vector<std::string>& engineIds)
{
    std::string filter;
    for (const std::string& id : engineIds) {
        if (!filter.empty())
            filter += ", ";
        filter += '\'' + id + '\'';
    }
    return filter;
}

std::vector<std::string> TSubmissionStatistics::HomeUrls(const std::vector<std::string>& engineIds,
                                                         TMySimpleTable* engines)
{
    // One pass over the engine table instead of a search per engine; the
    // first row of an id wins, as a search from the top would find it.
    std::unordered_map<std::string, std::string> homeOf;
    // With no table, or one lacking ENGINE_ID or HOMEURL, the map stays empty and every id gets an
    // empty home URL.
    if (engines) {
        const int idField = engines->MetaRecord().IndexOf("ENGINE_ID");
        const int homeField = engines->MetaRecord().IndexOf("HOMEURL");
        if (idField >= 0 && homeField >= 0)
            for (int i = 0; i < engines->RecordCount(); ++i) {
                TMyRecord* row = engines->Records(i);
                // try_emplace leaves an existing entry alone, so a later row with the same id does
                // not overwrite the first.
                homeOf.try_emplace(row->Fields(idField)->AsString(), row->Fields(homeField)->AsString());
            }
    }
    std::vector<std::string> homes;
    homes.reserve(engineIds.size());
    for (const std::string& id : engineIds) {
        auto found = homeOf.find(id);
        homes.push_back(found == homeOf.end() ? std::string() : found->second);
    }
    return homes;
}

int TSubmissionStatistics::StatusCode(std::string_view status)
{
    if (status == "Registered")
        return 0;
    if (status == "Failed Registration")
        return 1;
    if (status == "Server Error")
        return 2;
    if (status == "Skipped")
        return 3;
    return -1;
}

std::string TSubmissionStatistics::ShownStatus(const std::string& status)
{
    // Only Skipped is reworded; every other text, unknown ones included, is shown as stored.
    return status == "Skipped" ? std::string("Skipped through antispamming policy") : status;
}

std::vector<std::string> TSubmissionStatistics::Captions(View view)
{
    if (view == View::Full)
        return {"URL", "Engine", "Status", "Date"};
    return {"URL", "Status", "Count"};
}

std::string TSubmissionStatistics::Cell(View view, const Line& line, const std::vector<std::string>& urls, int column)
{
    // Column 0 is the URL in both views; an index outside the run's URL list yields an empty cell.
    if (column == 0)
        return line.url >= 0 && line.url < static_cast<int>(urls.size()) ? urls[static_cast<size_t>(line.url)]
                                                                         : std::string();
    if (view == View::Full) {
        switch (column) {
        case 1: return line.engine;
        case 2: return ShownStatus(line.statusText);
        // The date stays a number in the line and becomes text only here.
        case 3: return fromQ(Clock::toText(line.date));
        default: return {};
        }
    }
    switch (column) {
    case 1: return ShownStatus(line.statusText);
    case 2: return std::to_string(line.count);
    default: return {};
    }
}

std::vector<TSubmissionStatistics::Line> TSubmissionStatistics::Lines(View view, const std::vector<std::string>& urls,
                                                                      const std::vector<std::string>& linkIds,
                                                                      const std::string& engineFilter,
                                                                      TMySimpleTable* stat)
{
    // Group the run's rows by link id in one pass, keeping table order, so
    // the list costs one scan of lnk_stat however many URLs the run had.
    std::unordered_map<std::string, std::vector<int>> rowsOfLink;
    // The indexes start at -1 so they stay invalid when there is no table.
    int fEngine = -1, fLink = -1, fStatus = -1, fDate = -1, fLast = -1, fCount = -1, fReason = -1;
    if (stat) {
        const TMetaRecord& meta = stat->MetaRecord();
        fEngine = meta.IndexOf("ENGINE_ID");
        fLink = meta.IndexOf("LINK_ID");
        fStatus = meta.IndexOf("STATUS");
        fDate = meta.IndexOf("EVDATE");
        fLast = meta.IndexOf("LastSub");
        fCount = meta.IndexOf("RealCount");
        fReason = meta.IndexOf("REASON"); // older tables have none
        // A missing required column drops the table, so no lines are produced; only REASON may be
        // absent.
        if (fEngine < 0 || fLink < 0 || fStatus < 0 || fDate < 0 || fLast < 0 || fCount < 0)
            stat = nullptr;
    }
    if (stat) {
        // The engine test is a plain substring test on the filter text; it is
        // asked once per distinct engine id.
        std::unordered_map<std::string, bool> inFilter;
        for (int i = 0; i < stat->RecordCount(); ++i) {
            TMyRecord* row = stat->Records(i);
            // Only rows of the latest submission count; a row with any other LastSub text is
            // passed over.
            if (row->Fields(fLast)->View() != "true")
                continue;
            const std::string engine = row->Fields(fEngine)->AsString();
            auto known = inFilter.find(engine);
            // The first row of an engine id caches whether that id occurs in the filter text, so
            // later rows of the same engine cost one map lookup.
            if (known == inFilter.end())
                known = inFilter.emplace(engine, engineFilter.find(engine) != std::string::npos).first;
            if (known->second)
                rowsOfLink[row->Fields(fLink)->AsString()].push_back(i);
        }
    }

    std::vector<Line> lines;
    // Walks the run's URLs in their order, bounded by the shorter of the two lists; a URL with no
    // matching rows adds no line.
    for (size_t u = 0; u < urls.size() && u < linkIds.size(); ++u) {
        auto rows = rowsOfLink.find(linkIds[u]);
        if (rows == rowsOfLink.end())
            continue;
        if (view == View::Full) {
            for (int i : rows->second) {
                TMyRecord* row = stat->Records(i);
                Line line;
                line.url = static_cast<int>(u);
                line.engine = row->Fields(fEngine)->AsString();
                line.statusText = row->Fields(fStatus)->AsString();
                line.status = StatusCode(line.statusText);
                line.date = row->Fields(fDate)->AsFloat();
                if (fReason >= 0)
                    line.reason = row->Fields(fReason)->AsString();
                lines.push_back(std::move(line));
            }
            continue;
        }
        // Indexed by status code 0..3; a row whose status text maps to -1 adds to no sum.
        std::array<long long, 4> sums{};
        for (int i : rows->second) {
            TMyRecord* row = stat->Records(i);
            const int code = StatusCode(row->Fields(fStatus)->View());
            if (code >= 0)
                sums[static_cast<size_t>(code)] += row->Fields(fCount)->AsInteger();
        }
        // Fixes the order of a URL's summary lines; a status whose sum is zero or below gets no
        // line. Example: rows Registered 2, Registered 1 and Skipped 1 give Skipped 1, then
        // Registered 3.
        static const struct {
            int code;
            const char* text;
        } kOrder[] = {{3, "Skipped"}, {2, "Server Error"}, {0, "Registered"}, {1, "Failed Registration"}};
        for (const auto& entry : kOrder) {
            if (sums[static_cast<size_t>(entry.code)] <= 0)
                continue;
            Line line;
            line.url = static_cast<int>(u);
            line.status = entry.code;
            line.statusText = entry.text;
            line.count = sums[static_cast<size_t>(entry.code)];
            lines.push_back(std::move(line));
        }
    }
    return lines;
}
