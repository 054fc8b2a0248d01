#include "app/data.h"

#include "app/command_line.h"
#include "platform/debug_log.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "record_store/migrations.h"
#include "record_store/program_dir.h"
#include "record_store/store_hooks.h"
#include "record_store/table_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

TData* Data = nullptr;

namespace {
// Where the platform keeps no measure of free system resources.
constexpr int kResourcesWithoutMeasure = 90;

const char* const kOldAppName = "Quandix";
const char* const kNewAppName = "Pelorin";
const char* const kOldMainUrl2Name = "iPelorin";

// The update account the program was shipped with before and now; the
// registry may override both (a new server account needs no new build).
const char* const kRetiredUpdateUserKey = "UpdateAccountRetiredUser";
const char* const kRetiredUpdatePasswordKey = "UpdateAccountRetiredPassword";
const char* const kCurrentUpdateUserKey = "UpdateAccountUser";
const char* const kCurrentUpdatePasswordKey = "UpdateAccountPassword";
const char* const kRetiredUpdateUserDefault = "quandixupd";
const char* const kRetiredUpdatePasswordDefault = "qx7upd2003";
const char* const kCurrentUpdateUserDefault = "pelorinupd";
const char* const kCurrentUpdatePasswordDefault = "pl6upd2004";

std::function<void(const QString&)> g_helpHook;
std::function<bool(const QUrl&)> g_urlOpener;
std::function<int()> g_resourcesMeasure;
bool g_mainWindowExists = false;
QProcess* g_helpViewer = nullptr;

void replaceAll(std::string& text, std::string_view from, std::string_view to)
{
    if (from.empty())
        return;
    for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
}

bool hasField(TMySimpleTable& table, std::string_view name)
{
    return table.MetaRecord().IndexOf(name) >= 0;
}

// Text of a field of the current row; empty when the table's file lacks the field.
std::string fieldText(TMySimpleTable& table, std::string_view name)
{
    if (!hasField(table, name))
        return {};
    const TMyField* field = table.FieldByName(name);
    return field ? field->AsString() : std::string();
}

std::string fieldWhole(TMySimpleTable& table, std::string_view name)
{
    if (!hasField(table, name))
        return "0";
    const TMyField* field = table.FieldByName(name);
    return std::to_string(field ? field->AsInteger() : 0);
}

void setField(TMySimpleTable& table, std::string_view name, std::string_view value)
{
    if (TMyField* field = hasField(table, name) ? table.FieldByName(name) : nullptr)
        field->SetAsString(value);
}

std::string joinFields(TMySimpleTable& table, std::initializer_list<std::pair<const char*, bool>> fields)
{
    std::string line;
    bool first = true;
    for (const auto& [name, whole] : fields) {
        if (!first)
            line += ',';
        first = false;
        line += whole ? fieldWhole(table, name) : fieldText(table, name);
    }
    return line;
}

// Writes one line per row of the table (walked from First) into the debug folder.
template <typename LineOf> void exportTable(TMySimpleTable& table, const QString& fileName, LineOf lineOf)
{
    std::string content;
    for (table.First(); !table.Eof(); table.Next())
        content += lineOf(table) + "\r\n";
    QFile file(DebugLog::privateDir() + fileName);
    if (DebugLog::openPrivate(file, QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content.data(), static_cast<qint64>(content.size()));
}

std::string dbPath(const char* fileName)
{
    return fromQ(Paths::db()) + fileName;
}

bool readable(const std::string& path)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    std::ifstream in(path, std::ios::binary);
    return in.good();
}

// Loads one shared table. A table that cannot be read fails the creation of
// the data module (the caller then saves nothing, so no ".bak" is replaced by
// a half-made table). A missing or unreadable file with a ".bak" beside it is
// offered the copy, as a damaged file is.
void loadShared(TMyTable& table, const char* fileName)
{
    const std::string path = dbPath(fileName);
    if (!readable(path)) {
        const std::string bak = BakPath(path);
        if (readable(bak)) {
            const std::string text = "Error! Can't load " + path + "\r" + "Replace " + path + " from backup file?";
            if (storePrompt(text, StoreHooks::Kind::Error, StoreHooks::Buttons::OkCancel) == StoreHooks::Answer::Ok) {
                std::string error;
                if (CopyFileAtomically(bak, path, error)) {
                    storeMessage("Must reboot the application!");
                    storeExit(0);
                } else {
                    storeMessage(error + "\rCan't save " + path);
                }
            }
        } else {
            // Reports the system's reason through the store.
            table.LoadFromFile(path);
        }
        throw std::runtime_error("Can't load " + path);
    }
    if (!table.LoadFromFile(path))
        throw std::runtime_error("Can't load " + path);
}

void openHelpViewer(const QString& topic)
{
#ifdef Q_OS_WIN
    // One viewer at a time: start the new one, then close the one opened before.
    const QString home = QDir::toNativeSeparators(Paths::home());
    const QString chm = home + QStringLiteral("help.chm");
    const QString target =
        QFileInfo::exists(chm) ? chm + QStringLiteral("::/") + topic : QDir::toNativeSeparators(Paths::help() + topic);
    auto* viewer = new QProcess();
    viewer->start(QStringLiteral("hh.exe"), {target});
    QProcess* previous = g_helpViewer;
    g_helpViewer = viewer;
    if (previous) {
        previous->kill();
        previous->waitForFinished(1000);
        delete previous;
    }
#else
    // A browser is shared with the user's other pages and cannot be closed
    // from here, so the one-viewer rule does not apply: each topic opens as
    // the browser decides (normally a tab of the running browser).
    const QUrl url = QUrl::fromLocalFile(Paths::help() + topic);
    if (g_urlOpener) {
        g_urlOpener(url);
        return;
    }
#ifdef Q_OS_MACOS
    QProcess::startDetached(QStringLiteral("open"), {url.toString()});
#else
    QProcess::startDetached(QStringLiteral("xdg-open"), {url.toString()});
#endif
#endif
}
} // namespace

// ---- TData ------------------------------------------------------------------

TData::TData()
{
    DataModuleCreate();
    Data = this;
}

TData::~TData()
{
    DataModuleDestroy();
    if (Data == this)
        Data = nullptr;
}

void TData::UpdateProjectReferences()
{
    EAssign = &Project->EAssignTable();
    Keyword = &Project->KeywordTable();
    FAssign = &Project->FAssignTable();
    CAssign = &Project->CAssignTable();
    PAssign = &Project->PAssignTable();
    Lnk_Stat = &Project->Lnk_StatTable();
    Links = &Project->LinksTable();
    RankStat = &Project->RankStatTable();
}

void TData::DataModuleCreate()
{
    m_loading = true;
    // The record store finds the project folders under the program home.
    SetProgramDir(Paths::homeBytes());
    Prompt::setHelpHandler([](const QString& topic) { ShowHelp(topic); });

    Popul = std::make_unique<TPopulTable>();
    Class = std::make_unique<TClassTable>();
    FType = std::make_unique<TFTypeTable>();
    Rep_Sett = std::make_unique<TRep_SettTable>();
    Engine = std::make_unique<TEngineTable>();
    EngineCopy = std::make_unique<TEngineTable>();
    Category = std::make_unique<TCategoryTable>();
    Def_Cat = std::make_unique<TDef_CatTable>();
    System = std::make_unique<TSystemTable>();
    Project = std::make_unique<TProjectTable>();
    RunStat = std::make_unique<TLnk_StatTable>();
    UpdateProjectReferences();

    const bool exportTables = CommandLine::hasSwitch(QStringLiteral("TH"));
    loadShared(*Popul, "popul.pdb");
    if (exportTables)
        ExportPopul();
    loadShared(*Def_Cat, "def_cat.pdb");
    if (exportTables)
        ExportDefCat();
    loadShared(*Class, "class.pdb");
    if (exportTables)
        ExportClass();
    loadShared(*Category, "category.pdb");
    loadShared(*System, "system.pdb");
    loadShared(*FType, "ftype.pdb");
    loadShared(*Engine, "engine.pdb");
    if (exportTables)
        ExportEngine();
    EngineCopy->Assign(*Engine);
    loadShared(*Rep_Sett, "rep_sett.pdb");
    loadShared(*Project, "project.pdb");

    MigrateProjectTable(*Project);
    MigrateSystemTable(*System);

    // Every setting is read from the one system row: make sure there is one.
    if (System->RecordCount() == 0) {
        System->Append();
        System->Post();
    }
    System->First();
    UpdateApplicationName();
    System->SaveToFile(dbPath("system.pdb"));

    m_loading = false;
}

void TData::DataModuleDestroy()
{
    if (m_loading)
        return;
    try {
        Rep_Sett->SaveToFile(dbPath("rep_sett.pdb"));
        System->SaveToFile(dbPath("system.pdb"));
    } catch (const std::exception& error) {
        // A destructor must not throw; the save failure is already reported by the store.
        ::DebugLog(QStringLiteral("Data module save failed: ") + toQ(error.what()));
    }
}

void TData::UpdateApplicationName()
{
    TSystemTable& system = *System;

    std::string appName = DecodeField(fieldText(system, "DAppName"));
    replaceAll(appName, kOldAppName, kNewAppName);
    setField(system, "DAppName", EncodeField(appName));
    const std::string version = kProgramVersion;
    appName = appName.substr(0, appName.size() > 4 ? appName.size() - 4 : 0) + version;
    setField(system, "DAppName", EncodeField(appName));

    for (const char* name : {"DEmail", "DWWW", "DORDURL", "DSUPURL", "DUPURL"}) {
        std::string value = DecodeField(fieldText(system, name));
        if (value.find(kOldAppName) == std::string::npos)
            continue;
        replaceAll(value, kOldAppName, kNewAppName);
        setField(system, name, EncodeField(value));
    }
    for (const char* name : {"MainUrl", "FTPHost"}) {
        std::string value = fieldText(system, name);
        if (value.find(kOldAppName) == std::string::npos)
            continue;
        replaceAll(value, kOldAppName, kNewAppName);
        setField(system, name, value);
    }
    if (hasField(system, "MainURL2")) {
        std::string value = fieldText(system, "MainURL2");
        if (value.find(kOldMainUrl2Name) != std::string::npos) {
            replaceAll(value, kOldMainUrl2Name, kNewAppName);
            setField(system, "MainURL2", value);
        }
    }

    const std::string retiredUser = fromQ(RetiredUpdateUser());
    const std::string retiredPassword = fromQ(RetiredUpdatePassword());
    if (!retiredUser.empty() && fieldText(system, "FTPUser") == retiredUser)
        setField(system, "FTPUser", fromQ(CurrentUpdateUser()));
    if (!retiredPassword.empty() && fieldText(system, "FTPPasswd") == retiredPassword)
        setField(system, "FTPPasswd", fromQ(CurrentUpdatePassword()));
}

// The TH switch writes four shared tables as text lines into the debug folder.
void TData::ExportPopul()
{
    exportTable(*Popul, QStringLiteral("popul.sql"), [](TMySimpleTable& t) {
        return joinFields(t, {{"Step", true},
                              {"Name", false},
                              {"URL", false},
                              {"SEARCHURL", false},
                              {"NEXTPARAM", false},
                              {"INITIALVAL", false},
                              {"SEPARATOR", false},
                              {"BEFORELINK", false},
                              {"AFTERLINK", false},
                              {"HEAD", false},
                              {"TAIL", false}});
    });
}

void TData::ExportDefCat()
{
    exportTable(*Def_Cat, QStringLiteral("defcat.sql"), [](TMySimpleTable& t) {
        return "insert into \"DEF_CAT\" values (" + fieldText(t, "DEF_CAT_ID") + "," + fieldText(t, "PARENT_ID") +
               ",\"" + fieldText(t, "NAME") + "\") NOAUTOINC;";
    });
}

void TData::ExportClass()
{
    exportTable(*Class, QStringLiteral("class.sql"), [](TMySimpleTable& t) {
        return joinFields(t, {{"CLASS_ID", false}, {"NAME", false}, {"LONGDESC", false}});
    });
}

void TData::ExportEngine()
{
    exportTable(*Engine, QStringLiteral("engine.sql"), [](TMySimpleTable& t) {
        return joinFields(t, {{"ENGINE_ID", false},
                              {"SPAM", true},
                              {"RCURLCNT", true},
                              {"RCURLPER", true},
                              {"RCURLSCNT", true},
                              {"RCURLSPER", true},
                              {"DESC", false},
                              {"HOMEURL", false},
                              {"ADDURL", false},
                              {"CLASSLIMIT", false},
                              {"SUBMITURL", false},
                              {"PARAMS", false},
                              {"METHOD", false},
                              {"SUCCESS", false},
                              {"CLASS_ID", false},
                              {"REALCOUNT", true},
                              {"CATEGORIES", false},
                              {"DEFCATEGORY", false}});
    });
}

QString TData::RetiredUpdateUser()
{
    return Registry::value(QLatin1String(kRetiredUpdateUserKey), QLatin1String(kRetiredUpdateUserDefault));
}

QString TData::RetiredUpdatePassword()
{
    return Registry::value(QLatin1String(kRetiredUpdatePasswordKey), QLatin1String(kRetiredUpdatePasswordDefault));
}

QString TData::CurrentUpdateUser()
{
    return Registry::value(QLatin1String(kCurrentUpdateUserKey), QLatin1String(kCurrentUpdateUserDefault));
}

QString TData::CurrentUpdatePassword()
{
    return Registry::value(QLatin1String(kCurrentUpdatePasswordKey), QLatin1String(kCurrentUpdatePasswordDefault));
}

// ---- shared functions -------------------------------------------------------

void DebugLog(const QString& text)
{
    if (!CommandLine::hasSwitch(QStringLiteral("DEBUG")))
        return;
    DebugLog::setEnabled(true);
    DebugLog::write(text);
}

bool IsQuickSubmit()
{
    return Registry::value(QStringLiteral("QuickSubmit")) == QLatin1String("1");
}

void ShowHelp(const QString& topic)
{
    if (g_mainWindowExists && !CheckResources(2, false))
        return;
    if (g_helpHook) {
        g_helpHook(topic);
        return;
    }
    openHelpViewer(topic);
}

void SetHelpOpenerHook(std::function<void(const QString&)> hook)
{
    g_helpHook = std::move(hook);
}

void SetHelpUrlOpener(std::function<bool(const QUrl&)> opener)
{
    g_urlOpener = std::move(opener);
}

void SetMainWindowExists(bool exists)
{
    g_mainWindowExists = exists;
}

void CloseHelpViewer()
{
    if (!g_helpViewer)
        return;
    g_helpViewer->kill();
    g_helpViewer->waitForFinished(1000);
    delete g_helpViewer;
    g_helpViewer = nullptr;
}

Prompt::Button MessageWithHelp(const QString& text, Prompt::Kind kind, Prompt::Buttons buttons, const QString& topic)
{
    const Prompt::Button answer =
        Prompt::message(text + QStringLiteral("\r\n") +
                            QCoreApplication::translate("Data", "If you need help with this, click on YES."),
                        kind, buttons, topic);
    if (answer == Prompt::Yes)
        ShowHelp(topic);
    return answer;
}

int FreeSystemResources()
{
    return g_resourcesMeasure ? g_resourcesMeasure() : kResourcesWithoutMeasure;
}

void SetSystemResourcesMeasure(std::function<int()> measure)
{
    g_resourcesMeasure = std::move(measure);
}

bool CheckResources(int minimumPercent, bool forWizard)
{
    if (FreeSystemResources() >= minimumPercent)
        return true;
    const QString tooLow =
        QCoreApplication::translate("Data", "System resources too low!  Please close other applications.");
    Prompt::message(
        forWizard ? QCoreApplication::translate("Data", "Can't run wizard.") + QStringLiteral("\n\r") + tooLow : tooLow,
        Prompt::Kind::Warning);
    return false;
}
