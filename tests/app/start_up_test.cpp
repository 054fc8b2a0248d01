// Start-up in its order, and the three ways it ends early.
#include "app/data.h"
#include "app/project.h"
#include "app/ui/fm_spider.h"
#include "app/ui/start_up.h"
#include "app/ui/web_view_host.h"
#include "platform/app_exit.h"
#include "platform/dial_up.h"
#include "platform/file_dialogs.h"
#include "platform/instance_lock.h"
#include "platform/prompt.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "scheduler/ui/dial_up_warning_dialog.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QDir>
#include <gtest/gtest.h>

namespace {

class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_oldTmp = qgetenv("TMPDIR");
        // Each test its own temporary folder and home (which holds the instance lock).
        qputenv("TMPDIR", m_root.path().toUtf8());
        qputenv("ZEPHLON_HOME", (m_root.path() + QStringLiteral("/home")).toUtf8());
        Registry::useFile(m_root.path() + QStringLiteral("/settings.ini"));
        Registry::setValue(QStringLiteral("RunDialer"), QStringLiteral("0"));
        Prompt::installTestHook();
        FileDialogs::installTestHook();
        Shell::installTestHook();
        SetHelpOpenerHook([](const QString&) {});
        WebViewHost::testHook = [](const QUrl&) {};
        AppExit::setHook([](int) {});
        StartUp::startUpWizardHook = [this](const QString& appName) {
            m_wizardAppName = appName;
            ++m_wizardShown;
            return m_wizardChoice;
        };
    }

    void TearDown() override
    {
        StartUp::startUpWizardHook = nullptr;
        SetSystemResourcesMeasure(nullptr);
        AppExit::resetHook();
        WebViewHost::testHook = nullptr;
        SetHelpOpenerHook(nullptr);
        Shell::removeTestHook();
        FileDialogs::removeTestHook();
        Prompt::removeTestHook();
        Registry::useFile({});
        qunsetenv("ZEPHLON_HOME");
        if (m_oldTmp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_oldTmp);
    }

    QTemporaryDir m_root;
    QByteArray m_oldTmp;
    int m_wizardChoice = 9;
    int m_wizardShown = 0;
    QString m_wizardAppName;
};

TEST_F(StartUpTest, PrepareLoadsTheHomeShowsTheWizardAndHandsOverItsStartAction)
{
    m_wizardChoice = 1;  // "Open an existing project file."
    StartUp startUp(*qApp);
    ASSERT_TRUE(startUp.prepare());
    EXPECT_EQ(Registry::value(QStringLiteral("CurentPrg")), QStringLiteral("Program"));
    EXPECT_EQ(m_wizardShown, 1);
    EXPECT_TRUE(m_wizardAppName.endsWith(QStringLiteral("6.58"))) << m_wizardAppName.toStdString();
    EXPECT_EQ(Registry::value(QStringLiteral("ShowStartUpWizardAgain")).toLower(), QStringLiteral("true"));
    ASSERT_NE(startUp.mainWindow(), nullptr);
    EXPECT_EQ(startUp.mainWindow()->startAction(), 200);
    EXPECT_NE(Data, nullptr);
    EXPECT_TRUE(QFileInfo(QString::fromUtf8(qgetenv("ZEPHLON_HOME")) + QStringLiteral("/db/engine.pdb")).isFile());
}

TEST_F(StartUpTest, WizardIsSkippedWhenTheUserSaidSo)
{
    Registry::setValue(QStringLiteral("ShowStartUpWizardAgain"), QStringLiteral("0"));
    StartUp startUp(*qApp);
    ASSERT_TRUE(startUp.prepare());
    EXPECT_EQ(m_wizardShown, 0);
    EXPECT_EQ(startUp.mainWindow()->startAction(), 0);
}

TEST_F(StartUpTest, SecondInstanceEndsWithItsMessageBeforeTouchingAnyFile)
{
    // Held by this process in the home the start-up will use.
    ASSERT_TRUE(QDir().mkpath(m_root.path() + QStringLiteral("/home")));
    InstanceLock first(InstanceLock::pathInHome(m_root.path() + QStringLiteral("/home")));
    ASSERT_EQ(first.tryLock(), InstanceLock::Result::Acquired);
    struct Case {
        const char* holder;
        const char* message;
    };
    const Case cases[] = {
        {"Program", "One copy of this program already running."},
        {"Sheduler", "The scheduler for this program is already running.\n\r"
                     "You can close scheduler and use internal scheduler of the program."},
    };
    for (const Case& c : cases) {
        Registry::setValue(QStringLiteral("CurentPrg"), QString::fromLatin1(c.holder));
        Prompt::clearShown();
        StartUp startUp(*qApp);
        EXPECT_FALSE(startUp.prepare());
        ASSERT_FALSE(Prompt::shownTexts().isEmpty());
        // The message, then who holds which home: here, this test's own process.
        const QString shown = Prompt::shownTexts().last();
        EXPECT_TRUE(shown.startsWith(QString::fromLatin1(c.message) + QStringLiteral("\n\nThe program home ") +
                                     QDir::toNativeSeparators(m_root.path() + QStringLiteral("/home")) +
                                     QStringLiteral(" is in use by ")))
            << shown.toStdString();
        EXPECT_TRUE(shown.contains(QString::number(QCoreApplication::applicationPid()))) << shown.toStdString();
        EXPECT_EQ(Data, nullptr);
        EXPECT_EQ(Registry::value(QStringLiteral("CurentPrg")), QString::fromLatin1(c.holder));
    }
}

TEST_F(StartUpTest, TooFewResourcesEndWithTheResourcesMessage)
{
    SetSystemResourcesMeasure([] { return 20; });
    StartUp startUp(*qApp);
    EXPECT_FALSE(startUp.prepare());
    ASSERT_FALSE(Prompt::shownTexts().isEmpty());
    EXPECT_EQ(Prompt::shownTexts().last(),
              QStringLiteral("Please close some programs and re-open this program again.\n\r"
                             "You do not have enough available resources on this computer to run this program.\n\r"
                             "You have 20% free System resources\n\r"
                             "You need at least 30% System resources"));
    EXPECT_EQ(Data, nullptr);
}

TEST_F(StartUpTest, ExitFromTheDialUpWarningEndsTheProgram)
{
    // Automatic dialing reads as "cannot open the key": the warning asks, Exit ends the start.
    Registry::setValue(QStringLiteral("RunDialer"), QStringLiteral("0"));
    DialUp::setAutodialOverride(-1);
    DialUpWarningDialog::setTestAnswer(DialUpWarningChoice::Exit);
    const QString db = qEnvironmentVariable("ZEPHLON_HOME") + QStringLiteral("/db/");
    {
        StartUp startUp(*qApp);
        EXPECT_FALSE(startUp.prepare());
        EXPECT_EQ(DialUpWarningDialog::testAsked(), 1);
        EXPECT_EQ(startUp.mainWindow(), nullptr);
        // Whatever the tables hold now, ending here must not write them.
        ASSERT_TRUE(QFile::remove(db + QStringLiteral("system.pdb")));
        ASSERT_TRUE(QFile::remove(db + QStringLiteral("rep_sett.pdb")));
    }
    EXPECT_FALSE(QFileInfo::exists(db + QStringLiteral("system.pdb")));
    EXPECT_FALSE(QFileInfo::exists(db + QStringLiteral("rep_sett.pdb")));
    EXPECT_EQ(Data, nullptr);
    DialUpWarningDialog::setTestAnswer(std::nullopt);
    DialUp::setAutodialOverride(std::nullopt);
}

} // namespace
