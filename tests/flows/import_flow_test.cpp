// Importing an older version's session from the Projects menu, in the
// program's own loop: the session's project becomes a project on disk.

#include "app/ui/frm_import_project.h"
#include "flows/tool_flow.h"

#include <QListWidget>
#include <QPushButton>

namespace {

// The fixture starts from a home holding the project "Boots" and a separate folder laid out like
// an older version's session: one index file listing a single project, and that project's own
// file.
class ImportFlow : public ToolFlow {
protected:
    void SetUp() override
    {
        ToolFlow::SetUp();
        // The project has to exist before openAtStart can look up its id; cli fails the test
        // unless the command-line program exits with 0.
        cli({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Boots"), QStringLiteral("--url"),
             QStringLiteral("http://boots.example/")});
        // Writing the id into LPROJ_ID of db/system.pdb makes the program open Boots when it
        // starts, so a project is already loaded when the import runs.
        openAtStart(projectId("Boots"));
        sessions = scratch(QStringLiteral("old"));
        // "Count" is the last project's index.
        writeFile(sessions + QStringLiteral("/session.zro"), "[Session]\r\nCount=0\r\nActive=0\r\nP0=Shoe Shop\r\n");
        // The section header carries the project's name; the test later finds the imported row by
        // that same name, "Shoe Shop".
        QByteArray project = "[Shoe Shop]\r\nURL=https://shoes.example/\r\nTitle=Shoe Shop title\r\n"
                             "Email=owner@shoes.example\r\nDesc=All about shoes\r\nCategory=Music\r\nAuthor=Ann\r\n";
        // i runs from 7 to 16, so ten empty "X=" entries are added.
        for (int i = 7; i < 17; ++i)
            project += "X=\r\n";
        // Sixteen keyword entries are written, and only Keyword0 and Keyword1 hold text. The check
        // on KeyWords expects exactly "shoes 0\r\nshoes 1", so the empty ones must leave nothing
        // behind.
        for (int i = 0; i < 16; ++i)
            project += "Keyword" + QByteArray::number(i) + "=" + (i < 2 ? "shoes " + QByteArray::number(i) : "") + "\r\n";
        writeFile(sessions + QStringLiteral("/Shoe Shop.zro"), project);
    }

    // Returns null while no import window is visible; the last step waits for exactly that.
    static TfrmImportProject* importer() { return WindowFlow::visible<TfrmImportProject>(); }

    QString sessions;
};

TEST_F(ImportFlow, ASessionsProjectBecomesAProjectOnDisk)
{
    WindowFlow flow;
    flow.step(QStringLiteral("main window shown"), [] { return mainWindow() && mainWindow()->isVisible(); },
              [] { clickMenu(QStringLiteral("menuProjects"), QStringLiteral("Import previous sessions")); });
    flow.step(QStringLiteral("import window shown"), [] { return importer() != nullptr; },
              [] { click(named(importer(), "btnBrowse")); });
    answerFileDialog(flow, QStringLiteral("session file"), sessions + QStringLiteral("/session.zro"));
    // One entry is expected because the session lists a single project, P0.
    flow.step(
        QStringLiteral("projects listed"), [] { return named<QListWidget>(importer(), "clbProjects")->count() == 1; },
        [] {
            // Checking all of them selects the one listed project for import.
            click(named(importer(), "btnCheckAll"));
            screenshot(importer(), "flow_import_projects");
            click(named(importer(), "btnImport"));
        });
    answerBox(flow, QStringLiteral("Importing the project(s) completed!"), QStringLiteral("OK"));
    // The close button's caption changes to "Done." once the import has finished; only then is it
    // clicked.
    flow.step(QStringLiteral("import done"), [] { return importer()->closeButton()->text() == QStringLiteral("Done."); },
              [] { click(importer()->closeButton()); });
    flow.step(QStringLiteral("import window closed"), [] { return importer() == nullptr; });
    exitProgram(flow);

    ASSERT_TRUE(runProgram(flow));
    // The pointer refers into projects, which stays alive until the end of the test. If several
    // rows share the name, the last one found is used.
    const Row* shoes = nullptr;
    const std::vector<Row> projects = rowsOf(QStringLiteral("db/project.pdb"));
    for (const Row& row : projects)
        if (row.at("Name") == "Shoe Shop")
            shoes = &row;
    ASSERT_NE(shoes, nullptr);
    EXPECT_EQ(shoes->at("URL"), "https://shoes.example/");
    EXPECT_EQ(shoes->at("Title"), "Shoe Shop title");
    EXPECT_EQ(shoes->at("Desc"), "All about shoes");
    EXPECT_EQ(shoes->at("KeyWords"), "shoes 0\r\nshoes 1");
    // The imported project also got its own links table under the home.
    EXPECT_TRUE(QFile::exists(home + projectTable("Shoe Shop", "links.pdb")));
}

} // namespace
