// Import of the older program's sessions: the file rules, the dialog's flow on
// a real program home, and what ends up in the project table on disk.
#include "app/data.h"
#include "app/project.h"
#include "app/session_file.h"
#include "app/session_import.h"
#include "app/ui/fm_spider.h"
#include "app/ui/frame_project_setting.h"
#include "app/ui/frm_import_project.h"
#include "app/ui/web_view_host.h"
#include "platform/app_exit.h"
#include "platform/file_dialogs.h"
#include "platform/paths.h"
#include "platform/prompt.h"
#include "platform/pump.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "record_store/my_table.h"
#include "record_store/program_dir.h"
#include "support/language_module.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>
#include <optional>

namespace {

using Names = std::optional<std::vector<std::string>>;

TEST(SessionFileTest, SessionListsCountPlusOneProjectsOrNothing)
{
    const struct {
        const char* bytes;
        Names expected;
    } cases[] = {
        // Count=0 with four lines lists one project.
        {"[Session]\r\nCount=0\r\nActive=0\r\nOnly One\r\n", std::vector<std::string>{"Only One"}},
        // Blank lines go before counting; the name is what follows the first "=".
        {"\n[Session]\n\nCount=1\n \nActive=1\nP0=Shop\n\nP1=a=b\n", std::vector<std::string>{"Shop", "a=b"}},
        // A lone CR ends a line too, and the count may have leading zeros.
        {"[Session]\rCount=01\rx\rA\rB", std::vector<std::string>{"A", "B"}},
        {"[Session]\r\nCount=1\r\nx\r\nA\r\n", std::nullopt},        // one line short
        {"[session]\r\nCount=0\r\nx\r\nA\r\n", std::nullopt},        // header is exact
        {"[Session]\r\nCount=\r\nx\r\nA\r\n", std::nullopt},
        {"[Session]\r\nCount=-1\r\nx\r\nA\r\n", std::nullopt},
        {"[Session]\r\nCount=1x\r\nx\r\nA\r\nB\r\n", std::nullopt},
        {"[Session]\r\nCount=99999999999999999999999\r\nx\r\nA\r\n", std::nullopt},
        {"[Session]\r\nCount=0\r\nx\r\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SessionFile::ParseSession(c.bytes), c.expected) << c.bytes;
}

std::string projectFile(const std::string& head, int lines = 33)
{
    std::string text = head + "\r\nURL=https://shop.example/\r\nTitle=Shoes & more\r\nEmail=me@shop.example\r\n"
                              "Desc=Boots, shoes\r\nCategory=Music\r\nAuthor=Ann\r\n";
    for (int i = 7; i < 17; ++i)
        text += "Other" + std::to_string(i) + "=\r\n";
    for (int i = 17; i < lines; ++i)
        text += "Keyword" + std::to_string(i - 17) + "=" + (i == 20 ? "" : "kw" + std::to_string(i - 17)) + "\r\n";
    return text;
}

TEST(SessionFileTest, ProjectFileNeedsItsNameAndThirtyThreeLines)
{
    const auto project = SessionFile::ParseProject(projectFile("[my SHOP]"), "My Shop");
    ASSERT_TRUE(project);
    EXPECT_EQ(project->url, "https://shop.example/");
    EXPECT_EQ(project->title, "Shoes & more");
    EXPECT_EQ(project->email, "me@shop.example");
    EXPECT_EQ(project->description, "Boots, shoes");
    EXPECT_EQ(project->category, "Music");
    EXPECT_EQ(project->author, "Ann");
    // Sixteen keyword lines, the empty fourth one left out.
    ASSERT_EQ(project->keywords.size(), 15u);
    EXPECT_EQ(project->keywords.front(), "kw0");
    EXPECT_EQ(project->keywords.back(), "kw15");

    EXPECT_FALSE(SessionFile::ParseProject(projectFile("[Other]"), "My Shop"));
    EXPECT_FALSE(SessionFile::ParseProject(projectFile("[My Shop]", 32), "My Shop"));
    EXPECT_FALSE(SessionFile::ParseProject(projectFile("My Shop"), "My Shop"));
}

// The language modules built from translations/ turn the import's messages into
// German or Spanish, the project and category names put in their place and the
// question's line breaks kept; with no module they are English.
TEST(SessionImportTextTest, LanguageModulesTranslateTheMessages)
{
    struct Case {
        const char* extension; // empty: no module
        const char* nameTaken;
        const char* question;
    };
    const Case cases[] = {
        {"", "Project with name 'Shop' already exists.",
         "No exact correspondence has been found for the \"Arts\" category.\n\rIf you want to manually choose the  "
         "corresponding category, press the \"Yes\" button.\n\rOtherwise the first category in the list will be "
         "chosen."},
        {".deu", "Ein Projekt mit dem Namen 'Shop' ist bereits vorhanden.",
         "Für die Kategorie \"Arts\" wurde keine genaue Entsprechung gefunden.\n\rWenn Sie die passende Kategorie "
         "selbst auswählen möchten, klicken Sie auf \"Ja\".\n\rAndernfalls wird die erste Kategorie der Liste "
         "gewählt."},
        {".esn", "Ya existe un proyecto con el nombre 'Shop'.",
         "No se ha encontrado una correspondencia exacta para la categoría \"Arts\".\n\rSi desea elegir manualmente "
         "la categoría correspondiente, pulse el botón \"Sí\".\n\rDe lo contrario, se elegirá la primera categoría "
         "de la lista."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        const LanguageModuleInForce module(c.extension);
        ASSERT_TRUE(module.ok());
        EXPECT_EQ(SessionImport::messageFor(SessionImport::Status::NameTaken, QStringLiteral("Shop")),
                  QString::fromUtf8(c.nameTaken));
        EXPECT_EQ(SessionImport::categoryQuestion(QStringLiteral("Arts")), QString::fromUtf8(c.question));
    }
}

// A program home made from the installation data with the main window, and a
// folder of old sessions beside it.
class ImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(Paths::setHome(m_root.path() + QStringLiteral("/home"), true));
        SetProgramDir(fromQ(Paths::home()));
        Registry::useFile(m_root.path() + QStringLiteral("/settings.ini"));
        Prompt::installTestHook();
        FileDialogs::installTestHook();
        Shell::installTestHook();
        SetHelpOpenerHook([this](const QString& topic) { m_help << topic; });
        WebViewHost::testHook = [](const QUrl&) {};
        AppExit::setHook([](int) {});
        TfmSpider::startActionDelayMs = 0;
        Data = new TData();
        m_window = std::make_unique<TfmSpider>();
        m_window->show();
        QCoreApplication::processEvents();
        Prompt::clearShown();
        m_sessions = m_root.path() + QStringLiteral("/old");
        QDir().mkpath(m_sessions);
    }

    void TearDown() override
    {
        TfrmImportProject::categoryChooserHook = nullptr;
        Pump::resetHandler();
        m_window.reset();
        delete Data;
        Data = nullptr;
        AppExit::resetHook();
        WebViewHost::testHook = nullptr;
        SetHelpOpenerHook(nullptr);
        Shell::removeTestHook();
        FileDialogs::removeTestHook();
        Prompt::removeTestHook();
        Registry::useFile({});
    }

    static void write(const QString& path, const std::string& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    static std::string oldProject(const std::string& name, const std::string& category, const std::string& keyword)
    {
        std::string text = "[" + name + "]\r\nURL=https://" + keyword + ".example/\r\nTitle=" + name +
                           " title\r\nEmail=owner@" + keyword + ".example\r\nDesc=All about " + keyword +
                           "\r\nCategory=" + category + "\r\nAuthor=Ann\r\n";
        for (int i = 7; i < 17; ++i)
            text += "X=\r\n";
        for (int i = 0; i < 16; ++i)
            text += "Keyword" + std::to_string(i) + "=" + (i < 2 ? keyword + " " + std::to_string(i) : "") + "\r\n";
        return text;
    }

    // The project rows of project.pdb as it is on disk, by name.
    std::map<std::string, std::map<std::string, std::string>> projectsOnDisk() const
    {
        TMyTable table;
        std::map<std::string, std::map<std::string, std::string>> rows;
        if (!table.LoadFromFile(fromQ(Paths::db() + QStringLiteral("project.pdb"))))
            return rows;
        for (int i = 0; i < table.RecordCount(); ++i) {
            auto& row = rows[table.Records(i)->FieldByName("Name")->AsString()];
            for (const char* f : {"PROJ_ID", "URL", "Title", "Email", "Desc", "Author", "KeyWords", "DEF_CAT_ID"})
                row[f] = table.Records(i)->FieldByName(f)->AsString();
        }
        return rows;
    }

    QTemporaryDir m_root;
    QString m_sessions;
    std::unique_ptr<TfmSpider> m_window;
    QStringList m_help;
};

TEST_F(ImportTest, CheckedProjectsBecomeProjectsOnDiskAndAUsedNameIsSkipped)
{
    ASSERT_NE(CreateProject(QStringLiteral("Taken"), QString(), 0), QStringLiteral("-1"));
    const int current = CurrentProjectId();
    write(m_sessions + QStringLiteral("/session.zro"),
          "[Session]\r\nCount=4\r\nActive=0\r\nP0=Shoe Shop\r\nP1=TAKEN\r\nP2=Cafe\r\nP3=Missing\r\nP4=../up\r\n");
    write(m_sessions + QStringLiteral("/Shoe Shop.zro"), oldProject("Shoe Shop", "Music", "shoes"));
    write(m_sessions + QStringLiteral("/TAKEN.zro"), oldProject("TAKEN", "Music", "taken"));
    // Copied from a system that ignores case in file names.
    write(m_sessions + QStringLiteral("/cafe.ZRO"), oldProject("Cafe", "Coffee bars", "cafe"));
    write(m_root.path() + QStringLiteral("/up.zro"), oldProject("../up", "Music", "up"));

    TfrmImportProject dialog(m_window.get());
    dialog.show();
    EXPECT_FALSE(dialog.importButton()->isEnabled());
    FileDialogs::queueAnswer(m_sessions + QStringLiteral("/session.zro"));
    dialog.browse();
    ASSERT_EQ(dialog.page(), TfrmImportProject::ProjectsPage);
    ASSERT_EQ(dialog.projectList()->count(), 5);
    EXPECT_EQ(dialog.projectList()->item(4)->text(), QStringLiteral("../up"));
    dialog.checkAll();
    EXPECT_TRUE(dialog.importButton()->isEnabled());
    const QString shots = QStringLiteral(ZEPHLON_BINARY_DIR) + QStringLiteral("/screenshots/");
    QDir().mkpath(shots);
    EXPECT_TRUE(dialog.grab().save(shots + QStringLiteral("import_sessions_projects.png")));

    // The used name's warning comes first; then "Coffee bars", which has no
    // exact default category: the user chooses one.
    Prompt::queueAnswer(Prompt::Ok);
    Prompt::queueAnswer(Prompt::Yes);
    TfrmImportProject::categoryChooserHook = [] { return 102; };
    dialog.importChecked();

    EXPECT_EQ(dialog.progress(), 100);
    EXPECT_EQ(dialog.closeButton()->text(), QStringLiteral("Done."));
    const QStringList shown = Prompt::shownTexts();
    EXPECT_TRUE(shown.contains(QStringLiteral("Project with name 'TAKEN' already exists."))) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("File not found.")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Incorect project name: '../up'.")));
    EXPECT_TRUE(shown.contains(SessionImport::categoryQuestion(QStringLiteral("Coffee bars"))));
    EXPECT_EQ(shown.last(), QStringLiteral("Importing the project(s) completed!"));
    EXPECT_EQ(CurrentProjectId(), current);

    auto rows = projectsOnDisk();
    ASSERT_TRUE(rows.count("Shoe Shop"));
    EXPECT_EQ(rows["Shoe Shop"]["URL"], "https://shoes.example/");
    EXPECT_EQ(rows["Shoe Shop"]["Title"], "Shoe Shop title");
    EXPECT_EQ(rows["Shoe Shop"]["Email"], "owner@shoes.example");
    EXPECT_EQ(rows["Shoe Shop"]["Desc"], "All about shoes");
    EXPECT_EQ(rows["Shoe Shop"]["Author"], "Ann");
    EXPECT_EQ(rows["Shoe Shop"]["KeyWords"], "shoes 0\r\nshoes 1");
    EXPECT_EQ(rows["Shoe Shop"]["DEF_CAT_ID"], "102");  // "Music" by its exact name
    ASSERT_TRUE(rows.count("Cafe"));
    EXPECT_EQ(rows["Cafe"]["DEF_CAT_ID"], "102");
    EXPECT_EQ(rows.count("TAKEN") + rows.count("Missing") + rows.count("../up"), 0u);
    EXPECT_EQ(rows.size(), 4u);  // default, Taken and the two imported
    EXPECT_TRUE(QFileInfo::exists(Paths::projects() + QStringLiteral("proj_shoe shop/links.pdb")));
    EXPECT_FALSE(QFileInfo::exists(Paths::db() + QStringLiteral("proj_up")));
    EXPECT_FALSE(QFileInfo::exists(Paths::home() + QStringLiteral("db/proj_up")));

    // Opened, the imported project shows its keywords on the project page.
    const QString shoeId = QString::fromStdString(rows["Shoe Shop"]["PROJ_ID"]);
    ASSERT_EQ(OpenProject(shoeId), QStringLiteral("1"));
    EXPECT_EQ(m_window->projectSettings()->keywords(), (QStringList{QStringLiteral("shoes 0"), QStringLiteral("shoes 1")}));
}

TEST_F(ImportTest, NoAnswerToTheCategoryQuestionTakesTheFirstCategory)
{
    write(m_sessions + QStringLiteral("/SESSION.ZRO"), "[Session]\r\nCount=0\r\nActive=0\r\nTea\r\n");
    write(m_sessions + QStringLiteral("/Tea.zro"), oldProject("Tea", "No such category", "tea"));
    SessionImport session;
    ASSERT_TRUE(session.load(m_sessions + QStringLiteral("/SESSION.ZRO")));
    QStringList used = SessionImport::projectNames();
    Prompt::queueAnswer(Prompt::No);
    const int id = session.importProject(QStringLiteral("Tea"), used);
    ASSERT_GT(id, 0);
    ASSERT_TRUE(SessionImport::saveProjectTable());
    EXPECT_EQ(projectsOnDisk()["Tea"]["DEF_CAT_ID"], "1");
    // Imported once, the name is in use for the next try.
    EXPECT_EQ(session.check(QStringLiteral("tea"), used).status, SessionImport::Status::NameTaken);
}

TEST_F(ImportTest, OnlySessionFilesThatParseAreTaken)
{
    write(m_sessions + QStringLiteral("/other.zro"), "[Session]\r\nCount=0\r\nx\r\nA\r\n");
    write(m_sessions + QStringLiteral("/bad/session.zro"), "[Session]\r\nCount=5\r\nx\r\nA\r\n");
    TfrmImportProject dialog(m_window.get());
    const struct {
        QString path;
        QString message;
    } cases[] = {
        {m_sessions + QStringLiteral("/other.zro"), QStringLiteral("You can only select session.zro")},
        {m_sessions + QStringLiteral("/bad/session.zro"), QStringLiteral("Error. Invalid project format.")},
    };
    for (const auto& c : cases) {
        Prompt::clearShown();
        FileDialogs::queueAnswer(c.path);
        dialog.browse();
        EXPECT_EQ(Prompt::shownTexts(), QStringList{c.message});
        EXPECT_EQ(dialog.page(), TfrmImportProject::BeginPage);
    }
    dialog.showHelp();
    EXPECT_EQ(m_help, QStringList{QStringLiteral("ImportingSessions.html")});
}

TEST_F(ImportTest, LocateSearchesEveryFolderBelowAndStops)
{
    write(m_sessions + QStringLiteral("/a/deep/er/session.zro"), "[Session]\r\nCount=0\r\nx\r\nA\r\n");
    write(m_sessions + QStringLiteral("/b/Session.Zro"), "[Session]\r\nCount=0\r\nx\r\nB\r\n");
    write(m_sessions + QStringLiteral("/b/session.zro.bak"), "not one");
    // A link back up must not send the search round in circles.
    ASSERT_TRUE(QFile::link(m_sessions, m_sessions + QStringLiteral("/a/loop")));

    TfrmImportProject dialog(m_window.get());
    dialog.locate();
    ASSERT_EQ(dialog.page(), TfrmImportProject::SearchPage);
    FileDialogs::queueAnswer(m_sessions + QStringLiteral("/"));
    dialog.browseStartFolder();
    EXPECT_EQ(dialog.startFolderField()->text(), m_sessions);
    dialog.show();
    dialog.startSearch();
    EXPECT_EQ(dialog.folderLine(), QStringLiteral("DONE"));
    EXPECT_TRUE(dialog.grab().save(QStringLiteral(ZEPHLON_BINARY_DIR) + QStringLiteral("/screenshots/import_sessions_search.png")));
    ASSERT_EQ(dialog.foundList()->count(), 2);
    EXPECT_TRUE(dialog.foundList()->item(0)->text().endsWith(QDir::toNativeSeparators(QStringLiteral("a/deep/er/session.zro"))));
    EXPECT_TRUE(dialog.foundList()->item(1)->text().endsWith(QStringLiteral("Session.Zro")));

    dialog.foundList()->setCurrentRow(1);
    dialog.selectFound();
    ASSERT_EQ(dialog.page(), TfrmImportProject::ProjectsPage);
    EXPECT_EQ(dialog.projectList()->item(0)->text(), QStringLiteral("B"));
    dialog.back();
    EXPECT_EQ(dialog.page(), TfrmImportProject::SearchPage);

    // Stop pressed while the first folder is searched ends the search there.
    Pump::setHandler([&dialog] { dialog.stopSearch(); });
    dialog.startSearch();
    EXPECT_EQ(dialog.folderLine(), QStringLiteral("DONE"));
    EXPECT_EQ(dialog.foundList()->count(), 0);
}

TEST_F(ImportTest, MenusOfferImportSupportAndAbout)
{
    auto texts = [this](const char* menu) {
        QStringList out;
        for (QAction* a : m_window->findChild<QMenu*>(QString::fromLatin1(menu))->actions())
            out << a->text();
        return out;
    };
    EXPECT_TRUE(texts("menuProjects").contains(QStringLiteral("Import previous sessions")));
    const QStringList help = texts("menuHelp");
    EXPECT_TRUE(help.contains(QStringLiteral("Support Form")));
    EXPECT_TRUE(help.contains(QStringLiteral("About")));
}

} // namespace
