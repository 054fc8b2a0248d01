#include "record_store/migrations.h"

#include "record_store/project_table.h"
#include "record_store/tables.h"

#include <string>

bool AddMissingField(TMyTable& table, std::string_view name, uint8_t fieldType)
{
    if (table.MetaRecord().IndexOf(name) >= 0)
        return false;
    table.AddField(std::string(name), fieldType);
    // Written back at once, so the file carries the field from now on.
    const std::string path = table.FileName();
    if (!path.empty() && table.SaveToFile(path))
        table.LoadFromFile(path);
    return true;
}

bool MigrateLinksTable(TLinksTable& links)
{
    return AddMissingField(links, "LASTURLSUBMIT", 1);
}

bool MigrateLnkStatTable(TMyTable& status)
{
    return AddMissingField(status, "REASON", 1);
}

bool MigrateRankStatTable(TMyTable& rankStat)
{
    return AddMissingField(rankStat, "SOURCE", 1);
}

bool MigrateProjectTable(TProjectTable& project)
{
    bool changed = AddMissingField(project, "SENDEMAILSCHEDULER", 6);
    changed = AddMissingField(project, "INDEXNOWKEY", 1) || changed;
    changed = AddMissingField(project, "SPIGNROBOTS", 6) || changed;
    changed = AddMissingField(project, "SPKEEPTRACK", 6) || changed;
    changed = AddMissingField(project, "SPHOSTCONN", 4) || changed;
    // FTP security: a project made before these fields keeps asking for TLS
    // only when the server offers it ("0"); a new one requires it (empty).
    if (AddMissingField(project, "FTPTLS", 1)) {
        changed = true;
        for (project.First(); !project.Eof(); project.Next()) {
            project.Edit();
            project.FieldByName("FTPTLS")->SetAsString("0");
            project.Post();
        }
        const std::string path = project.FileName();
        if (!path.empty())
            project.SaveToFile(path);
    }
    for (const char* name : {"FTPSFTP", "FTPTRUST", "FTPLOWER"})
        changed = AddMissingField(project, name, 1) || changed;
    return changed;
}

bool MigrateSystemTable(TSystemTable& system)
{
    bool changed = AddMissingField(system, "SMTPUSER", 1);
    changed = AddMissingField(system, "SMTPPASS", 1) || changed;
    changed = AddMissingField(system, "MainURL2", 1) || changed;
    return changed;
}
