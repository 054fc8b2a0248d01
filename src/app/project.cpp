#include "app/project.h"

#include "app/data.h"
#include "platform/paths.h"
#include "platform/prompt.h"
#include "platform/text.h"
#include "record_store/program_dir.h"
#include "record_store/project_name.h"
#include "record_store/project_table.h"
#include "record_store/schemas.h"
#include "record_store/tables.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <array>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

ProjectHost g_host;
bool g_promptFlag = false;
bool g_lastSaveFailed = false;
int g_startUpChoice = kStartActionNone;

// The per-project tables, in the order they are created, loaded and saved.
constexpr std::array<const char*, 8> kProjectTables = {"eassign", "keyword",  "fassign", "cassign",
                                                       "passign", "lnk_stat", "links",   "rankstat"};
// Tables of a project's folder that are not loaded with the project: the site
// audit of the last crawl and of the one before, and the pages as last
// submitted. They go wherever the folder's other tables go.
constexpr std::array<const char*, 3> kProjectSideTables = {"audit", "audit_prev", "submitted"};

const QString kDefaultName = QStringLiteral("default");

bool hasField(const TMySimpleTable& table, std::string_view name)
{
    const std::string wanted = LowerCaseAscii(name);
    for (int i = 0; i < table.FieldCount(); ++i) {
        if (LowerCaseAscii(table.FieldName(i)) == wanted)
            return true;
    }
    return false;
}

// Text of a field of the current record; empty without a record or field.
QString text(TMySimpleTable& table, std::string_view field)
{
    if (table.RecordCount() == 0 || !hasField(table, field))
        return {};
    TMyField* f = table.FieldByName(field);
    return f ? toQ(f->AsString()) : QString();
}

void setText(TMySimpleTable& table, std::string_view field, const QString& value)
{
    if (TMyField* f = table.FieldByName(field))
        f->SetAsString(fromQ(value));
}

bool locateProject(const QString& id)
{
    return Data->Project->Locate("PROJ_ID", fromQ(id));
}

void showProjectPages()
{
    if (g_host.showProject)
        g_host.showProject();
}

void storeProjectPages()
{
    if (g_host.storeProject)
        g_host.storeProject();
}

void setCaption(const QString& caption)
{
    if (g_host.setCaption)
        g_host.setCaption(caption);
}

ProjectNameAnswer askNameThroughHost(const QString& caption, bool cancelVisible)
{
    if (g_host.askName)
        return g_host.askName(caption, cancelVisible);
    ProjectNameAnswer answer;
    QString value;
    if (Prompt::input(caption, QCoreApplication::translate("Project", "Project name"), value)) {
        answer.result = ProjectNameAnswer::Ok;
        answer.name = value;
    } else {
        answer.result = cancelVisible ? ProjectNameAnswer::Cancel : ProjectNameAnswer::No;
    }
    return answer;
}

bool isDefaultName(const QString& trimmedName)
{
    return trimmedName.compare(kDefaultName, Qt::CaseInsensitive) == 0;
}

// The project folder from the name as the project table holds it (bytes in
// whatever code page the name was written), so that the record store and the
// operations here always name the same folder.
std::string folderOfStoredName(const std::string& storedName)
{
    const std::string home = ProgramDir().empty() ? Paths::homeBytes() : ProgramDir();
    return TProjectTable::ProjectFolder(home + "db/", storedName);
}

// Folder paths are handled as bytes: a legacy name that is no valid UTF-8
// must reach the same folder the store wrote.
fs::path bytePath(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return fs::path(path);
}

std::string storedName(TProjectTable& project)
{
    if (project.RecordCount() == 0 || !hasField(project, "Name"))
        return {};
    return project.FieldByName("Name")->AsString();
}

// The side tables of one project folder become another's: copied where the
// source has them, removed where it has not, so the copy never shows a stale
// table of a project that had the same name before.
void copySideTables(const std::string& fromDir, const std::string& toDir)
{
    if (fromDir.empty() || toDir.empty() || fromDir == toDir)
        return;
    std::error_code ec;
    for (const char* table : kProjectSideTables) {
        for (const char* suffix : {".pdb", ".bak"}) {
            const fs::path from = bytePath(fromDir + table + suffix), to = bytePath(toDir + table + suffix);
            fs::remove(to, ec);
            if (fs::is_regular_file(from, ec) && !fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec))
                DebugLog(QStringLiteral("Save As could not copy ") + toQ(from.string()) + QStringLiteral(": ") +
                         toQ(ec.message()));
        }
    }
}

} // namespace

void SetProjectHost(ProjectHost host)
{
    g_host = std::move(host);
}

ProjectHost& CurrentProjectHost()
{
    return g_host;
}

ProjectNameAnswer AskProjectName(const QString& caption, bool cancelVisible)
{
    return askNameThroughHost(caption, cancelVisible);
}

bool IsSafeProjectName(const QString& trimmedName)
{
    // One rule for names typed, imported and read from the project table.
    return !trimmedName.isEmpty() && SafeProjectName(fromQ(trimmedName));
}

QString IsProjectNameFree(const QString& name)
{
    TProjectTable& project = *Data->Project;
    if (project.RecordCount() == 0 || !hasField(project, "Name"))
        return QStringLiteral("-1");
    const QString wanted = name.trimmed();
    if (project.State() != TMySimpleTable::dsBrowse) {
        for (int i = 0; i < project.RecordCount(); ++i) {
            TMyField* f = project.Records(i)->FieldByName("Name");
            if (toQ(f->AsString()).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
                return QStringLiteral("-1");
        }
        return QStringLiteral("1");
    }
    // Through the cursor, which gives no row a record of its own: a table of
    // many rows is checked within the size of its file. The current project
    // stays current.
    const int keep = project.RecNo();
    QString free = QStringLiteral("1");
    for (project.First(); !project.Eof(); project.Next()) {
        if (toQ(project.FieldByName("Name")->AsString()).trimmed().compare(wanted, Qt::CaseInsensitive) == 0) {
            free = QStringLiteral("-1");
            break;
        }
    }
    if (keep >= 0)
        project.MoveTo(keep);
    return free;
}

ProjectNameCheck CheckProjectName(const QString& name, bool requireFree)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return ProjectNameCheck::Empty;
    if (isDefaultName(trimmed))
        return ProjectNameCheck::Default;
    if (!IsSafeProjectName(trimmed))
        return ProjectNameCheck::Unsafe;
    if (requireFree && IsProjectNameFree(trimmed) == QLatin1String("-1"))
        return ProjectNameCheck::Taken;
    return ProjectNameCheck::Ok;
}

QString ProjectDirectory(const QString& name)
{
    return toQ(folderOfStoredName(fromQ(name.trimmed())));
}

bool LastProjectSaveFailed()
{
    return g_lastSaveFailed;
}

int CurrentProjectId()
{
    TProjectTable& project = *Data->Project;
    if (project.RecordCount() == 0)
        return -1;
    TMyField* f = project.FieldByName("PROJ_ID");
    return f ? f->AsInteger() : -1;
}

QString CurrentProjectName()
{
    return text(*Data->Project, "Name");
}

bool IsDefaultProjectCurrent()
{
    return CurrentProjectId() == 0;
}

QString DecodedAppName()
{
    if (!Data || !Data->System)
        return {};
    TSystemTable& system = *Data->System;
    if (system.RecordCount() == 0 || !hasField(system, "DAppName"))
        return {};
    return toQ(DecodeField(system.FieldByName("DAppName")->AsString()));
}

QString ProjectWindowCaption(const QString& projectName)
{
    return DecodedAppName() + QStringLiteral(" - ") + projectName;
}

QString CreateProject(const QString& name, const QString& description, int defaultCategory)
{
    const QString trimmed = name.trimmed();
    const QString dir = ProjectDirectory(trimmed);
    const std::string dirBytes = folderOfStoredName(fromQ(trimmed));
    std::error_code ec;
    if (!fs::is_directory(bytePath(dirBytes), ec) && !fs::create_directories(bytePath(dirBytes), ec)) {
        Prompt::message(QCoreApplication::translate("Project", "Cannot create project directory \"%1\".")
                            .arg(QDir::toNativeSeparators(dir)),
                        Prompt::Kind::Error, Prompt::Ok);
        return QStringLiteral("-1");
    }
    // A folder left by a project of the same name holds nothing of the new one.
    for (const char* table : kProjectSideTables)
        for (const char* suffix : {".pdb", ".bak"})
            fs::remove(bytePath(dirBytes + table + suffix), ec);
    bool created = true;
    try {
        for (const char* table : kProjectTables)
            created = CreateTableFile(table, dirBytes) && created;
    } catch (const std::exception&) {
        created = false;
    }
    if (!created) {
        Prompt::message(QCoreApplication::translate("Project", "Cannot create project database."), Prompt::Kind::Error,
                        Prompt::Ok);
        return QStringLiteral("-1");
    }

    TProjectTable& project = *Data->Project;
    const int remembered = project.RecordCount() == 0 ? 0 : CurrentProjectId();

    project.Append();
    if (trimmed == kDefaultName)
        project.FieldByName("PROJ_ID")->SetAsInteger(0);
    setText(project, "Desc", description);
    setText(project, "Name", trimmed);
    project.FieldByName("SPLocal")->SetAsBoolean(false);
    project.FieldByName("SPEXTERN")->SetAsBoolean(false);
    project.FieldByName("DEF_CAT_ID")->SetAsInteger(defaultCategory);
    project.FieldByName("LastSUB")->SetAsString("1");
    project.Post();
    const int newId = project.FieldByName("PROJ_ID")->AsInteger();

    TRep_SettTable& repSett = *Data->Rep_Sett;
    repSett.Append();
    if (hasField(repSett, "PROJ_ID"))
        repSett.FieldByName("PROJ_ID")->SetAsInteger(newId);
    repSett.Post();

    // The new project's file types start as every known type. Written through
    // a table of its own: the loaded tables stay the current project's, so
    // nothing of the new project can be saved into the current one's folder.
    TFAssignTable fassign;
    const std::string fassignPath = dirBytes + "fassign.pdb";
    bool filled = false;
    try {
        if (fassign.LoadFromFile(fassignPath)) {
            TFTypeTable& ftype = *Data->FType;
            for (int i = 0; i < ftype.RecordCount(); ++i) {
                const std::string typeName = ftype.Records(i)->FieldByName("Name")->AsString();
                fassign.Append();
                fassign.FieldByName("Name")->SetAsString(typeName);
                fassign.Post();
            }
            filled = fassign.SaveToFile(fassignPath);
        }
    } catch (const std::exception& error) {
        DebugLog(QStringLiteral("File types of a new project: ") + toQ(error.what()));
    }
    if (!filled)
        DebugLog(QStringLiteral("File types of the new project were not written: ") + dir);

    // The row current before stays current, with its own tables.
    project.Locate("PROJ_ID", std::to_string(remembered));
    return QString::number(newId);
}

QString OpenProject(const QString& id)
{
    TProjectTable& project = *Data->Project;
    const int previous = CurrentProjectId();
    try {
        if (!locateProject(id))
            return QStringLiteral("-1");
        if (!project.LoadProjectTables())
            throw std::runtime_error("project tables");
        Data->UpdateProjectReferences();
    } catch (const std::exception&) {
        Prompt::message(QCoreApplication::translate("Project", "Error! Can't load project"), Prompt::Kind::Error,
                        Prompt::Ok);
        // Never leave one project's row over another project's tables.
        if (previous >= 0 && project.Locate("PROJ_ID", std::to_string(previous))) {
            try {
                project.LoadProjectTables();
            } catch (const std::exception&) {
            }
        }
        Data->UpdateProjectReferences();
        return QStringLiteral("-1");
    }

    TRep_SettTable& repSett = *Data->Rep_Sett;
    if (hasField(repSett, "PROJ_ID") && !repSett.Locate("PROJ_ID", fromQ(id))) {
        repSett.Append();
        repSett.FieldByName("PROJ_ID")->SetAsString(fromQ(id));
        repSett.Post();
    }

    setCaption(ProjectWindowCaption(CurrentProjectName()));
    showProjectPages();

    TSystemTable& system = *Data->System;
    if (system.RecordCount() > 0 && hasField(system, "LPROJ_ID")) {
        system.Edit();
        system.FieldByName("LPROJ_ID")->SetAsInteger(CurrentProjectId());
        system.Post();
    }
    return QStringLiteral("1");
}

// Writes the current project's tables into its folder and the project table
// into "project.pdb". A failed write is not a save: callers must not go on to
// drop the project, and LastProjectSaveFailed() tells them it was no cancel.
static bool writeCurrentProject()
{
    TProjectTable& project = *Data->Project;
    bool saved = project.SaveProjectTables();
    if (!saved && project.LoadedProjectId() != CurrentProjectId())
        DebugLog(QStringLiteral("Project tables not saved: they are not the current project's"));
    saved = project.SaveToFile(fromQ(Paths::db() + QStringLiteral("project.pdb"))) && saved;
    g_lastSaveFailed = !saved;
    return saved;
}

QString SaveProject()
{
    g_lastSaveFailed = false;
    if (Data->Project->RecordCount() == 0)
        return QStringLiteral("-1");
    if (IsDefaultProjectCurrent()) {
        const QString result = SaveProjectAs(g_promptFlag ? 1 : 0);
        g_promptFlag = false;
        return result;
    }
    g_promptFlag = false;
    storeProjectPages();
    return writeCurrentProject() ? QStringLiteral("1") : QStringLiteral("-1");
}

QString SaveProjectAs(int mode)
{
    QString caption;
    switch (mode) {
    case 0:
        caption = QCoreApplication::translate("Project", "Save project as");
        break;
    case 1:
        caption = QCoreApplication::translate("Project", "Please save this project prior to opening a new one");
        break;
    case 2:
        caption = QCoreApplication::translate("Project", "Please save this project prior to closing this program");
        break;
    default:
        caption = QCoreApplication::translate("Project", "save project as");
        break;
    }

    g_lastSaveFailed = false;
    QString name;
    for (;;) {
        const ProjectNameAnswer answer = AskProjectName(caption, mode == 2);
        if (answer.result == ProjectNameAnswer::Cancel)
            return QStringLiteral("-1");
        if (answer.result == ProjectNameAnswer::No)
            return QStringLiteral("1");
        if (CheckProjectName(answer.name) == ProjectNameCheck::Ok) {
            name = answer.name.trimmed();
            break;
        }
        const Prompt::Button again =
            Prompt::message(QCoreApplication::translate("Project", "Incorrect project name. Save project ?"),
                            Prompt::Kind::Warning, Prompt::Yes | Prompt::No | Prompt::Cancel);
        if (again == Prompt::No)
            return QStringLiteral("1");
        if (again != Prompt::Yes)
            return QStringLiteral("-1");
    }

    TProjectTable& project = *Data->Project;
    const int category = project.FieldByName("DEF_CAT_ID")->AsInteger();
    const QString description = text(project, "Desc");
    const std::string oldDir = folderOfStoredName(storedName(project));
    const QString newId = CreateProject(name, description, category);
    if (newId == QLatin1String("-1")) {
        g_lastSaveFailed = true;
        return newId;
    }
    CopyProjectRecord(newId);
    setText(project, "Name", name);
    // The copy proves its own site with its own key, made when it is first needed.
    if (project.MetaRecord().IndexOf("INDEXNOWKEY") >= 0)
        setText(project, "INDEXNOWKEY", QString());
    // The work in hand (URLs, results, choices, the audit of the last crawl)
    // goes with the new name; the old project keeps its row and files as they were.
    copySideTables(oldDir, folderOfStoredName(fromQ(name)));
    project.AdoptProjectTables();
    setCaption(ProjectWindowCaption(name));
    storeProjectPages();
    return writeCurrentProject() ? QStringLiteral("1") : QStringLiteral("-1");
}

QString RenameProject(const QString& id, const QString& newName)
{
    const QString name = newName.trimmed();
    if (CheckProjectName(name) != ProjectNameCheck::Ok) {
        MessageWithHelp(QCoreApplication::translate("Project", "Incorect project name."), Prompt::Kind::Warning,
                        Prompt::Yes | Prompt::No, QStringLiteral("Project.html"));
        return QStringLiteral("-1");
    }
    TProjectTable& project = *Data->Project;
    const int current = CurrentProjectId();
    if (!locateProject(id))
        return QStringLiteral("-1");

    QString result = QStringLiteral("1");
    const QString oldName = CurrentProjectName();
    if (name != oldName) {
        const fs::path from = bytePath(folderOfStoredName(storedName(project)));
        const fs::path to = bytePath(folderOfStoredName(fromQ(name)));
        std::error_code ec;
        // Names differing in case only share their folder.
        const bool moved = !from.empty() && (from == to || (!fs::exists(to, ec) && (fs::rename(from, to, ec), !ec)));
        if (moved) {
            setText(project, "Name", name);
            if (CurrentProjectId() == current)
                setCaption(ProjectWindowCaption(name));
        } else {
            Prompt::message(QCoreApplication::translate("Project", "Cann't rename project directory."),
                            Prompt::Kind::Error, Prompt::Ok);
            result = QStringLiteral("-1");
        }
    }
    project.Locate("PROJ_ID", std::to_string(current));
    return result;
}

void DeleteProject(const QString& id)
{
    if (!locateProject(id))
        return;
    TProjectTable& project = *Data->Project;
    TRep_SettTable& repSett = *Data->Rep_Sett;
    if (hasField(repSett, "PROJ_ID") && repSett.Locate("PROJ_ID", fromQ(id)))
        repSett.Delete();

    const std::string dir = folderOfStoredName(storedName(project));
    std::error_code ec;
    // A damaged name names no folder: only its row goes.
    if (!dir.empty()) {
        std::vector<const char*> tables(kProjectTables.begin(), kProjectTables.end());
        tables.insert(tables.end(), kProjectSideTables.begin(), kProjectSideTables.end());
        for (const char* table : tables) {
            const std::string base = dir + table;
            // The store's half-written temporaries too, or the folder could not go.
            for (const char* suffix : {".pdb", ".bak", ".pdb.tmp", ".bak.tmp"})
                fs::remove(fs::path(base + suffix), ec);
        }
        fs::remove(bytePath(dir), ec);
    }
    project.Delete();
}

void NewDefaultProject()
{
    DeleteProject(QStringLiteral("0"));
    CreateProject(kDefaultName, QString(), 0);
    OpenProject(QStringLiteral("0"));
}

void CopyProjectRecord(const QString& targetId)
{
    TProjectTable& project = *Data->Project;
    if (project.RecordCount() == 0)
        return;
    std::vector<std::string> values;
    values.reserve(project.FieldCount());
    for (int i = 0; i < project.FieldCount(); ++i)
        values.push_back(project.Fields(i)->AsString());
    if (!locateProject(targetId))
        return;
    project.Edit();
    for (int i = 0; i < project.FieldCount(); ++i)
        project.Fields(i)->SetAsString(values[i]);
    project.FieldByName("PROJ_ID")->SetAsString(fromQ(targetId));
    project.Post();
}

bool ProjectPromptFlag()
{
    return g_promptFlag;
}

void SetProjectPromptFlag(bool on)
{
    g_promptFlag = on;
}

int StartUpChoice()
{
    return g_startUpChoice;
}

void SetStartUpChoice(int action)
{
    g_startUpChoice = action;
}

void ClearStartUpChoice()
{
    g_startUpChoice = kStartActionNone;
}
