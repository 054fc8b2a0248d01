#pragma once

#include "record_store/tables.h"

#include <string>

// The project table (one row per project). Its current record is the current
// project, whose eight tables it owns and loads and saves together from
// <program dir>db/projects/proj_<lower-case name>/.
class TProjectTable : public TMyTable {
public:
    explicit TProjectTable(const TMetaRecord* schema = nullptr) : TMyTable(schema) {}

    // As TMyTable's; afterwards ProjectDir() is the directory of the path.
    bool LoadFromFile(const std::string& path) override;
    bool SaveToFile(const std::string& path) override;

    // Loads the current project's eight tables (then adds LASTURLSUBMIT to
    // links when missing). Returns false when there is no current project.
    bool LoadProjectTables();
    // Saves them to the same files; returns false when one could not be saved.
    bool SaveProjectTables();

    // "<program dir>db/projects/proj_<lower-case name>/" of the current
    // project, or empty without one.
    std::string ProjectTablesDir();

    const std::string& ProjectDir() const { return m_projectDir; }
    void SetProjectDir(std::string dir) { m_projectDir = std::move(dir); }

    TEAssignTable& EAssignTable() { return m_eassign; }
    TKeywordTable& KeywordTable() { return m_keyword; }
    TFAssignTable& FAssignTable() { return m_fassign; }
    TCAssignTable& CAssignTable() { return m_cassign; }
    TPAssignTable& PAssignTable() { return m_passign; }
    TLnk_StatTable& Lnk_StatTable() { return m_lnkStat; }
    TLinksTable& LinksTable() { return m_links; }
    TRankStatTable& RankStatTable() { return m_rankStat; }

private:
    template <typename F> bool forEachSubtable(F&& f);

    TEAssignTable m_eassign;
    TKeywordTable m_keyword;
    TFAssignTable m_fassign;
    TCAssignTable m_cassign;
    TPAssignTable m_passign;
    TLnk_StatTable m_lnkStat;
    TLinksTable m_links;
    TRankStatTable m_rankStat;
    std::string m_projectDir;
};
