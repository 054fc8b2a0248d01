#include "record_store/project_table.h"

#include "record_store/migrations.h"
#include "record_store/program_dir.h"
#include "record_store/project_name.h"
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

namespace {
std::string_view trimBlanks(std::string_view name)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!name.empty() && blank(name.front()))
        name.remove_prefix(1);
    while (!name.empty() && blank(name.back()))
        name.remove_suffix(1);
    return name;
}

bool isDeviceName(std::string_view name)
{
    // Windows resolves these (with any extension) to devices, not files.
    std::string base = LowerCaseAscii(trimBlanks(name.substr(0, name.find('.'))));
    for (const char* fixed : {"con", "prn", "aux", "nul", "conin$", "conout$"}) {
        if (base == fixed)
            return true;
    }
    return base.size() == 4 && (base.starts_with("com") || base.starts_with("lpt")) && base[3] >= '1' &&
           base[3] <= '9';
}
} // namespace

bool SafeProjectName(std::string_view name)
{
    name = trimBlanks(name);
    if (name.empty() || name.find("..") != std::string_view::npos || name.back() == '.')
        return false;
    for (const char c : name) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F || std::string_view("/\\<>:\"|?*").find(c) != std::string_view::npos)
            return false;
    }
    return !isDeviceName(name);
}

std::string TProjectTable::ProjectFolder(const std::string& dbDir, std::string_view name)
{
    // No folder at all for a name that could lead elsewhere.
    if (!SafeProjectName(name))
        return {};
    return dbDir + "projects/proj_" + LowerCaseAscii(trimBlanks(name)) + "/";
}

std::string TProjectTable::ProjectTablesDir()
{
    if (RecordCount() == 0 || MetaRecord().IndexOf("Name") < 0)
        return {};
    TMyField* name = FieldByName("Name");
    if (!name)
        return {};
    return ProjectFolder(m_projectDir, name->AsString());
}

namespace {
int currentId(TProjectTable& table)
{
    if (table.RecordCount() == 0 || table.MetaRecord().IndexOf("PROJ_ID") < 0)
        return -1;
    TMyField* id = table.FieldByName("PROJ_ID");
    return id ? id->AsInteger() : -1;
}
} // namespace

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
    m_loadedId = -1;
    bool ok = forEachSubtable([](TMyTable& table, const std::string& path) { return table.LoadFromFile(path); });
    if (!ProjectTablesDir().empty()) {
        MigrateLinksTable(m_links);
        MigrateLnkStatTable(m_lnkStat);
        MigrateRankStatTable(m_rankStat);
    }
    if (ok)
        m_loadedId = currentId(*this);
    return ok;
}

bool TProjectTable::SaveProjectTables()
{
    if (m_loadedId < 0 || currentId(*this) != m_loadedId)
        return false;
    return forEachSubtable([](TMyTable& table, const std::string& path) { return table.SaveToFile(path); });
}

void TProjectTable::AdoptProjectTables()
{
    m_loadedId = currentId(*this);
}
