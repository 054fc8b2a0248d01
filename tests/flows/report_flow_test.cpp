// The report page, in the program's own loop: the project report written as
// HTML and text into a new folder and e-mailed to a real SMTP server.

#include "flows/tool_flow.h"
#include "generation/ui/form_generation_progress.h"
#include "generation/ui/frame_report.h"
#include "platform/shell.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>

namespace {

class ReportFlow : public ToolFlow {
protected:
    // The fixture starts a local SMTP peer, creates the project Boots, points the program's mail
    // settings and sender at the peer, and opens Boots at start.
    void SetUp() override
    {
        ToolFlow::SetUp();
        mails = scratch(QStringLiteral("mails"));
        // The peer script stores each message it receives as an .eml file in mails.
        m_smtp.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral(ZEPHLON_SOURCE_DIR "/tests/peers/smtp_peer.py"), mails});
        // The first line the peer prints is awaited before going on; it is read as the peer's
        // port.
        ASSERT_TRUE(m_smtp.waitForStarted(10000) && m_smtp.waitForReadyRead(15000));
        // That port goes into SMTPPort, so the program sends its mail to this peer.
        const std::string port = m_smtp.readLine().trimmed().toStdString();
        cli({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Boots"), QStringLiteral("--url"),
             QStringLiteral("http://boots.example/"), QStringLiteral("--title"), QStringLiteral("Boot Shop")});
        // The login set here is what the received mail is later expected to show in X-Auth-User.
        setFields(QStringLiteral("db/system.pdb"), anyRow,
                  {{"SMTPSer", "127.0.0.1"}, {"SMTPPort", port}, {"SMTPUSER", "mailer"}, {"SMTPPASS", "secret"}});
        // These registry values go to the settings file that ProgramFlow::SetUp selected, not to
        // the user's settings.
        Registry::setValue(QStringLiteral("FromAddress"), QStringLiteral("reports@boots.example"));
        Registry::setValue(QStringLiteral("FromName"), QStringLiteral("Boot Reports"));
        openAtStart(projectId("Boots"));
        // The finished report opens in the user's browser: noted, not started.
        Shell::installTestHook();
    }
    // Closing the peer's input lets it end; it is killed if it is still running after five
    // seconds. Only then does the base teardown run.
    void TearDown() override
    {
        Shell::removeTestHook();
        m_smtp.closeWriteChannel();
        if (!m_smtp.waitForFinished(5000))
            m_smtp.kill();
        ToolFlow::TearDown();
    }

    // Returns null unless the report frame exists and is visible.
    static TFrameReport* reportPage()
    {
        TfmSpider* w = spider();
        auto* page = w ? w->findChild<TFrameReport*>() : nullptr;
        return page && page->isVisible() ? page : nullptr;
    }

    QString mails;

private:
    QProcess m_smtp;
};

TEST_F(ReportFlow, ProjectReportAsHtmlTextAndEmail)
{
    // The reports folder does not exist yet, which is why the "Directory does not exist" box
    // appears and is answered Yes.
    const QString out = scratch(QStringLiteral("client")) + QStringLiteral("/reports");
    WindowFlow flow;
    flow.step(QStringLiteral("main window shown"), [] { return mainWindow() && mainWindow()->isVisible(); },
              [] { clickMenu(QStringLiteral("menuTools"), QStringLiteral("Report")); });
    flow.step(QStringLiteral("report page open"), [] { return reportPage() != nullptr; }, [out] {
        TFrameReport* page = reportPage();
        auto* list = named<QListWidget>(page, "lbRep");
        QListWidgetItem* project = list->findItems(QStringLiteral("Project Data Report"), Qt::MatchExactly).value(0);
        // The item is clicked at the centre of its rectangle in the viewport, as a mouse click
        // would select it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(project).center());
        tick(named(page, "cbPlainText"));
        tick(named(page, "cbEMail"));
        auto* folder = named<QLineEdit>(page, "EditFile");
        folder->clear();
        QTest::keyClicks(folder, out);
        // Memo2 holds the recipients; it is cleared so that only the one address is sent to.
        auto* to = named<QPlainTextEdit>(page, "Memo2");
        to->clear();
        QTest::keyClicks(to, QStringLiteral("client@boots.example"));
        screenshot(mainWindow(), "flow_report_page");
        click(named(page, "btGenerate"));
    });
    answerBox(flow, QStringLiteral("Directory does not exist. Create it?"), QStringLiteral("Yes"));
    // The report is taken as finished when the progress window is gone and home.htm exists in the
    // new folder.
    flow.step(QStringLiteral("report generated"), [out] {
        return !WindowFlow::visible<TFormGenerationProgress>() && QFile::exists(out + QStringLiteral("/home.htm"));
    });
    exitProgram(flow);

    ASSERT_TRUE(runProgram(flow));
    // The plain-text report carries the project URL given at creation.
    const QByteArray text = readFile(out + QStringLiteral("/project.txt"));
    EXPECT_TRUE(text.contains("http://boots.example/")) << text.toStdString();
    const QByteArray html = readFile(out + QStringLiteral("/projset.htm"));
    EXPECT_TRUE(html.contains("Boot Shop")) << html.left(400).toStdString();
    // The browser was asked to show both reports.
    QStringList opened;
    // The Shell hook records the targets the program asked to open; only their file names are
    // compared.
    for (const Shell::Call& call : Shell::calls())
        opened << QFileInfo(call.target).fileName();
    EXPECT_TRUE(opened.contains(QStringLiteral("project.txt")) && opened.contains(QStringLiteral("home.htm")))
        << opened.join(u' ').toStdString();

    // What the SMTP server received: one message to the recipient, with the report.
    const QStringList received = QDir(mails).entryList({QStringLiteral("*.eml")});
    // Exactly one message must arrive, although both an HTML and a text report were written.
    ASSERT_EQ(received.size(), 1);
    const QByteArray mail = readFile(mails + QStringLiteral("/") + received[0]);
    // The peer's X- headers carry the envelope recipient and the login used, so they show where
    // the mail went and that it authenticated.
    EXPECT_TRUE(mail.contains("X-Envelope-To: client@boots.example\r\n")) << mail.left(600).toStdString();
    EXPECT_TRUE(mail.contains("X-Auth-User: mailer\r\n"));
    EXPECT_TRUE(mail.contains("Subject: Project Settings Report")) << mail.left(600).toStdString();

    // The recipients stay with the project.
    const std::vector<Row> settings = rowsOf(QStringLiteral("db/rep_sett.pdb"));
    // Any row holding the recipient counts, since more than one settings row may be present.
    bool kept = false;
    for (const Row& row : settings)
        kept = kept || row.at("EMAILS") == "client@boots.example";
    EXPECT_TRUE(kept);
}

} // namespace
