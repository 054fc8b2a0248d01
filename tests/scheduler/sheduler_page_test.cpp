#include "../app/data_home.h"
#include "app/modal_flag.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "record_store/my_table.h"
#include "record_store/schemas.h"
#include "scheduler/sheduler_module.h"
#include "scheduler/ui/form_ask_sheduler.h"
#include "scheduler/ui/form_task.h"
#include "scheduler/ui/form_wizard_sheduler.h"
#include "scheduler/ui/frame_sheduler.h"
#include "support/language_module.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QTranslator>
#include <functional>

namespace {

constexpr double kNow = 46000.5;
const QString kShots = QStringLiteral(ZEPHLON_BINARY_DIR "/screenshots/");

// Runs `act` on the next modal dialog once it is shown.
void onNextDialog(std::function<void(QWidget*)> act)
{
    QTimer::singleShot(0, [act] {
        std::function<void()> poll;
        auto tries = std::make_shared<int>(0);
        auto step = std::make_shared<std::function<void()>>();
        *step = [act, tries, step] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                act(dialog);
                return;
            }
            if (++*tries < 200)
                QTimer::singleShot(10, *step);
        };
        (*step)();
    });
}

void click(QWidget* dialog, const char* name)
{
    auto* button = dialog->findChild<QPushButton*>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

class ShedulerPageTest : public DataHome {
protected:
    void SetUp() override
    {
        DataHome::SetUp();
        Clock::setNow(kNow);
        createSharedTables();
        TMyTable projects(BuiltInSchema("project"));
        for (const char* name : {"Shop", "Blog", "Forum"}) {
            appendRow(projects, {{"Name", name}, {"DEF_CAT_ID", "3"}, {"JUNKEMAIL", "junk@example.test"}});
            projects.Edit();
            projects.FieldByName("PROJ_ID")->SetAsString(std::to_string(projects.RecNo() + 1));
            projects.Post();
        }
        ASSERT_TRUE(projects.SaveToFile(dbFile("project.pdb")));
        TMyTable tasks(BuiltInSchema("schedul"));
        appendRow(tasks, {{"PROJ_ID", "1"}, {"PROJ_NAME", "Shop"}, {"PERIOD", "2 Months"}, {"TIME", "46001.25"},
                          {"LASTTIME", "46001.25"}, {"Notes", "every other month"}, {"Submited", "false"}});
        ASSERT_TRUE(tasks.SaveToFile(dbFile("schedul.pdb")));
        m_data = std::make_unique<TData>();
        m_module = std::make_unique<TShedulerModule>();
        m_services = QDir(m_dir.path()).filePath(QStringLiteral("user-config"));
        TFrameSheduler::serviceEnvironment = [this] {
            SchedulerService::Environment env;
            env.program = QStringLiteral("/usr/bin/zephlon");
            env.unitFolder = m_services + QStringLiteral("/systemd/user");
            env.autostartFolder = m_services + QStringLiteral("/autostart");
            env.systemd = true;
            env.run = [this](const QString& program, const QStringList& args) {
                m_commands << (QStringList{program} + args).join(QLatin1Char(' '));
                return args.contains(QStringLiteral("enable")) ? m_enableExitCode : 0;
            };
            return env;
        };
        m_page = std::make_unique<TFrameSheduler>(m_module->core());
        m_page->resize(900, 520);
        m_page->show();
        QDir().mkpath(kShots);
    }

    void TearDown() override
    {
        m_page.reset();
        m_module.reset();
        m_data.reset();
        TFrameSheduler::serviceEnvironment = [] { return SchedulerService::systemEnvironment(); };
        Clock::resetNow();
        DataHome::TearDown();
    }

    std::vector<Row> tasksOnDisk() const
    {
        TMyTable table(BuiltInSchema("schedul"));
        EXPECT_TRUE(table.LoadFromFile(dbFile("schedul.pdb")));
        std::vector<Row> rows;
        for (table.First(); !table.Eof(); table.Next()) {
            Row row;
            for (int i = 0; i < table.FieldCount(); ++i)
                row[table.FieldName(i)] = table.Fields(i)->AsString();
            rows.push_back(row);
        }
        return rows;
    }

    std::unique_ptr<TData> m_data;
    std::unique_ptr<TShedulerModule> m_module;
    std::unique_ptr<TFrameSheduler> m_page;
    QString m_services;
    QStringList m_commands;
    int m_enableExitCode = 0; // what "systemctl --user enable" answers
};

TEST_F(ShedulerPageTest, GridShowsTheTasksAndModifyShowsTheStoredPeriod)
{
    QTableWidget* grid = m_page->grid();
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("Shop"));
    EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("2 Months"));
    EXPECT_EQ(grid->item(0, 4)->text(), QStringLiteral("No"));
    m_page->grab().save(kShots + QStringLiteral("scheduler_page.png"));

    grid->selectRow(0);
    QString shownPeriod, shownNotes;
    onNextDialog([&](QWidget* dialog) {
        shownPeriod = dialog->findChild<QComboBox*>(QStringLiteral("cbPeriod"))->currentText();
        shownNotes = dialog->findChild<QLineEdit*>(QStringLiteral("edNotes"))->text();
        EXPECT_TRUE(ModalFlag::isSet());
        EXPECT_TRUE(TFormTask::isOpen());
        dialog->grab().save(kShots + QStringLiteral("scheduler_task_dialog.png"));
        dialog->findChild<QComboBox*>(QStringLiteral("cbPeriod"))->setCurrentText(QStringLiteral("Weekly"));
        click(dialog, "btSave");
    });
    m_page->EditTask();
    EXPECT_EQ(shownPeriod, QStringLiteral("Every 2 Months"));
    EXPECT_EQ(shownNotes, QStringLiteral("every other month"));
    EXPECT_FALSE(TFormTask::isOpen());
    EXPECT_EQ(tasksOnDisk()[0].at("PERIOD"), "Weekly");
    EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("Weekly"));
}

TEST_F(ShedulerPageTest, AddRefusesAProjectAlreadyScheduledAndRemoveAsksFirst)
{
    onNextDialog([&](QWidget* dialog) {
        auto* projects = dialog->findChild<QComboBox*>(QStringLiteral("cbProject"));
        ASSERT_EQ(projects->count(), 3);
        projects->setCurrentText(QStringLiteral("Shop"));
        Prompt::queueAnswer(Prompt::Ok);
        click(dialog, "btSave");  // refused: the dialog stays
        EXPECT_TRUE(dialog->isVisible());
        projects->setCurrentText(QStringLiteral("Blog"));
        click(dialog, "btSave");
    });
    m_page->AddTask();
    EXPECT_TRUE(Prompt::shownTexts().contains(QStringLiteral("This project is already added!")));
    ASSERT_EQ(tasksOnDisk().size(), 2u);
    EXPECT_EQ(tasksOnDisk()[1].at("PROJ_NAME"), "Blog");

    m_page->grid()->selectRow(1);
    Prompt::queueAnswer(Prompt::No);
    m_page->RemoveTask();
    EXPECT_EQ(tasksOnDisk().size(), 2u);
    m_page->grid()->selectRow(1);
    Prompt::queueAnswer(Prompt::Yes);
    m_page->RemoveTask();
    ASSERT_EQ(tasksOnDisk().size(), 1u);
    EXPECT_EQ(tasksOnDisk()[0].at("PROJ_NAME"), "Shop");
}

TEST_F(ShedulerPageTest, WizardAddsATaskPerChosenProject)
{
    onNextDialog([&](QWidget* dialog) {
        auto* wizard = static_cast<TFormWizardSheduler*>(dialog);
        EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Wizard: Scheduler - Step 1 of 3"));
        for (int i = 0; i < wizard->projects()->count(); ++i)
            wizard->projects()->item(i)->setSelected(true);  // Shop (already scheduled), Blog, Forum
        wizard->next();
        wizard->findChild<QComboBox*>(QStringLiteral("cbPeriod"))->setCurrentText(QStringLiteral("Every 3 Days"));
        wizard->next();
        EXPECT_EQ(wizard->findChild<QPushButton*>(QStringLiteral("btNext"))->text(), QStringLiteral("Finish"));
        wizard->findChild<QLineEdit*>(QStringLiteral("edNotes"))->setText(QStringLiteral("from the wizard"));
        wizard->grab().save(kShots + QStringLiteral("scheduler_wizard.png"));
        Prompt::queueAnswer(Prompt::Ok);
        wizard->next();
    });
    m_page->RunWizard();
    EXPECT_TRUE(Prompt::shownTexts().contains(QStringLiteral("Project \"Shop\" is already scheduled for submission!")));
    const std::vector<Row> rows = tasksOnDisk();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].at("PROJ_NAME"), "Blog");
    EXPECT_EQ(rows[2].at("PROJ_NAME"), "Forum");
    EXPECT_EQ(rows[2].at("PERIOD"), "Every 3 Days");
    EXPECT_EQ(rows[2].at("Notes"), "from the wizard");
    EXPECT_EQ(rows[2].at("Submited"), "false");
}

TEST_F(ShedulerPageTest, BulkAddWithTheSameSettingsForAll)
{
    onNextDialog([&](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Add new task"));
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("lbProject"))->text(), QStringLiteral("Blog"));
        auto* period = dialog->findChild<QComboBox*>(QStringLiteral("cbPeriod"));
        EXPECT_EQ(period->itemText(1), QStringLiteral("1 Week"));
        period->setCurrentText(QStringLiteral("1 Week"));
        // An hour ago: already past.
        static_cast<TFormTask*>(dialog)->setValues(kNow - 1.0 / 24, QStringLiteral("1 Week"), QStringLiteral("bulk"));
        dialog->findChild<QCheckBox*>(QStringLiteral("cbSameSettings"))->setChecked(true);
        dialog->grab().save(kShots + QStringLiteral("scheduler_bulk_dialog.png"));
        click(dialog, "btSave");
    });
    Prompt::queueAnswer(Prompt::Ok);  // Shop is already scheduled
    m_page->BulkAdd({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
                    {QStringLiteral("Shop"), QStringLiteral("Blog"), QStringLiteral("Forum")});
    const std::vector<Row> rows = tasksOnDisk();
    ASSERT_EQ(rows.size(), 3u);
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(rows[i].at("PERIOD"), "1 Week");
        EXPECT_EQ(rows[i].at("Notes"), "bulk");
        EXPECT_NEAR(std::stod(rows[i].at("LASTTIME")), std::stod(rows[i].at("TIME")) + 7, 1e-6);
    }
    EXPECT_EQ(rows[2].at("PROJ_NAME"), "Forum");
}

TEST_F(ShedulerPageTest, StartupBoxRegistersAndRemovesTheService)
{
    EXPECT_FALSE(m_page->startupBox()->isChecked());
    m_page->startupBox()->setChecked(true);
    EXPECT_TRUE(QFileInfo::exists(m_services + QStringLiteral("/systemd/user/zephlon-scheduler.service")));
    EXPECT_TRUE(m_commands.contains(QStringLiteral("systemctl --user enable zephlon-scheduler.service")));
    // A page made later shows the entry as it is.
    TFrameSheduler again(m_module->core());
    EXPECT_TRUE(again.startupBox()->isChecked());
    m_page->startupBox()->setChecked(false);
    EXPECT_FALSE(QFileInfo::exists(m_services + QStringLiteral("/systemd/user/zephlon-scheduler.service")));
    EXPECT_TRUE(m_commands.contains(QStringLiteral("systemctl --user disable zephlon-scheduler.service")));
}

// The internal-scheduler question: its answer is returned, "Remember" stores it
// and stops the question; while it is open no due check runs.
TEST_F(ShedulerPageTest, InternalSchedulerQuestionStoresARememberedAnswer)
{
    struct Case {
        QDialogButtonBox::StandardButton button;
        bool remember;
        bool answer;
        const char* askAgain;
        const char* stored;  // ActivateInternalScheduler afterwards; "" = not written
    };
    const Case cases[] = {
        {QDialogButtonBox::Yes, false, true, "0", ""},
        {QDialogButtonBox::No, true, false, "1", "0"},
        {QDialogButtonBox::Yes, true, true, "1", "1"},
    };
    for (const Case& c : cases) {
        Registry::remove(QStringLiteral("ActivateInternalScheduler"));
        Registry::setValue(QStringLiteral("AskActivateInternalScheduler"), QStringLiteral("0"));
        bool modalWhileOpen = false;
        onNextDialog([&](QWidget* dialog) {
            modalWhileOpen = ModalFlag::isSet();
            dialog->findChild<QCheckBox*>(QStringLiteral("cbRemember"))->setChecked(c.remember);
            dialog->findChild<QDialogButtonBox*>()->button(c.button)->click();
        });
        EXPECT_EQ(TFormAskSheduler::ask(), c.answer);
        EXPECT_TRUE(modalWhileOpen);
        EXPECT_FALSE(ModalFlag::isSet());
        EXPECT_EQ(Registry::value(QStringLiteral("AskActivateInternalScheduler")), QLatin1String(c.askAgain));
        EXPECT_EQ(Registry::value(QStringLiteral("ActivateInternalScheduler")), QLatin1String(c.stored));
    }
}

// The language modules built from translations/ turn the page's questions and
// warnings, the project name put into them and the start-up entry's errors
// into German or Spanish; with none they stay English.
TEST_F(ShedulerPageTest, LanguageModulesTranslateTheMessages)
{
    struct Case {
        const char* extension; // empty: no module
        const char* deleteQuestion;
        const char* alreadyScheduled;
        const char* enableFailed;
    };
    const Case cases[] = {
        {"", "Do you want to delete task?", "Project \"Shop\" is already scheduled for submission!",
         "systemctl --user enable zephlon-scheduler.service failed."},
        {".deu", "Möchten Sie die Aufgabe löschen?", "Das Projekt \"Shop\" ist bereits zur Eintragung eingeplant!",
         "systemctl --user enable zephlon-scheduler.service ist fehlgeschlagen."},
        {".esn", "¿Desea eliminar la tarea?", "¡El alta del proyecto \"Shop\" ya está programada!",
         "Error al ejecutar systemctl --user enable zephlon-scheduler.service."},
    };
    m_enableExitCode = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        const LanguageModuleInForce module(c.extension);
        ASSERT_TRUE(module.ok());
        Prompt::clearShown();
        m_page->grid()->selectRow(0);
        Prompt::queueAnswer(Prompt::No);
        m_page->RemoveTask();
        m_page->BulkAdd({QStringLiteral("1")}, {QStringLiteral("Shop")});
        m_page->startupBox()->setChecked(true);
        m_page->startupBox()->setChecked(false);
        EXPECT_EQ(Prompt::shownTexts(),
                  (QStringList{QString::fromUtf8(c.deleteQuestion), QString::fromUtf8(c.alreadyScheduled),
                               QString::fromUtf8(c.enableFailed)}));
        EXPECT_EQ(tasksOnDisk().size(), 1u);
    }
}

} // namespace
