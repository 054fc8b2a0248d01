#pragma once

// A temporary program home with the shared tables, a private settings file and
// scripted prompts, for tests of the data module and the windows that use it.

#include "app/command_line.h"
#include "app/data.h"
#include "platform/paths.h"
#include "platform/prompt.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "record_store/schemas.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

class DataHome : public ::testing::Test {
public:
    using Row = std::map<std::string, std::string>;

protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(Paths::setHome(m_dir.path(), false));
        ASSERT_TRUE(QDir().mkpath(Paths::db()));
        Registry::useFile(m_dir.filePath(QStringLiteral("settings.ini")));
        Prompt::installTestHook();
        CommandLine::setArguments({QStringLiteral("zephlon")});
        SetHelpOpenerHook([this](const QString& topic) { helpTopics.push_back(topic); });
        SetSystemResourcesMeasure({});
        SetMainWindowExists(false);
        Data = nullptr;
    }

    void TearDown() override
    {
        SetHelpOpenerHook({});
        SetSystemResourcesMeasure({});
        SetMainWindowExists(false);
        CommandLine::setArguments({});
        Prompt::removeTestHook();
        Registry::useFile({});
    }

    std::string dbFile(const char* name) const { return fromQ(Paths::db()) + name; }

    // Every shared table with its built-in schema and no rows, plus one system row.
    void createSharedTables(const Row& systemRow = {})
    {
        for (const char* name :
             {"popul", "def_cat", "class", "category", "ftype", "engine", "rep_sett", "project", "system"})
            ASSERT_TRUE(CreateTableFile(name, fromQ(Paths::db())));
        TMyTable system;
        system.LoadFromFile(dbFile("system.pdb"));
        appendRow(system, systemRow);
        ASSERT_TRUE(system.SaveToFile(dbFile("system.pdb")));
    }

    // A table file with the given fields (all text unless a code is given) and rows.
    static void writeTable(const std::string& path, const std::vector<std::pair<std::string, int>>& fields,
                           const std::vector<Row>& rows)
    {
        TMetaRecord meta;
        for (const auto& [name, code] : fields)
            meta.AddField(name, static_cast<uint8_t>(code));
        TMyTable table(&meta);
        for (const Row& row : rows)
            appendRow(table, row);
        ASSERT_TRUE(table.SaveToFile(path));
    }

    static void appendRow(TMySimpleTable& table, const Row& row)
    {
        table.Append();
        for (const auto& [name, value] : row)
            table.FieldByName(name)->SetAsString(value);
        table.Post();
    }

    // The first row of a table file as read back from disk.
    Row readFirstRow(const char* file) const
    {
        TMyTable table;
        table.LoadFromFile(dbFile(file));
        Row row;
        if (table.RecordCount() == 0)
            return row;
        table.First();
        for (int i = 0; i < table.FieldCount(); ++i)
            row[table.FieldName(i)] = table.Fields(i)->AsString();
        return row;
    }

    static QByteArray fileBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    std::vector<QString> helpTopics;
};
