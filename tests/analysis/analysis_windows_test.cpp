// The analysis windows offscreen: the density analyzer page, settings
// extraction and the meta tag page with its upload, against loopback peers.
#include "analysis/ui/form_meta_uploader.h"
#include "analysis/ui/form_wait.h"
#include "analysis/ui/form_wizard_analizer.h"
#include "analysis/ui/form_wizard_mtu.h"
#include "analysis/ui/frame_analiz_main.h"
#include "analysis/ui/frm_extact.h"
#include "analysis/ui/frm_meta.h"
#include "analysis/ui/tool_panels.h"
#include "app/ui/frame_project_setting.h"
#include "app/ui/start_up.h"
#include "ftp/ftp_report.h"
#include "peers/ftp_server_peer.h"
#include "platform/file_dialogs.h"
#include "platform/paths.h"
#include "platform/prompt.h"
#include "platform/registry.h"
#include "support/http_peer.h"
#include "support/language_module.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

QString Screenshot(const char* name)
{
    const QString dir = QStringLiteral(ZEPHLON_BINARY_DIR) + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png");
}

void WriteFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList Column(const QTableWidget* grid, int column)
{
    QStringList cells;
    for (int r = 0; r < grid->rowCount(); ++r)
        cells << (grid->item(r, column) ? grid->item(r, column)->text() : QString());
    return cells;
}

const QByteArray kPage = "<html><head><title>Garden Tools</title>\n"
                         "<meta name=\"keywords\" content=\"garden,tools\"></head>\n"
                         "<body><p>Garden tools for the garden. Tools, tools!</p>"
                         "<img src=\"a.png\" alt=\"garden rake\"></body></html>\n";

class AnalysisWindowTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;

    void SetUp() override
    {
        ASSERT_TRUE(Paths::setHome(tmp.path() + QStringLiteral("/home"), true));
        Registry::useFile(tmp.path() + QStringLiteral("/settings.ini"));
        Prompt::installTestHook();
        FileDialogs::installTestHook();
        TFormWait::startDelayMs = 0;
    }
    void TearDown() override
    {
        Prompt::removeTestHook();
        FileDialogs::removeTestHook();
    }
};

} // namespace

TEST_F(AnalysisWindowTest, AnalyzerRunsOnALocalPageAndSavesItsResults)
{
    const QString file = tmp.path() + QStringLiteral("/page.htm");
    WriteFile(file, kPage);
    TAnalyzerPage page;
    page.resize(900, 700);
    page.show();
    page.main()->setAnalyzed(file, false);
    page.main()->Button1Click();
    EXPECT_TRUE(Prompt::shownTexts().isEmpty()) << Prompt::shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(page.tabs()->currentWidget(), page.results());
    const QTableWidget* grid = page.results()->grid(1);
    // title 1 + keywords 1 + body 2 + alt 1 = 5 "garden"; title, keywords, body 3 = 5 "tools".
    EXPECT_EQ(Column(grid, 0), (QStringList{QStringLiteral("Total Words: 2 Occurrences : 10"), QStringLiteral("Word"),
                                            QStringLiteral("garden"), QStringLiteral("tools")}));
    EXPECT_EQ(Column(grid, 2).mid(2), (QStringList{QStringLiteral("50.00 %"), QStringLiteral("50.00 %")}));
    EXPECT_EQ(page.results()->entities()->item(2, 0)->text(), QStringLiteral("Garden Tools"));
    EXPECT_EQ(page.results()->entities()->item(4, 0)->text(), QStringLiteral("garden, tools"));
    page.grab().save(Screenshot("analyzer_results"));
    page.tabs()->setCurrentIndex(0);
    page.grab().save(Screenshot("analyzer_settings"));

    const QString saved = tmp.path() + QStringLiteral("/report.txt");
    FileDialogs::queueAnswer(saved);
    page.results()->saveResults();
    const QList<QByteArray> lines = ReadFile(saved).split('\n');
    ASSERT_GT(lines.size(), 6);
    EXPECT_EQ(lines[0].trimmed(), "Report for " + file.toUtf8());
    // 5 of the page's 13 words (title 2, keywords 2, body 7, alt text 2).
    EXPECT_EQ(lines[4], QByteArray("garden         5      50.00 %   38.46 %\r"));
    EXPECT_TRUE(ReadFile(saved).contains("Title:\r\nGarden Tools\r\n"));
}

TEST_F(AnalysisWindowTest, AnalyzerComparesAPageByUrlAndReportsBadAddresses)
{
    HttpPeer peer;
    peer.server().Get("/p.htm", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<title>Rival</title><body>rival rival shop</body>", "text/html");
    });
    peer.start();
    const QString file = tmp.path() + QStringLiteral("/page.htm");
    WriteFile(file, kPage);
    TAnalyzerPage page;
    page.show();

    page.main()->Button1Click();
    EXPECT_EQ(Prompt::shownTexts().value(0).section(QLatin1Char('\r'), 0, 0),
              QStringLiteral("Please enter path to analyzed file."));
    Prompt::clearShown();
    page.main()->setAnalyzed(tmp.path() + QStringLiteral("/missing.htm"), false);
    page.main()->Button1Click();
    EXPECT_EQ(Prompt::shownTexts().value(0).section(QLatin1Char('\r'), 0, 0),
              QStringLiteral("Incorrect path for analyzed file."));
    EXPECT_NE(page.tabs()->currentWidget(), page.results());
    Prompt::clearShown();

    page.main()->setAnalyzed(file, false);
    page.main()->setCompare(QString::fromStdString(peer.url("/p.htm")), true);
    page.main()->Button1Click();
    EXPECT_TRUE(Prompt::shownTexts().isEmpty()) << Prompt::shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(page.results()->compareView());
    EXPECT_EQ(Column(page.results()->grid(3), 0).value(2), QStringLiteral("rival"));
    EXPECT_EQ(page.results()->entities()->item(2, 1)->text(), QStringLiteral("Rival"));
    EXPECT_EQ(page.results()->label(1)->text(), QStringLiteral("Report for ") + QString::fromStdString(peer.url("/p.htm")));
    page.grab().save(Screenshot("analyzer_compare"));
}

// Two pages side by side: each page's entities stand under its own grid at a
// readable width, and densities use the user's decimal separator while the
// saved report keeps the analyzer's ".".
TEST_F(AnalysisWindowTest, AnalyzerCompareViewLinesUpTheEntitiesInTheUsersLocale)
{
    const QLocale keep;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString file = tmp.path() + QStringLiteral("/page.htm");
    WriteFile(file, kPage);
    const QString rival = tmp.path() + QStringLiteral("/rival.htm");
    WriteFile(rival, "<title>Rival</title><body>rival rival shop</body>");
    TAnalyzerPage page;
    page.resize(1000, 700);
    page.show();
    page.main()->setAnalyzed(file, false);
    page.main()->setCompare(rival, false);
    page.main()->Button1Click();
    QTest::qWait(50);
    QLocale::setDefault(keep);
    ASSERT_TRUE(page.results()->compareView());
    const QTableWidget* entities = page.results()->entities();
    const QTableWidget* first = page.results()->grid(2);
    EXPECT_EQ(entities->columnWidth(0), first->width());
    EXPECT_GE(entities->columnWidth(0), 300);
    EXPECT_GE(entities->columnWidth(1), 300);
    EXPECT_EQ(entities->item(2, 0)->text(), QStringLiteral("Garden Tools"));
    EXPECT_EQ(entities->item(2, 1)->text(), QStringLiteral("Rival"));
    EXPECT_EQ(Column(first, 2).mid(2), (QStringList{QStringLiteral("50,00 %"), QStringLiteral("50,00 %")}));
    EXPECT_EQ(Column(first, 3).value(2), QStringLiteral("38,46 %"));
    EXPECT_EQ(Column(page.results()->grid(3), 2).value(2), QStringLiteral("100,00 %"));
    // The density column shows its text in full.
    EXPECT_GE(first->columnWidth(2), first->fontMetrics().horizontalAdvance(QStringLiteral("100,00 %")));
    page.grab().save(Screenshot("analyzer_compare_locale"));

    const QString saved = tmp.path() + QStringLiteral("/first.txt");
    FileDialogs::queueAnswer(saved);
    FileDialogs::queueAnswer(QString());
    page.results()->saveResults();
    EXPECT_TRUE(ReadFile(saved).contains("garden         5      50.00 %   38.46 %\r\n")) << ReadFile(saved).toStdString();
}

TEST_F(AnalysisWindowTest, AnalyzerWizardHandsOverItsSettings)
{
    TAnalyzerPage page;
    TfmWizardAnalizer wizard(page.main());
    wizard.show();
    EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Wizard: Density analyzer - Step 1 of 5"));
    wizard.next();
    EXPECT_EQ(Prompt::shownTexts().value(0).section(QLatin1Char('\r'), 0, 0), QStringLiteral("Please fill local file."));
    wizard.findChild<QLineEdit*>(QStringLiteral("edFile"))->setText(QStringLiteral("/x/page.htm"));
    for (int i = 0; i < 4; ++i)
        wizard.next();
    EXPECT_EQ(wizard.step(), 5);
    wizard.grab().save(Screenshot("analyzer_wizard"));
    wizard.findChild<QCheckBox*>(QStringLiteral("cbRun"))->setChecked(false);
    wizard.next();
    EXPECT_EQ(wizard.result(), QDialog::Rejected);
    EXPECT_EQ(page.main()->analyzedAddress(), QStringLiteral("/x/page.htm"));
    EXPECT_FALSE(page.main()->analyzedIsUrl());
}

TEST_F(AnalysisWindowTest, ExtractSettingsFromUrlAndFile)
{
    HttpPeer peer;
    peer.server().Get("/", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(std::string("<title> Shop </title><META NAME=\"keywords\" CONTENT=\"a, b\">") +
                            "<meta name=\"description\" content=\" Good \">" + req.get_header_value("User-Agent"),
                        "text/html");
    });
    peer.start();
    TfrmExtact window;
    window.show();
    window.extract();
    EXPECT_EQ(Prompt::shownTexts(), QStringList{QStringLiteral("Enter Site URL.")});
    Prompt::clearShown();

    window.eURL()->setText(QString::fromStdString(peer.url("/")));
    window.extract();
    EXPECT_EQ(Prompt::shownTexts(), QStringList{QStringLiteral("Finished")});
    EXPECT_EQ(window.eTitle()->text(), QStringLiteral("Shop"));
    EXPECT_EQ(window.mDescription()->toPlainText(), QStringLiteral("Good"));
    EXPECT_EQ(window.lbKeyWords()->count(), 2);
    EXPECT_TRUE(window.okButton()->isEnabled());
    window.grab().save(Screenshot("extract_settings"));

    // A failed fetch leaves the fields and disables Ok, silently.
    Prompt::clearShown();
    peer.stop();
    window.extract();
    EXPECT_TRUE(Prompt::shownTexts().isEmpty());
    EXPECT_FALSE(window.okButton()->isEnabled());
    EXPECT_EQ(window.eTitle()->text(), QStringLiteral("Shop"));

    const QString file = tmp.path() + QStringLiteral("/local.htm");
    WriteFile(file, kPage);
    window.setLocal(true);
    window.eURL()->setText(file);
    window.extract();
    EXPECT_EQ(window.eTitle()->text(), QStringLiteral("Garden Tools"));
    EXPECT_TRUE(window.okButton()->isEnabled());
}

// An error page is a failed read: its title never becomes the project's.
TEST_F(AnalysisWindowTest, ExtractSettingsTakesNothingFromAnErrorPage)
{
    HttpPeer peer;
    peer.server().Get("/gone", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("<title>404 Not Found</title><meta name=\"keywords\" content=\"error\">", "text/html");
    });
    peer.server().Get("/down", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("<title>Internal Server Error</title>", "text/html");
    });
    peer.start();
    for (const char* path : {"/gone", "/down"}) {
        SCOPED_TRACE(path);
        TfrmExtact window;
        window.show();
        window.eURL()->setText(QString::fromStdString(peer.url(path)));
        window.extract();
        EXPECT_EQ(window.eTitle()->text(), QString());
        EXPECT_EQ(window.lbKeyWords()->count(), 0);
        EXPECT_FALSE(window.okButton()->isEnabled());
        EXPECT_FALSE(Prompt::shownTexts().contains(QStringLiteral("Finished")));
    }
}

// A folder (or any path that cannot be read) as the page: each window says so
// and stays usable; nothing ends the program.
TEST_F(AnalysisWindowTest, AFolderAsThePageGivesAMessage)
{
    const QString folder = tmp.path() + QStringLiteral("/site");
    QDir().mkpath(folder);
    const QString cannotOpen = QStringLiteral("Cannot open file \"%1\".").arg(folder);

    TAnalyzerPage analyzer;
    analyzer.show();
    analyzer.main()->setAnalyzed(folder, false);
    analyzer.main()->Button1Click();
    EXPECT_EQ(Prompt::shownTexts().value(0).section(QLatin1Char('\r'), 0, 0),
              QStringLiteral("Incorrect path for analyzed file."));
    EXPECT_NE(analyzer.tabs()->currentWidget(), analyzer.results());
    const QString file = tmp.path() + QStringLiteral("/page.htm");
    WriteFile(file, kPage);
    analyzer.main()->setAnalyzed(file, false);
    analyzer.main()->setCompare(folder, false);
    Prompt::clearShown();
    analyzer.main()->Button1Click();
    EXPECT_EQ(Prompt::shownTexts().value(0).section(QLatin1Char('\r'), 0, 0),
              QStringLiteral("Incorrect path for compared file."));

    Prompt::clearShown();
    TfrmExtact extract;
    extract.show();
    extract.setLocal(true);
    extract.eURL()->setText(folder);
    extract.extract();
    EXPECT_EQ(Prompt::shownTexts(), QStringList{cannotOpen});
    EXPECT_FALSE(extract.okButton()->isEnabled());

    Prompt::clearShown();
    TfrmMeta meta;
    meta.show();
    FileDialogs::queueAnswer(folder);
    meta.loadOriginal();
    EXPECT_EQ(Prompt::shownTexts(), QStringList{cannotOpen});
    EXPECT_TRUE(meta.keywords().isEmpty());

    Prompt::clearShown();
    TFormWizardMTU wizard(&meta);
    wizard.findChild<QLineEdit*>(QStringLiteral("edFile"))->setText(folder);
    wizard.next();
    EXPECT_EQ(Prompt::shownTexts(), QStringList{cannotOpen});
    EXPECT_EQ(wizard.step(), 1);
}

TEST_F(AnalysisWindowTest, MetaPageInsertsSavesAndUploads)
{
    const QString file = tmp.path() + QStringLiteral("/index.htm");
    WriteFile(file, "<html><head><title>T</title>\n<meta name=\"keywords\" content=\"old, older\">\n</head>\n"
                    "<body>x</body></html>\n");
    TfrmMeta page;
    page.resize(900, 600);
    page.show();
    FileDialogs::queueAnswer(file);
    page.loadOriginal();
    EXPECT_EQ(page.keywords(), (QStringList{QStringLiteral("old"), QStringLiteral("older")}));
    auto* keyword = page.findChild<QLineEdit*>(QStringLiteral("edKeyword"));
    keyword->setText(QStringLiteral(" OLD "));
    page.addKeyword();
    EXPECT_EQ(Prompt::shownTexts(), QStringList{QStringLiteral("Duplicated keyword.")});
    keyword->setText(QStringLiteral("new"));
    page.addKeyword();
    page.findChild<QLineEdit*>(QStringLiteral("edAuthor"))->setText(QStringLiteral("Ann"));
    page.insertTags();
    page.save();
    const QByteArray written = ReadFile(file);
    EXPECT_TRUE(written.contains("<META NAME=\"keywords\" CONTENT=\"old, older, new\">\n")) << written.toStdString();
    EXPECT_TRUE(written.contains("<META NAME=\"author\" CONTENT=\"Ann\">"));
    EXPECT_FALSE(written.contains("content=\"old, older\""));
    page.grab().save(Screenshot("meta_tags"));

    // The upload goes through a private folder that is gone afterwards.
    const QString serverRoot = tmp.path() + QStringLiteral("/server");
    QDir().mkpath(serverRoot);
    FtpServerPeer ftp(serverRoot);
    QString uploadedFrom;
    TfrmMeta::openUploader = [&](const QString& path, QWidget* parent) {
        uploadedFrom = path;
        TFormMetaUploader uploader(path, parent);
        uploader.show();
        uploader.findChild<QLineEdit*>(QStringLiteral("edHost"))->setText(QStringLiteral("127.0.0.1"));
        uploader.findChild<QLineEdit*>(QStringLiteral("edPort"))->setText(QString::number(ftp.port()));
        uploader.findChild<QLineEdit*>(QStringLiteral("edUser"))->setText(ftp.user());
        uploader.findChild<QLineEdit*>(QStringLiteral("edPassword"))->setText(ftp.password());
        // pyftpdlib speaks plain FTP: the user lets TLS go for this server.
        uploader.findChild<QCheckBox*>(QStringLiteral("cbRequireTls"))->setChecked(false);
        QSignalSpy status(uploader.report(), &TFtpReport::statusChanged);
        uploader.upload();
        for (int i = 0; i < 300 && uploader.report()->status() != QStringLiteral("All done. Disconnected"); ++i)
            status.wait(100);
        EXPECT_EQ(uploader.errorList()->item(0)->text(), QStringLiteral("STATUS - All done. Disconnected"));
        uploader.grab().save(Screenshot("meta_uploader"));
    };
    page.ftpUpload();
    EXPECT_EQ(ReadFile(serverRoot + QStringLiteral("/index.htm")), written);
    EXPECT_FALSE(uploadedFrom.isEmpty());
    EXPECT_FALSE(QFile::exists(uploadedFrom));
    EXPECT_FALSE(QDir(QFileInfo(uploadedFrom).path()).exists());
}

// A Windows-1252 page keeps its code page: its own values go back as they
// were, typed ones in the same code page.
TEST_F(AnalysisWindowTest, MetaPageKeepsAWindows1252PagesBytes)
{
    const QString file = tmp.path() + QStringLiteral("/cafe.htm");
    WriteFile(file, "<html><head><meta name=\"description\" content=\"Caf\xE9 au lait\">\n"
                    "<meta name=\"keywords\" content=\"caf\xE9, cr\xE8me\">\n"
                    "<meta name=\"author\" content=\"Ren\xE9e\"></head><body>x</body></html>\n");
    TfrmMeta page;
    page.show();
    FileDialogs::queueAnswer(file);
    page.loadOriginal();
    EXPECT_EQ(page.findChild<QPlainTextEdit*>(QStringLiteral("meDescription"))->toPlainText(),
              QString::fromUtf8("Caf\xC3\xA9 au lait"));
    auto* keyword = page.findChild<QLineEdit*>(QStringLiteral("edKeyword"));
    keyword->setText(QString::fromUtf8("cr\xC3\xAApe"));
    page.addKeyword();
    page.insertTags();
    page.save();
    const QByteArray written = ReadFile(file);
    for (const char* value : {"\"Caf\xE9 au lait\"", "\"caf\xE9, cr\xE8me, cr\xEApe\"", "\"Ren\xE9e\""})
        EXPECT_TRUE(written.contains(value)) << value << " in " << written.toStdString();
    EXPECT_FALSE(written.contains("\xC3")) << "no UTF-8 inside the Windows-1252 page";
}

TEST_F(AnalysisWindowTest, MetaWizardWalksTheChosenStepsAndSavesTheRevisedPage)
{
    const QString file = tmp.path() + QStringLiteral("/page.htm");
    WriteFile(file, "<html><head><title>T</title>\n<meta name='keywords' content='old, older'>\n"
                    "<meta name=\"robots\" content=\"noindex\">\n</head><body>x</body></html>\n");
    TfrmMeta page;
    page.show();
    TFormWizardMTU wizard(&page, &page);
    wizard.show();
    const auto* next = wizard.findChild<QPushButton*>(QStringLiteral("buttonNext"));

    wizard.next();
    EXPECT_EQ(wizard.step(), 1);
    ASSERT_EQ(Prompt::shownTexts().size(), 1);
    EXPECT_TRUE(Prompt::shownTexts()[0].startsWith(QStringLiteral("Please indicate the HTML file.\r\n")));
    wizard.grab().save(Screenshot("meta_wizard_file"));

    wizard.findChild<QLineEdit*>(QStringLiteral("edFile"))->setText(file);
    wizard.findChild<QCheckBox*>(QStringLiteral("cbFill"))->setChecked(true);
    wizard.findChild<QCheckBox*>(QStringLiteral("cbShowOriginal"))->setChecked(true);
    wizard.next();
    EXPECT_EQ(wizard.step(), 2);
    EXPECT_TRUE(wizard.findChild<QPlainTextEdit*>(QStringLiteral("meOriginal"))->toPlainText().contains(
        QStringLiteral("content='old, older'")));
    wizard.next();
    EXPECT_EQ(wizard.keywords(), (QStringList{QStringLiteral("old"), QStringLiteral("older")}));

    // No keyword left: the wizard stays on the keyword step.
    auto* list = wizard.findChild<QListWidget*>(QStringLiteral("lbKeywords"));
    list->selectAll();
    wizard.findChild<QPushButton*>(QStringLiteral("buttonDelete"))->click();
    wizard.next();
    EXPECT_EQ(wizard.step(), 3);
    EXPECT_EQ(Prompt::shownTexts().last(), QStringLiteral("Please fill in at least one keyword."));
    auto* keyword = wizard.findChild<QLineEdit*>(QStringLiteral("edKeyword"));
    keyword->setText(QStringLiteral("garden tools"));
    wizard.findChild<QPushButton*>(QStringLiteral("buttonAdd"))->click();
    wizard.next();
    ASSERT_EQ(wizard.step(), 4);
    wizard.findChild<QLineEdit*>(QStringLiteral("edAuthor"))->setText(QStringLiteral("Ann"));
    wizard.findChild<QPlainTextEdit*>(QStringLiteral("meDescription"))->setPlainText(QStringLiteral("A \"fine\" rake"));
    wizard.grab().save(Screenshot("meta_wizard_details"));

    // Robots unticked, no modified preview: straight to the last step, and back again skips it too.
    wizard.next();
    EXPECT_EQ(wizard.step(), 6);
    EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Wizard: Meta Tag Utility.  Step 6 of 6"));
    EXPECT_EQ(next->text(), QStringLiteral("Finish"));
    wizard.back();
    EXPECT_EQ(wizard.step(), 4);
    wizard.back();
    wizard.back();
    EXPECT_EQ(wizard.step(), 2);
    wizard.next();
    wizard.next();
    wizard.next();
    ASSERT_EQ(wizard.step(), 6);
    wizard.grab().save(Screenshot("meta_wizard_finish"));

    const QString saved = tmp.path() + QStringLiteral("/revised.htm");
    FileDialogs::queueAnswer(saved);
    wizard.next();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    page.takeWizard(wizard, wizard.result());
    const QByteArray written = ReadFile(saved);
    EXPECT_TRUE(written.contains("<META NAME=\"keywords\" CONTENT=\"garden tools\">")) << written.toStdString();
    EXPECT_TRUE(written.contains("<META NAME=\"description\" CONTENT=\"A 'fine' rake\">"));
    EXPECT_TRUE(written.contains("<META NAME=\"author\" CONTENT=\"Ann\">"));
    EXPECT_FALSE(written.contains("old, older"));
    EXPECT_TRUE(written.contains("content=\"noindex\"")); // robots tags kept when not asked for
    EXPECT_FALSE(written.contains("revisit-after"));
    EXPECT_EQ(ReadFile(file).contains("old, older"), true); // the original file is untouched
    EXPECT_EQ(page.keywords(), QStringList{QStringLiteral("garden tools")});
    EXPECT_TRUE(page.findChild<QPushButton*>(QStringLiteral("buttonSave"))->isEnabled());
}

TEST_F(AnalysisWindowTest, MetaWizardCancelledLeavesThePageOnItsOwnFile)
{
    const QString mine = tmp.path() + QStringLiteral("/mine.htm");
    const QString other = tmp.path() + QStringLiteral("/other.htm");
    const QByteArray mineText = "<html><head>\r\n<meta name=\"author\" content=\"Me\">\r\n</head><body></body></html>";
    WriteFile(mine, mineText);
    WriteFile(other, "<html><head></head><body>other</body></html>");
    TfrmMeta page;
    FileDialogs::queueAnswer(mine);
    page.loadOriginal();

    // The panel is handed over again whenever the page is stepped to; its Wizard
    // button still opens one wizard. It rewrites the other file, then is cancelled.
    TpnMetaTag panel;
    page.setPanel(&panel);
    page.setPanel(&panel);
    int opened = 0;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* wizard = qobject_cast<TFormWizardMTU*>(QApplication::activeModalWidget());
        if (!wizard)
            return;
        if (++opened > 1) {
            wizard->reject();
            return;
        }
        wizard->findChild<QLineEdit*>(QStringLiteral("edFile"))->setText(other);
        wizard->next();
        wizard->findChild<QLineEdit*>(QStringLiteral("edKeyword"))->setText(QStringLiteral("k"));
        wizard->findChild<QPushButton*>(QStringLiteral("buttonAdd"))->click();
        wizard->next();
        wizard->next();
        EXPECT_EQ(wizard->step(), 6);
        wizard->findChild<QPushButton*>(QStringLiteral("buttonCancel"))->click();
    });
    driver.start(10);
    panel.findChild<QPushButton*>(QStringLiteral("btTitWizard"))->click();
    driver.stop();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(page.fileName(), mine);
    page.save();
    EXPECT_EQ(ReadFile(mine), mineText);
    EXPECT_EQ(ReadFile(other), QByteArray("<html><head></head><body>other</body></html>"));
}

TEST_F(AnalysisWindowTest, ProjectSettingsTakeTheExtractedValuesOnOkOnly)
{
    const QString file = tmp.path() + QStringLiteral("/local.htm");
    WriteFile(file, "<title>Shop</title><meta name=\"description\" content=\"Shoes\">"
                    "<meta name=\"keywords\" content=\"red, blue\">");
    TFrameProjectSetting settings;
    settings.show();
    auto* url = settings.findChild<QLineEdit*>(QStringLiteral("editUrl"));
    for (const bool ok : {false, true}) {
        url->setText(file);
        QTimer::singleShot(0, [ok] {
            auto* window = qobject_cast<TfrmExtact*>(QApplication::activeModalWidget());
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->eURL()->text().isEmpty(), false);
            window->setLocal(true);
            window->extract();
            window->grab().save(Screenshot("extract_from_settings"));
            ok ? window->accept() : window->reject();
        });
        settings.extractSettings();
        const auto* title = settings.findChild<QLineEdit*>(QStringLiteral("editTitle"));
        const auto* keywords = settings.findChild<QListWidget*>(QStringLiteral("listKeywords"));
        EXPECT_EQ(title->text(), ok ? QStringLiteral("Shop") : QString());
        EXPECT_EQ(keywords->count(), ok ? 2 : 0);
        EXPECT_EQ(settings.findChild<QPlainTextEdit*>(QStringLiteral("editDescription"))->toPlainText(),
                  ok ? QStringLiteral("Shoes") : QString());
    }
}

// A language module turns the windows' messages to its language, with the
// file still named in them; with none they are English.
TEST_F(AnalysisWindowTest, LanguageModulesTranslateTheMessages)
{
    const QString missing = tmp.path() + QStringLiteral("/missing.htm");
    struct Case {
        const char* extension; // empty: no module
        const char* enterUrl;
        const char* cannotOpen;
    };
    const Case cases[] = {
        {"", "Enter Site URL.", "Cannot open file \"%1\"."},
        {".deu", "Geben Sie die URL der Website ein.", "Die Datei „%1“ kann nicht geöffnet werden."},
        {".esn", "Introduzca la URL del sitio.", "No se puede abrir el archivo «%1»."},
    };
    TfrmExtact extract;
    TfrmMeta meta;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        const LanguageModuleInForce module(c.extension);
        ASSERT_TRUE(module.ok());
        Prompt::clearShown();
        extract.extract();
        EXPECT_FALSE(meta.loadFile(missing));
        EXPECT_EQ(Prompt::shownTexts(),
                  (QStringList{QString::fromUtf8(c.enterUrl), QString::fromUtf8(c.cannotOpen).arg(missing)}));
    }
}

// A German language module beside the program turns the analysis windows to
// German; the saved report and its suggested name stay English, and the
// wizard still finds the settings boxes under their translated titles.
TEST_F(AnalysisWindowTest, LanguageModuleTranslatesTheWindowsButNotTheSavedReport)
{
    LanguageModuleInForce german(".deu");
    ASSERT_TRUE(german.ok());
    const QString file = tmp.path() + QStringLiteral("/page.htm");
    WriteFile(file, kPage);
    {
        TAnalyzerPage page;
        page.resize(900, 700);
        page.show();
        EXPECT_EQ(page.tabs()->tabText(0), QStringLiteral("Dichteanalyse"));
        EXPECT_EQ(page.tabs()->tabText(1), QStringLiteral("Ergebnisse"));
        EXPECT_EQ(page.findChild<QCheckBox*>(QStringLiteral("cbStopWords"))->text(),
                  QStringLiteral("Mitgelieferte Stoppwortliste verwenden"));
        page.grab().save(Screenshot("analyzer_settings_deu"));
        page.main()->setAnalyzed(file, false);
        page.main()->Button1Click();
        ASSERT_EQ(page.tabs()->currentWidget(), page.results());
        EXPECT_EQ(Column(page.results()->grid(1), 0).mid(0, 3),
                  (QStringList{QStringLiteral("Wörter gesamt: 2 Vorkommen: 10"), QStringLiteral("Wort"),
                               QStringLiteral("garden")}));
        EXPECT_EQ(page.results()->entities()->item(1, 0)->text(), QStringLiteral("Titel"));
        EXPECT_EQ(page.results()->label(0)->text(), QStringLiteral("Bericht für ") + file);
        page.grab().save(Screenshot("analyzer_results_deu"));

        const QString saved = tmp.path() + QStringLiteral("/bericht.txt");
        FileDialogs::queueAnswer(saved);
        page.results()->saveResults();
        ASSERT_FALSE(FileDialogs::asked().empty());
        const FileDialogs::Asked& asked = FileDialogs::asked().back();
        EXPECT_EQ(asked.caption, QStringLiteral("[Erste Seite] - Bericht für ") + file);
        EXPECT_EQ(asked.filter, QStringLiteral("Textdateien (*.txt)"));
        QString suggested = QStringLiteral("Report for ") + file + QStringLiteral(".txt");
        EXPECT_EQ(asked.directory, suggested.replace(u'/', u'_'));
        const QList<QByteArray> lines = ReadFile(saved).split('\n');
        ASSERT_GT(lines.size(), 6);
        EXPECT_EQ(lines[0].trimmed(), "Report for " + file.toUtf8());
        EXPECT_EQ(lines[2].trimmed(), QByteArray("Total Words: 2 Occurrences : 10"));
        EXPECT_EQ(lines[3].trimmed(), QByteArray("Word           Count  Density   Page share"));
        EXPECT_TRUE(ReadFile(saved).contains("Filtered Page Entities\r\n\r\nTitle:\r\nGarden Tools\r\n"));

        TfmWizardAnalizer wizard(page.main());
        wizard.show();
        EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Assistent: Dichteanalyse - Schritt 1 von 5"));
        wizard.findChild<QLineEdit*>(QStringLiteral("edFile"))->setText(file);
        wizard.next();
        wizard.next();
        ASSERT_EQ(wizard.step(), 3);
        auto* filters = wizard.findChild<QGroupBox*>(QStringLiteral("gbFilters"));
        ASSERT_NE(filters, nullptr);
        EXPECT_EQ(filters->title(), QStringLiteral("Filter"));
        EXPECT_TRUE(filters->isVisible());
        EXPECT_EQ(wizard.findChild<QPushButton*>(QStringLiteral("buttonNext"))->text(), QStringLiteral("Weiter"));
        wizard.grab().save(Screenshot("analyzer_wizard_deu"));
    }
    {
        TfrmMeta page;
        TpnMetaTag panel;
        page.setPanel(&panel);
        page.resize(900, 600);
        page.show();
        EXPECT_EQ(page.findChild<QPushButton*>(QStringLiteral("buttonLoad"))->text(),
                  QStringLiteral("Original-HTML-Datei laden"));
        EXPECT_EQ(panel.insertButton()->text(), QStringLiteral("Meta-Tags\neinfügen"));
        page.grab().save(Screenshot("meta_tags_deu"));
        panel.resize(500, 60);
        panel.show();
        panel.grab().save(Screenshot("meta_panel_deu"));

        TFormWizardMTU wizard(&page, &page);
        wizard.show();
        EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Assistent: Meta-Tag-Werkzeug.  Schritt 1 von 6"));
        wizard.grab().save(Screenshot("meta_wizard_file_deu"));
        wizard.findChild<QLineEdit*>(QStringLiteral("edFile"))->setText(file);
        wizard.next();
        wizard.findChild<QLineEdit*>(QStringLiteral("edKeyword"))->setText(QStringLiteral("garden"));
        wizard.findChild<QPushButton*>(QStringLiteral("buttonAdd"))->click();
        wizard.next();
        wizard.grab().save(Screenshot("meta_wizard_details_deu"));
        wizard.next();
        ASSERT_EQ(wizard.step(), 6);
        EXPECT_EQ(wizard.findChild<QPushButton*>(QStringLiteral("buttonNext"))->text(),
                  QStringLiteral("Fertig stellen"));
        QCoreApplication::processEvents(); // the button takes the longer caption
        wizard.grab().save(Screenshot("meta_wizard_finish_deu"));

        TFormMetaUploader uploader(file, &page);
        uploader.show();
        EXPECT_EQ(uploader.windowTitle(), QStringLiteral("FTP-Upload"));
        EXPECT_EQ(uploader.findChild<QLabel*>(QStringLiteral("lbStatus"))->text(),
                  QStringLiteral("Keine aktive Verbindung"));
        uploader.grab().save(Screenshot("meta_uploader_deu"));
    }
    {
        TfrmExtact window;
        window.show();
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Einstellungen auslesen"));
        window.grab().save(Screenshot("extract_settings_deu"));
        TFormWait wait(QStringLiteral("x"), nullptr);
        EXPECT_EQ(wait.findChild<QPushButton*>(QStringLiteral("buttonCancel"))->text(), QStringLiteral("Abbrechen"));
    }
}
