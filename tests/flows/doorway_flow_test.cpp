// The doorway page generator from its page, in the program's own loop: pages
// saved to a folder, then pages uploaded to the project's server; the pages'
// addresses join the project's submission URLs.

#include "analysis/ui/form_meta_uploader.h"
#include "flows/tool_flow.h"
#include "generation/ui/form_door_way.h"
#include "generation/ui/form_generation_progress.h"

#include <QLabel>
#include <QSpinBox>
#include <memory>
#include <set>

namespace {

class DoorwayFlow : public ToolFlow {
protected:
    void SetUp() override
    {
        ToolFlow::SetUp();
        // The title and keywords go into the generated pages; "/www" is the folder on the FTP
        // server that the uploaded pages land in.
        openProjectOnFtpServer(QStringLiteral("Boots"),
                               {QStringLiteral("--title"), QStringLiteral("Boot Shop"), QStringLiteral("--keywords"),
                                QStringLiteral("winter boots,rain boots")},
                               QStringLiteral("/www"));
    }

    // Each accessor is null while its window or page is not shown; generating() holds while the
    // progress window is visible.
    static TFormDoorWay* doorway() { return shownPage<TFormDoorWay>(TfmSpider::Tool::Doorway); }
    static TFormMetaUploader* uploader() { return WindowFlow::visible<TFormMetaUploader>(); }
    static bool generating() { return WindowFlow::visible<TFormGenerationProgress>() != nullptr; }

    // Fills the page's address and output fields as a user types them.
    static void fill(const QString& doorwayUrl, int count, bool upload, const QString& folder)
    {
        auto* url = named<QLineEdit>(doorway(), "edDWURL");
        url->clear();
        QTest::keyClicks(url, doorwayUrl);
        named<QSpinBox>(doorway(), "edCount")->setValue(count);
        // The folder field is filled only for saving to a folder; uploading takes the project's
        // FTP settings instead.
        tick(named(doorway(), upload ? "rbUpload" : "rbDir"));
        if (!upload) {
            auto* path = named<QLineEdit>(doorway(), "edPath");
            path->clear();
            QTest::keyClicks(path, folder);
        }
    }
};

TEST_F(DoorwayFlow, PagesSavedToAFolderAndUploadedJoinTheProjectsUrls)
{
    const QString folder = scratch(QStringLiteral("pages"));
    QString uploadStatus;
    WindowFlow flow;
    flow.step(QStringLiteral("main window shown"), [] { return mainWindow() && mainWindow()->isVisible(); },
              [] { clickMenu(QStringLiteral("menuTools"), QStringLiteral("Doorway page generator")); });
    flow.step(QStringLiteral("doorway page open"), [] { return doorway() != nullptr; }, [folder] {
        fill(QStringLiteral("http://127.0.0.1:9/dw/"), 3, false, folder);
        screenshot(mainWindow(), "flow_doorway_page");
        click(named(spider()->panel(), "btGenerate"));
    });
    // Waiting for the progress window first keeps the next step's !generating() from passing
    // before generation has even begun.
    flow.step(QStringLiteral("generation to the folder started"), [] { return generating(); });
    flow.step(QStringLiteral("pages saved"), [] { return !generating(); }, [] {
        fill(QStringLiteral("http://127.0.0.1:9/www/"), 2, true, {});
        click(named(spider()->panel(), "btGenerate"));
    });
    flow.step(QStringLiteral("upload window shown"), [] { return uploader() != nullptr; }, [] {
        // It comes up with the project's FTP settings.
        click(named(uploader(), "buttonUpload"));
    });
    // The upload counts as done only when the uploader has stopped and its status reports the
    // disconnect.
    flow.step(
        QStringLiteral("upload done"),
        [] { return !uploader()->running() && named<QLabel>(uploader(), "lbStatus")->text().contains(QStringLiteral("Disconnected")); },
        [&uploadStatus] {
            uploadStatus = named<QLabel>(uploader(), "lbStatus")->text();
            click(named(uploader(), "buttonCancel"));
        });
    // Closing the uploader ends this generation run, so both windows must be gone before the
    // program exits.
    flow.step(QStringLiteral("generation ended"), [] { return uploader() == nullptr && !generating(); });
    exitProgram(flow);

    ASSERT_TRUE(runProgram(flow));
    EXPECT_EQ(uploadStatus, QStringLiteral("All done. Disconnected"));
    const QStringList saved = QDir(folder).entryList(QDir::Files);
    const QStringList uploaded = QDir(server + QStringLiteral("/www")).entryList(QDir::Files);
    // The counts follow the edCount values typed: 3 pages to the folder, 2 uploaded.
    EXPECT_EQ(saved.size(), 3) << saved.join(u' ').toStdString();
    EXPECT_EQ(uploaded.size(), 2) << uploaded.join(u' ').toStdString();
    // Each uploaded page carries the project title set in SetUp.
    for (const QString& name : uploaded)
        EXPECT_TRUE(readFile(server + QStringLiteral("/www/") + name).contains("Boot Shop")) << name.toStdString();

    // What the user keeps: every generated page is a submission URL of the project.
    std::set<std::string> urls, expected;
    for (const Row& row : rowsOf(projectTable("Boots", "links.pdb")))
        urls.insert(row.at("Url"));
    // Each saved file name joins the folder run's address, and each uploaded one the upload run's;
    // set equality means the links table holds exactly these URLs and nothing else.
    for (const QString& name : saved)
        expected.insert("http://127.0.0.1:9/dw/" + name.toStdString());
    for (const QString& name : uploaded)
        expected.insert("http://127.0.0.1:9/www/" + name.toStdString());
    EXPECT_EQ(urls, expected);
}

} // namespace
