#include "generation/report_data.h"

#include "record_store/my_simple_table.h"

#include <cctype>

namespace {

std::string upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Reads the current record of a table through field indices found once.
struct Cursor {
    TMySimpleTable& table;
    std::string_view view(int index) const
    {
        if (index < 0)
            return {};
        TMyField* f = table.Fields(index);
        return f ? f->View() : std::string_view();
    }
    int integer(int index) const
    {
        int value = 0;
        return TMyField::ParseInteger(view(index), value) ? value : 0;
    }
    bool boolean(int index) const
    {
        const std::string_view v = view(index);
        return v.size() == 4 && upper(std::string(v)) == "TRUE";
    }
    double real(int index) const
    {
        double value = 0;
        return TMyField::ParseFloat(view(index), value) ? value : 0;
    }
};

} // namespace

int reportFieldIndex(const TMySimpleTable& table, const char* name)
{
    const std::string wanted = upper(name);
    for (int k = 0; k < table.FieldCount(); ++k)
        if (upper(table.FieldName(k)) == wanted)
            return k;
    return -1;
}

std::string ReportData::projectField(const std::string& name) const
{
    const std::string wanted = upper(name);
    for (const auto& [field, value] : m_projectFields)
        if (field == wanted)
            return value;
    return {};
}

void ReportData::build(const ReportTables& t)
{
    *this = ReportData();
    if (t.project && t.project->Current()) {
        for (int k = 0; k < t.project->FieldCount(); ++k)
            m_projectFields.emplace_back(upper(t.project->FieldName(k)), std::string(Cursor{*t.project}.view(k)));
    }

    std::unordered_set<int> keywordIds;
    if (t.keyword) {
        const int id = reportFieldIndex(*t.keyword, "KWRD_ID"), name = reportFieldIndex(*t.keyword, "Name");
        Cursor c{*t.keyword};
        for (t.keyword->First(); !t.keyword->Eof(); t.keyword->Next()) {
            keywords.emplace_back(c.integer(id), std::string(c.view(name)));
            keywordIds.insert(c.integer(id));
        }
    }
    if (t.links) {
        const int id = reportFieldIndex(*t.links, "Link_ID");
        Cursor c{*t.links};
        for (t.links->First(); !t.links->Eof(); t.links->Next())
            projectUrlIds.insert(c.integer(id));
    }

    if (t.lnkStat) {
        TMySimpleTable& s = *t.lnkStat;
        const int link = reportFieldIndex(s, "Link_ID"), engine = reportFieldIndex(s, "Engine_id"),
                  status = reportFieldIndex(s, "Status"), date = reportFieldIndex(s, "EvDate"),
                  last = reportFieldIndex(s, "LastSub"), count = reportFieldIndex(s, "RealCount");
        Cursor c{s};
        std::string engineKey;
        for (s.First(); !s.Eof(); s.Next()) {
            const std::string_view st = c.view(status);
            const bool registered = st == "Registered";
            const bool isLast = c.boolean(last);
            const bool ours = projectUrlIds.count(c.integer(link)) > 0;
            const std::int64_t realCount = c.integer(count);
            engineKey.assign(c.view(engine));
            EngineSums& sums = engineSums[engineKey];
            if (isLast) {
                ++lastSubRows;
                if (!hasLastSubDate) {
                    hasLastSubDate = true;
                    lastSubDate = c.real(date);
                }
            }
            if (!ours)
                continue;
            sums.total += realCount;
            totalAttempt += realCount;
            if (registered) {
                sums.registered += realCount;
                totalSuccessful += realCount;
            } else {
                totalFailed += realCount;
            }
            if (isLast) {
                lastSub.all += realCount;
                if (registered)
                    lastSub.registered += realCount;
                else if (st == "Failed Registration")
                    lastSub.failed += realCount;
                else if (st == "Skipped")
                    lastSub.skipped += realCount;
                else if (st == "Server Error")
                    lastSub.serverError += realCount;
            }
        }
    }

    if (t.rankStat) {
        TMySimpleTable& s = *t.rankStat;
        const int kw = reportFieldIndex(s, "KWRD_ID"), kwName = reportFieldIndex(s, "KeywordName"),
                  pop = reportFieldIndex(s, "POP_ID"), popUrl = reportFieldIndex(s, "POPURL"),
                  popName = reportFieldIndex(s, "POPName"), rank = reportFieldIndex(s, "RANK"),
                  status = reportFieldIndex(s, "Status"), date = reportFieldIndex(s, "EvDate"),
                  last = reportFieldIndex(s, "LastPop");
        Cursor c{s};
        std::unordered_set<int> seenEngines;
        for (s.First(); !s.Eof(); s.Next()) {
            const int kwrd = c.integer(kw);
            if (!keywordIds.count(kwrd))
                continue;
            RankRow row;
            row.kwrdId = kwrd;
            row.popId = c.integer(pop);
            row.rank = c.integer(rank);
            row.status = std::string(c.view(status));
            row.found = row.status == "Keywords found";
            row.kwNotFound = row.status == "Keywords not found";
            row.failed = row.status == "Engine refused the query" || row.status == "Engine did not answer";
            row.lastPop = c.boolean(last);
            row.evDate = c.real(date);
            row.keywordName = std::string(c.view(kwName));
            row.popName = std::string(c.view(popName));
            row.popUrl = std::string(c.view(popUrl));
            auto count = [&row](RankCounts& counts) {
                ++counts.total;
                if (row.found) {
                    ++counts.found;
                    counts.rankSum += row.rank;
                } else if (row.kwNotFound) {
                    ++counts.keywordsNotFound;
                } else if (row.failed) {
                    ++counts.failed;
                } else {
                    ++counts.siteNotFound;
                }
            };
            count(allCounts);
            if (row.lastPop)
                count(lastCounts);
            count(popCounts[row.popId]);
            if (seenEngines.insert(row.popId).second)
                rankEngines.push_back(row.popId);
            rowsByPopKeyword[{row.popId, row.kwrdId}].push_back(static_cast<int>(rankRows.size()));
            rankRows.push_back(std::move(row));
        }
    }
}
