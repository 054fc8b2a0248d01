#pragma once

#include <QString>
#include <memory>

class InstanceLock;
class TProjectTable;
class TMySimpleTable;
class TMyTable;

// The program home opened for a verb that writes: the single-instance lock
// and the data module, with the named project current (opened through the
// project functions). Frees the data module (which saves its tables) last.
class CliWritableHome {
public:
    CliWritableHome();
    ~CliWritableHome();

    // Takes the lock and creates the data module; false with the message written.
    bool open();
    // Opens the project by name (trimmed, case ignored); false with the message
    // written. `allowDefault`: the scratch project may be used.
    bool openProject(const QString& name, bool allowDefault = false);
    // The project's number, or empty when there is none by that name.
    static QString projectIdByName(const QString& name);
    // Saves the current project's row and tables; false with the message written.
    bool saveProject();

private:
    std::unique_ptr<InstanceLock> m_lock;
    QString m_lastProjectId;  // LPROJ_ID before: the window reopens its own project
    bool m_created = false;
};

// The program home read by a verb that only reads: the tables it needs are
// read in place without writing anything (a full load would refresh each
// ".bak" copy), so nothing in the home changes.
class CliReadOnlyHome {
public:
    CliReadOnlyHome();
    ~CliReadOnlyHome();
    // Loads db/project.pdb; false with the message written.
    bool open();
    TProjectTable& projects() { return *m_projects; }
    // Makes the named project current and loads its tables; false with the message written.
    bool openProject(const QString& name);
    // Also loads the current project's keywords and ranking results (what the
    // reports show); a file that does not exist yet is an empty table. False
    // with the message written.
    bool loadRankingTables();
    // A shared table of db/ ("engine.pdb"), loaded on first use; null with the message written.
    TMySimpleTable* shared(const char* fileName);
    // Reads a table file, writing nothing; false when it cannot be read or parsed.
    static bool readTable(TMyTable& table, const QString& path);

private:
    std::unique_ptr<TProjectTable> m_projects;
    std::unique_ptr<TMySimpleTable> m_engine, m_class;
};

// Takes the home's lock, waiting up to `waitMs` for another holder; false
// with the message (who holds it, or why it cannot be taken) written.
bool CliTakeHomeLock(InstanceLock& lock, int waitMs);

// "project 'NAME' not found" and the like, in one wording.
QString CliNoProject(const QString& name);
