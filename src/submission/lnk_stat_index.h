#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TMySimpleTable;

// The anti-spam counts of a submission run without rescanning lnk_stat per
// URL: the "Registered" rows' dates per engine and per engine and link,
// caught up with rows appended since the last question (a table that shrank
// or was replaced is read again), and the engines' limits read once.
class TLnkStatIndex {
public:
    struct Limits {
        int urlCount = 0;  // RCURLCNT
        int urlHours = 0;  // RCURLPER
        int siteCount = 0; // RCURLSCNT
        int siteHours = 0; // RCURLSPER
    };

    TLnkStatIndex(TMySimpleTable* engines, TMySimpleTable* status);

    // Steps 2 to 4 of the admission test at time `now` (a day count): the
    // engine is known and neither limit is reached.
    bool Admits(const std::string& engineId, const std::string& linkId, double now);
    // Why the URL may not go to the engine now; empty when it may.
    std::string Refusal(const std::string& engineId, const std::string& linkId, double now);

    // Counts the registrations in this table (the engine's submission history
    // across runs) instead of the status table, which each run empties.
    void SetHistory(TMySimpleTable* history);

    // Registered rows of the engine (and link) dated after `cutoff`.
    int CountRegistered(const std::string& engineId, double cutoff);
    int CountRegistered(const std::string& engineId, const std::string& linkId, double cutoff);

    // null when the engine is not in the engine table.
    const Limits* EngineLimits(const std::string& engineId);

    // Forgets everything (the engine table changed).
    void Reset();

    // now less `hours` hours, computed as whole days plus the remaining hours.
    static double Cutoff(double now, int hours);

private:
    void sync();
    static int countAfter(const std::vector<double>& dates, double cutoff);
    static void addDate(std::vector<double>& dates, double date);

    TMySimpleTable* m_engines;
    TMySimpleTable* m_status;
    bool m_enginesRead = false;
    std::unordered_map<std::string, Limits> m_limits;
    int m_seen = 0;
    const void* m_firstRow = nullptr;
    std::unordered_map<std::string, std::vector<double>> m_byEngine;
    std::unordered_map<std::string, std::vector<double>> m_byEngineLink; // key: engine '\0' link
};
