// Backup and restore from the Projects menu, in the program's own loop: the
// projects saved to an archive come back after they were lost, and the program
// ends on its own afterwards without writing over what it restored.

#include "flows/tool_flow.h"
#include "platform/app_exit.h"

#include <set>

namespace {

class BackupFlow : public ToolFlow {
protected:
    void SetUp() override
    {
        ToolFlow::SetUp();
        cli({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Boots"), QStringLiteral("--url"),
             QStringLiteral("http://boots.example/")});
        cli({QStringLiteral("urls"), QStringLiteral("Boots"), QStringLiteral("add"), QStringLiteral("http://boots.example/sale")});
        openAtStart(projectId("Boots"));
        // Restoring ends the program at once; here it leaves the message loop.
        AppExit::setHook([this](int code) {
            exitRequested = code;
            QCoreApplication::exit(code);
        });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it is reset before the fixture is gone.
        AppExit::resetHook();
        ToolFlow::TearDown();
    }

    // Reads the Name column of every row in the program's project table.
    std::set<std::string> projectNames()
    {
        std::set<std::string> names;
        for (const Row& row : rowsOf(QStringLiteral("db/project.pdb")))
            names.insert(row.at("Name"));
        return names;
    }

    // Stays -1 unless the exit hook fires.
    int exitRequested = -1;
};

TEST_F(BackupFlow, ProjectsBackedUpAndLostComeBackFromTheArchive)
{
    const QString archive = scratch(QStringLiteral("safe")) + QStringLiteral("/projects.pdz");
    WindowFlow flow;
    flow.step(QStringLiteral("main window shown"), [] { return mainWindow() && mainWindow()->isVisible(); },
              [] { clickMenu(QStringLiteral("menuProjects"), QStringLiteral("Backup projects")); });
    answerFileDialog(flow, QStringLiteral("backup archive"), archive);
    answerBox(flow, QStringLiteral("Backup completed in"), QStringLiteral("OK"));
    flow.act(QStringLiteral("the projects are lost"), [this] {
        // Drops the Boots row and keeps every other row.
        rewriteTable(QStringLiteral("db/project.pdb"), [](const Row& row) { return row.at("Name") != "Boots"; }, {});
        // The project's folder goes too, so the restore must bring back both the table row and the
        // project's own tables.
        QDir(home + QStringLiteral("db/projects/proj_boots")).removeRecursively();
        clickMenu(QStringLiteral("menuProjects"), QStringLiteral("Restore projects"));
    });
    answerFileDialog(flow, QStringLiteral("restore archive"), archive);
    // No exitProgram here: after this box is answered the restore ends the program through the
    // hook.
    flow.step(
        QStringLiteral("box \"Restore completed\" answered OK"),
        [] { return messageBox() && messageBox()->text().startsWith(QStringLiteral("Restore completed from")); },
        [] {
            screenshot(messageBox(), "flow_restore_done");
            click(WindowFlow::button(messageBox(), QStringLiteral("OK")));
        });

    ASSERT_TRUE(runProgram(flow));
    // 0 shows the program asked to end with a zero code after restoring.
    EXPECT_EQ(exitRequested, 0);
    EXPECT_TRUE(QFileInfo(archive).size() > 0);
    EXPECT_TRUE(projectNames().count("Boots"));
    std::set<std::string> urls;
    for (const Row& row : rowsOf(projectTable("Boots", "links.pdb")))
        urls.insert(row.at("Url"));
    // The URL added in SetUp comes back, and no other.
    EXPECT_EQ(urls, (std::set<std::string>{"http://boots.example/sale"}));
}

} // namespace
