#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <string>
#include <vector>

class TMySimpleTable;

// The ranking's reads and writes of the project tables that the page, the
// wizard, the windows and the command line share.
namespace RankStore {

// Lower-cased and trimmed, the text equals the lower-cased caption of a listed keyword.
bool IsDuplicateKeyword(const QStringList& listed, const QString& text);
// Deletes every rankstat row of the keyword, then the keyword row.
void DeleteKeyword(TMySimpleTable& keywords, TMySimpleTable& rankStat, int keywordId);
// Appends a keyword row; returns its KWRD_ID.
int AppendKeyword(TMySimpleTable& keywords, const std::string& name, bool selected);
void SetKeywordSelected(TMySimpleTable& keywords, int keywordId, bool selected);
// passign holds exactly the checked engines (appended in order, others deleted).
void StoreEngineChoice(TMySimpleTable& passign, const std::vector<int>& checkedPopIds);
std::vector<int> AssignedEngines(TMySimpleTable& passign);

// A stored status that says nothing about the site: the engine or source
// refused the query or did not answer.
bool IsFailure(const std::string& status);

// One run's result of one keyword on one engine.
struct HistoryPoint {
    double date = 0;
    int rank = 0;         // 0: not found (drawn as a gap)
    bool failed = false;  // refused or no answer: no statement about the site, no fall
    std::string status;
    std::string source;   // RankSources id ("scan" for rows older than the field)
};
// Per line of the history, in date order: the keyword's results over all runs
// (the keyword matched by its text at the time of each run, case ignored). A
// line is an engine name; a source other than the scan that stored a name
// of its own keeps it, so every source is a line of its own.
std::map<std::string, std::vector<HistoryPoint>> History(TMySimpleTable& rankStat, const std::string& keyword);
// The line name of a row: the engine name, with the source's name added when
// the row came from a source that is not the scan and its engine name does
// not say it.
std::string HistoryLine(const std::string& engineName, const std::string& source);

} // namespace RankStore
