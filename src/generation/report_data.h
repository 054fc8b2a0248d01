#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class SiteAudit;
class TMySimpleTable;

// The tables a report reads. The project table's current record is the
// project; the others are the project's own tables and the shared ones.
struct ReportTables {
    TMySimpleTable* project = nullptr;
    TMySimpleTable* keyword = nullptr;
    TMySimpleTable* links = nullptr;
    TMySimpleTable* lnkStat = nullptr;
    TMySimpleTable* rankStat = nullptr;
    TMySimpleTable* engine = nullptr;
    TMySimpleTable* popul = nullptr;
    TMySimpleTable* defCat = nullptr;
    // The project's site audit; null when the site was never crawled.
    const SiteAudit* audit = nullptr;
};

// Everything a report counts, gathered in one pass over lnk_stat and one over
// rankstat, so that no host function scans a table per engine or per row.
class ReportData {
public:
    struct RankRow {
        int kwrdId = 0;
        int popId = 0;
        int rank = 0;
        bool found = false;    // status "Keywords found"
        bool kwNotFound = false; // status "Keywords not found"
        // The engine or source refused the query or did not answer: no
        // statement about the site, so neither found nor not found.
        bool failed = false;
        bool lastPop = false;
        double evDate = 0;
        std::string keywordName;
        std::string popName;
        std::string popUrl;
        std::string status;
    };
    struct RankCounts {
        int total = 0;
        int found = 0;
        int siteNotFound = 0;
        int keywordsNotFound = 0;
        int failed = 0;
        std::int64_t rankSum = 0;
    };
    struct EngineSums {
        std::int64_t total = 0;
        std::int64_t registered = 0;
    };
    struct LastSubSums {
        std::int64_t registered = 0, all = 0, failed = 0, skipped = 0, serverError = 0;
    };

    void build(const ReportTables& tables);

    // The project row's fields by upper-case name.
    std::string projectField(const std::string& name) const;
    const std::vector<std::pair<std::string, std::string>>& projectFields() const { return m_projectFields; }

    std::int64_t totalAttempt = 0, totalSuccessful = 0, totalFailed = 0;
    // Engines that occur in lnk_stat, with the sums over the project's URLs.
    std::unordered_map<std::string, EngineSums> engineSums;
    LastSubSums lastSub;
    int lastSubRows = 0;       // rows with LastSub true (any URL)
    bool hasLastSubDate = false;
    double lastSubDate = 0;

    // rankstat rows of the project's keywords, in table order.
    std::vector<RankRow> rankRows;
    RankCounts allCounts, lastCounts;
    std::unordered_map<int, RankCounts> popCounts;
    // Ranking engines in order of first appearance.
    std::vector<int> rankEngines;
    // Row indices (into rankRows) per engine and keyword.
    std::map<std::pair<int, int>, std::vector<int>> rowsByPopKeyword;
    // The project's keywords in table order: id and name.
    std::vector<std::pair<int, std::string>> keywords;
    std::unordered_set<int> projectUrlIds;

private:
    std::vector<std::pair<std::string, std::string>> m_projectFields;
};

// Field index of a table by name (case ignored), -1 when missing.
int reportFieldIndex(const TMySimpleTable& table, const char* name);
