#include "ranking/rank_store.h"

#include "ranking/popular_thread.h"
#include "ranking/rank_source.h"
#include "record_store/my_simple_table.h"

#include <QString>
#include <algorithm>
#include <cctype>
#include <set>

namespace {

std::string lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

} // namespace

namespace RankStore {

bool IsDuplicateKeyword(const QStringList& listed, const QString& text)
{
    const QString wanted = text.toLower().trimmed();
    return std::any_of(listed.begin(), listed.end(), [&](const QString& k) { return k.toLower() == wanted; });
}

void DeleteKeyword(TMySimpleTable& keywords, TMySimpleTable& rankStat, int keywordId)
{
    const std::string id = std::to_string(keywordId);
    const int column = rankStat.MetaRecord().IndexOf("KWRD_ID");
    for (int i = rankStat.RecordCount() - 1; column >= 0 && i >= 0; --i) {
        if (rankStat.Records(i)->Value(column) == id) {
            rankStat.MoveTo(i);
            rankStat.Delete();
        }
    }
    if (keywords.Locate("KWRD_ID", id))
        keywords.Delete();
}

int AppendKeyword(TMySimpleTable& keywords, const std::string& name, bool selected)
{
    keywords.Append();
    keywords.FieldByName("Name")->SetAsString(name);
    keywords.FieldByName("Selected")->SetAsBoolean(selected);
    keywords.Post();
    return keywords.FieldByName("KWRD_ID")->AsInteger();
}

void SetKeywordSelected(TMySimpleTable& keywords, int keywordId, bool selected)
{
    if (keywords.Locate("KWRD_ID", std::to_string(keywordId)) &&
        keywords.FieldByName("Selected")->AsBoolean() != selected)
        keywords.FieldByName("Selected")->SetAsBoolean(selected);
}

void StoreEngineChoice(TMySimpleTable& passign, const std::vector<int>& checkedPopIds)
{
    const std::set<int> wanted(checkedPopIds.begin(), checkedPopIds.end());
    std::set<int> present;
    const int column = passign.MetaRecord().IndexOf("POP_ID");
    for (int i = passign.RecordCount() - 1; column >= 0 && i >= 0; --i) {
        int id = 0;
        TMyField::ParseInteger(passign.Records(i)->Value(column), id);
        if (!wanted.count(id) || present.count(id)) {
            passign.MoveTo(i);
            passign.Delete();
        } else {
            present.insert(id);
        }
    }
    for (int id : checkedPopIds) {
        if (present.insert(id).second) {
            passign.Append();
            passign.FieldByName("POP_ID")->SetAsInteger(id);
            passign.Post();
        }
    }
}

std::vector<int> AssignedEngines(TMySimpleTable& passign)
{
    std::vector<int> ids;
    const int column = passign.MetaRecord().IndexOf("POP_ID");
    for (int i = 0; column >= 0 && i < passign.RecordCount(); ++i) {
        int id = 0;
        if (TMyField::ParseInteger(passign.Records(i)->Value(column), id))
            ids.push_back(id);
    }
    return ids;
}

bool IsFailure(const std::string& status)
{
    return status == TPopularThread::kRefused || status == TPopularThread::kFailed;
}

std::string HistoryLine(const std::string& engineName, const std::string& source)
{
    const std::string id = RankSources::OfRow(source);
    if (id == RankSources::kScan)
        return engineName;
    const RankSources::Info* info = RankSources::Find(id);
    const std::string sourceName = info ? info->name : id;
    if (engineName.empty())
        return sourceName;
    if (engineName.find(sourceName) != std::string::npos)
        return engineName;
    return engineName + " (" + sourceName + ")";
}

std::map<std::string, std::vector<HistoryPoint>> History(TMySimpleTable& rankStat, const std::string& keyword)
{
    std::map<std::string, std::vector<HistoryPoint>> out;
    const TMetaRecord& meta = rankStat.MetaRecord();
    const int name = meta.IndexOf("KeywordName"), engine = meta.IndexOf("POPName"), rank = meta.IndexOf("RANK"),
              status = meta.IndexOf("Status"), date = meta.IndexOf("EvDate"), source = meta.IndexOf("SOURCE");
    if (name < 0 || engine < 0 || rank < 0 || status < 0 || date < 0)
        return out;
    const std::string wanted = lower(keyword);
    for (int i = 0; i < rankStat.RecordCount(); ++i) {
        TMyRecord* r = rankStat.Records(i);
        if (lower(r->Value(name)) != wanted)
            continue;
        HistoryPoint p;
        TMyField::ParseFloat(r->Value(date), p.date);
        TMyField::ParseInteger(r->Value(rank), p.rank);
        p.status = std::string(r->Value(status));
        p.failed = IsFailure(p.status);
        p.source = RankSources::OfRow(source < 0 ? std::string() : std::string(r->Value(source)));
        out[HistoryLine(std::string(r->Value(engine)), p.source)].push_back(p);
    }
    for (auto& [_, points] : out)
        std::stable_sort(points.begin(), points.end(),
                         [](const HistoryPoint& a, const HistoryPoint& b) { return a.date < b.date; });
    return out;
}

} // namespace RankStore
