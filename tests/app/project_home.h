#pragma once

// A program home with a data module and a fresh default project open, for the
// project operations and their windows. The main window's part is played by a
// host that records captions and answers name questions from a queue.

#include "app/project.h"
#include "data_home.h"
#include "record_store/project_table.h"
#include "record_store/tables.h"

#include <QDir>
#include <deque>
#include <memory>

class ProjectHome : public DataHome {
protected:
    void SetUp() override
    {
        DataHome::SetUp();
        createSharedTables({{"DAppName", EncodeField("Zephlon 6.58")}, {"LPROJ_ID", "0"}});
        // The shipped rep_sett links rows to projects; the built-in schema does not.
        writeTable(dbFile("rep_sett.pdb"), {{"ID", 5}, {"UserName", 1}, {"PROJ_ID", 4}, {"EMAILS", 1}}, {});
        writeTable(dbFile("ftype.pdb"), {{"Name", 1}}, {{{"Name", "html"}}, {{"Name", "htm"}}});
        writeTable(dbFile("def_cat.pdb"), {{"DEF_CAT_ID", 4}, {"PARENT_ID", 4}, {"NAME", 1}}, defCatRows());
        ASSERT_TRUE(QDir().mkpath(Paths::projects()));
        m_data = std::make_unique<TData>();

        ProjectHost host;
        host.showProject = [this] { ++shows; };
        host.storeProject = [this] { ++stores; };
        host.setCaption = [this](const QString& caption) { captions.push_back(caption); };
        host.askName = [this](const QString& caption, bool cancelVisible) {
            askedCaptions.push_back(caption);
            askedCancelVisible.push_back(cancelVisible);
            ProjectNameAnswer answer;
            if (!nameAnswers.empty()) {
                answer = nameAnswers.front();
                nameAnswers.pop_front();
            }
            return answer;
        };
        SetProjectHost(host);
        SetProjectPromptFlag(false);
        ClearStartUpChoice();
        NewDefaultProject();
        Prompt::clearShown();
        captions.clear();
        shows = 0;
    }

    void TearDown() override
    {
        SetProjectHost({});
        m_data.reset();
        DataHome::TearDown();
    }

    // Default categories: two tops named "Arts", one "Business", children and
    // one row too deep to show.
    virtual std::vector<Row> defCatRows() const
    {
        return {
            {{"DEF_CAT_ID", "1"}, {"PARENT_ID", ""}, {"NAME", "Arts"}},
            {{"DEF_CAT_ID", "10"}, {"PARENT_ID", "1"}, {"NAME", "Music"}},
            {{"DEF_CAT_ID", "2"}, {"PARENT_ID", ""}, {"NAME", "Business"}},
            {{"DEF_CAT_ID", "3"}, {"PARENT_ID", ""}, {"NAME", "Arts"}},
            {{"DEF_CAT_ID", "11"}, {"PARENT_ID", "2"}, {"NAME", "Shops"}},
            {{"DEF_CAT_ID", "12"}, {"PARENT_ID", "3"}, {"NAME", "Film"}},
            {{"DEF_CAT_ID", "20"}, {"PARENT_ID", "10"}, {"NAME", "Jazz"}},
        };
    }

    void answerName(const QString& name, ProjectNameAnswer::Result result = ProjectNameAnswer::Ok)
    {
        nameAnswers.push_back({result, name});
    }

    // Creates a named project (not opened) and returns its number.
    int makeProject(const QString& name)
    {
        const QString id = CreateProject(name, QString(), 0);
        EXPECT_NE(id, QStringLiteral("-1"));
        return id.toInt();
    }

    QString projectField(int id, const char* field)
    {
        TProjectTable& project = *Data->Project;
        for (int i = 0; i < project.RecordCount(); ++i) {
            TMyRecord* row = project.Records(i);
            if (row->FieldByName("PROJ_ID")->AsInteger() == id)
                return toQ(row->FieldByName(field)->AsString());
        }
        return QStringLiteral("<no row>");
    }

    static bool projectDirExists(const QString& dirName) { return QDir(Paths::projects() + dirName).exists(); }

    std::unique_ptr<TData> m_data;
    std::deque<ProjectNameAnswer> nameAnswers;
    std::vector<QString> askedCaptions;
    std::vector<bool> askedCancelVisible;
    std::vector<QString> captions;
    int shows = 0;
    int stores = 0;
};
