// The doorway page, its wizard and the report page driven offscreen, and the
// shipped reports and doorway templates looked at in a real browser engine.
#include "analysis/ui/form_meta_uploader.h"
#include "app/project_home.h"
#include "app/ui/start_up.h"
#include "ftp/ftp_report.h"
#include "generation/ui/form_choose_dw_project.h"
#include "generation/ui/form_door_way.h"
#include "generation/ui/form_generation_progress.h"
#include "generation/ui/form_report_warning.h"
#include "generation/ui/form_wizard_door_way.h"
#include "generation/ui/frame_report.h"
#include "generation/ui/generation_error_text.h"
#include "peers/ftp_server_peer.h"
#include "platform/shell.h"
#include "spider/site_audit.h"
#include "support/language_module.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QEventLoop>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>
#include <QTranslator>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

const QString kShots = QStringLiteral(ZEPHLON_BINARY_DIR "/screenshots/");

// Copies only the plain files directly inside the source folder, not its subfolders, after
// creating the target path. QFile::copy does not overwrite, so a file already at the target keeps
// its contents, and copy failures are not checked.
void copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QFileInfo& f : QDir(from).entryInfoList(QDir::Files))
        QFile::copy(f.filePath(), to + QLatin1Char('/') + f.fileName());
}

// Looks a descendant widget up by its object name. A missing widget records a non-fatal
// expectation failure that carries the name, and the null pointer is still returned to the caller.
template <typename T> T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Test fixture built on ProjectHome. Each test starts from the home that ProjectHome::SetUp
// prepares, and leaves it through ProjectHome::TearDown after the hooks this fixture sets are
// cleared.
class GenerationWindows : public ProjectHome {
protected:
    // Puts the shipped report files and doorway templates where the program looks for them, so the
    // report page and DoorwayGenerator can find them in the test home. Shortens the progress
    // window's start delay and the report's step pause so generation does not wait. Installs the
    // shell test hook whose recorded calls the full-report test counts.
    void SetUp() override
    {
        ProjectHome::SetUp();
        // Only top-level files are copied, so templates or report assets kept in subfolders of
        // data/ would not reach the test home.
        copyFolder(QStringLiteral(ZEPHLON_SOURCE_DIR "/data/reports"), Paths::reports());
        copyFolder(QStringLiteral(ZEPHLON_SOURCE_DIR "/data/templates"), Paths::templates());
        // A zero start delay and a 1 ms step pause are process-wide statics that stay set for
        // every test in this fixture.
        TFormGenerationProgress::startDelayMs = 0;
        TFrameReport::pauseStepMs = 1;
        Shell::installTestHook();
        QDir().mkpath(kShots);
    }
    // Resets the static hooks that individual tests install, so a warning answer or a progress
    // callback cannot leak into the next test. This runs before ProjectHome::TearDown.
    void TearDown() override
    {
        TFormReportWarning::testHook = {};
        TFormGenerationProgress::onStarted = {};
        Shell::removeTestHook();
        ProjectHome::TearDown();
    }

    // Fills the open project's tables with a small known data set that several tests share. Its
    // title carries a script tag, which the browser test checks never appears raw in any report
    // page. Its three CRLF-separated keywords are what the doorway page's inputs() returns as
    // three keywords.
    void fillProject()
    {
        TMySimpleTable& p = *Data->Project;
        p.Edit();
        p.FieldByName("Name")->SetAsString("Boots");
        p.FieldByName("URL")->SetAsString("http://127.0.0.1:9/");
        p.FieldByName("Title")->SetAsString("Boots & <script>alert(1)</script>");
        p.FieldByName("Desc")->SetAsString("Warm, dry boots for every season.");
        // Split on CRLF this gives three keywords: DoorwayPageWritesPagesAndHandsOnTheirUrls
        // expects exactly 3.
        p.FieldByName("KeyWords")->SetAsString("winter boots\r\nhiking boots\r\nrain boots");
        p.FieldByName("LastSUB")->SetAsString("1");
        p.FieldByName("LASTPOP")->SetAsString("1");
        p.Post();
        // Appends one row, sets each named field from its string value in the order given, and
        // posts the row.
        auto add = [](TMySimpleTable& t, std::vector<std::pair<const char*, std::string>> row) {
            t.Append();
            for (const auto& [f, v] : row)
                t.FieldByName(f)->SetAsString(v);
            t.Post();
        };
        add(*Data->Links, {{"Link_ID", "1"}, {"Url", "http://127.0.0.1:9/"}});
        add(*Data->Links, {{"Link_ID", "2"}, {"Url", "http://127.0.0.1:9/sale"}});
        // Two engines whose IDs, Alpha and Beta, are the Engine_id values the link status rows
        // below refer to.
        for (const char* e : {"Alpha", "Beta"})
            add(*Data->Engine, {{"ENGINE_ID", e}, {"DESC", std::string(e) + " directory"}, {"HOMEURL", "http://127.0.0.1:9/"},
                                {"CLASS_ID", "US"}, {"RCURLCNT", "1"}, {"RCURLPER", "24"}});
        // Eight link-status rows. k%2 picks link 1 or link 2 with the matching URL, k<4 picks
        // Alpha and otherwise Beta, and statuses[k%4] cycles through the four statuses, so each
        // engine gets each status once. For example, k=5 gives link 2 (/sale), Beta, "Failed
        // Registration".
        const char* statuses[] = {"Registered", "Failed Registration", "Skipped", "Server Error"};
        for (int k = 0; k < 8; ++k)
            add(*Data->Lnk_Stat, {{"Link_ID", std::to_string(k % 2 + 1)}, {"LinkUrl", k % 2 ? "http://127.0.0.1:9/sale" : "http://127.0.0.1:9/"},
                                  {"Engine_id", k < 4 ? "Alpha" : "Beta"}, {"Status", statuses[k % 4]},
                                  {"EvDate", "46000.5"}, {"LastSub", "true"}, {"RealCount", "1"}});
        add(*Data->Keyword, {{"KWRD_ID", "1"}, {"Name", "winter boots"}});
        add(*Data->Keyword, {{"KWRD_ID", "2"}, {"Name", "rain boots"}});
        add(*Data->Popul, {{"POP_ID", "10"}, {"Name", "Finder"}, {"URL", "http://127.0.0.1:9/"}});
        add(*Data->Popul, {{"POP_ID", "20"}, {"Name", "Seeker"}, {"URL", "http://127.0.0.1:9/"}});
        // Twenty-four ranking rows. k%2 alternates the keyword, k%4<2 picks Finder (10) and
        // otherwise Seeker (20), the rank is 3+k%7 and so runs 3..9, every row with k%5==4 is
        // "Site not found", and EvDate steps one per row from 46000. Only k=20..23 carry LastPop
        // true, and those four cover each keyword and engine pair once. For example, k=9 gives
        // rain boots, Finder, rank 5, "Site not found", 46009.
        for (int k = 0; k < 24; ++k)
            add(*Data->RankStat, {{"KWRD_ID", std::to_string(k % 2 + 1)}, {"KeywordName", k % 2 ? "rain boots" : "winter boots"},
                                  {"POP_ID", k % 4 < 2 ? "10" : "20"}, {"POPName", k % 4 < 2 ? "Finder" : "Seeker"},
                                  {"RANK", std::to_string(3 + k % 7)}, {"Status", k % 5 == 4 ? "Site not found" : "Keywords found"},
                                  {"EvDate", std::to_string(46000 + k)}, {"LastPop", k >= 20 ? "true" : "false"}});
    }

    // The current project's last crawl as the spider leaves it: a broken link
    // with two pages linking to it, a redirect, a noindex page and two pages
    // sharing a title.
    static void plantAudit()
    {
        // Builds one audit row on the loopback host. The title length is measured with Utf8Length,
        // the description is "About " plus the path, and every row has one h1.
        auto row = [](const char* path, int status, const char* verdict, const char* title) {
            SiteAudit::Row r;
            r.url = std::string("http://127.0.0.1:9") + path;
            r.status = status;
            r.verdict = verdict;
            r.contentType = "text/html";
            r.title = title;
            r.titleLength = Utf8Length(r.title);
            r.description = std::string("About ") + path;
            r.h1Count = 1;
            return r;
        };
        SiteAudit audit;
        // The order here fixes the indexes used below: 3 is /old.html and 5 is /missing.html. The
        // full-report test derives its counts from these six rows: 6 addresses, 3 listed, 4 with
        // status 200, one each of 301 and 404, and "Boots" shared by / and /a.html, which makes 2
        // duplicate titles.
        audit.rows = {row("/", 200, "listed", "Boots"), row("/a.html", 200, "listed", "Boots"),
                      row("/b.html", 200, "listed", "Sale"), row("/old.html", 301, "redirect", ""),
                      row("/hidden.html", 200, "noindex", "Hidden"), row("/missing.html", 404, "client error", "")};
        // The redirect's target, and the pages that link to it and to the 404 page. The missing
        // page's two referrers are what the report must list as "Linked from".
        audit.rows[3].redirect = "http://127.0.0.1:9/a.html";
        audit.rows[3].referrers = {"http://127.0.0.1:9/"};
        audit.rows[4].robots = "noindex";
        audit.rows[5].referrers = {"http://127.0.0.1:9/", "http://127.0.0.1:9/b.html"};
        // The audit file is saved into the project's tables folder under SiteAudit::kFileName. An
        // ASSERT failing inside this helper ends only the helper, and the calling test carries on.
        const std::string dir = Data->Project->ProjectTablesDir();
        ASSERT_TRUE(QDir().mkpath(toQ(dir)));
        ASSERT_TRUE(audit.save(dir + SiteAudit::kFileName));
    }
};

// Loads a file in the browser engine; returns what the page's script reports
// about its pictures and links, and saves a render.
QString browse(const QString& file, const QString& shot, bool javascript = true)
{
    // A fixed window size keeps the saved renders the same size from one run to the next.
    QWebEngineView view;
    view.resize(1000, 760);
    view.settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, javascript);
    // Lets a page opened from a file URL load the pictures and other files next to it, which the
    // picture check depends on.
    view.settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    QEventLoop loop;
    bool ok = false;
    // Waits for the first loadFinished and records whether it succeeded. If the 30-second timer
    // fires first, ok stays false and the result is "load failed".
    QObject::connect(&view, &QWebEngineView::loadFinished, &loop, [&](bool done) {
        ok = done;
        loop.quit();
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    view.load(QUrl::fromLocalFile(file));
    view.show();
    loop.exec();
    if (!ok)
        return QStringLiteral("load failed");
    // Pictures that did not load have no natural size.
    QString verdict = QStringLiteral("ok");
    QEventLoop js;
    // The script lists the src of every picture that has not finished loading or has a natural
    // width of 0. It returns "missing: " followed by those sources, or "ok" when there are none.
    if (javascript)
    view.page()->runJavaScript(
        QStringLiteral("(function(){var bad=[];for(const i of document.images){if(!i.complete||i.naturalWidth===0)"
                       "bad.push(i.getAttribute('src'));}return bad.length?'missing: '+bad.join(' '):'ok';})()"),
        [&](const QVariant& v) {
            verdict = v.toString();
            js.quit();
        });
    // If the script does not answer within 10 seconds, the verdict stays "ok". With scripts off,
    // this timer is armed but no loop waits on it.
    QTimer::singleShot(10000, &js, &QEventLoop::quit);
    if (javascript)
        js.exec();
    // Lets the event loop run 400 ms more after loading before the view is grabbed into the
    // screenshot folder.
    QEventLoop settle;
    QTimer::singleShot(400, &settle, &QEventLoop::quit);
    settle.exec();
    // Whether the screenshot saves is not checked, so a failed save does not change the verdict.
    view.grab().save(kShots + shot + QStringLiteral(".png"));
    return verdict;
}

} // namespace

// Each spelling of the Reports folder must be refused with exactly one prompt carrying the
// Report.html help topic: the path as given, with its last character dropped, with that character
// swapped for a backslash, and padded with spaces. The e-mail list and the report type are checked
// next, and the test ends by confirming the output folder was never created.
TEST_F(GenerationWindows, ReportPageRefusesBadInputsBeforeWritingAnything)
{
    TFrameReport page;
    // saveProject is replaced by a lambda that does nothing.
    page.saveProject = [] {};
    page.selectReport(1);
    auto* folder = child<QLineEdit>(&page, "EditFile");
    for (const QString& typed : {Paths::reports(), Paths::reports().chopped(1), Paths::reports().chopped(1) + QLatin1Char('\\'),
                                 QLatin1Char(' ') + Paths::reports() + QStringLiteral("  ")}) {
        folder->setText(typed);
        // Clearing before each attempt makes the count of 1 belong to this attempt alone.
        Prompt::clearShown();
        page.generateReport();
        ASSERT_EQ(Prompt::shown().size(), 1u) << typed.toStdString();
        EXPECT_TRUE(Prompt::shown()[0].text.startsWith(QStringLiteral("The Reports folder is reserved")));
        EXPECT_EQ(Prompt::shown()[0].helpTopic, QStringLiteral("Report.html"));
    }
    folder->setText(Paths::home() + QStringLiteral("YourReports"));
    // With HTML off and e-mail on, only the second address is refused, and it is quoted in angle
    // brackets.
    child<QCheckBox>(&page, "cbHTML")->setChecked(false);
    child<QCheckBox>(&page, "cbEMail")->setChecked(true);
    child<QPlainTextEdit>(&page, "Memo2")->setPlainText(QStringLiteral("ann@example.com\nbob@localhost\n"));
    Prompt::clearShown();
    page.generateReport();
    EXPECT_EQ(Prompt::shownTexts(), QStringList{QStringLiteral("Incorrect E-mail address: <bob@localhost>")});
    // With e-mail also off and plain text never ticked, no report kind is left, so "Choose report
    // type." is the only prompt.
    child<QCheckBox>(&page, "cbEMail")->setChecked(false);
    Prompt::clearShown();
    page.generateReport();
    EXPECT_EQ(Prompt::shownTexts(), QStringList{QStringLiteral("Choose report type.")});
    EXPECT_FALSE(QDir(Paths::home() + QStringLiteral("YourReports")).exists());
}

// No EditFile is set, so the report goes to YourReports under the home. The warning hook answers
// Continue to each question and records its continue text, and both HTML and text warnings must be
// asked even though the project holds no data.
TEST_F(GenerationWindows, FullReportWarnsEvenWhenEmptyAndWritesItsFiles)
{
    TFrameReport page;
    page.saveProject = [] {};
    page.selectReport(0);
    child<QCheckBox>(&page, "cbPlainText")->setChecked(true);
    std::vector<std::string> asked;
    TFormReportWarning::testHook = [&](const LargeReportQuestion& q) {
        asked.push_back(q.continueText);
        return LargeReportAnswer::Continue;
    };
    // Answers the prompt that asks whether the missing output folder should be created.
    Prompt::queueAnswer(Prompt::Yes); // create the folder
    page.generateReport();
    EXPECT_EQ(asked, (std::vector<std::string>{"Create HTML Report", "Create Text Report"}));
    const QString dir = Paths::home() + QStringLiteral("YourReports/");
    EXPECT_TRUE(QFile::exists(dir + QStringLiteral("full.txt")));
    EXPECT_TRUE(QFile::exists(dir + QStringLiteral("home.htm")));
    EXPECT_TRUE(QFile::exists(dir + QStringLiteral("logo.gif")));
    // At least two calls reached the shell hook installed in SetUp while the report was generated.
    ASSERT_GE(Shell::calls().size(), 2u);
    page.resize(980, 620);
    EXPECT_TRUE(page.grab().save(kShots + QStringLiteral("report_page.png")));
}

// The verb reads the same home as the window and writes the same report: a
// ranked project's figures, rh pages and charts included.
TEST_F(GenerationWindows, ReportVerbWritesTheWindowsReportOfTheSameHome)
{
    // OpenProject and SaveProject report success as the string "1". Engine and popularity tables
    // are saved to their .pdb files so the separate CLI process reads the same names as the
    // window.
    ASSERT_EQ(OpenProject(QString::number(makeProject(QStringLiteral("Boots")))), QStringLiteral("1"));
    fillProject();
    ASSERT_EQ(SaveProject(), QStringLiteral("1"));
    ASSERT_TRUE(Data->Engine->SaveToFile(dbFile("engine.pdb")));
    ASSERT_TRUE(Data->Popul->SaveToFile(dbFile("popul.pdb")));
    const QString windowDir = Paths::home() + QStringLiteral("WindowReport/");
    TFrameReport page;
    page.saveProject = [] {};
    // Ranking is index 2, and its text output is rank.txt.
    page.selectReport(2); // ranking
    child<QLineEdit>(&page, "EditFile")->setText(windowDir);
    child<QCheckBox>(&page, "cbPlainText")->setChecked(true);
    TFormReportWarning::testHook = [](const LargeReportQuestion&) { return LargeReportAnswer::Continue; };
    Prompt::queueAnswer(Prompt::Yes); // create the folder
    page.generateReport();
    ASSERT_TRUE(QFile::exists(windowDir + QStringLiteral("rank.txt")));

    const QString verbDir = Paths::home() + QStringLiteral("VerbReport/");
    QProcess p;
    // The child process gets the test's home, the built data folder, and HOME and XDG_CONFIG_HOME
    // inside the test home, so its paths and settings resolve where the window's did.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZEPHLON_HOME"), Paths::home());
    env.insert(QStringLiteral("ZEPHLON_DATA_DIR"), QStringLiteral(ZEPHLON_BINARY_DIR "/data"));
    env.insert(QStringLiteral("HOME"), Paths::home());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), Paths::home() + QStringLiteral("config"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ZEPHLON_BINARY_DIR "/zephlon-cli"),
            {QStringLiteral("report"), toQ(Data->Project->FieldByName("Name")->AsString()), QStringLiteral("--kind"),
             QStringLiteral("rank"), QStringLiteral("--text"), verbDir, QStringLiteral("--html"), verbDir});
    // A two-minute cap. A timeout fails here, before the exit code and the output are read.
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    // An unreadable file reads as "(missing)" rather than as empty bytes, so the failure message
    // shows which file was absent.
    const auto read = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    };
    const QByteArray text = read(verbDir + QStringLiteral("rank.txt"));
    EXPECT_TRUE(text.contains("winter boots")) << text.toStdString();
    // The text must hold ranking data, not the message shown for a project that is not ranked.
    EXPECT_FALSE(text.contains("You have not selected to Rank this project.")) << text.toStdString();
    EXPECT_EQ(text, read(windowDir + QStringLiteral("rank.txt")));
    const QStringList pages = QDir(windowDir).entryList({QStringLiteral("*.htm")});
    // The window's HTML report must include at least one rh_ page, and the CLI must write the same
    // set of .htm names with byte-identical contents. For charts, only the .jpg names are
    // compared, and the window's set must not be empty.
    EXPECT_FALSE(pages.filter(QStringLiteral("rh_")).isEmpty()) << pages.join(u' ').toStdString();
    EXPECT_EQ(QDir(verbDir).entryList({QStringLiteral("*.htm")}), pages);
    for (const QString& htm : pages)
        EXPECT_EQ(read(verbDir + htm), read(windowDir + htm)) << htm.toStdString();
    EXPECT_EQ(QDir(verbDir).entryList({QStringLiteral("*.jpg")}), QDir(windowDir).entryList({QStringLiteral("*.jpg")}));
    EXPECT_FALSE(QDir(windowDir).entryList({QStringLiteral("*.jpg")}).isEmpty());
}

// The Full Report carries the site audit of the last crawl, from the window
// and from the verb alike: counts, the broken link with the pages that link
// to it, and the charts.
TEST_F(GenerationWindows, FullReportCarriesTheSiteAuditFromWindowAndVerb)
{
    ASSERT_EQ(OpenProject(QString::number(makeProject(QStringLiteral("Boots")))), QStringLiteral("1"));
    fillProject();
    ASSERT_EQ(SaveProject(), QStringLiteral("1"));
    ASSERT_TRUE(Data->Engine->SaveToFile(dbFile("engine.pdb")));
    ASSERT_TRUE(Data->Popul->SaveToFile(dbFile("popul.pdb")));
    // Writes the six-row audit into the project before the Full Report is generated.
    plantAudit();
    const QString windowDir = Paths::home() + QStringLiteral("WindowReport/");
    TFrameReport page;
    page.saveProject = [] {};
    page.selectReport(0);
    child<QLineEdit>(&page, "EditFile")->setText(windowDir);
    child<QCheckBox>(&page, "cbPlainText")->setChecked(true);
    TFormReportWarning::testHook = [](const LargeReportQuestion&) { return LargeReportAnswer::Continue; };
    Prompt::queueAnswer(Prompt::Yes); // create the folder
    page.generateReport();

    const auto read = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    };
    const QByteArray text = read(windowDir + QStringLiteral("full.txt"));
    // Expected lines, CRLF-terminated, with counts traced from plantAudit. 6 addresses checked, 3
    // "listed" pages for submission, and 4 rows with status 200. One broken link, one redirect and
    // one noindex. 2 rows share the title "Boots". The 404 page lists both of its referrers in
    // order, and the redirect shows its target.
    for (const char* line : {"SITE AUDIT\r\n", "Addresses checked    : 6\r\n", "Pages for submission : 3\r\n",
                             "  200                      : 4\r\n", "  404                      : 1\r\n",
                             "  broken link              : 1\r\n", "  redirect                 : 1\r\n",
                             "  noindex                  : 1\r\n", "  duplicate title          : 2\r\n",
                             "`-URL: http://127.0.0.1:9/missing.html\r\n   -Status: 404 (client error)\r\n"
                             "   -Linked from: http://127.0.0.1:9/\r\n   -Linked from: http://127.0.0.1:9/b.html\r\n",
                             "   -Target: http://127.0.0.1:9/a.html\r\n", "`-Title: Boots\r\n"})
        EXPECT_TRUE(text.contains(line)) << line << "\n" << text.toStdString();
    // The HTML audit page puts each URL inside a link and separates multiple referrers with br
    // tags. The home page must link to audit.htm.
    const QByteArray html = read(windowDir + QStringLiteral("audit.htm"));
    EXPECT_TRUE(html.contains("<td>broken link</td><td>1</td>")) << html.toStdString();
    EXPECT_TRUE(html.contains("<a href=\"http://127.0.0.1:9/missing.html\">http://127.0.0.1:9/missing.html</a></td>"
                              "<td>404 (client error)</td><td><a href=\"http://127.0.0.1:9/\">http://127.0.0.1:9/</a><br>"
                              "<a href=\"http://127.0.0.1:9/b.html\">http://127.0.0.1:9/b.html</a></td>"))
        << html.toStdString();
    EXPECT_TRUE(read(windowDir + QStringLiteral("home.htm")).contains("href=\"audit.htm\""));
    // Both audit charts must exist and decode as images.
    for (const char* chart : {"AuditStatus.jpg", "AuditFindings.jpg"})
        EXPECT_FALSE(QImage(windowDir + QLatin1String(chart)).isNull()) << chart;

    const QString verbDir = Paths::home() + QStringLiteral("VerbReport/");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZEPHLON_HOME"), Paths::home());
    env.insert(QStringLiteral("ZEPHLON_DATA_DIR"), QStringLiteral(ZEPHLON_BINARY_DIR "/data"));
    env.insert(QStringLiteral("HOME"), Paths::home());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), Paths::home() + QStringLiteral("config"));
    p.setProcessEnvironment(env);
    // The project is named by the literal "Boots", the name fillProject stores. The CLI output
    // must match the window's text and audit page byte for byte, and have the same Audit chart
    // names.
    p.start(QStringLiteral(ZEPHLON_BINARY_DIR "/zephlon-cli"),
            {QStringLiteral("report"), QStringLiteral("Boots"), QStringLiteral("--kind"), QStringLiteral("full"),
             QStringLiteral("--text"), verbDir, QStringLiteral("--html"), verbDir});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(read(verbDir + QStringLiteral("full.txt")), text);
    EXPECT_EQ(read(verbDir + QStringLiteral("audit.htm")), html);
    EXPECT_EQ(QDir(verbDir).entryList({QStringLiteral("Audit*.jpg")}), QDir(windowDir).entryList({QStringLiteral("Audit*.jpg")}));
}

// StoreProject writes the company name and e-mails into the Rep_Sett row with the project's
// PROJ_ID. It writes the scheduler box into the project's SENDEMAILSCHEDULER field. A second page
// that calls ShowProject must read the stored name back.
TEST_F(GenerationWindows, ReportSettingsGoBackIntoTheProjectsRow)
{
    TFrameReport page;
    page.ShowProject();
    child<QLineEdit>(&page, "EditCompName")->setText(QStringLiteral("Acme Promotion"));
    child<QPlainTextEdit>(&page, "Memo2")->setPlainText(QStringLiteral("ann@example.com"));
    child<QCheckBox>(&page, "cbRepScheduler")->setChecked(true);
    page.StoreProject();
    ASSERT_TRUE(Data->Rep_Sett->Locate("PROJ_ID", Data->Project->FieldByName("PROJ_ID")->AsString()));
    EXPECT_EQ(Data->Rep_Sett->FieldByName("UserName")->AsString(), "Acme Promotion");
    EXPECT_EQ(Data->Rep_Sett->FieldByName("EMAILS")->AsString(), "ann@example.com");
    EXPECT_TRUE(Data->Project->FieldByName("SENDEMAILSCHEDULER")->AsBoolean());
    TFrameReport again;
    again.ShowProject();
    EXPECT_EQ(child<QLineEdit>(&again, "EditCompName")->text(), QStringLiteral("Acme Promotion"));
}

TEST_F(GenerationWindows, DoorwayPageWritesPagesAndHandsOnTheirUrls)
{
    fillProject();
    // The page starts from the project that fillProject filled, so inputs() carries its three
    // keywords.
    TFormDoorWay page(nullptr);
    page.Show();
    // The spam policy is on the page, read before Generate.
    EXPECT_TRUE(child<QLabel>(&page, "lbSpamPolicy")->text().contains(QStringLiteral("Google Search's published spam policies")));
    QStringList added;
    page.addUrl = [&](const QString& url) { added << url; };
    QTemporaryDir out;
    DoorwayInputs in = page.inputs();
    EXPECT_EQ(in.keywords.size(), 3u);
    in.phrases = {"Dry feet all day", "Boots that last"};
    in.company = "Boot Co";
    in.doorwayUrl = "127.0.0.1:9/dw";
    in.count = 5;
    in.localPath = out.path().toStdString();
    page.setInputs(in);
    page.Generate();
    // No prompt may appear. Prompt::shown is not cleared first, so any prompt left from setup
    // would also fail this check.
    EXPECT_TRUE(Prompt::shown().empty()) << Prompt::shownTexts().join(u'|').toStdString();
    ASSERT_EQ(added.size(), 5);
    for (const QString& url : added) {
        EXPECT_TRUE(url.startsWith(QStringLiteral("http://127.0.0.1:9/dw/"))) << url.toStdString();
        EXPECT_TRUE(QFile::exists(out.filePath(url.mid(22)))) << url.toStdString();
    }
    // Generate reads the path from the edPath field, so a folder that does not exist there is
    // refused with the directory prompt.
    child<QLineEdit>(&page, "edPath")->setText(out.filePath(QStringLiteral("missing")));
    page.Generate();
    EXPECT_EQ(Prompt::shownTexts(),
              QStringList{QStringLiteral("Directory does not exist. Check the 'Save to local directory' field.")});
    page.resize(1000, 640);
    EXPECT_TRUE(page.grab().save(kShots + QStringLiteral("doorway_page.png")));
}

TEST_F(GenerationWindows, DoorwayUploadSendsThePagesThroughTheUploadWindowAndRemovesTheirFolder)
{
    // FtpServerPeer serves a temporary folder that has a www subfolder. The project's FTP fields
    // point at that server with plain FTP, so uploaded pages land in the temporary folder.
    fillProject();
    const QTemporaryDir server;
    QDir().mkpath(server.filePath(QStringLiteral("www")));
    FtpServerPeer ftp(server.path());
    TMySimpleTable& p = *Data->Project;
    p.Edit();
    p.FieldByName("FTPUrl")->SetAsString("127.0.0.1");
    p.FieldByName("FTPPORT")->SetAsString(std::to_string(ftp.port()));
    p.FieldByName("FTPPath")->SetAsString("/www");
    p.FieldByName("FtpUser")->SetAsString(ftp.user().toStdString());
    p.FieldByName("FTPPasswd")->SetAsString(ftp.password().toStdString());
    p.FieldByName("FTPTLS")->SetAsString("0"); // pyftpdlib speaks plain FTP
    p.Post();

    TFormDoorWay page(nullptr);
    page.Show();
    DoorwayInputs in = page.inputs();
    in.phrases = {"Dry feet all day"};
    in.doorwayUrl = "http://127.0.0.1:9/www/";
    in.count = 3;
    in.upload = true;
    // With upload chosen, the local path is not used, which is why the edPath field must be
    // disabled.
    in.localPath = "/nonexistent-folder";  // not looked at when uploading
    page.setInputs(in);
    EXPECT_TRUE(child<QRadioButton>(&page, "rbUpload")->isChecked());
    EXPECT_FALSE(child<QLineEdit>(&page, "edPath")->isEnabled());
    QStringList added;
    page.addUrl = [&](const QString& url) { added << url; };
    QString folder;
    QStringList staged;
    // The shipped uploader opener is kept and put back after Generate. The replacement records the
    // staging folder and its files, then drives a real upload window against the peer.
    const auto shipped = TFormDoorWay::openUploader;
    TFormDoorWay::openUploader = [&](const QString& path, QWidget* parent) {
        folder = path;
        staged = QDir(path).entryList(QDir::Files);
        TFormMetaUploader uploader(path, parent);
        uploader.show();
        // The window comes up with the project's FTP settings.
        EXPECT_EQ(uploader.findChild<QLineEdit*>(QStringLiteral("edPath"))->text(), QStringLiteral("/www"));
        QSignalSpy status(uploader.report(), &TFtpReport::statusChanged);
        uploader.upload();
        // Polls for up to 300 × 100 ms (30 s) while the uploader is running, waking early on each
        // status change.
        for (int i = 0; i < 300 && uploader.running(); ++i)
            status.wait(100);
        EXPECT_EQ(uploader.report()->status(), QStringLiteral("All done. Disconnected"))
            << uploader.report()->lines().join(u'|').toStdString();
        uploader.grab().save(kShots + QStringLiteral("doorway_uploader.png"));
    };
    page.Generate();
    TFormDoorWay::openUploader = shipped;
    EXPECT_TRUE(Prompt::shown().empty()) << Prompt::shownTexts().join(u'|').toStdString();
    // After Generate the staging folder must be gone. Its three files must match the server's www
    // folder exactly. Each URL must sit under the doorway URL and name an uploaded page that
    // contains the site address.
    ASSERT_TRUE(folder.endsWith(QLatin1Char('/'))) << folder.toStdString();
    EXPECT_FALSE(QDir(folder).exists());
    ASSERT_EQ(staged.size(), 3);
    const QDir remote(server.filePath(QStringLiteral("www")));
    EXPECT_EQ(remote.entryList(QDir::Files), staged);
    ASSERT_EQ(added.size(), 3);
    for (const QString& url : added) {
        const QString name = url.section(u'/', -1);
        EXPECT_TRUE(url.startsWith(QStringLiteral("http://127.0.0.1:9/www/"))) << url.toStdString();
        QFile uploaded(remote.filePath(name));
        ASSERT_TRUE(uploaded.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_TRUE(uploaded.readAll().contains("http://127.0.0.1:9/")) << name.toStdString();
    }
}

TEST_F(GenerationWindows, DoorwayCancelBetweenPagesSavesNothing)
{
    fillProject();
    TFormDoorWay page(nullptr);
    page.Show();
    QTemporaryDir out;
    DoorwayInputs in = page.inputs();
    in.phrases = {"p"};
    // A count of 400 pages is still running when the Cancel click arrives.
    in.count = 400;
    in.localPath = out.path().toStdString();
    page.setInputs(in);
    QStringList added;
    page.addUrl = [&](const QString& url) { added << url; };
    // Once the progress window starts, a zero-delay timer clicks its Cancel button from the event
    // loop. Cancelling must save no page into the folder and hand on no URL.
    TFormGenerationProgress::onStarted = [](TFormGenerationProgress* p) {
        QTimer::singleShot(0, p, [p] { p->findChild<QPushButton*>(QStringLiteral("btCancel"))->click(); });
    };
    page.Generate();
    EXPECT_TRUE(added.isEmpty());
    EXPECT_TRUE(QDir(out.path()).isEmpty());
}

// Steps count from 1. Each of the first five steps must refuse Next with exactly one prompt,
// carrying the wizard's help topic, and stay on that step. After that step's fix, Next moves on by
// one. After five fixes the wizard is on step 6, where Next reads "Finish".
TEST_F(GenerationWindows, DoorwayWizardChecksEachStep)
{
    TFormWizardDoorWay wizard;
    DoorwayInputs in;
    wizard.setInputs(in);
    EXPECT_TRUE(child<QLabel>(&wizard, "lbSpamPolicy")->text().contains(QStringLiteral("spam")));
    EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Wizard: DoorWay Pages Generator.  Step 1 of 6"));
    EXPECT_FALSE(child<QPushButton>(&wizard, "btBack")->isEnabled());
    struct Step {
        const char* message;
        std::function<void()> fix;
    };
    // One entry for each of the first five steps, in order: the message expected on an empty step,
    // and the edit that clears it.
    const Step steps[] = {
        {"Please fill in site title.", [&] { child<QLineEdit>(&wizard, "edTitle")->setText(QStringLiteral("Boots")); }},
        {"Please fill in at least one phrase.", [&] { child<QPlainTextEdit>(&wizard, "mmPhrases")->setPlainText(QStringLiteral("Dry feet")); }},
        {"Please fill in at least one keyword.", [&] { child<QListWidget>(&wizard, "lbKeywords")->addItem(QStringLiteral("boots")); }},
        {"Please fill in URL(s).", [&] {
             child<QLineEdit>(&wizard, "edSiteURL")->setText(QStringLiteral("a.example"));
             child<QLineEdit>(&wizard, "edDWURL")->setText(QStringLiteral("a.example/dw"));
         }},
        {"Directory does not exist. Check the 'Save to local directory' field.",
         [&] { child<QLineEdit>(&wizard, "edPath")->setText(QDir::tempPath()); }},
    };
    for (int k = 0; k < 5; ++k) {
        Prompt::clearShown();
        wizard.next();
        EXPECT_EQ(wizard.step(), k + 1);
        ASSERT_EQ(Prompt::shown().size(), 1u) << k;
        EXPECT_EQ(Prompt::shown()[0].text, QString::fromLatin1(steps[k].message));
        EXPECT_EQ(Prompt::shown()[0].helpTopic, QStringLiteral("Door_way_wizard.html"));
        steps[k].fix();
        wizard.next();
        EXPECT_EQ(wizard.step(), k + 2);
    }
    EXPECT_EQ(child<QPushButton>(&wizard, "btNext")->text(), QStringLiteral("Finish"));
    // A duplicate keyword is refused whatever its case.
    auto* box = child<QLineEdit>(&wizard, "edKeyword");
    box->setText(QStringLiteral("BOOTS"));
    Prompt::clearShown();
    EXPECT_FALSE(DoorwayKeywords::add(box, child<QListWidget>(&wizard, "lbKeywords")));
    EXPECT_EQ(Prompt::shownTexts(), QStringList{QStringLiteral("Duplicated keyword.")});
    EXPECT_EQ(box->text(), QStringLiteral("BOOTS"));
    // Going back from the last step turns the button back into "Next". The entered title survives,
    // and the generator runs.
    wizard.back();
    EXPECT_EQ(child<QPushButton>(&wizard, "btNext")->text(), QStringLiteral("Next"));
    EXPECT_TRUE(wizard.grab().save(kShots + QStringLiteral("doorway_wizard.png")));
    EXPECT_EQ(wizard.inputs().title, "Boots");
    EXPECT_TRUE(wizard.runGenerator());
}

// The language modules built from translations/ turn the page's, the
// wizard's and the generators' messages into German or Spanish (line breaks,
// the substituted address and file kept); with none they are English.
TEST_F(GenerationWindows, LanguageModulesTranslateTheMessages)
{
    TFrameReport page;
    page.saveProject = [] {};
    page.selectReport(1);
    TFormWizardDoorWay wizard;
    wizard.setInputs(DoorwayInputs());
    QTemporaryDir out;
    // A generator that writes one page into a folder that does not exist must fail. The subject of
    // its failure must name the page file, which each language's "cannot write" text must then
    // carry.
    DoorwayGenerator g(fromQ(Paths::templates()), 3);
    g.inputs().count = 1;
    ASSERT_TRUE(g.run({}));
    ASSERT_FALSE(g.savePages(fromQ(out.filePath(QStringLiteral("missing")))));
    ASSERT_NE(g.failure().subject.find(g.fileNames()[0]), std::string::npos);
    const QString file = toQ(g.failure().subject);
    struct Case {
        const char* extension; // empty: no module
        const char* reserved;
        const char* address;
        const char* title;
        const char* duplicate;
        const char* cannotWrite;
    };
    // The first case has no module and gives the English texts. The reserved-folder text keeps its
    // \n\r breaks and is compared as a prefix. The address and the file name are substituted
    // unchanged in every language.
    const Case cases[] = {
        {"", "The Reports folder is reserved for the program's needs.\n\rYou may not generate reports into it.\n\r",
         "Incorrect E-mail address: <bob@localhost>", "Please fill in site title.", "Duplicated keyword.",
         "Cannot write the file %1."},
        {".deu", "Der Ordner Reports ist für das Programm reserviert.\n\rSie können dort keine Berichte erstellen.\n\r",
         "Ungültige E-Mail-Adresse: <bob@localhost>", "Bitte geben Sie den Titel der Website ein.",
         "Doppeltes Keyword.", "Die Datei %1 kann nicht geschrieben werden."},
        {".esn", "La carpeta Reports está reservada para el programa.\n\rNo puede generar informes en ella.\n\r",
         "Dirección de correo electrónico incorrecta: <bob@localhost>", "Introduzca el título del sitio.",
         "La palabra clave está repetida.", "No se puede escribir el archivo %1."},
    };
    auto* folder = child<QLineEdit>(&page, "EditFile");
    auto* keyword = child<QLineEdit>(&wizard, "edKeyword");
    auto* keywords = child<QListWidget>(&wizard, "lbKeywords");
    // "boots" is already in the list, so adding "Boots" in each pass gives the duplicate prompt.
    keywords->addItem(QStringLiteral("boots"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        // The module stays in force for one pass of the loop, while the four prompts are raised.
        const LanguageModuleInForce module(c.extension);
        ASSERT_TRUE(module.ok());
        Prompt::clearShown();
        folder->setText(Paths::reports());
        page.generateReport();
        folder->setText(Paths::home() + QStringLiteral("YourReports"));
        child<QCheckBox>(&page, "cbHTML")->setChecked(false);
        child<QCheckBox>(&page, "cbEMail")->setChecked(true);
        child<QPlainTextEdit>(&page, "Memo2")->setPlainText(QStringLiteral("bob@localhost"));
        page.generateReport();
        // The title is still empty, so the wizard stays on step 1 and raises the title prompt in
        // every pass.
        wizard.next();
        keyword->setText(QStringLiteral("Boots"));
        DoorwayKeywords::add(keyword, keywords);
        const QStringList shown = Prompt::shownTexts();
        // Each pass must raise exactly four prompts, in this order: reserved folder, bad address,
        // missing title, duplicate keyword.
        ASSERT_EQ(shown.size(), 4);
        EXPECT_TRUE(shown[0].startsWith(QString::fromUtf8(c.reserved))) << shown[0].toStdString();
        EXPECT_EQ(shown[1], QString::fromUtf8(c.address));
        EXPECT_EQ(shown[2], QString::fromUtf8(c.title));
        EXPECT_EQ(shown[3], QString::fromUtf8(c.duplicate));
        EXPECT_EQ(GenerationErrorText(g.failure()), QString::fromUtf8(c.cannotWrite).arg(file));
        // With no module, the formatted failure equals the generator's own English error string.
        if (!*c.extension) {
            EXPECT_EQ(GenerationErrorText(g.failure()), toQ(g.error()));
        }
    }
}

// The German module installed as the program installs it: the windows speak
// German, while what they pass on stays English (the warning's answers, the
// generated files), and their Cancel buttons still work as such.
TEST_F(GenerationWindows, GermanModuleTranslatesTheWindows)
{
    fillProject();
    // The German module stays in force until remove() is called. The block below destroys every
    // window first, so a new page afterwards must show English.
    LanguageModuleInForce german(".deu");
    ASSERT_TRUE(german.ok());
    {
        TFrameReport page;
        page.saveProject = [] {};
        page.selectReport(0);
        EXPECT_EQ(child<QListWidget>(&page, "lbRep")->item(0)->text(), QStringLiteral("Vollständiger Bericht"));
        EXPECT_TRUE(
            child<QLabel>(&page, "labelDescription")->text().startsWith(QStringLiteral("Dieser Bericht enthält")));
        EXPECT_EQ(child<QCheckBox>(&page, "cbPlainText")->text(), QStringLiteral("Nur Text"));
        EXPECT_EQ(child<QPushButton>(&page, "btGenerate")->text(), QStringLiteral("Bericht erstellen"));
        page.resize(980, 620);
        EXPECT_TRUE(page.grab().save(kShots + QStringLiteral("report_page_deu.png")));

        // The warning is asked in English and shown in German.
        std::vector<LargeReportQuestion> asked;
        TFormReportWarning::testHook = [&](const LargeReportQuestion& q) {
            asked.push_back(q);
            return LargeReportAnswer::Continue;
        };
        const QString dir = Paths::home() + QStringLiteral("Berichte/");
        // The folder is created beforehand, and no answer is queued, so no prompt is expected.
        QDir().mkpath(dir);
        child<QLineEdit>(&page, "EditFile")->setText(dir);
        child<QCheckBox>(&page, "cbPlainText")->setChecked(true);
        page.generateReport();
        TFormReportWarning::testHook = {};
        ASSERT_EQ(asked.size(), 2u);
        EXPECT_EQ(asked[0].continueText, "Create HTML Report");
        EXPECT_TRUE(Prompt::shown().empty()) << Prompt::shownTexts().join(u'|').toStdString();
        // Not taken for cancelled: the report's files are all written.
        EXPECT_TRUE(QFile::exists(dir + QStringLiteral("full.txt")));
        EXPECT_TRUE(QFile::exists(dir + QStringLiteral("home.htm")));
        TFormReportWarning warning(asked[0]);
        QStringList buttons;
        for (const QPushButton* b : warning.findChildren<QPushButton*>())
            buttons << b->text();
        EXPECT_EQ(buttons,
                  (QStringList{QStringLiteral("HTML-Bericht erstellen"), QStringLiteral("HTML-Bericht überspringen"),
                               QStringLiteral("Bericht abbrechen")}));
        EXPECT_TRUE(child<QLabel>(&warning, "labelText")->text().startsWith(QStringLiteral("Sie sind dabei")));
        EXPECT_TRUE(warning.grab().save(kShots + QStringLiteral("report_warning_deu.png")));

        TFormDoorWay doorway(nullptr);
        doorway.Show();
        EXPECT_EQ(child<QPushButton>(&doorway, "btGenerate")->text(), QStringLiteral("Erstellen"));
        EXPECT_EQ(child<QCheckBox>(&doorway, "chAddGenPageToSubURL")->text(),
                  QStringLiteral("Erstellte Seiten zu den Eintragungs-URLs hinzufügen"));
        doorway.resize(1000, 640);
        EXPECT_TRUE(doorway.grab().save(kShots + QStringLiteral("doorway_page_deu.png")));
        QTemporaryDir out;
        DoorwayInputs in = doorway.inputs();
        in.phrases = {"Dry feet all day"};
        in.count = 3;
        in.localPath = out.path().toStdString();
        doorway.setInputs(in);
        QStringList added;
        doorway.addUrl = [&](const QString& url) { added << url; };
        doorway.Generate();
        EXPECT_TRUE(Prompt::shown().empty()) << Prompt::shownTexts().join(u'|').toStdString();
        EXPECT_EQ(added.size(), 3);

        TFormWizardDoorWay wizard;
        DoorwayInputs start;
        start.title = "Boots";
        start.phrases = {"Dry feet"};
        start.keywords = {"boots"};
        start.siteUrl = "a.example";
        start.doorwayUrl = "a.example/dw";
        // With upload chosen and every field filled, four Next presses reach step 5 without a
        // refusal.
        start.upload = true;
        wizard.setInputs(start);
        EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Assistent: Doorway-Seiten-Generator.  Schritt 1 von 6"));
        EXPECT_TRUE(wizard.grab().save(kShots + QStringLiteral("doorway_wizard_deu.png")));
        for (int k = 0; k < 4; ++k)
            wizard.next();
        ASSERT_EQ(wizard.step(), 5);
        EXPECT_TRUE(wizard.grab().save(kShots + QStringLiteral("doorway_wizard_step5_deu.png")));

        TFormGenerationProgress progress(QStringLiteral("-"));
        auto* cancel = child<QPushButton>(&progress, "btCancel");
        EXPECT_EQ(cancel->text(), QStringLiteral("Abbrechen"));
        EXPECT_FALSE(progress.cancelled());
        // Clicking Cancel sets cancelled(), and the button then reads "Close" in German.
        cancel->click();
        EXPECT_TRUE(progress.cancelled());
        EXPECT_EQ(cancel->text(), QStringLiteral("Schließen"));

        TFormChooseDWProject chooser;
        EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Projekt auswählen"));
        chooser.setViewType(4);
        EXPECT_TRUE(chooser.grab().save(kShots + QStringLiteral("doorway_projects_deu.png")));
    }
    german.remove();
    TFrameReport english;
    english.selectReport(0);
    EXPECT_EQ(child<QListWidget>(&english, "lbRep")->item(0)->text(), QStringLiteral("Full Report"));
}

TEST_F(GenerationWindows, ShippedReportsAndDoorwayPagesInABrowser)
{
    fillProject();
    plantAudit();
    for (int k = 0; k < kReportKindCount; ++k) {
        const QString dir = kShots + QStringLiteral("report_%1/").arg(k);
        // Leftovers from an earlier run are removed, so the listing holds only this run's pages.
        // The folder is created first, so no create-folder prompt is needed.
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        TFrameReport page;
        page.saveProject = [] {};
        page.selectReport(k);
        child<QLineEdit>(&page, "EditFile")->setText(dir);
        child<QLineEdit>(&page, "EditCompName")->setText(QStringLiteral("Acme Promotion"));
        child<QLineEdit>(&page, "CompanyURL")->setText(QStringLiteral("127.0.0.1:9"));
        child<QLineEdit>(&page, "EditClientName")->setText(QStringLiteral("Boot Co"));
        child<QLineEdit>(&page, "EditCity")->setText(QStringLiteral("Springfield"));
        TFormReportWarning::testHook = [](const LargeReportQuestion&) { return LargeReportAnswer::Continue; };
        page.generateReport();
        const QStringList pages = QDir(dir).entryList({QStringLiteral("*.htm")});
        ASSERT_FALSE(pages.isEmpty()) << k;
        for (const QString& p : pages) {
            const QString verdict = browse(dir + p, QStringLiteral("report_%1_%2").arg(k).arg(QFileInfo(p).baseName()));
            EXPECT_EQ(verdict, QStringLiteral("ok")) << k << " " << p.toStdString();
            const QString html = QString::fromUtf8([&] {
                QFile f(dir + p);
                f.open(QIODevice::ReadOnly);
                return f.readAll();
            }());
            EXPECT_FALSE(html.contains(QStringLiteral("<script>alert"))) << p.toStdString();
            // Every local link of the page leads to a file of the report.
            static const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
            for (auto it = href.globalMatch(html); it.hasNext();) {
                const QString target = it.next().captured(1);
                if (!target.startsWith(QStringLiteral("http"))) {
                    EXPECT_TRUE(QFile::exists(dir + target)) << p.toStdString() << " -> " << target.toStdString();
                }
            }
        }
    }

    const QString out = kShots + QStringLiteral("doorway/");
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    // Each .tst template in the test home is used to generate two pages into the shared doorway
    // folder. prepare must return Ok and run and savePages must succeed before the first page is
    // rendered as doorway_ followed by the template's base name.
    for (const QString& tpl : QDir(Paths::templates()).entryList({QStringLiteral("*.tst")})) {
        DoorwayGenerator g(fromQ(Paths::templates()), 3);
        g.useTemplateFile(fromQ(Paths::templates() + tpl));
        g.inputs().title = "Boots & More";
        g.inputs().company = "Boot Co";
        g.inputs().author = "Ann Walker";
        g.inputs().description = "Warm, dry boots for every season, made to last.";
        g.inputs().keywords = {"winter boots", "hiking boots", "rain boots", "leather boots"};
        g.inputs().phrases = {"Boots that last for years", "Dry feet all day", "Free resoling for life"};
        g.inputs().textBeforeUrl = "See the whole range at";
        g.inputs().siteUrl = "http://127.0.0.1:9/";
        g.inputs().doorwayUrl = "http://127.0.0.1:9/dw/";
        g.inputs().count = 2;
        g.inputs().localPath = fromQ(out);
        ASSERT_EQ(g.prepare(), DoorwayGenerator::Check::Ok);
        ASSERT_TRUE(g.run({}));
        ASSERT_TRUE(g.savePages(fromQ(out)));
        // Scripts off: the redirect would leave the page.
        EXPECT_EQ(browse(out + toQ(g.fileNames()[0]), QStringLiteral("doorway_") + QFileInfo(tpl).baseName(), false),
                  QStringLiteral("ok"));
    }
}
