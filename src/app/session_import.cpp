#include "app/session_import.h"

#include "app/data.h"
#include "app/project.h"
#include "platform/paths.h"
#include "platform/prompt.h"
#include "platform/text.h"
#include "record_store/project_table.h"
#include "record_store/tables.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

namespace {

// Session and project files are a few kilobytes; anything far larger is not one.
constexpr qint64 kLargestFile = 4 * 1024 * 1024;

bool readSmallFile(const QString& path, QByteArray& bytes)
{
    // Only a regular file: opening a FIFO or a device would wait for ever.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::path(path.toStdU16String()), ec))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestFile)
        return false;
    bytes = file.read(kLargestFile + 1);
    return bytes.size() <= kLargestFile;
}

std::string_view view(const QByteArray& bytes)
{
    return {bytes.constData(), static_cast<size_t>(bytes.size())};
}

bool containsName(const QStringList& names, const QString& name)
{
    const QString wanted = name.trimmed();
    for (const QString& n : names) {
        if (n.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void setText(TMySimpleTable& table, const char* field, const std::string& value)
{
    if (table.MetaRecord().IndexOf(field) >= 0)
        table.FieldByName(field)->SetAsString(value);
}

} // namespace

bool SessionImport::load(const QString& sessionPath)
{
    m_names.clear();
    m_sessionPath = sessionPath;
    m_folder = QFileInfo(sessionPath).absolutePath();
    QByteArray bytes;
    if (!readSmallFile(sessionPath, bytes))
        return false;
    const auto names = SessionFile::ParseSession(view(bytes));
    if (!names)
        return false;
    for (const std::string& name : *names)
        m_names << toQ(name);
    return true;
}

QString SessionImport::projectFilePath(const QString& name) const
{
    const QString fileName = name + QStringLiteral(".zro");
    QDir folder(m_folder);
    if (folder.exists(fileName))
        return folder.filePath(fileName);
    // Sessions copied from a system whose file names ignore case.
    for (const QString& entry : folder.entryList({QStringLiteral("*.zro")}, QDir::Files)) {
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    }
    return folder.filePath(fileName);
}

SessionImport::Entry SessionImport::check(const QString& name, const QStringList& usedNames) const
{
    Entry entry;
    entry.name = name.trimmed();
    // The name becomes a file name here and a folder name later: a name that
    // could leave either folder is refused before anything is read.
    if (entry.name.isEmpty() || !IsSafeProjectName(entry.name)) {
        entry.status = Status::NameRefused;
        return entry;
    }
    QByteArray bytes;
    const QString path = projectFilePath(entry.name);
    if (!QFileInfo(path).isFile()) {
        entry.status = Status::FileMissing;
        return entry;
    }
    if (!readSmallFile(path, bytes)) {
        entry.status = Status::InvalidFormat;
        return entry;
    }
    const auto project = SessionFile::ParseProject(view(bytes), fromQ(entry.name));
    if (!project) {
        entry.status = Status::InvalidFormat;
        return entry;
    }
    entry.project = *project;
    if (entry.name.compare(QLatin1String("default"), Qt::CaseInsensitive) == 0 || containsName(usedNames, entry.name)) {
        entry.status = Status::NameTaken;
        return entry;
    }
    entry.status = Status::Ready;
    return entry;
}

QStringList SessionImport::projectNames()
{
    QStringList names;
    TProjectTable& project = *Data->Project;
    if (project.MetaRecord().IndexOf("Name") < 0)
        return names;
    // Rows by index: the current project stays where it is.
    for (int i = 0; i < project.RecordCount(); ++i)
        names << toQ(project.Records(i)->FieldByName("Name")->AsString());
    return names;
}

QString SessionImport::messageFor(Status status, const QString& name)
{
    switch (status) {
    case Status::Ready: return {};
    case Status::FileMissing:
        return QCoreApplication::translate("SessionImport", "File not found.");
    case Status::InvalidFormat:
        return QCoreApplication::translate("SessionImport", "Error. Invalid project format.");
    case Status::NameTaken:
        return QCoreApplication::translate("SessionImport", "Project with name '%1' already exists.").arg(name);
    case Status::NameRefused:
        return QCoreApplication::translate("SessionImport", "Incorect project name: '%1'.").arg(name);
    }
    return {};
}

QString SessionImport::categoryQuestion(const QString& category)
{
    // One text per sentence: the "\n\r" between them stays as it is.
    return QCoreApplication::translate("SessionImport",
                                       "No exact correspondence has been found for the \"%1\" category.")
               .arg(category) +
           QStringLiteral("\n\r") +
           QCoreApplication::translate("SessionImport", "If you want to manually choose the  corresponding category, "
                                                        "press the \"Yes\" button.") +
           QStringLiteral("\n\r") +
           QCoreApplication::translate("SessionImport", "Otherwise the first category in the list will be chosen.");
}

int SessionImport::categoryFor(const QString& category, const CategoryChooser& chooseCategory, bool ask)
{
    m_categoryMatched = true;
    TDef_CatTable& defCat = *Data->Def_Cat;
    const std::string wanted = fromQ(category);
    int first = 0;
    for (int i = 0; i < defCat.RecordCount(); ++i) {
        TMyRecord* row = defCat.Records(i);
        if (i == 0)
            first = row->FieldByName("DEF_CAT_ID")->AsInteger();
        if (row->FieldByName("NAME")->AsString() == wanted)
            return row->FieldByName("DEF_CAT_ID")->AsInteger();
    }
    m_categoryMatched = false;
    if (ask &&
        Prompt::message(categoryQuestion(category), Prompt::Kind::Information, Prompt::Yes | Prompt::No) ==
            Prompt::Yes &&
        chooseCategory) {
        const int chosen = chooseCategory();
        if (chosen > 0)
            return chosen;
    }
    return first;
}

int SessionImport::importProject(const QString& name, QStringList& usedNames, const CategoryChooser& chooseCategory,
                                 bool ask)
{
    const Entry entry = check(name, usedNames);
    if (entry.status != Status::Ready) {
        const bool warning = entry.status == Status::NameTaken || entry.status == Status::NameRefused;
        Prompt::message(messageFor(entry.status, entry.name), warning ? Prompt::Kind::Warning : Prompt::Kind::Error,
                        Prompt::Ok);
        return -1;
    }
    const QString id = CreateProject(entry.name, QString(), 1);
    if (id == QLatin1String("-1"))
        return -1;
    TProjectTable& project = *Data->Project;
    const int current = CurrentProjectId();
    if (!project.Locate("PROJ_ID", fromQ(id)))
        return -1;

    // Written into the row as it stands; the project table is saved afterwards.
    const SessionFile::Project& p = entry.project;
    setText(project, "URL", p.url);
    setText(project, "Title", p.title);
    setText(project, "Email", p.email);
    setText(project, "Desc", p.description);
    setText(project, "Author", p.author);
    setText(project, "Name", fromQ(entry.name));
    project.FieldByName("SPLocal")->SetAsBoolean(false);
    project.FieldByName("SPEXTERN")->SetAsBoolean(false);
    std::string keywords;
    for (const std::string& k : p.keywords)
        keywords += (keywords.empty() ? "" : "\r\n") + k;
    setText(project, "KeyWords", keywords);
    // Asked while the new row is current: the chooser writes the directory
    // categories into the current row.
    const int category = categoryFor(toQ(p.category), chooseCategory, ask);
    project.FieldByName("DEF_CAT_ID")->SetAsInteger(category);

    usedNames << entry.name;
    project.Locate("PROJ_ID", std::to_string(current));
    return id.toInt();
}

bool SessionImport::saveProjectTable()
{
    return Data->Project->SaveToFile(fromQ(Paths::db() + QStringLiteral("project.pdb")));
}
