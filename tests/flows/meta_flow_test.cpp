// The meta tag utility from its page, in the program's own loop: a page read,
// its tags rewritten and saved, and the result uploaded to the project's server.

#include "analysis/ui/form_meta_uploader.h"
#include "analysis/ui/frm_meta.h"
#include "flows/tool_flow.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <memory>

namespace {

class MetaFlow : public ToolFlow {
protected:
    // The fixture writes a page with a title and a keywords meta tag, then opens the project
    // Garden on the FTP server with the remote folder /www, where the upload lands.
    void SetUp() override
    {
        ToolFlow::SetUp();
        page = scratch(QStringLiteral("site")) + QStringLiteral("/index.htm");
        writeFile(page, "<html><head><title>Rakes</title>\n<meta name=\"keywords\" content=\"rake, garden\">\n"
                        "</head>\n<body>x</body></html>\n");
        openProjectOnFtpServer(QStringLiteral("Garden"), {}, QStringLiteral("/www"));
    }

    // Both accessors return null while their window is not shown, which the wait conditions rely
    // on.
    static TfrmMeta* metaPage() { return shownPage<TfrmMeta>(TfmSpider::Tool::MetaTag); }
    static TFormMetaUploader* uploader() { return WindowFlow::visible<TFormMetaUploader>(); }

    QString page;
};

TEST_F(MetaFlow, ReadRewriteSaveAndUploadThePage)
{
    WindowFlow flow;
    QString uploadStatus;
    flow.step(QStringLiteral("main window shown"), [] { return mainWindow() && mainWindow()->isVisible(); },
              [] { clickMenu(QStringLiteral("menuTools"), QStringLiteral("Meta Tag Utility")); });
    flow.step(QStringLiteral("meta page open"), [] { return metaPage() != nullptr; }, [] {
        // The page's own tags fill the fields.
        auto* fill = named(metaPage(), "cbFill");
        // The box is ticked only when it is unchecked, so it ends checked either way.
        if (!fill->isChecked())
            tick(fill);
        click(named(metaPage(), "buttonLoad"));
    });
    // The file dialog is given the page written in SetUp; the same file is later saved over.
    answerFileDialog(flow, QStringLiteral("original page"), page);
    // Two keywords mean the page's "rake, garden" was split at the comma.
    flow.step(
        QStringLiteral("page read"), [] { return named<QListWidget>(metaPage(), "lbKeywords")->count() == 2; },
        [] {
            QTest::keyClicks(named<QLineEdit>(metaPage(), "edKeyword"), QStringLiteral("lawn"));
            // "lawn" becomes the third keyword, so the rewritten tag is expected to read "rake,
            // garden, lawn".
            click(named(metaPage(), "buttonAdd"));
            QTest::keyClicks(named<QLineEdit>(metaPage(), "edAuthor"), QStringLiteral("Ann"));
            // The insert and FTP buttons belong to the main window's panel, not to the meta page.
            click(named(spider()->panel(), "btMetaInsert"));
        });
    flow.step(
        QStringLiteral("tags inserted"),
        [] { return !named<QPlainTextEdit>(metaPage(), "meModified")->toPlainText().isEmpty(); },
        [] {
            // Save writes to the file that was read. The later checks expect the old lowercase tag
            // to be gone and the title kept.
            click(named(metaPage(), "buttonSave"));
            click(named(spider()->panel(), "btMetaFTP"));
        });
    flow.step(QStringLiteral("upload window shown"), [] { return uploader() != nullptr; },
              [] { click(named(uploader(), "buttonUpload")); });
    flow.step(
        QStringLiteral("upload done"),
        [] { return !uploader()->running() && named<QLabel>(uploader(), "lbStatus")->text().contains(QStringLiteral("Disconnected")); },
        [&uploadStatus] {
            uploadStatus = named<QLabel>(uploader(), "lbStatus")->text();
            screenshot(uploader(), "flow_meta_uploader");
            click(named(uploader(), "buttonCancel"));
        });
    flow.step(QStringLiteral("upload window closed"), [] { return uploader() == nullptr; });
    exitProgram(flow);

    ASSERT_TRUE(runProgram(flow));
    // The exact text shows the upload finished and the connection was closed.
    EXPECT_EQ(uploadStatus, QStringLiteral("All done. Disconnected"));
    const QByteArray saved = readFile(page);
    // The rewritten tags come out in upper case and replace the page's original keywords tag.
    EXPECT_TRUE(saved.contains("<META NAME=\"keywords\" CONTENT=\"rake, garden, lawn\">")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("<META NAME=\"author\" CONTENT=\"Ann\">")) << saved.toStdString();
    EXPECT_FALSE(saved.contains("content=\"rake, garden\""));
    EXPECT_TRUE(saved.contains("<title>Rakes</title>"));
    // The server holds what was saved, byte for byte.
    EXPECT_EQ(readFile(server + QStringLiteral("/www/index.htm")), saved);
}

} // namespace
