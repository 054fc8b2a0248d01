// The submission tool in a real main window on a home made from the
// installation data: its page, panel and the site address as first URL.

#include "app/data.h"
#include "app/project.h"
#include "app/ui/fm_spider.h"
#include "app/ui/frame_project_setting.h"
#include "platform/file_dialogs.h"
#include "platform/paths.h"
#include "platform/prompt.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "record_store/program_dir.h"
#include "submission/ui/form_junk_warning.h"
#include "submission/ui/frame_submiter.h"
#include "submission/ui/pn_submit.h"
#include "submission/ui/submit_url_model.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

class SubmissionToolTest : public ::testing::Test {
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
        TfmSpider::startActionDelayMs = 0;
        Data = new TData();
        m_window = std::make_unique<TfmSpider>();
        m_window->show();
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        m_window.reset();
        delete Data;
        Data = nullptr;
        Shell::removeTestHook();
        FileDialogs::removeTestHook();
        Prompt::removeTestHook();
        Registry::useFile({});
    }

    QTemporaryDir m_root;
    std::unique_ptr<TfmSpider> m_window;
};

TEST_F(SubmissionToolTest, OpeningTheToolShowsItsPanelAndPageWithTheSiteAsFirstUrl)
{
    TFrameProjectSetting* settings = m_window->projectSettings();
    ASSERT_NE(settings, nullptr);
    settings->findChild<QLineEdit*>(QStringLiteral("editUrl"))->setText(QStringLiteral("http://example.test/"));
    ASSERT_EQ(settings->siteUrl(), QStringLiteral("http://example.test/"));

    m_window->openTool(TfmSpider::Tool::Submission, TfmSpider::Origin::ToolsMenu);
    EXPECT_NE(qobject_cast<TpnSubmit*>(m_window->panel()), nullptr);
    auto* page = qobject_cast<TFrameSubmiter*>(m_window->page(TfmSpider::Tool::Submission));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(m_window->titleText(), QStringLiteral("Submit"));
    EXPECT_TRUE(m_window->urlSourceIsSubmission());
    // The shipped classes are listed; the Spanish and German ones are not.
    EXPECT_GT(page->classList()->count(), 0);
    for (int i = 0; i < page->classList()->count(); ++i) {
        const QString id = page->classList()->item(i)->data(Qt::UserRole).toString();
        EXPECT_NE(id, QStringLiteral("SPAIN"));
        EXPECT_NE(id, QStringLiteral("GERMAN"));
    }
    ASSERT_EQ(page->urlModel()->rowCount(), 1);
    EXPECT_EQ(page->urlModel()->index(0, 0).data().toString(), QStringLiteral("http://example.test/"));

    // The default project cannot be submitted, from the panel either.
    Prompt::clearShown();
    m_window->panel()->findChild<QAbstractButton*>(QStringLiteral("buttonSubmit"))->click();
    EXPECT_EQ(
        Prompt::shownTexts(),
        QStringList{QStringLiteral("You cannot submit the Default project. It is necessary that you save it first.")});
}

TEST_F(SubmissionToolTest, AskingForAJunkAddressOpensTheSettingsAtThatBox)
{
    const QString id = CreateProject(QStringLiteral("Site"), QString(), 1);
    ASSERT_NE(id, QStringLiteral("-1"));
    ASSERT_NE(OpenProject(id), QStringLiteral("-1"));
    m_window->openTool(TfmSpider::Tool::Submission, TfmSpider::Origin::ToolsMenu);
    auto* page = qobject_cast<TFrameSubmiter*>(m_window->page(TfmSpider::Tool::Submission));
    ASSERT_NE(page, nullptr);
    TFrameSubmiter::followUpDelayMs = 1;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto* junk = qobject_cast<TFormJunkWarning*>(QApplication::activeModalWidget()))
            junk->findChild<QPushButton*>(QStringLiteral("buttonEnterAddress"))->click();
        else if (QWidget* other = QApplication::activeModalWidget())
            other->close();
    });
    answer.start(10);
    page->ButtonSubmitClick();
    answer.stop();
    TFrameSubmiter::followUpDelayMs = 500;
    EXPECT_TRUE(page->junkAddressRequested());
    QWidget* settings = m_window->projectTab(TfmSpider::SettingsTab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_window->currentTool() == TfmSpider::Tool::ProjectFunctions; }, 2000));
    EXPECT_EQ(m_window->projectTabs()->currentWidget(), settings);
    EXPECT_EQ(settings->focusWidget(), settings->findChild<QLineEdit*>(QStringLiteral("editJunkEmail")));
}
