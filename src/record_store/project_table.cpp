#include "record_store/project_table.h"

#include "record_store/migrations.h"
#include "record_store/program_dir.h"
#include "record_store/schemas.h"

namespace {
std::string directoryOf(const std::string& path)
{
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
} // namespace

bool TProjectTable::LoadFromFile(const std::string& path)
{
    bool ok = TMyTable::LoadFromFile(path);
    m_projectDir = directoryOf(path);
    return ok;
}

bool TProjectTable::SaveToFile(const std::string& path)
{
    bool ok = TMyTable::SaveToFile(path);
    m_projectDir = directoryOf(path);
    return ok;
}

std::string TProjectTable::ProjectTablesDir()
{
    TMyField* name = FieldByName("Name");
    if (!name)
        return {};
    return m_projectDir + "projects/proj_" + LowerCaseAscii(name->AsString() + "/");
}

template <typename F> bool TProjectTable::forEachSubtable(F&& f)
{
    m_projectDir = ProgramDir() + "db/";
    const std::string dir = ProjectTablesDir();
    if (dir.empty())
        return false;
    bool ok = true;
    ok = f(m_eassign, dir + "eassign.pdb") && ok;
    ok = f(m_keyword, dir + "keyword.pdb") && ok;
    ok = f(m_fassign, dir + "fassign.pdb") && ok;
    ok = f(m_cassign, dir + "cassign.pdb") && ok;
    ok = f(m_passign, dir + "passign.pdb") && ok;
    ok = f(m_lnkStat, dir + "lnk_stat.pdb") && ok;
    ok = f(m_links, dir + "links.pdb") && ok;
    ok = f(m_rankStat, dir + "rankstat.pdb") && ok;
    return ok;
}

bool TProjectTable::LoadProjectTables()
{
    bool ok = forEachSubtable([](TMyTable& table, const std::string& path) { return table.LoadFromFile(path); });
    if (!ProjectTablesDir().empty())
        MigrateLinksTable(m_links);
    return ok;
}

bool TProjectTable::SaveProjectTables()
{
    return forEachSubtable([](TMyTable& table, const std::string& path) { return table.SaveToFile(path); });
}
