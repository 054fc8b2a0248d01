// The scheduler as a tool of the main window: its button and page, the
// start-up wizard's choice, Bulk Submit's hand-over and the close hooks.
#include "app/data.h"
#include "app/project.h"
#include "app/ui/fm_spider.h"
#include "app/ui/frm_start_up_wiz.h"
#include "app/ui/start_up.h"
#include "platform/clock.h"
#include "platform/file_dialogs.h"
#include "platform/paths.h"
#include "platform/prompt.h"
#include "platform/registry.h"
#include "platform/scripted_dial_up.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "record_store/my_table.h"
#include "record_store/program_dir.h"
#include "record_store/schemas.h"
#include "scheduler/shed_dialer.h"
#include "scheduler/sheduler_module.h"
#include "scheduler/ui/form_task.h"
#include "scheduler/ui/form_wizard_sheduler.h"
#include "scheduler/ui/frame_sheduler.h"
#include "scheduler/ui/frm_dialer.h"
#include "scheduler/ui/frm_shed_dialer.h"
#include "scheduler/ui/pn_sheduler.h"
#include "submission/ui/pn_submit.h"
#include "support/language_module.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class ShedulerWindowTest : public ::testing::Test {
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
        SetHelpOpenerHook([](const QString&) {});
        TfmSpider::startActionDelayMs = 0;
        Clock::setNow(46000.5);
        // The page looks for the service's start-up entry here, not in the user's folders.
        TFrameSheduler::serviceEnvironment = [root = m_root.path()] {
            SchedulerService::Environment env;
            env.unitFolder = root + QStringLiteral("/systemd");
            env.autostartFolder = root + QStringLiteral("/autostart");
            return env;
        };
        Data = new TData();
        // Two saved projects with a category and a junk address.
        TMySimpleTable& projects = *Data->Project;
        const int current = projects.RecNo();
        for (const char* name : {"Shop", "Blog"}) {
            projects.Append();
            projects.FieldByName("NAME")->SetAsString(name);
            projects.FieldByName("DEF_CAT_ID")->SetAsString("3");
            projects.FieldByName("JUNKEMAIL")->SetAsString("junk@example.test");
            projects.Post();
            m_ids << toQ(projects.FieldByName("PROJ_ID")->AsString());
        }
        if (current >= 0)
            projects.MoveTo(current);
        m_window = std::make_unique<TfmSpider>();
        // Opening the scheduler saves the project: the scratch one stays unsaved.
        m_askName = CurrentProjectHost().askName;
        CurrentProjectHost().askName = [](const QString&, bool) {
            ProjectNameAnswer answer;
            answer.result = ProjectNameAnswer::No;
            return answer;
        };
        m_window->resize(1100, 720);
        m_window->show();
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        m_window.reset();
        CurrentProjectHost().askName = m_askName;
        delete Data;
        Data = nullptr;
        Clock::resetNow();
        TFrameSheduler::serviceEnvironment = [] { return SchedulerService::systemEnvironment(); };
        SetHelpOpenerHook(nullptr);
        Shell::removeTestHook();
        FileDialogs::removeTestHook();
        Prompt::removeTestHook();
        Registry::useFile({});
    }

    int tasksOnDisk() const
    {
        TMyTable table(BuiltInSchema("schedul"));
        if (!table.LoadFromFile(fromQ(Paths::db()) + "schedul.pdb"))
            return -1;
        return table.RecordCount();
    }

    QTemporaryDir m_root;
    QStringList m_ids;
    std::function<ProjectNameAnswer(const QString&, bool)> m_askName;
    std::unique_ptr<TfmSpider> m_window;
};

TEST_F(ShedulerWindowTest, ToolPageWizardChoiceAndCloseHooks)
{
    bool offered = false;
    TfrmStartUpWiz wiz(QStringLiteral("Zephlon"));
    for (int i = 0; i < TfrmStartUpWiz::kChoiceCount; ++i)
        if (TfrmStartUpWiz::toolForChoice(i) == TfmSpider::Tool::Scheduler)
            offered = wiz.isOffered(i);
    EXPECT_TRUE(offered);

    m_window->openTool(TfmSpider::Tool::Scheduler, TfmSpider::Origin::ToolsMenu);
    EXPECT_EQ(m_window->titleText(), QStringLiteral("Scheduler"));
    ASSERT_NE(qobject_cast<TFrameSheduler*>(m_window->page(TfmSpider::Tool::Scheduler)), nullptr);
    ASSERT_NE(qobject_cast<TpnSheduler*>(m_window->panel()), nullptr);
    QCoreApplication::processEvents();
    QDir().mkpath(QStringLiteral(ZEPHLON_BINARY_DIR "/screenshots"));
    m_window->grab().save(QStringLiteral(ZEPHLON_BINARY_DIR "/screenshots/scheduler_window.png"));

    TShedulerModule* module = TShedulerModule::instance();
    ASSERT_NE(module, nullptr);
    EXPECT_FALSE(m_window->computePendingSchedule());
    ASSERT_TRUE(module->core().AddTask(fromQ(m_ids[0]), "Shop", 46001.0, "Weekly", "", false));
    EXPECT_TRUE(m_window->computePendingSchedule());
    m_window->stopInternalScheduler();
    EXPECT_TRUE(module->core().Stopped());
    EXPECT_FALSE(module->core().Timer().isActive());
    EXPECT_EQ(tasksOnDisk(), 1);
}

// Exit, then Cancel at the question about the unsaved project: the program
// stays open and its scheduler runs on (the close had stopped it).
TEST_F(ShedulerWindowTest, CancelledCloseKeepsTheInternalSchedulerRunning)
{
    TShedulerModule* module = TShedulerModule::instance();
    ASSERT_NE(module, nullptr);
    ASSERT_FALSE(module->core().Stopped());
    CurrentProjectHost().askName = [](const QString&, bool) { return ProjectNameAnswer{}; };  // Cancel
    EXPECT_FALSE(m_window->close());
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_FALSE(module->core().Stopped());
    EXPECT_TRUE(module->core().Timer().isActive());
}

TEST_F(ShedulerWindowTest, BulkSubmitHandsTheProjectsToTheBulkAdd)
{
    ASSERT_TRUE(TpnSubmit::bulkHandOver);
    QTimer::singleShot(0, [] {
        auto poll = std::make_shared<std::function<void()>>();
        auto tries = std::make_shared<int>(0);
        *poll = [poll, tries] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog && ++*tries < 300) {
                QTimer::singleShot(10, *poll);
                return;
            }
            if (dialog)
                if (auto* save = dialog->findChild<QPushButton*>(QStringLiteral("btSave")))
                    save->click();
            if (++*tries < 300)
                QTimer::singleShot(10, *poll);  // the second project's dialog
        };
        (*poll)();
    });
    TpnSubmit::bulkHandOver(m_ids, {QStringLiteral("Shop"), QStringLiteral("Blog")});
    for (int i = 0; i < 300 && tasksOnDisk() < 2; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    EXPECT_EQ(tasksOnDisk(), 2);
    EXPECT_EQ(m_window->currentTool(), TfmSpider::Tool::Scheduler);
}

// With dialing before runs switched on, a due task first gets its connection
// through the "Dial-Up" window: an active connection is used without it, and
// "Stop dialing" ends the check with the task still due.
TEST_F(ShedulerWindowTest, DueTaskDialsFirstAndStopDialingLeavesItDue)
{
    Registry::setValue(QStringLiteral("SchedulerDial"), QStringLiteral("1"));
    Registry::setValue(QStringLiteral("SchedulerDialEntry"), QStringLiteral("ISP"));
    TShedDialer::RedialMs = 0;
    TShedDialer::AfterHangUpMs = 0;
    bool online = true;
    ScriptedDialUp* last = nullptr;
    DialUp::setFactory([&] {
        auto dial = std::make_unique<ScriptedDialUp>();
        if (online)
            dial->setActiveConnections({DialUpConnection{QStringLiteral("h1"), {}, {}, QStringLiteral("LAN"), 8, {}}});
        // Dials once, then hears nothing: only "Stop dialing" ends the wait.
        dial->queueDial({ScriptedDialUp::Event{ScriptedDialUp::Event::Dialing}});
        last = dial.get();
        return dial;
    });
    int shown = 0;
    QString caption, bar;
    TfrmShedDialer::shownHook = [&](TfrmShedDialer* window) {
        ++shown;
        QCoreApplication::processEvents();
        caption = window->windowTitle();
        bar = window->findChild<QStatusBar*>(QStringLiteral("statusBar"))->currentMessage();
        window->grab().save(QStringLiteral(ZEPHLON_BINARY_DIR "/screenshots/scheduler_dial_up.png"));
        window->findChild<QPushButton*>(QStringLiteral("btStopDialing"))->click();
    };

    {
        TShedDialer dialer(QStringLiteral("ISP"), false);
        EXPECT_TRUE(TfrmShedDialer::ConnectBeforeRun(dialer, m_window.get()));
        EXPECT_EQ(dialer.Status(), QStringLiteral("Connected AUTO"));
        EXPECT_EQ(shown, 0);
        EXPECT_TRUE(last->dialedEntries().isEmpty());
    }

    online = false;
    TShedulerModule* module = TShedulerModule::instance();
    ASSERT_NE(module, nullptr);
    ASSERT_TRUE(module->core().AddTask(fromQ(m_ids[0]), "Shop", 46000.75, "Weekly", "", false));
    Clock::setNow(46001.0);
    module->core().DueCheck();
    EXPECT_TRUE(module->core().Log().contains(QStringLiteral("Dialing stopped: due tasks wait 15 minutes.")));
    // Stopped by the user: the window stays away for a while, then the task dials again.
    module->core().DueCheck();
    EXPECT_EQ(shown, 1);
    Clock::setNow(46001.0 + 16.0 / (24 * 60));
    module->core().DueCheck();
    EXPECT_EQ(shown, 2);
    TfrmShedDialer::shownHook = nullptr;
    DialUp::setFactory({});
    TShedDialer::RedialMs = 4000;
    TShedDialer::AfterHangUpMs = 4000;

    EXPECT_EQ(caption, QStringLiteral("Dial-Up"));
    EXPECT_EQ(bar, QStringLiteral("Dialing..."));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->dialedEntries(), QStringList{QStringLiteral("ISP")});  // the last window's dialer
    EXPECT_GE(last->hangUps(), 1);
    EXPECT_FALSE(module->core().RunActive());
    // The task on disk is as it was: not submitted, its time not moved.
    TMyTable table(BuiltInSchema("schedul"));
    ASSERT_TRUE(table.LoadFromFile(fromQ(Paths::db()) + "schedul.pdb"));
    ASSERT_EQ(table.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(table.Records(0)->FieldByName("LASTTIME")->AsFloat(), 46000.75);
    EXPECT_FALSE(table.Records(0)->FieldByName("Submited")->AsBoolean());
}

// The German module, installed as the program installs it, turns the
// scheduler's page, panel, task dialogs, wizard and Dial-Up windows to German;
// the periods go into the task table in English all the same, and the
// dialer's state stays English for those who compare it.
TEST_F(ShedulerWindowTest, GermanModuleTranslatesTheWindowsButStoresEnglishPeriods)
{
    const QString shots = QStringLiteral(ZEPHLON_BINARY_DIR "/screenshots/");
    QDir().mkpath(shots);
    LanguageModuleInForce german(".deu");
    ASSERT_TRUE(german.ok());
    m_window = std::make_unique<TfmSpider>();
    m_window->resize(1100, 720);
    m_window->show();
    m_window->openTool(TfmSpider::Tool::Scheduler, TfmSpider::Origin::ToolsMenu);
    auto* page = qobject_cast<TFrameSheduler*>(m_window->page(TfmSpider::Tool::Scheduler));
    ASSERT_NE(page, nullptr);
    TShedulerCore& core = TShedulerModule::instance()->core();
    ASSERT_TRUE(core.AddTask(fromQ(m_ids[0]), "Shop", 46001.0, "2 Months", "", false));
    page->Refresh();

    EXPECT_EQ(m_window->findChild<QPushButton*>(QStringLiteral("btEdit"))->text(),
              QStringLiteral("Aufgabe bearbeiten"));
    QTableWidget* grid = page->grid();
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), QStringLiteral("Intervall"));
    EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("2 Monate"));
    EXPECT_EQ(grid->item(0, 4)->text(), QStringLiteral("Nein"));
    QCoreApplication::processEvents();
    m_window->grab().save(shots + QStringLiteral("scheduler_window_deu.png"));

    auto storedPeriod = [&core](int row) { return core.Tasks().Records(row)->FieldByName("PERIOD")->AsString(); };
    {
        TFormTask modify(core, TFormTask::Mode::Modify, 0, {}, {}, m_window.get());
        modify.show();
        EXPECT_EQ(modify.windowTitle(), QStringLiteral("Ändern"));
        auto* period = modify.findChild<QComboBox*>(QStringLiteral("cbPeriod"));
        EXPECT_EQ(period->currentText(), QStringLiteral("Alle 2 Monate"));
        period->setCurrentIndex(period->findData(QStringLiteral("Weekly")));
        EXPECT_EQ(period->currentText(), QStringLiteral("Wöchentlich"));
        QCoreApplication::processEvents();
        modify.grab().save(shots + QStringLiteral("scheduler_task_dialog_deu.png"));
        modify.findChild<QPushButton*>(QStringLiteral("btSave"))->click();
    }
    EXPECT_EQ(storedPeriod(0), "Weekly");
    EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("Wöchentlich"));
    {
        TFormTask bulk(core, TFormTask::Mode::Bulk, -1, fromQ(m_ids[1]), "Blog", m_window.get());
        auto* period = bulk.findChild<QComboBox*>(QStringLiteral("cbPeriod"));
        EXPECT_EQ(period->itemText(1), QStringLiteral("1 Woche"));
        bulk.setValues(46001.0, QStringLiteral("2 Months"), QStringLiteral("bulk"));
        EXPECT_EQ(period->currentText(), QStringLiteral("2 Monate"));
        EXPECT_EQ(bulk.chosenPeriod(), QStringLiteral("2 Months"));
    }
    {
        TFormWizardSheduler wizard(core, m_window.get());
        wizard.show();
        EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Assistent: Planer - Schritt 1 von 3"));
        wizard.projects()->item(1)->setSelected(true); // Blog
        wizard.next();
        auto* period = wizard.findChild<QComboBox*>(QStringLiteral("cbPeriod"));
        period->setCurrentIndex(period->findData(QStringLiteral("Every 3 Days")));
        EXPECT_EQ(period->currentText(), QStringLiteral("Alle 3 Tage"));
        QCoreApplication::processEvents();
        wizard.grab().save(shots + QStringLiteral("scheduler_wizard_deu.png"));
        wizard.next();
        wizard.next();
    }
    ASSERT_EQ(core.Tasks().RecordCount(), 2);
    EXPECT_EQ(storedPeriod(1), "Every 3 Days");

    {
        TfrmDialer dialer(std::make_unique<ScriptedDialUp>());
        dialer.show();
        EXPECT_EQ(dialer.windowTitle(), QStringLiteral("DFÜ-Verbindung"));
        EXPECT_EQ(dialer.findChild<QPushButton*>(QStringLiteral("btnHangUp"))->text(), QStringLiteral("Auflegen"));
        QCoreApplication::processEvents();
        dialer.grab().save(shots + QStringLiteral("scheduler_dialer_deu.png"));
    }
    DialUp::setFactory([] {
        auto dial = std::make_unique<ScriptedDialUp>();
        dial->setActiveConnections({DialUpConnection{QStringLiteral("h1"), {}, {}, QStringLiteral("LAN"), 8, {}}});
        return dial;
    });
    {
        TShedDialer dialer(QStringLiteral("ISP"), false);
        TfrmShedDialer window(dialer, m_window.get());
        window.show();
        EXPECT_TRUE(dialer.UseActiveConnection());
        EXPECT_EQ(dialer.Status(), QStringLiteral("Connected AUTO"));
        EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("lbStatus"))->text(),
                  QStringLiteral("Automatisch verbunden"));
        EXPECT_EQ(window.findChild<QPushButton*>(QStringLiteral("btStopDialing"))->text(),
                  QStringLiteral("Einwahl abbrechen"));
        QCoreApplication::processEvents();
        window.grab().save(shots + QStringLiteral("scheduler_dial_up_deu.png"));
    }
    DialUp::setFactory({});
    // The window goes before its translator.
    m_window.reset();
}

} // namespace
