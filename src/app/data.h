#pragma once

#include "app/field_codec.h"
#include "platform/prompt.h"
#include "record_store/project_table.h"
#include "record_store/tables.h"

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// The data module: owns every shared table for the life of the program, points
// at the current project's tables and offers the helpers all tools share.
// Created once at start-up (the instance is `Data`), before the main window.
class TData {
public:
    // Loads the shared tables from Paths::db() and runs the start-up updates,
    // then becomes `Data`. Throws on failure; Loading() then stays true and
    // nothing is saved later.
    TData();
    // Saves rep_sett and system unless creation failed half-way.
    ~TData();
    TData(const TData&) = delete;
    TData& operator=(const TData&) = delete;

    bool Loading() const { return m_loading; }
    // After a database restore: nothing may be saved over the restored files.
    void MarkNotLoaded() { m_loading = true; }

    // Re-points the eight project references at Project's subtables.
    void UpdateProjectReferences();

    // ---- owned shared tables ------------------------------------------------
    std::unique_ptr<TPopulTable> Popul;
    std::unique_ptr<TClassTable> Class;
    std::unique_ptr<TFTypeTable> FType;
    std::unique_ptr<TRep_SettTable> Rep_Sett;
    std::unique_ptr<TEngineTable> Engine;
    // Copy of Engine for the scheduler's unattended runs, so they never move Engine.
    std::unique_ptr<TEngineTable> EngineCopy;
    std::unique_ptr<TCategoryTable> Category;
    std::unique_ptr<TDef_CatTable> Def_Cat;
    std::unique_ptr<TSystemTable> System;
    std::unique_ptr<TProjectTable> Project;
    // Statistics of the scheduler's unattended runs; empty at creation.
    std::unique_ptr<TLnk_StatTable> RunStat;

    // ---- the current project's tables (owned by Project) --------------------
    TEAssignTable* EAssign = nullptr;
    TKeywordTable* Keyword = nullptr;
    TFAssignTable* FAssign = nullptr;
    TCAssignTable* CAssign = nullptr;
    TPAssignTable* PAssign = nullptr;
    TLnk_StatTable* Lnk_Stat = nullptr;
    TLinksTable* Links = nullptr;
    TRankStatTable* RankStat = nullptr;

    // ---- slots for Clone copies made by the tools (not owned) ---------------
    TMySimpleTable* StatRankStat = nullptr; // another project's rankstat
    TMySimpleTable* StatLnkStat = nullptr;  // another project's lnk_stat
    TMySimpleTable* ProjectSnapshot = nullptr;
    TMySimpleTable* ProjectSnapshot2 = nullptr;
    TMySimpleTable* DefCatSnapshot = nullptr;

    // Settings of the update-server account (registry values with the
    // built-in account as defaults): a retired account found in the system
    // row is replaced by the current one at start-up.
    static QString RetiredUpdateUser();
    static QString RetiredUpdatePassword();
    static QString CurrentUpdateUser();
    static QString CurrentUpdatePassword();

private:
    void DataModuleCreate();
    void DataModuleDestroy();
    void UpdateApplicationName();
    void ExportPopul();
    void ExportDefCat();
    void ExportClass();
    void ExportEngine();

    bool m_loading = true;
};

// The single instance; null before start-up creates it and after it is freed.
extern TData* Data;

// The program's version text, which ends the decoded application name.
inline constexpr const char* kProgramVersion = "6.58";

// One line in the debug log, only when the command line carries DEBUG.
void DebugLog(const QString& text);
// The QuickSubmit setting is "1".
bool IsQuickSubmit();

// Opens a help page (file name in the help folder, e.g. "System_options.html").
void ShowHelp(const QString& topic);
// Tests replace the viewer: the hook receives the topic instead of opening it.
void SetHelpOpenerHook(std::function<void(const QString&)> hook);
// Tells ShowHelp that the main window exists (it then checks resources first).
void SetMainWindowExists(bool exists);
// Closes the help viewer this program started last, if any (at exit).
void CloseHelpViewer();
// How a help page is shown where there is no help viewer program: the window
// layer installs the desktop's browser; without one the desktop's opener runs.
void SetHelpUrlOpener(std::function<bool(const QUrl&)> opener);

// text + CR LF + "If you need help with this, click on YES."; Yes opens the topic.
Prompt::Button MessageWithHelp(const QString& text, Prompt::Kind kind, Prompt::Buttons buttons, const QString& topic);

// Free system resources in percent; false with a message when below the minimum.
bool CheckResources(int minimumPercent, bool forWizard);
// The measure behind CheckResources; tests inject one (an empty function restores it).
int FreeSystemResources();
void SetSystemResourcesMeasure(std::function<int()> measure);
