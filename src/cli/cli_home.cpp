#include "cli/cli_home.h"

#include "app/data.h"
#include "app/project.h"
#include "cli/cli_context.h"
#include "cli/cli_util.h"
#include "platform/instance_lock.h"
#include "platform/paths.h"
#include "platform/prompt.h"
#include "platform/text.h"
#include "record_store/program_dir.h"
#include "record_store/project_table.h"
#include "record_store/table_file.h"
#include "record_store/tables.h"

#include "record_store/migrations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <exception>

namespace {

// The row whose Name matches (trimmed, case ignored), or -1.
int rowOfName(TMySimpleTable& projects, const QString& name)
{
    const int field = projects.MetaRecord().IndexOf("Name");
    if (field < 0)
        return -1;
    const QString wanted = name.trimmed();
    for (int i = 0; i < projects.RecordCount(); ++i)
        if (cell(projects, i, "Name").trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

bool CliTakeHomeLock(InstanceLock& lock, int waitMs)
{
    switch (lock.tryLock(waitMs)) {
    case InstanceLock::Result::Acquired:
        return true;
    case InstanceLock::Result::AlreadyHeld: {
        const QString holder = lock.holder();
        CliContext::message(QStringLiteral("The program home %1 is in use by %2 (lock %3): close it and try again, "
                                           "or give --wait SECONDS. Nothing was changed.")
                                .arg(QDir::toNativeSeparators(Paths::home()),
                                     holder.isEmpty() ? QStringLiteral("another process") : holder,
                                     QLatin1String(InstanceLock::Name)));
        return false;
    }
    case InstanceLock::Result::Failed:
        break;
    }
    CliContext::message(QStringLiteral("Cannot take the lock of the program home %1: %2 Nothing was changed.")
                            .arg(QDir::toNativeSeparators(Paths::home()), lock.errorText()));
    return false;
}

QString CliNoProject(const QString& name)
{
    return QStringLiteral("No project named '%1' (see: zephlon projects).").arg(name);
}

namespace {
// A name read from the table that could not name a folder inside the home.
bool refuseDamaged(const QString& storedName)
{
    if (IsSafeProjectName(storedName.trimmed()))
        return false;
    CliContext::message(
        QStringLiteral("Project '%1' is damaged: its name cannot name a folder of the home.").arg(storedName));
    return true;
}
} // namespace

CliWritableHome::CliWritableHome() = default;

CliWritableHome::~CliWritableHome()
{
    if (Data && m_created) {
        TSystemTable& system = *Data->System;
        if (!Data->Loading() && system.RecordCount() > 0 && system.MetaRecord().IndexOf("LPROJ_ID") >= 0) {
            system.First();
            system.Edit();
            system.FieldByName("LPROJ_ID")->SetAsString(fromQ(m_lastProjectId));
            system.Post();
        }
        delete Data;  // saves rep_sett and system
        Data = nullptr;
    }
    if (m_lock)
        m_lock->unlock();
}

bool CliWritableHome::open()
{
    m_lock = std::make_unique<InstanceLock>();
    if (!CliTakeHomeLock(*m_lock, CliContext::lockWaitMs())) {
        m_lock.reset();
        return false;
    }
    try {
        new TData();
        m_created = true;
    } catch (const std::exception& e) {
        delete Data;
        Data = nullptr;
        CliContext::message(QStringLiteral("Cannot read the program home %1: %2").arg(Paths::home(), toQ(e.what())));
        return false;
    }
    // No help viewer is started from a terminal.
    Prompt::setHelpHandler({});
    if (Data->System->RecordCount() > 0 && Data->System->MetaRecord().IndexOf("LPROJ_ID") >= 0) {
        Data->System->First();
        m_lastProjectId = toQ(Data->System->FieldByName("LPROJ_ID")->AsString());
    }
    return true;
}

QString CliWritableHome::projectIdByName(const QString& name)
{
    const int row = rowOfName(*Data->Project, name);
    if (row < 0)
        return {};
    return cell(*Data->Project, row, "PROJ_ID");
}

bool CliWritableHome::openProject(const QString& name, bool allowDefault)
{
    const QString id = projectIdByName(name);
    if (id.isEmpty()) {
        CliContext::message(CliNoProject(name));
        return false;
    }
    if (refuseDamaged(cell(*Data->Project, rowOfName(*Data->Project, name), "Name")))
        return false;
    if (id == QLatin1String("0") && !allowDefault) {
        CliContext::message(QStringLiteral("The project 'default' is the window's scratch project: save it under a "
                                           "name in the program first."));
        return false;
    }
    if (OpenProject(id) != QLatin1String("1")) {
        CliContext::message(QStringLiteral("Cannot load the tables of project '%1'.").arg(name));
        return false;
    }
    return true;
}

bool CliWritableHome::saveProject()
{
    if (SaveProject() == QLatin1String("1"))
        return true;
    CliContext::message(QStringLiteral("Cannot save project '%1' in %2.").arg(CurrentProjectName(), Paths::db()));
    return false;
}

CliReadOnlyHome::CliReadOnlyHome() = default;
CliReadOnlyHome::~CliReadOnlyHome() = default;

namespace {

// The table's own parse, reached from here: LoadFromFile would also refresh
// the file's ".bak" copy, and a reader writes nothing in the home.
struct TableParser : TMyTable {
    static int parse(TMyTable& table, std::string&& content)
    {
        constexpr auto parseContent = &TableParser::parseContent;
        return (table.*parseContent)(std::move(content), false);
    }
};

// Files of 2 GiB or more are not tables (as LoadFromFile judges them).
constexpr qint64 kLargestTable = (qint64{1} << 31) - 1;

} // namespace

bool CliReadOnlyHome::readTable(TMyTable& table, const QString& path)
{
    // Read in place, writing nothing: a damaged file is reported, never repaired from here.
    const QFileInfo info(path);
    std::string content, error;
    if (!info.isFile() || info.size() > kLargestTable || !ReadWholeFile(fromQ(path), content, error))
        return false;
    if (content.size() >= 2 && content[content.size() - 2] == '\r' && content.back() == '\n')
        content.resize(content.size() - 2);
    ScrambleBytes(content.data(), content.size());
    try {
        return TableParser::parse(table, std::move(content)) == TMyTable::kCheckOk;
    } catch (const std::exception&) {
        return false;  // a counter that is not a number
    }
}

bool CliReadOnlyHome::open()
{
    SetProgramDir(Paths::homeBytes());
    m_projects = std::make_unique<TProjectTable>();
    if (!readTable(*m_projects, Paths::db() + QStringLiteral("project.pdb"))) {
        CliContext::message(QStringLiteral("Cannot read %1project.pdb.").arg(Paths::db()));
        return false;
    }
    return true;
}

bool CliReadOnlyHome::openProject(const QString& name)
{
    const int row = rowOfName(*m_projects, name);
    if (row < 0) {
        CliContext::message(CliNoProject(name));
        return false;
    }
    m_projects->MoveTo(row);
    if (refuseDamaged(toQ(m_projects->FieldByName("Name")->AsString())))
        return false;
    // Only the tables the reading verbs show.
    const QString dir = ProjectDirectory(toQ(m_projects->FieldByName("Name")->AsString()));
    if (readTable(m_projects->LinksTable(), dir + QStringLiteral("links.pdb")) &&
        readTable(m_projects->Lnk_StatTable(), dir + QStringLiteral("lnk_stat.pdb"))) {
        MigrateLinksTable(m_projects->LinksTable());
        return true;
    }
    CliContext::message(QStringLiteral("Cannot read the tables of project '%1'.").arg(name));
    return false;
}

bool CliReadOnlyHome::loadRankingTables()
{
    const QString name = toQ(m_projects->FieldByName("Name")->AsString());
    const QString dir = ProjectDirectory(name);
    for (auto [table, file] : {std::pair<TMyTable*, const char*>{&m_projects->KeywordTable(), "keyword.pdb"},
                               {&m_projects->RankStatTable(), "rankstat.pdb"}}) {
        const QString path = dir + QLatin1String(file);
        if (QFile::exists(path) && !readTable(*table, path)) {
            CliContext::message(QStringLiteral("Cannot read %1.").arg(path));
            return false;
        }
    }
    return true;
}

TMySimpleTable* CliReadOnlyHome::shared(const char* fileName)
{
    const std::string file = fileName;
    std::unique_ptr<TMySimpleTable>* slot = file == "engine.pdb" ? &m_engine : &m_class;
    if (*slot)
        return slot->get();
    std::unique_ptr<TMyTable> table;
    if (file == "engine.pdb")
        table = std::make_unique<TEngineTable>();
    else
        table = std::make_unique<TClassTable>();
    if (!readTable(*table, Paths::db() + toQ(file))) {
        CliContext::message(QStringLiteral("Cannot read %1%2.").arg(Paths::db(), toQ(file)));
        return nullptr;
    }
    *slot = std::move(table);
    return slot->get();
}
