// The FTP Uploader page, its wizard and folder browser, and the Updater page,
// in the main window against pyftpdlib on 127.0.0.1.
#include "app/data.h"
#include "app/ui/fm_spider.h"
#include "app/ui/frm_start_up_wiz.h"
#include "app/ui/start_up.h"
#include "ftp/browse_errors.h"
#include "ftp/ftp_client_thread.h"
#include "ftp/ftp_report.h"
#include "ftp/ui/fm_wizard_ftp_up_loader.h"
#include "ftp/ui/frm_ftp_browse.h"
#include "ftp/ui/frm_ftp_client.h"
#include "ftp/ui/frm_udater.h"
#include "ftp/ui/project_list_dialog.h"
#include "ftp/update_signature.h"
#include "ftp/updater.h"
#include "peers/ftp_server_peer.h"
#include "peers/vsftpd_peer.h"
#include "platform/file_dialogs.h"
#include "platform/network_state.h"
#include "platform/paths.h"
#include "platform/prompt.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "record_store/my_field.h"
#include "record_store/program_dir.h"
#include "record_store/project_table.h"
#include "record_store/tables.h"
#include "submission/indexnow_key.h"
#include "submission/ui/frame_submiter.h"
#include "support/http_peer.h"
#include "support/language_module.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTranslator>
#include <curl/curl.h>
#include <gtest/gtest.h>

namespace {

// Builds the path of a PNG under the build folder's screenshots directory and creates that
// directory on every call; for example "ftp_browse" gives "<build>/screenshots/ftp_browse.png".
// Whether the later grab().save succeeds is never checked, so a screenshot that cannot be written
// does not fail a test.
QString screenshot(const char* name)
{
    const QString dir = QStringLiteral(ZEPHLON_BINARY_DIR) + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png");
}

// Creates the parent folders first, so callers can name files deep inside folders that do not
// exist yet. Truncate means a second write replaces the old content, which the abort and update
// tests depend on. The ASSERT inside this void helper only ends the helper; the calling test
// carries on after a failed open.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// An unreadable or missing file comes back as an empty array, so an upload that never arrived
// fails the comparison instead of stopping the test.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Item texts are returned in row order, and QStringList equality depends on that order; where the
// server's order is not fixed, the test sorts the result first.
QStringList texts(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Works only on the first System record: it moves there, puts it in edit mode, sets the field from
// a string and posts it, so each call is saved before the page or the updater reads it.
void setSystem(const char* name, const std::string& value)
{
    Data->System->First();
    Data->System->Edit();
    Data->System->FieldByName(name)->SetAsString(value);
    Data->System->Post();
}

// Each test gets a fresh temporary root holding the home folder, the settings file and the folder
// the FTP peer serves. It also gets test hooks for prompts, file dialogs, the shell and help, a
// new global Data, and a shown main window. TearDown undoes these steps in roughly the reverse
// order.
class FtpPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every path the fixture uses sits under this temporary directory, so nothing else can go
        // on without it.
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(Paths::setHome(m_root.path() + QStringLiteral("/home"), true));
        // The program folder and the home folder are the same temporary folder, so files the tests
        // put under Paths::home() are also in the program folder.
        SetProgramDir(fromQ(Paths::home()));
        // Registry values written by the tests, such as UpdateBaseUrl and UpdatePublicKey, go into
        // an ini file inside the temporary root.
        Registry::useFile(m_root.path() + QStringLiteral("/settings.ini"));
        // From here on, prompts take their answers from the queue and record what they showed, and
        // the tests read that record back through Prompt::shown().
        Prompt::installTestHook();
        FileDialogs::installTestHook();
        Shell::installTestHook();
        // Help requests are swallowed, whatever path they name.
        SetHelpOpenerHook([](const QString&) {});
        TfmSpider::startActionDelayMs = 0;
        // Data exists before the window is built, and TearDown deletes it only after the window is
        // gone.
        Data = new TData();
        m_window = std::make_unique<TfmSpider>();
        m_window->resize(1000, 700);
        m_window->show();
        // Lets the show and resize events run before the first page is opened.
        QCoreApplication::processEvents();
        // pyftpdlib speaks plain FTP: the project lets TLS go when the server offers none.
        setProject("FTPTLS", "0");
        // The folder FtpServerPeer serves: tests put files here to be listed and read files back
        // from here to check uploads.
        m_served = m_root.path() + QStringLiteral("/served");
        QDir().mkpath(m_served);
    }
    void TearDown() override
    {
        // The window is destroyed before Data, the reverse of the order SetUp used to build them.
        m_window.reset();
        delete Data;
        Data = nullptr;
        ChooseProjectIdHook = nullptr;
        SetHelpOpenerHook(nullptr);
        Shell::removeTestHook();
        FileDialogs::removeTestHook();
        Prompt::removeTestHook();
        Registry::useFile({});
    }

    // Edits whichever Project record is current, not the first one. With an empty table it does
    // nothing, so SetUp does not fail when there is no project.
    static void setProject(const char* name, const std::string& value)
    {
        TProjectTable& project = *Data->Project;
        if (project.RecordCount() == 0)
            return;
        project.Edit();
        project.FieldByName(name)->SetAsString(value);
        project.Post();
    }

    // qobject_cast gives nullptr when the Ftp tool's page is not a TfrmFTPClient, which is why
    // callers assert on the result before using it.
    TfrmFTPClient* openFtpPage()
    {
        m_window->openTool(TfmSpider::Tool::Ftp, TfmSpider::Origin::ToolsMenu);
        return qobject_cast<TfrmFTPClient*>(m_window->page(TfmSpider::Tool::Ftp));
    }

    // Fills the page's connection fields for the local peer; the destination "/" is the root of
    // the served folder.
    void account(TfrmFTPClient* page, const FtpServerPeer& peer)
    {
        page->edHost->setText(QStringLiteral("127.0.0.1"));
        page->edPort->setText(QString::number(peer.port()));
        page->edUserName->setText(peer.user());
        page->edPassword->setText(peer.password());
        page->edDestPath->setText(QStringLiteral("/"));
    }

    // The QTemporaryDir removes its whole tree when the fixture is destroyed, after TearDown has
    // run.
    QTemporaryDir m_root;
    QString m_served;
    // Held by unique_ptr so TearDown and the German test can destroy the window or replace it at a
    // chosen moment.
    std::unique_ptr<TfmSpider> m_window;
};

TEST_F(FtpPageTest, ConnectListNavigateMakeAndRemoveFolders)
{
    // The served root holds one folder, www, which contains a file and a subfolder, so each list
    // on the page has something to show.
    writeFile(m_served + QStringLiteral("/www/index.html"), "<html></html>");
    QDir().mkpath(m_served + QStringLiteral("/www/img"));
    FtpServerPeer peer(m_served);
    TfrmFTPClient* page = openFtpPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("lbStatus1"))->text(), QStringLiteral("No active connection"));
    account(page, peer);
    ASSERT_TRUE(page->Connect());
    // Only the folder www shows at the root, because the root holds no files.
    EXPECT_EQ(texts(page->lbDir), QStringList{QStringLiteral("www")});
    page->lbDir->setCurrentRow(0);
    // A double-click on the selected folder changes into it, and the destination path gains a
    // trailing slash.
    emit page->lbDir->itemDoubleClicked(page->lbDir->item(0));
    EXPECT_EQ(page->edDestPath->text(), QStringLiteral("/www/"));
    EXPECT_EQ(texts(page->lbDir), QStringList{QStringLiteral("img")});
    EXPECT_EQ(texts(page->lbFiles), QStringList{QStringLiteral("index.html")});
    // lbList holds both entries of /www/, the folder img and the file index.html.
    EXPECT_EQ(page->lbList->count(), 2);

    // The queued name has spaces around it, and the folder appears on the server as plain "news",
    // so the page trims the input before creating the folder.
    Prompt::queueInput(QStringLiteral("  news  "));
    page->findChild<QPushButton*>(QStringLiteral("btMkDir"))->click();
    EXPECT_TRUE(QFileInfo(m_served + QStringLiteral("/www/news")).isDir());
    EXPECT_TRUE(texts(page->lbDir).contains(QStringLiteral("news")));
    // Remove acts on the selected row, so news must be selected first.
    page->lbDir->setCurrentRow(texts(page->lbDir).indexOf(QStringLiteral("news")));
    page->findChild<QPushButton*>(QStringLiteral("btRmDir"))->click();
    EXPECT_FALSE(QFileInfo::exists(m_served + QStringLiteral("/www/news")));
    // Going up from /www/ leads back to the root path "/".
    page->findChild<QPushButton*>(QStringLiteral("bDirUp"))->click();
    EXPECT_EQ(page->edDestPath->text(), QStringLiteral("/"));
    page->showLocalFolder(m_served + QStringLiteral("/www"));
    QCoreApplication::processEvents();
    m_window->grab().save(screenshot("ftp_uploader_page"));
    page->Disconnect();
    // After Disconnect, Connect is enabled again and the folder commands are disabled.
    EXPECT_TRUE(page->findChild<QPushButton*>(QStringLiteral("btConnect"))->isEnabled());
    EXPECT_FALSE(page->findChild<QPushButton*>(QStringLiteral("btMkDir"))->isEnabled());
}

// The page starts from the open project: what the project leaves empty stays
// empty, what it names fills the fields; a vsftpd listing (numeric owners)
// shows its names whole.
TEST_F(FtpPageTest, FieldsComeFromTheProjectAndVsftpdListingsReadWhole)
{
    {
        // The inner block lets this first page pointer go before the project is filled in and the
        // page is opened a second time.
        TfrmFTPClient* page = openFtpPage();
        for (QLineEdit* field : {page->edHost, page->edPort, page->edDestPath, page->edUserName, page->edPassword})
            EXPECT_TRUE(field->text().isEmpty()) << field->objectName().toStdString() << ": " << field->text().toStdString();
    }
    // The test is skipped, with the reason given, when the vsftpd peer cannot run on this machine.
    if (const QString why = VsftpdPeer::unavailable(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    VsftpdPeer server(m_root.path() + QStringLiteral("/vsftpd"));
    writeFile(server.www() + QStringLiteral("/hello.txt"), "hello\n");
    writeFile(server.www() + QStringLiteral("/UPPER_028.JPG"), "jpg");
    QDir().mkpath(server.www() + QStringLiteral("/img"));
    // These project fields are what the reopened page copies into its empty fields.
    setProject("FTPURL", "127.0.0.1");
    setProject("FTPPORT", std::to_string(server.port()));
    setProject("FTPPATH", "/www/");
    setProject("FTPUSER", "anonymous");
    // Shown again with every field still empty: filled from the project now.
    TfrmFTPClient* page = openFtpPage();
    EXPECT_EQ(page->edHost->text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(page->edPort->text(), QString::number(server.port()));
    EXPECT_EQ(page->edDestPath->text(), QStringLiteral("/www/"));
    EXPECT_EQ(page->edUserName->text(), QStringLiteral("anonymous"));
    ASSERT_TRUE(page->Connect());
    EXPECT_EQ(texts(page->lbDir), QStringList{QStringLiteral("img")});
    QStringList files = texts(page->lbFiles);
    // The server's listing order is not fixed, so the names are sorted before they are compared.
    files.sort();
    EXPECT_EQ(files, (QStringList{QStringLiteral("UPPER_028.JPG"), QStringLiteral("hello.txt")}));
    // A file dropped on the page keeps its name's case.
    const QString local = m_root.path() + QStringLiteral("/drop");
    writeFile(local + QStringLiteral("/Mixed_Case.HTML"), "<p>case</p>");
    // Selects the named file in the local folder, and dropFiles uploads that selection.
    page->showLocalFolder(local, QStringLiteral("Mixed_Case.HTML"));
    page->dropFiles();
    EXPECT_EQ(readFile(server.www() + QStringLiteral("/Mixed_Case.HTML")), QByteArray("<p>case</p>"));
}

TEST_F(FtpPageTest, DroppedFolderUploadsOnlyItsOwnFilesInTheChosenType)
{
    const QString local = m_root.path() + QStringLiteral("/site");
    // Line ends that an ASCII transfer would change.
    writeFile(local + QStringLiteral("/index.html"), "line one\r\nline two\r\n");
    writeFile(local + QStringLiteral("/about.html"), "about\r\n");
    writeFile(local + QStringLiteral("/deeper/skip.html"), "not this one");
    QDir().mkpath(m_served + QStringLiteral("/site"));  // already there: uploaded into
    FtpServerPeer peer(m_served);
    TfrmFTPClient* page = openFtpPage();
    account(page, peer);
    page->chkBinary->setChecked(true);
    ASSERT_TRUE(page->Connect());
    // Answers Yes to the confirmation that dropFolder shows.
    Prompt::queueAnswer(Prompt::Yes);
    page->dropFolder(local);
    // The question shows the local folder with native separators.
    EXPECT_EQ(Prompt::shown().back().text,
              QStringLiteral("Upload folder %1 and all files of this folder?").arg(QDir::toNativeSeparators(local)));
    EXPECT_EQ(readFile(m_served + QStringLiteral("/site/index.html")), QByteArray("line one\r\nline two\r\n"));
    EXPECT_EQ(readFile(m_served + QStringLiteral("/site/about.html")), QByteArray("about\r\n"));
    // Only the files at the folder's top level go up; the subfolder deeper and its file do not.
    EXPECT_FALSE(QFileInfo::exists(m_served + QStringLiteral("/site/deeper")));
    // After the upload the page has moved into the remote folder that received the files.
    EXPECT_EQ(page->edDestPath->text(), QStringLiteral("/site/"));
    EXPECT_EQ(texts(page->lbFiles), (QStringList{QStringLiteral("about.html"), QStringLiteral("index.html")}));

    // A single file dropped after the listing goes up byte for byte too.
    writeFile(local + QStringLiteral("/contact.html"), "a\r\nb\r\n");
    page->showLocalFolder(local, QStringLiteral("contact.html"));
    page->dropFiles();
    EXPECT_EQ(readFile(m_served + QStringLiteral("/site/contact.html")), QByteArray("a\r\nb\r\n"));
    // No drop when the answer is No.
    Prompt::queueAnswer(Prompt::No);
    page->dropFolder(local + QStringLiteral("/deeper"));
    EXPECT_FALSE(QFileInfo::exists(m_served + QStringLiteral("/site/deeper")));
}

TEST_F(FtpPageTest, AbortStopsTheTransferAndTheNextUploadStillGoes)
{
    const QString local = m_root.path() + QStringLiteral("/big");
    // 64 MiB, so the transfer is still running when the first progress value arrives and Abort can
    // cut it short.
    writeFile(local + QStringLiteral("/big.bin"), QByteArray(64 * 1024 * 1024, 'x'));
    writeFile(local + QStringLiteral("/small.html"), "small");
    FtpServerPeer peer(m_served);
    TfrmFTPClient* page = openFtpPage();
    account(page, peer);
    ASSERT_TRUE(page->Connect());
    auto* abort = page->findChild<QPushButton*>(QStringLiteral("btAbort"));
    // Abort is disabled while no transfer is running.
    EXPECT_FALSE(abort->isEnabled());
    bool pressed = false;
    // On the first progress value above zero, while Abort is enabled, Abort is clicked once; the
    // pressed flag keeps later values from clicking it again.
    QObject::connect(page->prgFileUpload, &QProgressBar::valueChanged, page, [&](int value) {
        if (value > 0 && !pressed && abort->isEnabled()) {
            pressed = true;
            abort->click();
        }
    });
    page->showLocalFolder(local, QStringLiteral("big.bin"));
    page->dropFiles();
    EXPECT_TRUE(pressed);
    // A file smaller than the source on the server shows that the transfer stopped part way.
    EXPECT_LT(QFileInfo(m_served + QStringLiteral("/big.bin")).size(), 64 * 1024 * 1024);
    // The first error line names the aborted file; value(0) gives an empty string when the list is
    // empty, so that case fails here instead of crashing.
    EXPECT_TRUE(texts(page->lstErrors).value(0).startsWith(QStringLiteral("ERROR - big.bin")));
    EXPECT_FALSE(abort->isEnabled());
    // After the abort, the Abort button and the current file name are both reset.
    EXPECT_TRUE(page->lFileName->text().isEmpty());
    page->showLocalFolder(local, QStringLiteral("small.html"));
    page->dropFiles();
    EXPECT_EQ(readFile(m_served + QStringLiteral("/small.html")), QByteArray("small"));
}

TEST_F(FtpPageTest, ProxyPortThatIsNoNumberMeansPort21)
{
    TfrmFTPClient* page = openFtpPage();
    page->edHost->setText(QStringLiteral("ftp.example.invalid"));
    page->edPort->setText(QStringLiteral("2121"));
    // Spaces around the proxy name are trimmed.
    setSystem("Proxy", " proxy.local ");
    // A proxy port that is not a number gives 21, not the 2121 typed on the page.
    setSystem("ProxyPort", "eighty");
    Ftp::Settings s = page->connectionSettings();
    EXPECT_EQ(s.proxyHost, "proxy.local");
    EXPECT_EQ(s.port, 21);
    setSystem("ProxyPort", "3128");
    EXPECT_EQ(page->connectionSettings().port, 3128);
    // With the proxy cleared, the port from the page applies again.
    setSystem("Proxy", "");
    s = page->connectionSettings();
    EXPECT_TRUE(s.proxyHost.empty());
    EXPECT_EQ(s.port, 2121);
}

TEST_F(FtpPageTest, WizardStepsAndHandOver)
{
    TfrmFTPClient* page = openFtpPage();
    const QString folder = m_root.path() + QStringLiteral("/pages");
    writeFile(folder + QStringLiteral("/a.html"), "a");
    TfmWizardFTPUpLoader wizard(page);
    // takeFrom copies the page's current fields into the wizard before the first step.
    wizard.takeFrom(*page);
    EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Wizard: FTP UpLoader - Step 1 of 4"));
    EXPECT_FALSE(wizard.btBack->isEnabled());
    // Next with an empty host stays on step 1 and shows a prompt that begins with the host
    // message.
    wizard.next();
    EXPECT_EQ(wizard.step(), 1);
    // Only a prefix is compared, because the prompt text goes on past it.
    EXPECT_EQ(Prompt::shown().back().text.left(20), QStringLiteral("Enter FTP host name."));
    wizard.edHost->setText(QStringLiteral("ftp.mine.example"));
    wizard.next();
    wizard.chkBinary->setChecked(false);
    // Reaching step 3, the button already reads Finish.
    wizard.next();
    EXPECT_EQ(wizard.btNext->text(), QStringLiteral("Finish"));
    // With no file or folder name given, Next stays on step 3 and asks for one.
    wizard.next();
    EXPECT_EQ(wizard.step(), 3);
    EXPECT_EQ(Prompt::shown().back().text.left(29), QStringLiteral("Enter file or directory name."));
    wizard.rbDirectory->setChecked(true);
    wizard.edFileName->setText(folder);
    wizard.show();
    wizard.grab().save(screenshot("ftp_uploader_wizard"));
    wizard.next();
    EXPECT_EQ(wizard.step(), 4);
    // Going back from step 4 to step 3 leaves the button reading Finish.
    wizard.back();
    EXPECT_EQ(wizard.btNext->text(), QStringLiteral("Finish"));
    wizard.next();
    // Next on the last step accepts the dialog.
    wizard.next();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    // giveTo writes the wizard's choices back to the page; the chosen folder's files appear in
    // slvFiles.
    wizard.giveTo(*page);
    EXPECT_EQ(page->edHost->text(), QStringLiteral("ftp.mine.example"));
    EXPECT_FALSE(page->chkBinary->isChecked());
    EXPECT_EQ(texts(page->slvFiles), QStringList{QStringLiteral("a.html")});
}

TEST_F(FtpPageTest, FolderBrowserWalksAndSelects)
{
    QDir().mkpath(m_served + QStringLiteral("/public_html/blog"));
    FtpServerPeer peer(m_served);
    TfrmFTPBrowse browser;
    // The password is left unset on purpose, so connectToServer has to ask for it.
    browser.server = QStringLiteral("127.0.0.1");
    browser.port = peer.port();
    browser.userName = peer.user();
    // The missing password is asked for.
    Prompt::queueInput(peer.password());
    browser.connectToServer();
    EXPECT_EQ(Prompt::shown().back().text, QStringLiteral("Enter the password."));
    ASSERT_TRUE(browser.isConnected());
    // The root listing starts with ".." ahead of the folders.
    EXPECT_EQ(texts(browser.lbDirs), (QStringList{QStringLiteral(".."), QStringLiteral("public_html")}));
    browser.changeInto(QStringLiteral("public_html"));
    EXPECT_EQ(browser.lblDir->text(), QStringLiteral("/public_html/"));
    Prompt::queueInput(QStringLiteral("shop"));
    // makeDir takes its folder name from the queued input.
    browser.makeDir();
    EXPECT_TRUE(QFileInfo(m_served + QStringLiteral("/public_html/shop")).isDir());
    browser.lbDirs->setCurrentRow(texts(browser.lbDirs).indexOf(QStringLiteral("blog")));
    // Yes confirms the removal of the selected folder blog.
    Prompt::queueAnswer(Prompt::Yes);
    browser.removeDir();
    EXPECT_EQ(Prompt::shown().back().text, QStringLiteral("Are you sure you want to remove blog ?"));
    EXPECT_FALSE(QFileInfo::exists(m_served + QStringLiteral("/public_html/blog")));
    browser.show();
    browser.grab().save(screenshot("ftp_browse"));
    // Accepting disconnects the browser, while folder() keeps the last folder entered.
    browser.accept();
    EXPECT_FALSE(browser.isConnected());
    EXPECT_EQ(browser.folder(), QStringLiteral("/public_html/"));

    // A wrong password: the access message, and the browser is back to not connected.
    TfrmFTPBrowse denied;
    denied.server = QStringLiteral("127.0.0.1");
    denied.port = peer.port();
    denied.userName = peer.user();
    denied.password = QStringLiteral("wrong");
    denied.connectToServer();
    // Our sentence, then the server's own reply.
    EXPECT_TRUE(Prompt::shown().back().text.startsWith(QStringLiteral("Access denied. Check your user ID and password.\r")))
        << Prompt::shown().back().text.toStdString();
    EXPECT_TRUE(Prompt::shown().back().text.contains(QStringLiteral("530"))) << Prompt::shown().back().text.toStdString();
    EXPECT_FALSE(denied.isConnected());
}

TEST(BrowseErrors, FailuresMapByMeaning)
{
    // Each curl code must map to the start of its sentence; only a prefix is compared because the
    // full message can carry more text.
    struct Case {
        int code;
        const char* message;
    } cases[] = {
        {CURLE_COULDNT_CONNECT, "The mail server refused the connection."},
        {CURLE_COULDNT_RESOLVE_HOST, "This program could not find your FTP mail server."},
        {CURLE_OPERATION_TIMEDOUT, "The connection attempt to the server timed out."},
        {CURLE_LOGIN_DENIED, "Access denied. Check your user ID and password."},
        {CURLE_ABORTED_BY_CALLBACK, "The transaction was canceled."},
        {CURLE_REMOTE_ACCESS_DENIED, "Error opening /x/"},
        {CURLE_GOT_NOTHING, "The connection was unexpectedly closed by the remote server"},
        {CURLE_SSL_CONNECT_ERROR, "An unexpected error occured"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Every case uses Failure::Other, so the message is chosen by the curl code alone.
        Ftp::Result r{Ftp::Failure::Other, c.code, "x"};
        EXPECT_TRUE(BrowseErrorMessage(r, QStringLiteral("/x/")).startsWith(QLatin1String(c.message)));
    }
    // With the third argument true and no result or path given, the message is "No server
    // specified".
    EXPECT_EQ(BrowseErrorMessage({}, {}, true), QStringLiteral("No server specified"));
}

// The language modules built from translations/ turn the folder browser's
// input boxes and errors (the shared error texts too) and the updater's
// questions and notices (its message constants too) into German or Spanish;
// with none they are English.
TEST_F(FtpPageTest, LanguageModulesTranslateTheMessages)
{
    // No update server: the database check finds nothing newer.
    setSystem("FTPHost", "");
    // No update URL in the registry, so the database check has nothing to compare with.
    Registry::setValue(QStringLiteral("UpdateBaseUrl"), QString());
    struct Case {
        const char* extension; // empty: no module
        const char* hostCaption;
        const char* hostLabel;
        const char* noServer;
        const char* opening;
        const char* question;
        const char* latest;
    };
    const Case cases[] = {
        {"", "Hostname", "Enter the hostname.", "No server specified", "Error opening /x/",
         "Do you want test for new main program updates?", "You already have the latest Update."},
        {".deu", "Hostname", "Geben Sie den Hostnamen ein.", "Kein Server angegeben", "Fehler beim Öffnen von /x/",
         "Möchten Sie nach neuen Aktualisierungen des Hauptprogramms suchen?",
         "Sie haben bereits die neueste Aktualisierung."},
        {".esn", "Nombre del servidor", "Introduzca el nombre del servidor.", "No se ha indicado ningún servidor",
         "Error al abrir /x/", "¿Desea buscar nuevas actualizaciones del programa principal?",
         "Ya tiene la actualización más reciente."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        // The module stays in force only for this loop pass; it is removed when the object goes
        // out of scope at the end of the pass.
        const LanguageModuleInForce module(c.extension);
        ASSERT_TRUE(module.ok());
        // Clearing the record makes indices 0 to 3 refer to this pass's prompts.
        Prompt::clearShown();
        TfrmFTPBrowse browser;
        // The answers are a host of one space, a user and a password; the fourth prompt shown is
        // the no-server error, so a host of only spaces counts as none.
        for (const char* answer : {" ", "user", "secret"})
            Prompt::queueInput(QLatin1String(answer));
        browser.connectToServer();
        ASSERT_EQ(Prompt::shown().size(), 4u);
        EXPECT_EQ(Prompt::shown()[0].caption, QString::fromUtf8(c.hostCaption));
        EXPECT_EQ(Prompt::shown()[0].text, QString::fromUtf8(c.hostLabel));
        EXPECT_EQ(Prompt::shown()[3].text, QString::fromUtf8(c.noServer));
        EXPECT_EQ(BrowseErrorMessage({Ftp::Failure::Other, CURLE_REMOTE_ACCESS_DENIED, "x"}, QStringLiteral("/x/")),
                  QString::fromUtf8(c.opening));

        TUpdater updater(nullptr);
        Prompt::clearShown();
        // No answer is queued for the question, and the outcome is Declined.
        EXPECT_EQ(updater.UpdateProgram(*Data->System, Paths::home(), QStringLiteral("1")),
                  TUpdater::Outcome::Declined);
        EXPECT_EQ(updater.UpdateDatabase(*Data->System, Paths::home()), TUpdater::Outcome::Latest);
        // Exactly two prompts: the update question, then the already-latest notice.
        EXPECT_EQ(Prompt::shownTexts(), (QStringList{QString::fromUtf8(c.question), QString::fromUtf8(c.latest)}));
    }
}

// The German module, installed as the program installs it, turns the FTP
// Uploader page, its wizard, the folder browser and the Updater page to
// German, and the transfer reports the pages list.
TEST_F(FtpPageTest, GermanModuleTranslatesTheWindowsAndReports)
{
    QDir().mkpath(m_served + QStringLiteral("/www"));
    FtpServerPeer peer(m_served);
    // The module is put in force before the window is rebuilt, so texts set while building the
    // window come out in German.
    LanguageModuleInForce german(".deu");
    ASSERT_TRUE(german.ok());
    // The main window again, now in German.
    m_window = std::make_unique<TfmSpider>();
    m_window->resize(1000, 700);
    m_window->show();
    // Set again as in SetUp, because pyftpdlib offers no TLS.
    setProject("FTPTLS", "0");

    TfrmFTPClient* page = openFtpPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("lbStatus1"))->text(), QStringLiteral("Keine aktive Verbindung"));
    EXPECT_EQ(page->findChild<QPushButton*>(QStringLiteral("btConnect"))->text(), QStringLiteral("Verbinden"));
    EXPECT_EQ(m_window->findChild<QPushButton*>(QStringLiteral("btPopulate"))->text(),
              QStringLiteral("Aus Projekt übernehmen"));
    auto* tabs = page->findChild<QTabWidget*>(QStringLiteral("pcRemote"));
    // The last tab of pcRemote is the messages tab.
    EXPECT_EQ(tabs->tabText(tabs->count() - 1), QStringLiteral("Meldungen"));
    account(page, peer);
    ASSERT_TRUE(page->Connect());
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("lbStatus1"))->text(), QStringLiteral("Verbunden mit 127.0.0.1"));
    EXPECT_EQ(texts(page->lbDir), QStringList{QStringLiteral("www")});
    QCoreApplication::processEvents();
    m_window->grab().save(screenshot("ftp_uploader_page_deu"));
    page->Disconnect();

    {
        TfmWizardFTPUpLoader wizard(page);
        wizard.show();
        EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Assistent: FTP-Upload - Schritt 1 von 4"));
        wizard.grab().save(screenshot("ftp_uploader_wizard_deu"));
        wizard.edHost->setText(QStringLiteral("ftp.mine.example"));
        // The host is set, so these two steps lead to step 3, where the Finish text and the
        // Verzeichnis button are checked.
        wizard.next();
        wizard.next();
        EXPECT_EQ(wizard.btNext->text(), QStringLiteral("Fertig stellen"));
        EXPECT_EQ(wizard.rbDirectory->text(), QStringLiteral("Verzeichnis"));
        wizard.grab().save(screenshot("ftp_uploader_wizard_step3_deu"));
    }
    {
        TfrmFTPBrowse browser;
        browser.show();
        EXPECT_EQ(browser.windowTitle(), QStringLiteral("FTP durchsuchen"));
        EXPECT_EQ(browser.findChild<QPushButton*>(QStringLiteral("btMkDir"))->text(), QStringLiteral("Neuer Ordner"));
        browser.grab().save(screenshot("ftp_browse_deu"));
    }

    // A transfer refused for its password reports in German.
    {
        // The transfer's report, filled in by the thread below.
        TFtpReport report;
        TFTPClientThread::Params params;
        params.localPath = m_served + QStringLiteral("/www");
        params.host = QStringLiteral("127.0.0.1");
        params.port = QString::number(peer.port());
        params.userName = peer.user();
        params.password = QStringLiteral("wrong-pw-1234");
        // Try lets the transfer go on without TLS, since the server offers none.
        params.tls = Ftp::Settings::Tls::Try;
        TFTPClientThread thread(params, &report);
        QSignalSpy finished(&thread, &TFTPClientThread::transferFinished);
        // Nothing starts the thread explicitly here; the spy waits up to 30 seconds for
        // transferFinished after construction.
        ASSERT_TRUE(finished.wait(30000));
        EXPECT_EQ(report.status(), QStringLiteral("Fehler. Verbindung getrennt"));
        // Our words in German, then the server's own reply.
        EXPECT_FALSE(report.lines().filter(QStringLiteral("FEHLER - Falscher Benutzername oder falsches Passwort.")).isEmpty())
            << report.lines().join(u'|').toStdString();
    }

    m_window->openTool(TfmSpider::Tool::Updater, TfmSpider::Origin::ToolsMenu);
    auto* updater = qobject_cast<TfrmUdater*>(m_window->page(TfmSpider::Tool::Updater));
    ASSERT_NE(updater, nullptr);
    EXPECT_EQ(m_window->findChild<QPushButton*>(QStringLiteral("btTerminate"))->text(),
              QStringLiteral("Aktualisierung abbrechen"));
    // An added message line, so the screenshot shows a filled list.
    updater->lstMessages->addItem(QStringLiteral("STATUS - Abgeschlossen"));
    QCoreApplication::processEvents();
    m_window->grab().save(screenshot("updater_page_deu"));
    // The window goes before its translator.
    m_window.reset();
}

TEST_F(FtpPageTest, UpdaterPageAndStartUpChoice)
{
    m_window->openTool(TfmSpider::Tool::Updater, TfmSpider::Origin::ToolsMenu);
    auto* page = qobject_cast<TfrmUdater*>(m_window->page(TfmSpider::Tool::Updater));
    ASSERT_NE(page, nullptr);
    page->lstMessages->addItem(QStringLiteral("STATUS - Finished"));
    QCoreApplication::processEvents();
    EXPECT_NE(m_window->findChild<QPushButton*>(QStringLiteral("btTerminate")), nullptr);
    m_window->grab().save(screenshot("updater_page"));
    // The start-up wizard offers Update now that the tool is part of the program.
    TfrmStartUpWiz wiz(QStringLiteral("Zephlon"));
    bool offered = false;
    for (int i = 0; i < TfrmStartUpWiz::kChoiceCount; ++i)
        if (TfrmStartUpWiz::toolForChoice(i) == TfmSpider::Tool::Updater)
            offered = wiz.isOffered(i);
    EXPECT_TRUE(offered);

    // What the start-up code asks before it swaps a waiting program in at exit.
    ASSERT_TRUE(StartUp::updateVerifier);
    std::string publicKey, secretKey, otherPublic, otherSecret;
    // Two key pairs: only the first one's public key is registered, so a list signed with the
    // second must be rejected.
    UpdateSignature::generateKeyPair(&publicKey, &secretKey);
    UpdateSignature::generateKeyPair(&otherPublic, &otherSecret);
    Registry::setValue(QStringLiteral("UpdatePublicKey"), toQ(publicKey));
    // The waiting program comes with the signed list that names its SHA-256.
    const QString waiting = Paths::home() + QStringLiteral("pl.temp");
    const QString list = waiting + QStringLiteral(".manifest");
    writeFile(waiting, "new program");
    // With no signed list next to the waiting program, it is rejected.
    EXPECT_FALSE(StartUp::updateVerifier(waiting));
    // The file line gives size 11, the length of "new program" (3 + 1 + 7 characters), then its
    // SHA-256 in hex and the file name.
    writeFile(list, "zephlon-update-manifest 1\ndatabase-version 1\nprogram-version 9\nfile 11 " +
                        QCryptographicHash::hash("new program", QCryptographicHash::Sha256).toHex() + " pl.temp\n");
    // A signature from the unregistered key is rejected.
    ASSERT_TRUE(UpdateSignature::signFile(fromQ(list), fromQ(list + QStringLiteral(".sig")), otherSecret));
    EXPECT_FALSE(StartUp::updateVerifier(waiting));
    ASSERT_TRUE(UpdateSignature::signFile(fromQ(list), fromQ(list + QStringLiteral(".sig")), secretKey));
    EXPECT_TRUE(StartUp::updateVerifier(waiting));
    // Changing the content after signing breaks the hash match, so the program is rejected again.
    writeFile(waiting, "new program, changed after signing");
    EXPECT_FALSE(StartUp::updateVerifier(waiting));
}

// The page's indicator, the status bar and the updater read one network
// state: never a green "Online" beside "No active connection".
TEST_F(FtpPageTest, UpdaterPageTellsOneNetworkState)
{
    struct Case {
        bool online;
        const char* indicator;
        const char* status;
        const char* colour;
    };
    // Offline pairs a maroon Offline indicator with "No active connection"; online pairs a green
    // Online indicator with Online in the status bar.
    const Case cases[] = {{false, "Offline", "No active connection", "maroon"}, {true, "Online", "Online", "green"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.indicator);
        // The probe captures the current case by reference and reports its online flag.
        NetworkState::setProbe([&c] { return c.online; });
        // Switching to another tool and back makes the Updater page show again under the new
        // probe.
        m_window->openTool(TfmSpider::Tool::ProjectFunctions, TfmSpider::Origin::ToolsMenu);
        m_window->openTool(TfmSpider::Tool::Updater, TfmSpider::Origin::ToolsMenu);
        auto* page = qobject_cast<TfrmUdater*>(m_window->page(TfmSpider::Tool::Updater));
        ASSERT_NE(page, nullptr);
        QCoreApplication::processEvents();
        EXPECT_EQ(page->lOnline->text(), QLatin1String(c.indicator));
        EXPECT_TRUE(page->lOnline->styleSheet().contains(QLatin1String(c.colour)));
        // Field 0 of the status bar must agree with the page's indicator.
        EXPECT_EQ(m_window->statusText(0), QLatin1String(c.status));
        m_window->grab().save(screenshot(c.online ? "updater_online" : "updater_offline"));
    }
    // Offline, Update does not connect: the updater asked the same state.
    NetworkState::setProbe([] { return false; });
    auto* page = qobject_cast<TfrmUdater*>(m_window->page(TfmSpider::Tool::Updater));
    // The page's own updater, asked with the probe saying offline, answers Offline.
    EXPECT_EQ(page->updater()->UpdateDatabase(*Data->System, Paths::home()), TUpdater::Outcome::Offline);
    // An empty probe is set back so later tests do not see the forced state.
    NetworkState::setProbe({});
}

TEST_F(FtpPageTest, KeyFileIsUploadedToTheSiteRootAndChecked)
{
    QDir().mkpath(m_served + QStringLiteral("/htdocs"));
    FtpServerPeer peer(m_served);
    // The site as the web server shows the FTP folder.
    HttpPeer web;
    // The web root is mounted on the FTP htdocs folder, so a file uploaded there can be fetched
    // over HTTP.
    web.server().set_mount_point("/", fromQ(m_served + QStringLiteral("/htdocs")));
    web.start();
    // The original URL builder is kept and put back at the end of the test.
    const auto keepUrl = TFrameSubmiter::keyFileUrl;
    // Points the key check at the local web server; only the key is used, to form the file name.
    TFrameSubmiter::keyFileUrl = [&web](const std::string&, const std::string& key) {
        return web.url("/" + IndexNowKey::FileName(key));
    };
    TProjectTable& project = *Data->Project;
    project.Edit();
    project.FieldByName("FTPURL")->SetAsString("127.0.0.1");
    project.FieldByName("FTPPORT")->SetAsString(std::to_string(peer.port()));
    project.FieldByName("FTPUSER")->SetAsString(fromQ(peer.user()));
    project.FieldByName("FTPPASSWD")->SetAsString(fromQ(peer.password()));
    // The FTP path has no trailing slash, yet the key file still lands inside htdocs.
    project.FieldByName("FTPPATH")->SetAsString("/htdocs");
    project.FieldByName("URL")->SetAsString(web.url("/"));
    project.Post();
    m_window->openTool(TfmSpider::Tool::Submission, TfmSpider::Origin::ToolsMenu);
    auto* upload = m_window->findChild<QPushButton*>(QStringLiteral("buttonUploadKeyFile"));
    ASSERT_NE(upload, nullptr);
    Prompt::clearShown();
    upload->click();
    // The key is read only after the click, because the upload stores it in the project field.
    const std::string key = project.FieldByName(IndexNowKey::kField)->AsString();
    ASSERT_FALSE(key.empty());
    // The uploaded file's content is the key itself.
    EXPECT_EQ(readFile(m_served + QStringLiteral("/htdocs/") + toQ(IndexNowKey::FileName(key))),
              QByteArray::fromStdString(key));
    ASSERT_FALSE(Prompt::shown().empty());
    EXPECT_TRUE(Prompt::shown().back().text.startsWith(QStringLiteral("The key file is in place: ")))
        << Prompt::shown().back().text.toStdString();

    // A wrong password: nothing is uploaded and the user is told.
    project.Edit();
    project.FieldByName("FTPPASSWD")->SetAsString("wrong");
    project.Post();
    // The first upload is deleted, so the second check cannot pass on the file left by the first.
    QFile::remove(m_served + QStringLiteral("/htdocs/") + toQ(IndexNowKey::FileName(key)));
    upload->click();
    EXPECT_TRUE(Prompt::shown().back().text.startsWith(QStringLiteral("The key file could not be uploaded")));
    // Restores the original URL builder for the tests that follow.
    TFrameSubmiter::keyFileUrl = keepUrl;
}

} // namespace
