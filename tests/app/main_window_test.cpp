// The main window, start-up and shutdown, driven offscreen on a real program
// home made from the installation data.
#include "app/data.h"
#include "app/database_backup.h"
#include "app/project.h"
#include "app/ui/fm_spider.h"
#include "app/ui/frame_project_setting.h"
#include "app/ui/frm_start_up_wiz.h"
#include "app/ui/linkage_page.h"
#include "app/ui/search_engines_page.h"
#include "app/ui/start_up.h"
#include "app/ui/web_view_host.h"
#include "platform/app_exit.h"
#include "platform/file_dialogs.h"
#include "platform/paths.h"
#include "platform/prompt.h"
#include "record_store/store_hooks.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "platform/zip.h"
#include "record_store/my_table.h"
#include "record_store/program_dir.h"
#include "record_store/tables.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <zip.h>

namespace {

// A program home filled from the installation data, a private settings file,
// and every outside effect (prompts, dialogs, browser, help, exit) recorded.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_home = m_root.path() + QStringLiteral("/home");
        ASSERT_TRUE(Paths::setHome(m_home, true));
        SetProgramDir(fromQ(Paths::home()));
        Registry::useFile(m_root.path() + QStringLiteral("/settings.ini"));
        Prompt::installTestHook();
        FileDialogs::installTestHook();
        Shell::installTestHook();
        SetHelpOpenerHook([this](const QString& topic) { m_helpTopics << topic; });
        WebViewHost::testHook = [this](const QUrl& url) { m_opened << url.toString(); };
        AppExit::setHook([this](int code) { m_exitCodes << code; });
        TfmSpider::startActionDelayMs = 0;
        Data = new TData();
    }

    void TearDown() override
    {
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

    TfmSpider* showWindow()
    {
        m_window = std::make_unique<TfmSpider>();
        m_window->show();
        QCoreApplication::processEvents();
        return m_window.get();
    }

    QAbstractButton* toolButton(TfmSpider::Tool tool)
    {
        return m_window->findChild<QAbstractButton*>(QStringLiteral("toolButton%1").arg(static_cast<int>(tool)));
    }

    QTemporaryDir m_root;
    QString m_home;
    std::unique_ptr<TfmSpider> m_window;
    QStringList m_helpTopics;
    QStringList m_opened;
    QList<int> m_exitCodes;
};

TEST_F(MainWindowTest, FirstShowOpensTheDefaultProjectFromANewHome)
{
    TfmSpider* w = showWindow();
    EXPECT_TRUE(IsDefaultProjectCurrent());
    EXPECT_EQ(CurrentProjectName(), QStringLiteral("default"));
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral(" - default"))) << w->windowTitle().toStdString();
    EXPECT_EQ(w->panelKind(), TfmSpider::Tool::ProjectFunctions);
    EXPECT_EQ(w->titleText(), QStringLiteral("Project functions"));
    EXPECT_TRUE(QFileInfo(Paths::projects() + QStringLiteral("proj_default/links.pdb")).isFile());
}

TEST_F(MainWindowTest, EveryBuiltToolOpensFromItsButtonWithItsTitle)
{
    TfmSpider* w = showWindow();
    struct Case {
        TfmSpider::Tool tool;
        const char* title;
    };
    const Case cases[] = {
        {TfmSpider::Tool::Search, "Search engines"},
        {TfmSpider::Tool::Linkage, "Linkage"},
        {TfmSpider::Tool::ManualSubmit, "Manual Submit"},
        {TfmSpider::Tool::ProjectFunctions, "Project functions"},
    };
    for (const Case& c : cases) {
        QAbstractButton* button = toolButton(c.tool);
        ASSERT_NE(button, nullptr) << c.title;
        button->click();
        EXPECT_EQ(w->titleText(), QString::fromLatin1(c.title));
        EXPECT_EQ(w->currentTool(), c.tool);
    }
    // Opening the manual browser presses "Go to Main Page": URLManual is not set, so the fallback, the page
    // shipped in the home.
    EXPECT_TRUE(m_opened.contains(QStringLiteral("file://") + Paths::home() + QStringLiteral("manual/index.html")))
        << m_opened.join(u',').toStdString();
}

TEST_F(MainWindowTest, WhileTheUpdaterRunsOnlySearchAndLinkageStillOpen)
{
    TfmSpider* w = showWindow();
    w->setUpdateRunning(true);
    w->openTool(TfmSpider::Tool::Search, TfmSpider::Origin::Button);
    EXPECT_EQ(w->currentTool(), TfmSpider::Tool::Search);
    w->openTool(TfmSpider::Tool::ProjectFunctions, TfmSpider::Origin::Button);
    EXPECT_EQ(w->currentTool(), TfmSpider::Tool::Search);
    w->openTool(TfmSpider::Tool::Linkage, TfmSpider::Origin::ToolsMenu);
    EXPECT_EQ(w->currentTool(), TfmSpider::Tool::Linkage);
}

TEST_F(MainWindowTest, WizardRunsFromTheWizardsMenuAndFromButtonsOnlyWithTheFlag)
{
    TfmSpider* w = showWindow();
    int wizardRuns = 0;
    TfmSpider::ToolEntry entry;
    entry.tool = TfmSpider::Tool::Ranking;
    entry.buttonCaption = QStringLiteral("Ranking");
    entry.picture = 12;
    entry.title = QStringLiteral("Ranking");
    entry.wizardsMenuText = QStringLiteral("Ranking wizard");
    entry.createPage = [](TfmSpider*) { return new QLabel(QStringLiteral("ranking")); };
    entry.wizard = [&](TfmSpider*) { ++wizardRuns; };
    w->registerTool(entry);

    w->setWizardsFlag(false);
    toolButton(TfmSpider::Tool::Ranking)->click();
    EXPECT_EQ(wizardRuns, 0);
    w->openTool(TfmSpider::Tool::Ranking, TfmSpider::Origin::WizardsMenu);
    EXPECT_EQ(wizardRuns, 1);
    w->openTool(TfmSpider::Tool::Ranking, TfmSpider::Origin::ToolsMenu);
    EXPECT_EQ(wizardRuns, 1);
    w->setWizardsFlag(true);
    toolButton(TfmSpider::Tool::Ranking)->click();
    EXPECT_EQ(wizardRuns, 2);

    // Too few resources for a wizard: the tool opens, the wizard does not.
    SetSystemResourcesMeasure([] { return 4; });
    toolButton(TfmSpider::Tool::Ranking)->click();
    SetSystemResourcesMeasure(nullptr);
    EXPECT_EQ(wizardRuns, 2);
    EXPECT_EQ(w->currentTool(), TfmSpider::Tool::Ranking);
    EXPECT_TRUE(Prompt::shownTexts().last().startsWith(QStringLiteral("Can't run wizard.")));
}

TEST_F(MainWindowTest, AddUrlSkipsBlanksAndDuplicatesAndStoresNewRows)
{
    TfmSpider* w = showWindow();
    w->AddUrl(QStringLiteral("  https://example.org/a.html "));
    w->AddUrl(QStringLiteral("https://example.org/a.html"));
    w->AddUrl(QStringLiteral("   "));
    w->AddUrl(QStringLiteral("https://example.org/b.html"));
    ASSERT_EQ(Data->Links->RecordCount(), 2);
    EXPECT_EQ(Data->Links->Records(0)->FieldByName("Url")->AsString(), "https://example.org/a.html");
    EXPECT_FALSE(Data->Links->Records(0)->FieldByName("Selected")->AsBoolean());
    EXPECT_EQ(w->spiderUrls()->size(), 2);
    EXPECT_EQ(w->submitUrls()->size(), 2);
    EXPECT_EQ(w->spiderUrls()->at(1).linkId, Data->Links->Records(1)->FieldByName("Link_ID")->AsInteger());
}

TEST_F(MainWindowTest, StoreAndShowProjectRoundTripThroughANamedProject)
{
    TfmSpider* w = showWindow();
    w->AddUrl(QStringLiteral("https://example.org/"));
    w->spiderUrls()->setChecked(0, true);
    // An entry not yet in the table gets a row and its new Link_ID on store.
    w->spiderUrls()->append({QByteArrayLiteral("https://example.org/new.html"), 0, true, 0});
    w->StoreProject();
    ASSERT_EQ(Data->Links->RecordCount(), 2);
    EXPECT_TRUE(Data->Links->Records(0)->FieldByName("Selected")->AsBoolean());
    EXPECT_NE(w->spiderUrls()->at(1).linkId, 0);

    w->spiderUrls()->clear();
    w->ShowProject();
    ASSERT_EQ(w->spiderUrls()->size(), 2);
    EXPECT_EQ(w->submitUrls()->at(1).url(), QStringLiteral("https://example.org/new.html"));
    EXPECT_TRUE(w->submitUrls()->at(1).checked);
    EXPECT_EQ(w->submitUrls()->at(1).lastSubmitText(), QStringLiteral("--"));
}

TEST_F(MainWindowTest, SearchPageSubstitutesTheKeywordAndOpensTheResult)
{
    EXPECT_EQ(SearchEnginesPage::searchAddress(QStringLiteral("https://s.example/?q=[search]&again=[search]"),
                                               QStringLiteral("red shoes")),
              QStringLiteral("https://s.example/?q=red shoes&again=red shoes"));

    TfmSpider* w = showWindow();
    w->openTool(TfmSpider::Tool::Search, TfmSpider::Origin::Button);
    SearchEnginesPage* page = w->searchPage();
    ASSERT_NE(page, nullptr);
    ASSERT_GT(page->engineList()->topLevelItemCount(), 0) << "db/search.pdb lists engines";
    page->engineList()->setCurrentItem(page->engineList()->topLevelItem(0));
    page->keywordBox()->setEditText(QStringLiteral("zephlon"));
    page->search();
    ASSERT_EQ(m_opened.size(), 1);
    EXPECT_TRUE(m_opened[0].contains(QStringLiteral("zephlon"))) << m_opened[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(Paths::db() + QStringLiteral("search.pdbd")));
}

TEST_F(MainWindowTest, LinkagePageListsEnginesAndChecksThemAll)
{
    TfmSpider* w = showWindow();
    w->openTool(TfmSpider::Tool::Linkage, TfmSpider::Origin::Button);
    LinkagePage* page = w->linkagePage();
    ASSERT_NE(page, nullptr);
    ASSERT_GT(page->engineList()->topLevelItemCount(), 0);
    EXPECT_TRUE(page->checkedEngines().isEmpty());
    page->checkAll();
    EXPECT_EQ(page->checkedEngines().size(), page->engineList()->topLevelItemCount());
    EXPECT_FALSE(page->checkedEngines().first().url.isEmpty());
    page->uncheckAll();
    EXPECT_TRUE(page->checkedEngines().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Paths::db() + QStringLiteral("linkage.pdbd")));
}

TEST_F(MainWindowTest, BackupThenRestoreBringsBackTheTablesAndEndsTheProgram)
{
    TfmSpider* w = showWindow();
    w->AddUrl(QStringLiteral("https://example.org/kept.html"));
    Data->Links->SaveToFile(fromQ(Paths::projects() + QStringLiteral("proj_default/links.pdb")));
    const QString archive = m_root.path() + QStringLiteral("/backup.pdz");
    FileDialogs::queueAnswer(archive);
    w->BackupDatabase();
    EXPECT_EQ(Prompt::shownTexts().last(), QStringLiteral("Backup completed in ") + archive);
    EXPECT_TRUE(Zip::entryNames(archive).contains(QStringLiteral("db/projects/proj_default/links.pdb")));

    // Lose the table, then restore it.
    QFile::remove(Paths::projects() + QStringLiteral("proj_default/links.pdb"));
    FileDialogs::queueAnswer(archive);
    w->RestoreDatabase();
    EXPECT_EQ(Prompt::shownTexts().last(),
              QStringLiteral("Restore completed from ") + archive + QStringLiteral("\rMust reboot the main program "))
        << Prompt::shownTexts().last().toStdString();
    EXPECT_EQ(m_exitCodes, QList<int>{0});
    EXPECT_TRUE(Data->Loading()) << "nothing may be saved over the restored files";
    TLinksTable links;
    links.LoadFromFile(fromQ(Paths::projects() + QStringLiteral("proj_default/links.pdb")));
    EXPECT_EQ(links.RecordCount(), 1);
}

TEST_F(MainWindowTest, HostileArchiveIsRefusedAndChangesNothing)
{
    TfmSpider* w = showWindow();
    const QString archive = m_root.path() + QStringLiteral("/hostile.pdz");
    {
        int error = 0;
        zip_t* z = zip_open(archive.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(z, nullptr);
        static const char evil[] = "pwned";
        zip_source_t* s1 = zip_source_buffer(z, evil, sizeof evil - 1, 0);
        zip_file_add(z, "db/../../escaped.txt", s1, ZIP_FL_ENC_UTF_8);
        zip_source_t* s2 = zip_source_buffer(z, evil, sizeof evil - 1, 0);
        zip_file_add(z, "db/system.pdb", s2, ZIP_FL_ENC_UTF_8);
        ASSERT_EQ(zip_close(z), 0);
    }
    QFile system(Paths::db() + QStringLiteral("system.pdb"));
    ASSERT_TRUE(system.open(QIODevice::ReadOnly));
    const QByteArray before = system.readAll();
    system.close();

    FileDialogs::queueAnswer(archive);
    w->RestoreDatabase();
    EXPECT_TRUE(m_exitCodes.isEmpty());
    EXPECT_TRUE(Prompt::shownTexts().last().startsWith(QStringLiteral("Restore failed: nothing was changed.")));
    EXPECT_FALSE(QFileInfo::exists(m_root.path() + QStringLiteral("/escaped.txt")));
    ASSERT_TRUE(system.open(QIODevice::ReadOnly));
    EXPECT_EQ(system.readAll(), before);
}

TEST_F(MainWindowTest, ClosingWithTheDefaultProjectAndCancelKeepsRunningButWritesTheProjectTable)
{
    TfmSpider* w = showWindow();
    QFile::remove(Paths::db() + QStringLiteral("project.pdb"));
    // The project-name dialog answers Cancel (its default, with an empty queue).
    CurrentProjectHost().askName = [](const QString& caption, bool cancelVisible) {
        EXPECT_EQ(caption, QStringLiteral("Please save this project prior to closing this program"));
        EXPECT_TRUE(cancelVisible);
        return ProjectNameAnswer{ProjectNameAnswer::Cancel, {}};
    };
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(QFileInfo::exists(Paths::db() + QStringLiteral("project.pdb")));

    // Saved under a name: the window closes and LPROJ_ID names the project.
    CurrentProjectHost().askName = [](const QString&, bool) {
        return ProjectNameAnswer{ProjectNameAnswer::Ok, QStringLiteral("My Site")};
    };
    EXPECT_TRUE(w->close());
    Data->System->First();
    EXPECT_EQ(toQ(Data->System->FieldByName("LPROJ_ID")->AsString()), QString::number(CurrentProjectId()));
    EXPECT_EQ(CurrentProjectName(), QStringLiteral("My Site"));
    CurrentProjectHost().askName = nullptr;
}

TEST_F(MainWindowTest, ClosingAfterAFailedSaveAsksAndNeverLosesTheProject)
{
    TfmSpider* w = showWindow();
    CurrentProjectHost().askName = [](const QString&, bool) {
        return ProjectNameAnswer{ProjectNameAnswer::Ok, QStringLiteral("Kept")};
    };
    ASSERT_EQ(SaveProject(), QStringLiteral("1"));
    CurrentProjectHost().askName = nullptr;
    w->AddUrl(QStringLiteral("http://kept.test/"));
    // A directory where the save writes its temporary file: the write fails
    // even for root.
    const QString links = Paths::projects() + QStringLiteral("proj_kept/links.pdb");
    const QString blocker = links + QStringLiteral(".tmp");
    ASSERT_TRUE(QDir().mkpath(blocker + QStringLiteral("/x")));
    auto urlsOnDisk = [&] {
        TMyTable table;
        EXPECT_TRUE(table.LoadFromFile(fromQ(links)));
        return table.RecordCount();
    };
    // The store reports the failed write; the second time the way is cleared
    // while its message shows.
    const StoreHooks savedHooks = storeHooks();
    int storeReports = 0;
    bool clearOnReport = false;
    storeHooks().prompt = [&](const std::string&, StoreHooks::Kind, StoreHooks::Buttons) {
        ++storeReports;
        if (clearOnReport)
            QDir(blocker).removeRecursively();
        return StoreHooks::Answer::Cancel;
    };

    // Cancel: the program stays open.
    Prompt::clearShown();
    Prompt::queueAnswer(Prompt::Cancel);
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    EXPECT_GE(storeReports, 1);
    ASSERT_FALSE(Prompt::shown().empty());
    EXPECT_TRUE(Prompt::shown().back().text.startsWith(QStringLiteral("The project could not be saved.")));
    EXPECT_EQ(Prompt::shown().back().buttons, Prompt::Yes | Prompt::No | Prompt::Cancel);
    EXPECT_EQ(urlsOnDisk(), 0);

    // Yes tries again; with the way cleared the save goes through and the window closes.
    clearOnReport = true;
    Prompt::queueAnswer(Prompt::Yes);
    EXPECT_TRUE(w->close());
    EXPECT_EQ(urlsOnDisk(), 1);
    setStoreHooks(savedHooks);
}

TEST_F(MainWindowTest, ClosingWithoutSavingIsTheUsersChoice)
{
    TfmSpider* w = showWindow();
    CurrentProjectHost().askName = [](const QString&, bool) {
        return ProjectNameAnswer{ProjectNameAnswer::Ok, QStringLiteral("Dropped")};
    };
    ASSERT_EQ(SaveProject(), QStringLiteral("1"));
    CurrentProjectHost().askName = nullptr;
    w->AddUrl(QStringLiteral("http://dropped.test/"));
    ASSERT_TRUE(QDir().mkpath(Paths::projects() + QStringLiteral("proj_dropped/links.pdb.tmp/x")));
    const StoreHooks savedHooks = storeHooks();
    storeHooks().prompt = [](const std::string&, StoreHooks::Kind, StoreHooks::Buttons) {
        return StoreHooks::Answer::Cancel;
    };
    Prompt::clearShown();
    Prompt::queueAnswer(Prompt::No);
    EXPECT_TRUE(w->close());
    ASSERT_FALSE(Prompt::shown().empty());
    EXPECT_TRUE(Prompt::shown().back().text.startsWith(QStringLiteral("The project could not be saved.")));
    setStoreHooks(savedHooks);
}

TEST_F(MainWindowTest, StartActionOpensItsToolOnce)
{
    TfmSpider::startActionDelayMs = 50;
    m_window = std::make_unique<TfmSpider>();
    m_window->setWizardsFlag(false);
    m_window->setStartAction(300);
    m_window->show();
    QCoreApplication::processEvents();
    // Shown, the project open, but the start action waits for its timer.
    EXPECT_EQ(m_window->currentTool(), TfmSpider::Tool::ProjectFunctions);
    EXPECT_EQ(m_window->page(TfmSpider::Tool::Submission), nullptr);

    auto waitFor = [](const std::function<bool()>& done) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    waitFor([&] { return m_window->currentTool() == TfmSpider::Tool::Submission; });
    EXPECT_EQ(m_window->currentTool(), TfmSpider::Tool::Submission);
    EXPECT_EQ(m_window->panelKind(), TfmSpider::Tool::Submission);
    QPointer<QWidget> page = m_window->page(TfmSpider::Tool::Submission);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());

    // Showing the window again does not repeat it.
    m_window->openProjectTab(TfmSpider::SettingsTab, TfmSpider::Origin::Button);
    m_window->hide();
    m_window->show();
    QElapsedTimer later;
    later.start();
    waitFor([&] { return later.elapsed() > 300; });
    EXPECT_EQ(m_window->currentTool(), TfmSpider::Tool::ProjectFunctions);
    EXPECT_TRUE(!page || !page->isVisible());
}

// Renders the main window and each of its pages, for a person to look at.
TEST_F(MainWindowTest, RendersScreenshotsOfTheWindowAndItsPages)
{
    TfmSpider* w = showWindow();
    w->resize(1180, 780);
    const QString dir = QStringLiteral(ZEPHLON_BINARY_DIR) + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    auto shoot = [&](const QString& name) {
        QCoreApplication::processEvents();
        EXPECT_TRUE(w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
    };
    shoot(QStringLiteral("main_project_settings"));
    w->openProjectTab(TfmSpider::SpiderTab, TfmSpider::Origin::ToolsMenu);
    shoot(QStringLiteral("main_spider"));
    w->openTool(TfmSpider::Tool::Submission, TfmSpider::Origin::ToolsMenu);
    shoot(QStringLiteral("main_submit"));
    w->openTool(TfmSpider::Tool::Search, TfmSpider::Origin::Button);
    shoot(QStringLiteral("main_search_engines"));
    w->openTool(TfmSpider::Tool::Linkage, TfmSpider::Origin::Button);
    shoot(QStringLiteral("main_linkage"));
    w->openTool(TfmSpider::Tool::ManualSubmit, TfmSpider::Origin::Button);
    shoot(QStringLiteral("main_manual_submit"));
}

// At the size the window opens with, every tool of the left column is in
// sight; at the smallest size the column scrolls with its bar showing.
TEST_F(MainWindowTest, EveryToolOfTheLeftColumnIsReachable)
{
    TfmSpider* w = showWindow();
    auto* area = w->findChild<QScrollArea*>(QStringLiteral("leftScroll"));
    ASSERT_NE(area, nullptr);
    const QList<QToolButton*> buttons = area->widget()->findChildren<QToolButton*>();
    ASSERT_GE(buttons.size(), 10);
    auto hidden = [&] {
        QStringList out;
        const QRect sight = area->viewport()->rect();
        for (QToolButton* b : buttons)
            if (!sight.contains(QRect(b->mapTo(area->viewport(), QPoint(0, 0)), b->size())))
                out << b->text().simplified();
        return out;
    };
    QTest::qWait(50);
    EXPECT_EQ(w->size(), QSize(1100, 740));
    EXPECT_EQ(hidden(), QStringList());
    QDir().mkpath(QStringLiteral(ZEPHLON_BINARY_DIR "/screenshots"));
    w->grab().save(QStringLiteral(ZEPHLON_BINARY_DIR "/screenshots/main_default_size.png"));

    w->resize(w->minimumSize());
    QTest::qWait(50);
    EXPECT_TRUE(hidden().isEmpty() || area->verticalScrollBar()->isVisible()) << hidden().join(u',').toStdString();
    w->grab().save(QStringLiteral(ZEPHLON_BINARY_DIR "/screenshots/main_minimum_size.png"));
    // Each tool still opens from its button.
    for (QToolButton* b : buttons) {
        area->ensureWidgetVisible(b);
        EXPECT_TRUE(area->viewport()->rect().intersects(QRect(b->mapTo(area->viewport(), QPoint(0, 0)), b->size())))
            << b->text().simplified().toStdString();
    }
}

TEST_F(MainWindowTest, FailedBackupIsNotReportedAsMade)
{
    TfmSpider* w = showWindow();
    FileDialogs::queueAnswer(m_root.path() + QStringLiteral("/no/such/folder/backup.pdz"));
    w->BackupDatabase();
    ASSERT_FALSE(Prompt::shown().empty());
    EXPECT_EQ(Prompt::shown().back().kind, Prompt::Kind::Error);
    for (const QString& text : Prompt::shownTexts())
        EXPECT_FALSE(text.startsWith(QStringLiteral("Backup completed"))) << text.toStdString();
}

// A language module beside the program turns the main window, the start-up
// wizard and the messages to its language; without one everything is English.
TEST_F(MainWindowTest, LanguageModulesTranslateTheWindowWizardAndMessages)
{
    const QString built = QStringLiteral(ZEPHLON_BINARY_DIR) + QStringLiteral("/languages/zephlon");
    const QString shots = QStringLiteral(ZEPHLON_BINARY_DIR) + QStringLiteral("/screenshots");
    QDir().mkpath(shots);
    struct Case {
        const char* extension;
        const char* projectsMenu;
        const char* toolsMenu;
        const char* projectButton;
        const char* submitTitle;
        const char* welcome;
        const char* restoreFailed;
        const char* yesButton;
        const char* screenshot;
    };
    const Case cases[] = {
        {".deu", "&Projekte", "&Werkzeuge", "Projekt-\nfunktionen", "Eintragen", "Willkommen im Startmenü von Zephlon!",
         "Wiederherstellung fehlgeschlagen", "&Ja", "main_language_deu"},
        {".esn", "&Proyectos", "&Herramientas", "Funciones\ndel proyecto", "Dar de alta",
         "¡Bienvenido al menú de inicio de Zephlon!", "La restauración ha fallado", "&Sí", "main_language_esn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        // Only one module beside the "program", as an installation has it.
        QTemporaryDir programDir;
        ASSERT_TRUE(QFile::copy(built + QLatin1String(c.extension),
                                programDir.path() + QStringLiteral("/zephlon") + QLatin1String(c.extension)));
        auto modules = StartUp::installLanguageModules(programDir.path() + QStringLiteral("/zephlon"));
        ASSERT_EQ(modules.size(), 1u);
        // These modules carry the wizard's texts, so the wizard is still shown.
        EXPECT_EQ(StartUp::languageMarker(), QStringLiteral("ENGLISH"));

        TfmSpider* w = showWindow();
        w->resize(1180, 780);
        QStringList menus;
        for (QAction* a : w->menuBar()->actions())
            menus << a->text();
        EXPECT_TRUE(menus.contains(QString::fromUtf8(c.projectsMenu))) << menus.join(u'|').toStdString();
        EXPECT_TRUE(menus.contains(QString::fromUtf8(c.toolsMenu))) << menus.join(u'|').toStdString();
        ASSERT_NE(toolButton(TfmSpider::Tool::ProjectFunctions), nullptr);
        EXPECT_EQ(toolButton(TfmSpider::Tool::ProjectFunctions)->text(), QString::fromUtf8(c.projectButton));
        w->openTool(TfmSpider::Tool::Submission, TfmSpider::Origin::Button);
        EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("title"))->text(), QString::fromUtf8(c.submitTitle));
        w->openTool(TfmSpider::Tool::ProjectFunctions, TfmSpider::Origin::Button);
        QCoreApplication::processEvents();
        EXPECT_TRUE(w->grab().save(shots + QLatin1Char('/') + QLatin1String(c.screenshot) + QStringLiteral(".png")));

        EXPECT_EQ(TfrmStartUpWiz::heading(QStringLiteral("Zephlon")), QString::fromUtf8(c.welcome));
        {
            TfrmStartUpWiz wizard(QStringLiteral("Zephlon"));
            wizard.show();
            QCoreApplication::processEvents();
            EXPECT_TRUE(wizard.grab().save(shots + QStringLiteral("/startup_wizard_") + QLatin1String(c.extension + 1) +
                                           QStringLiteral(".png")));
        }
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString::fromUtf8(c.yesButton));

        const QString notAnArchive = m_root.path() + QStringLiteral("/not-a-backup.pdz");
        QFile junk(notAnArchive);
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write("not a zip archive");
        junk.close();
        FileDialogs::queueAnswer(notAnArchive);
        w->RestoreDatabase();
        ASSERT_FALSE(Prompt::shownTexts().isEmpty());
        EXPECT_TRUE(Prompt::shownTexts().last().startsWith(QString::fromUtf8(c.restoreFailed)))
            << Prompt::shownTexts().last().toStdString();
        m_window.reset();
    }
    // The modules are gone with their translators: English again.
    EXPECT_EQ(TfrmStartUpWiz::heading(QStringLiteral("Zephlon")), QStringLiteral("Welcome to the Zephlon start up menu!"));
    TfmSpider* w = showWindow();
    EXPECT_EQ(w->menuBar()->actions().first()->text(), QStringLiteral("&Projects"));
}

} // namespace
