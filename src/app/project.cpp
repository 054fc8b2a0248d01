#include "app/project.h"

#include "app/data.h"
#include "platform/paths.h"
#include "platform/prompt.h"
#include "platform/text.h"
#include "record_store/program_dir.h"
#include "record_store/project_table.h"
#include "record_store/schemas.h"
#include "record_store/tables.h"

#include <QDir>
#include <QFile>

#include <array>
#include <exception>
#include <stdexcept>
#include <string>

namespace {

ProjectHost g_host;
bool g_promptFlag = false;
int g_startUpChoice = kStartActionNone;

// The per-project tables, in the order they are created, loaded and saved.
constexpr std::array<const char*, 8> kProjectTables = {"eassign", "keyword",  "fassign", "cassign",
                                                       "passign", "lnk_stat", "links",   "rankstat"};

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
    if (Prompt::input(caption, QStringLiteral("Project name"), value)) {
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

bool isDeviceName(const QString& name)
{
    // Windows resolves these (with any extension) to devices, not files.
    const QString base = name.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    static const QStringList fixed = {QStringLiteral("CON"), QStringLiteral("PRN"),    QStringLiteral("AUX"),
                                      QStringLiteral("NUL"), QStringLiteral("CONIN$"), QStringLiteral("CONOUT$")};
    if (fixed.contains(base))
        return true;
    if (base.size() == 4 && (base.startsWith(QLatin1String("COM")) || base.startsWith(QLatin1String("LPT"))))
        return base.at(3) >= QLatin1Char('1') && base.at(3) <= QLatin1Char('9');
    return false;
}

QString withoutSlash(QString dir)
{
    while (dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    return dir;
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
    if (trimmedName.isEmpty() || trimmedName.contains(QLatin1String("..")) || trimmedName.endsWith(QLatin1Char('.')))
        return false;
    static const QString forbidden = QStringLiteral("/\\<>:\"|?*");
    for (const QChar c : trimmedName) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || forbidden.contains(c))
            return false;
    }
    return !isDeviceName(trimmedName);
}

QString IsProjectNameFree(const QString& name)
{
    TProjectTable& project = *Data->Project;
    if (project.RecordCount() == 0 || !hasField(project, "Name"))
        return QStringLiteral("-1");
    const QString wanted = name.trimmed();
    for (int i = 0; i < project.RecordCount(); ++i) {
        TMyField* f = project.Records(i)->FieldByName("Name");
        if (toQ(f->AsString()).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return QStringLiteral("-1");
    }
    return QStringLiteral("1");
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
    // The record store finds the tables under its program directory; follow it.
    const QString home = ProgramDir().empty() ? Paths::home() : toQ(ProgramDir());
    return home + QStringLiteral("db/projects/proj_") + toQ(LowerCaseAscii(fromQ(name.trimmed()))) + QLatin1Char('/');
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
    if (!QDir(dir).exists() && !QDir().mkpath(dir)) {
        Prompt::message(QStringLiteral("Cannot create project directory \"") + QDir::toNativeSeparators(dir) +
                            QStringLiteral("\"."),
                        Prompt::Kind::Error, Prompt::Ok);
        return QStringLiteral("-1");
    }
    bool created = true;
    try {
        for (const char* table : kProjectTables)
            created = CreateTableFile(table, fromQ(dir)) && created;
    } catch (const std::exception&) {
        created = false;
    }
    if (!created) {
        Prompt::message(QStringLiteral("Cannot create project database."), Prompt::Kind::Error, Prompt::Ok);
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

    project.LoadProjectTables();
    Data->UpdateProjectReferences();

    TFTypeTable& ftype = *Data->FType;
    TFAssignTable& fassign = project.FAssignTable();
    for (int i = 0; i < ftype.RecordCount(); ++i) {
        const std::string typeName = ftype.Records(i)->FieldByName("Name")->AsString();
        fassign.Append();
        fassign.FieldByName("Name")->SetAsString(typeName);
        fassign.Post();
    }
    project.SaveProjectTables();

    // The row current before stays current; the loaded tables are the new
    // project's until the next OpenProject.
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
        Prompt::message(QStringLiteral("Error! Can't load project"), Prompt::Kind::Error, Prompt::Ok);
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

QString SaveProject()
{
    if (Data->Project->RecordCount() == 0)
        return QStringLiteral("-1");
    if (IsDefaultProjectCurrent()) {
        const QString result = SaveProjectAs(g_promptFlag ? 1 : 0);
        g_promptFlag = false;
        return result;
    }
    g_promptFlag = false;
    storeProjectPages();
    TProjectTable& project = *Data->Project;
    // A failed write is not a save: callers must not go on to drop the project.
    bool saved = project.SaveToFile(fromQ(Paths::db() + QStringLiteral("project.pdb")));
    saved = project.SaveProjectTables() && saved;
    return saved ? QStringLiteral("1") : QStringLiteral("-1");
}

QString SaveProjectAs(int mode)
{
    QString caption;
    switch (mode) {
    case 0:
        caption = QStringLiteral("Save project as");
        break;
    case 1:
        caption = QStringLiteral("Please save this project prior to opening a new one");
        break;
    case 2:
        caption = QStringLiteral("Please save this project prior to closing this program");
        break;
    default:
        caption = QStringLiteral("save project as");
        break;
    }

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
        const Prompt::Button again = Prompt::message(QStringLiteral("Incorrect project name. Save project ?"),
                                                     Prompt::Kind::Warning, Prompt::Yes | Prompt::No | Prompt::Cancel);
        if (again == Prompt::No)
            return QStringLiteral("1");
        if (again != Prompt::Yes)
            return QStringLiteral("-1");
    }

    TProjectTable& project = *Data->Project;
    const int category = project.FieldByName("DEF_CAT_ID")->AsInteger();
    const QString description = text(project, "Desc");
    const QString newId = CreateProject(name, description, category);
    if (newId == QLatin1String("-1"))
        return newId;
    CopyProjectRecord(newId);
    setText(project, "Name", name);
    setCaption(ProjectWindowCaption(name));
    storeProjectPages();
    return QStringLiteral("1");
}

QString RenameProject(const QString& id, const QString& newName)
{
    const QString name = newName.trimmed();
    if (CheckProjectName(name) != ProjectNameCheck::Ok) {
        MessageWithHelp(QStringLiteral("Incorect project name."), Prompt::Kind::Warning, Prompt::Yes | Prompt::No,
                        QStringLiteral("Project.html"));
        return QStringLiteral("-1");
    }
    TProjectTable& project = *Data->Project;
    const int current = CurrentProjectId();
    if (!locateProject(id))
        return QStringLiteral("-1");

    QString result = QStringLiteral("1");
    const QString oldName = CurrentProjectName();
    if (name != oldName) {
        if (QDir().rename(withoutSlash(ProjectDirectory(oldName)), withoutSlash(ProjectDirectory(name)))) {
            setText(project, "Name", name);
            if (CurrentProjectId() == current)
                setCaption(ProjectWindowCaption(name));
        } else {
            Prompt::message(QStringLiteral("Cann't rename project directory."), Prompt::Kind::Error, Prompt::Ok);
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

    const QString dir = ProjectDirectory(CurrentProjectName());
    for (const char* table : kProjectTables) {
        const QString base = dir + QLatin1String(table);
        // The store's half-written temporaries too, or the folder could not go.
        for (const char* suffix : {".pdb", ".bak", ".pdb.tmp", ".bak.tmp"})
            QFile::remove(base + QLatin1String(suffix));
    }
    QDir().rmdir(withoutSlash(dir));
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
