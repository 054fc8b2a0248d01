// The FTP uploader page, in the program's own loop: the account from the
// project, a local folder dropped onto the server's file list goes up byte for
// byte, then a single file dropped into the folder now shown, and the remote
// lists show what the server holds.

#include "flows/tool_flow.h"
#include "ftp/ui/frm_ftp_client.h"

#include <QListWidget>
#include <memory>

namespace {

class FtpFlow : public ToolFlow {
protected:
    void SetUp() override
    {
        ToolFlow::SetUp();
        local = scratch(QStringLiteral("local"));
        writeFile(local + QStringLiteral("/site/index.html"), "line one\r\nline two\r\n");
        writeFile(local + QStringLiteral("/site/about.html"), "about\r\n");
        // Only the files directly in a dropped folder go.
        writeFile(local + QStringLiteral("/site/old/skip.html"), "not this\r\n");
        writeFile(local + QStringLiteral("/extra/logo.bin"), QByteArray("\x00\xff\r\n\x1a", 5));
        openProjectOnFtpServer(QStringLiteral("Boots"), {}, QStringLiteral("/www/"));
    }

    static TfrmFTPClient* ftpPage() { return shownPage<TfrmFTPClient>(TfmSpider::Tool::Ftp); }
    static QStringList texts(const QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    // Ready for the user's next command, as the page shows it: Disconnect
    // is enabled only while nothing is under way with the server.
    static bool ready()
    {
        TfrmFTPClient* page = ftpPage();
        auto* disconnect = page ? named(page, "btDisconnect") : nullptr;
        return disconnect && disconnect->isEnabled() && !messageBox();
    }
    static bool readyIn(const QString& folder) { return ready() && ftpPage()->remoteFolder() == folder; }
    // What a drop onto the remote file list does, after the list said it takes it.
    static void dropFrom(QListWidget* source, const QString& item)
    {
        TfrmFTPClient* page = ftpPage();
        const QList<QListWidgetItem*> found = source->findItems(item, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << item.toStdString();
        source->setCurrentItem(found.first());
        found.first()->setSelected(true);
        ASSERT_TRUE(page->lbFiles->accepts(source));
        emit page->lbFiles->droppedFrom(source);
    }

    QString local;
};

TEST_F(FtpFlow, FolderAndFileDroppedOnTheServerGoUpByteForByte)
{
    QStringList afterFolder, afterFile;
    QString shownPassword;
    WindowFlow flow;
    flow.step(QStringLiteral("main window shown"), [] { return mainWindow() && mainWindow()->isVisible(); },
              [] { clickMenu(QStringLiteral("menuTools"), QStringLiteral("FTP upload")); });
    flow.step(QStringLiteral("FTP page open with the project's account"),
              [] { return ftpPage() && !ftpPage()->edHost->text().isEmpty(); },
              [&shownPassword] {
                  shownPassword = ftpPage()->edPassword->text();
                  click(named(ftpPage(), "btConnect"));
              });
    // The user drags the folder as soon as the page lets them.
    flow.step(QStringLiteral("connected"), [] { return ready(); },
              [this] {
                  ftpPage()->showLocalFolder(local);
                  dropFrom(ftpPage()->dlbFiles, QStringLiteral("site"));
              });
    answerBox(flow, QStringLiteral("Upload folder"), QStringLiteral("Yes"));
    flow.step(
        QStringLiteral("folder uploaded and listed"),
        [] { return readyIn(QStringLiteral("/www/site/")) && ftpPage()->lbFiles->count() >= 2; },
        [this, &afterFolder] {
            afterFolder = texts(ftpPage()->lbFiles);
            afterFolder.sort();
            ftpPage()->showLocalFolder(local + QStringLiteral("/extra"));
            dropFrom(ftpPage()->slvFiles, QStringLiteral("logo.bin"));
        });
    flow.step(
        QStringLiteral("file uploaded and listed"),
        [] { return readyIn(QStringLiteral("/www/site/")) && ftpPage()->lbFiles->count() >= 3; },
        [&afterFile] {
            afterFile = texts(ftpPage()->lbFiles);
            afterFile.sort();
            screenshot(mainWindow(), "flow_ftp_page");
            click(named(ftpPage(), "btDisconnect"));
        });
    flow.step(QStringLiteral("disconnected"), [] { return !ftpPage()->isConnected(); });
    exitProgram(flow);

    ASSERT_TRUE(runProgram(flow));
    EXPECT_EQ(shownPassword, ftp->password());
    EXPECT_EQ(afterFolder, (QStringList{QStringLiteral("about.html"), QStringLiteral("index.html")}));
    EXPECT_EQ(afterFile, (QStringList{QStringLiteral("about.html"), QStringLiteral("index.html"), QStringLiteral("logo.bin")}));
    EXPECT_EQ(readFile(server + QStringLiteral("/www/site/index.html")), QByteArray("line one\r\nline two\r\n"));
    EXPECT_EQ(readFile(server + QStringLiteral("/www/site/about.html")), QByteArray("about\r\n"));
    EXPECT_EQ(readFile(server + QStringLiteral("/www/site/logo.bin")), QByteArray("\x00\xff\r\n\x1a", 5));
    EXPECT_FALSE(QFileInfo::exists(server + QStringLiteral("/www/site/old")));
    // Nothing went anywhere else on the server.
    EXPECT_EQ(QDir(server).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("www")});
    EXPECT_EQ(QDir(server + QStringLiteral("/www")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("site")});
}

} // namespace
