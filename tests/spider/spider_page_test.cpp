// The spider page and its wizard, driven offscreen in a real main window on a
// program home made from the installation data.
#include "../support/http_peer.h"
#include "app/data.h"
#include "app/ui/fm_spider.h"
#include "app/ui/frame_project_setting.h"
#include "app/ui/start_up.h"
#include "platform/file_dialogs.h"
#include "platform/paths.h"
#include "platform/prompt.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "record_store/program_dir.h"
#include "spider/spider_thread.h"
#include "spider/ui/form_wizard_spider.h"
#include "spider/site_audit.h"
#include "spider/ui/frame_site_audit.h"
#include "spider/ui/frame_spider_submiter.h"
#include "support/language_module.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTableView>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// Where window pictures go for a person to look at: the build's screenshots folder.
QString screenshot(const char* name)
{
    const QString dir = QStringLiteral(ZEPHLON_BINARY_DIR) + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png");
}

void writeFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

class SpiderPageTest : public ::testing::Test {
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
        SetHelpOpenerHook([this](const QString& topic) { m_help << topic; });
        TfmSpider::startActionDelayMs = 0;
        Data = new TData();
        m_window = std::make_unique<TfmSpider>();
        m_window->show();
        QCoreApplication::processEvents();
        m_page = qobject_cast<TFrameSpiderSubmiter*>(m_window->projectTab(TfmSpider::SpiderTab));
        ASSERT_NE(m_page, nullptr);
        m_window->openProjectTab(TfmSpider::SpiderTab, TfmSpider::Origin::ToolsMenu);

        m_site = m_root.path() + QStringLiteral("/site");
        writeFile(m_site + QLatin1String("/index.html"),
                  "<a href=\"a.html\">a</a><a href=\"b.html\">b</a><a href=\"missing.html\">m</a>");
        writeFile(m_site + QLatin1String("/a.html"), "<a href=\"c.html\">c</a>");
        writeFile(m_site + QLatin1String("/b.html"), "");
        writeFile(m_site + QLatin1String("/c.html"), "");
        m_peer.server().set_mount_point("/", m_site.toStdString());
        m_peer.start();
        while (!m_peer.server().is_running())
            QThread::msleep(1);
    }

    void TearDown() override
    {
        m_window.reset();
        delete Data;
        Data = nullptr;
        SetHelpOpenerHook(nullptr);
        Shell::removeTestHook();
        FileDialogs::removeTestHook();
        Prompt::removeTestHook();
        Registry::useFile({});
    }

    template <typename T>
    T* child(const char* name, QWidget* in = nullptr)
    {
        T* w = (in ? in : static_cast<QWidget*>(m_page))->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    void click(const char* name) { child<QAbstractButton>(name)->click(); }

    QString site(const char* path) const { return QString::fromStdString(m_peer.url(path)); }

    // Starts a remote crawl of the loopback site and waits for its end.
    int crawlRemote()
    {
        m_page->setUseLocal(false);
        m_page->setStartUrl(site("/"));
        m_page->setMaxLinks(100);
        m_page->setLevel(0);
        m_page->setCheckedExtensions({QStringLiteral("*.html")});
        QEventLoop loop;
        int outcome = -1;
        QObject::connect(m_page, &TFrameSpiderSubmiter::crawlFinished, &loop, [&](int r) {
            outcome = r;
            loop.quit();
        });
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        click("btSpider");
        EXPECT_FALSE(child<QAbstractButton>("btSpider")->isVisible());
        EXPECT_TRUE(child<QAbstractButton>("btTerminate")->isVisible());
        loop.exec();
        return outcome;
    }

    QStringList listed() const
    {
        QStringList urls;
        for (int i = 0; i < m_window->spiderUrls()->size(); ++i)
            urls << m_window->spiderUrls()->at(i).url();
        return urls;
    }

    void addStatus(int linkId)
    {
        Data->Lnk_Stat->Append();
        Data->Lnk_Stat->FieldByName("Link_ID")->SetAsInteger(linkId);
        Data->Lnk_Stat->FieldByName("Status")->SetAsString("Registered");
        Data->Lnk_Stat->Post();
    }

    QTemporaryDir m_root;
    QString m_site;
    HttpPeer m_peer;
    std::unique_ptr<TfmSpider> m_window;
    TFrameSpiderSubmiter* m_page = nullptr;
    QStringList m_help;
};

TEST_F(SpiderPageTest, ACrawlFillsTheListsAndReportsItsEnd)
{
    m_window->resize(1000, 700);
    EXPECT_EQ(crawlRemote(), TSpiderThread::Errors);
    // The missing page is an error line, never a URL to submit.
    EXPECT_EQ(listed(), (QStringList{site("/"), site("/a.html"), site("/b.html"), site("/c.html")}));
    EXPECT_EQ(m_window->submitUrls()->size(), 4);
    EXPECT_EQ(Data->Links->RecordCount(), 4);
    EXPECT_EQ(child<QLabel>("lbUrlsCaption")->text(), QStringLiteral("URLs (Pages found: 4)"));
    EXPECT_EQ(m_window->statusText(0), QStringLiteral("Errors. Request done!"));
    EXPECT_EQ(m_window->statusText(1), QString());
    EXPECT_EQ(m_page->errorLines(),
              QStringList{QStringLiteral("Can't get %1 ! Will be skipped!").arg(site("/missing.html"))});
    EXPECT_TRUE(child<QAbstractButton>("btSpider")->isVisible());
    EXPECT_FALSE(child<QAbstractButton>("btTerminate")->isVisible());
    // The settings went into the project row and fassign.
    EXPECT_EQ(toQ(Data->Project->FieldByName("SPSURL")->AsString()), site("/"));
    EXPECT_EQ(Data->Project->FieldByName("SPMAXLINK")->AsInteger(), 100);
    ASSERT_EQ(Data->FAssign->RecordCount(), 1);
    EXPECT_EQ(Data->FAssign->Records(0)->FieldByName("Name")->AsString(), "*.html");
    m_window->grab().save(screenshot("spider_page"));

    // A clean crawl ends with its message; the view is sorted by text.
    QFile::remove(m_site + QLatin1String("/index.html"));
    writeFile(m_site + QLatin1String("/index.html"), "<a href=\"b.html\">b</a><a href=\"a.html\">a</a>");
    Prompt::clearShown();
    EXPECT_EQ(crawlRemote(), TSpiderThread::Success);
    EXPECT_EQ(m_window->statusText(0), QStringLiteral("Request done!"));
    EXPECT_TRUE(Prompt::shownTexts().contains(QStringLiteral("Spidering complete.")));
    auto* view = child<QListView>("lvUrls");
    QStringList shown;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        shown << view->model()->index(row, 0).data().toString();
    EXPECT_EQ(shown, (QStringList{site("/"), site("/a.html"), site("/b.html"), site("/c.html")}));

    // A crawl that finds no page (a mistyped address) leaves the list as it was;
    // one stopped by its limit says so.
    m_page->setStartUrl(QStringLiteral("http://127.0.0.1:1/"));
    QEventLoop loop;
    QObject::connect(m_page, &TFrameSpiderSubmiter::crawlFinished, &loop, &QEventLoop::quit);
    ASSERT_TRUE(m_page->startSpider());
    loop.exec();
    EXPECT_EQ(listed().size(), 4);
    EXPECT_EQ(Data->Links->RecordCount(), 4);
    m_page->setStartUrl(site("/"));
    m_page->setMaxLinks(2);
    ASSERT_TRUE(m_page->startSpider());
    loop.exec();
    EXPECT_EQ(listed().size(), 2);
    EXPECT_EQ(m_page->errorLines().value(0), QStringLiteral("Stopped: limit of 2 pages reached."));
    // The spin boxes reach a million.
    EXPECT_EQ(child<QSpinBox>("seMaxLinks")->maximum(), 1000000);
    EXPECT_EQ(child<QSpinBox>("seLevel")->maximum(), 1000000);
}

// The crawl's audit on its own tab: findings counted and filtered, the pages
// linking to a broken one, the export; the sitemap of the pages found.
TEST_F(SpiderPageTest, TheAuditTabShowsTheFindingsAndTheSitemapIsWritten)
{
    writeFile(m_site + QLatin1String("/b.html"), "<a href=\"missing.html\">m</a>");
    EXPECT_EQ(crawlRemote(), TSpiderThread::Errors);
    auto* audit = qobject_cast<TFrameSiteAudit*>(m_window->projectTab(TfmSpider::AuditTab));
    ASSERT_NE(audit, nullptr);
    // On disk beside the project's other tables.
    EXPECT_TRUE(QFile::exists(toQ(Data->Project->ProjectTablesDir() + "audit.pdb")));
    EXPECT_EQ(audit->audit().rows.size(), 5u);
    auto* finding = child<QComboBox>("cbFinding", audit);
    const int broken = finding->findData(static_cast<uint>(SiteAudit::Broken));
    ASSERT_GE(broken, 0);
    EXPECT_EQ(finding->itemText(broken), QStringLiteral("broken link (1)"));
    finding->setCurrentIndex(broken);
    EXPECT_EQ(audit->shownUrls(), QStringList{site("/missing.html")});
    auto* table = child<QTableView>("tvAudit", audit);
    table->selectRow(0);
    EXPECT_EQ(audit->referrerLines(), (QStringList{site("/"), site("/b.html")}));
    const std::string exported = audit->exportText();
    EXPECT_EQ(exported.substr(0, exported.find("\r\n")),
              "URL;Status;Findings;Redirect;Content type;Bytes;Time (ms);Title;Title length;Description length;H1;"
              "Canonical;Robots;Depth;Inlinks;Last-Modified");
    EXPECT_NE(exported.find(m_peer.url("/missing.html") + ";404;broken link;"), std::string::npos) << exported;
    child<QLineEdit>("edFilter", audit)->setText(QStringLiteral("nothing-matches"));
    EXPECT_TRUE(audit->shownUrls().isEmpty());
    m_window->openProjectTab(TfmSpider::AuditTab, TfmSpider::Origin::Program);
    m_window->grab().save(screenshot("audit_page"));

    // The sitemap goes into the folder chosen, with the robots.txt line to add.
    const QString maps = m_root.path() + QStringLiteral("/maps");
    QDir().mkpath(maps);
    FileDialogs::queueAnswer(maps);
    Prompt::clearShown();
    EXPECT_TRUE(m_page->writeSitemap());
    QFile map(maps + QStringLiteral("/sitemap.xml"));
    ASSERT_TRUE(map.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(map.readAll()).count(QStringLiteral("<loc>")), 4);
    EXPECT_TRUE(Prompt::shownTexts().value(0).endsWith(QStringLiteral("Sitemap: %1sitemap.xml").arg(site("/"))))
        << Prompt::shownTexts().value(0).toStdString();
}

TEST_F(SpiderPageTest, ChecksRefuseACrawlAndKeepTheUrls)
{
    m_window->AddUrl(QStringLiteral("http://kept.example.org/"));
    const QString help = QStringLiteral("\r\nIf you need help with this, click on YES.");
    struct Case {
        bool local;
        QString file;
        QString base;
        QString start;
        QString message;
    };
    const QString index = m_site + QLatin1String("/index.html");
    const Case cases[] = {
        {true, m_root.path() + QLatin1String("/nowhere/index.html"), QStringLiteral("http://x.org/"), {},
         QStringLiteral("Directory does not exist.") + help},
        {true, m_site + QLatin1String("/bad|name.html"), QStringLiteral("http://x.org/"), {},
         QStringLiteral("Incorrect filename.") + help},
        {true, m_site + QLatin1String("/absent.html"), QStringLiteral("http://x.org/"), {},
         QStringLiteral("File does not exist.") + help},
        {true, index, {}, {}, QStringLiteral("Base URL can't be empty.") + help},
        {false, {}, {}, {}, QStringLiteral("Start URL can't be empty.") + help},
    };
    for (const Case& c : cases) {
        Prompt::clearShown();
        m_page->setUseLocal(c.local);
        m_page->setFileName(c.file);
        m_page->setBaseUrl(c.base);
        m_page->setStartUrl(c.start);
        EXPECT_FALSE(m_page->startSpider());
        EXPECT_EQ(Prompt::shownTexts(), QStringList{c.message});
    }
    EXPECT_EQ(Prompt::shown().back().helpTopic, QStringLiteral("Spider.html"));

    m_page->setUseLocal(false);
    m_page->setStartUrl(site("/"));
    child<QSpinBox>("seMaxLinks")->findChild<QLineEdit*>()->clear();
    Prompt::clearShown();
    EXPECT_FALSE(m_page->startSpider());
    EXPECT_EQ(Prompt::shownTexts(), QStringList{QStringLiteral("Maximum links values can't be empty.") + help});
    m_page->setMaxLinks(0);
    Prompt::clearShown();
    EXPECT_FALSE(m_page->startSpider());
    EXPECT_TRUE(Prompt::shownTexts().value(0).startsWith(QStringLiteral("You'll need to input how many links")));
    EXPECT_EQ(m_window->spiderUrls()->size(), 1);
    EXPECT_EQ(Data->Links->RecordCount(), 1);

    // Mode switches which boxes can be used.
    m_page->setUseLocal(true);
    EXPECT_FALSE(child<QLineEdit>("edStartUrl")->isEnabled());
    EXPECT_TRUE(child<QLineEdit>("edFileName")->isEnabled());
}

TEST_F(SpiderPageTest, DeletingUrlsRemovesTheirSubmissionResults)
{
    for (const char* url : {"http://s.org/c.html", "http://s.org/a.html", "http://s.org/b.html"})
        m_window->AddUrl(QString::fromLatin1(url));
    for (int i = 0; i < 3; ++i) {
        addStatus(m_window->spiderUrls()->at(i).linkId);
        addStatus(m_window->spiderUrls()->at(i).linkId);
    }
    const int deletedId = m_window->spiderUrls()->at(1).linkId;  // a.html: first row of the sorted view
    auto* view = child<QListView>("lvUrls");
    view->selectionModel()->select(view->model()->index(0, 0), QItemSelectionModel::Select);
    click("btDeleteUrls");
    EXPECT_EQ(m_window->spiderUrls()->size(), 2);
    EXPECT_FALSE(m_window->spiderUrls()->contains(QStringLiteral("http://s.org/a.html")));
    EXPECT_FALSE(m_window->submitUrls()->contains(QStringLiteral("http://s.org/a.html")));
    EXPECT_EQ(m_window->submitUrls()->size(), 2);
    EXPECT_EQ(Data->Links->RecordCount(), 2);
    EXPECT_EQ(Data->Lnk_Stat->RecordCount(), 4);
    for (int i = 0; i < Data->Lnk_Stat->RecordCount(); ++i)
        EXPECT_NE(Data->Lnk_Stat->Records(i)->FieldByName("Link_ID")->AsInteger(), deletedId);
    EXPECT_EQ(child<QLabel>("lbUrlsCaption")->text(), QStringLiteral("URLs (Pages found: 2)"));

    click("btDeleteAll");
    EXPECT_EQ(Data->Links->RecordCount(), 0);
    EXPECT_EQ(Data->Lnk_Stat->RecordCount(), 0);
    EXPECT_TRUE(m_window->submitUrls()->isEmpty());
    EXPECT_EQ(child<QLabel>("lbUrlsCaption")->text(), QStringLiteral("URLs (Pages found: 0)"));

    // Add URL manually: the box of the mode; an empty start URL does nothing.
    m_page->setUseLocal(true);
    m_page->setBaseUrl(QStringLiteral("http://base.org/"));
    click("btAddUrl");
    EXPECT_TRUE(m_window->spiderUrls()->isEmpty());
    m_page->setStartUrl(QStringLiteral("http://start.org/"));
    click("btAddUrl");
    EXPECT_TRUE(m_window->spiderUrls()->contains(QStringLiteral("http://base.org/")));
}

TEST_F(SpiderPageTest, WizardStepsCheckAndStartTheCrawl)
{
    m_page->setCheckedExtensions({QStringLiteral("*.html")});
    m_page->setUseLocal(true);
    TFormWizardSpider wizard(m_page, m_page);
    wizard.show();
    auto title = [&] { return wizard.windowTitle(); };
    EXPECT_EQ(title(), QStringLiteral("Wizard: Spider.  Step 1 of 5"));
    wizard.grab().save(screenshot("spider_wizard_1"));
    EXPECT_TRUE(child<QRadioButton>("rbLocal", &wizard)->isChecked());

    // Local branch: its checks, then Back returns to the choice.
    wizard.next();
    EXPECT_EQ(wizard.currentPage(), TFormWizardSpider::LocalFilePage);
    EXPECT_EQ(title(), QStringLiteral("Wizard: Spider.  Step 2 of 5"));
    wizard.grab().save(screenshot("spider_wizard_2_local"));
    child<QLineEdit>("edFileName", &wizard)->setText(m_site + QLatin1String("/index.html"));
    Prompt::clearShown();
    wizard.next();
    EXPECT_EQ(Prompt::shownTexts().value(0),
              QStringLiteral("Basic URL cannot be empty.\r\nIf you need help with this, click on YES."));
    EXPECT_EQ(Prompt::shown().back().helpTopic, QStringLiteral("SpiderWizard.html"));
    wizard.back();
    child<QRadioButton>("rbRemote", &wizard)->setChecked(true);
    wizard.next();
    EXPECT_EQ(wizard.currentPage(), TFormWizardSpider::StartUrlPage);
    wizard.grab().save(screenshot("spider_wizard_2_remote"));
    Prompt::clearShown();
    wizard.next();
    EXPECT_TRUE(Prompt::shownTexts().value(0).startsWith(QStringLiteral("Start URL cannot be empty.")));
    child<QLineEdit>("edStartUrl", &wizard)->setText(site("/"));
    wizard.next();
    EXPECT_EQ(title(), QStringLiteral("Wizard: Spider.  Step 3 of 5"));
    wizard.grab().save(screenshot("spider_wizard_3"));
    wizard.back();
    EXPECT_EQ(wizard.currentPage(), TFormWizardSpider::StartUrlPage);
    wizard.next();
    wizard.next();
    EXPECT_EQ(title(), QStringLiteral("Wizard: Spider.  Step 4 of 5"));
    child<QSpinBox>("seMaxLinks", &wizard)->setValue(50);
    child<QSpinBox>("seLevel", &wizard)->findChild<QLineEdit*>()->clear();
    wizard.grab().save(screenshot("spider_wizard_4"));
    Prompt::clearShown();
    wizard.next();
    EXPECT_TRUE(Prompt::shownTexts().value(0).startsWith(QStringLiteral("Spider level value cannot be empty.")));
    child<QSpinBox>("seLevel", &wizard)->setValue(3);
    wizard.next();
    EXPECT_EQ(title(), QStringLiteral("Wizard: Spider.  Step 5 of 5"));
    EXPECT_EQ(child<QAbstractButton>("btNext", &wizard)->text(), QStringLiteral("Finish"));
    EXPECT_TRUE(wizard.startSpiderChecked());
    wizard.grab().save(screenshot("spider_wizard_5"));
    wizard.next();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_FALSE(m_page->useLocal());
    EXPECT_EQ(m_page->startUrl(), site("/"));
    EXPECT_EQ(m_page->maxLinksText(), QStringLiteral("50"));
    EXPECT_EQ(m_page->levelText(), QStringLiteral("3"));
    EXPECT_EQ(m_page->checkedExtensions(), QStringList{QStringLiteral("*.html")});
}

TEST_F(SpiderPageTest, NextOnTheSettingsCopiesTheSiteAndOpensTheWizardWithTheFlag)
{
    auto* siteBox = m_window->projectSettings()->findChild<QLineEdit*>(QStringLiteral("editUrl"));
    ASSERT_NE(siteBox, nullptr);
    siteBox->setText(QStringLiteral("http://www.my-site.org/"));
    bool wizardShown = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* wizard = qobject_cast<TFormWizardSpider*>(w); wizard && wizard->isVisible()) {
                wizardShown = true;
                wizard->reject();
            }
        }
    });
    m_window->setWizardsFlag(true);
    emit m_window->projectSettings()->nextRequested();
    EXPECT_TRUE(wizardShown);
    EXPECT_EQ(m_page->startUrl(), QStringLiteral("http://www.my-site.org/"));
    EXPECT_EQ(m_window->projectTabs()->currentWidget(), m_page);
}

// A language module turns the page's refusals to its language, the checks the
// page shares with the command line included; with none they are English.
TEST_F(SpiderPageTest, LanguageModulesTranslateTheRefusals)
{
    struct Case {
        const char* extension; // empty: no module
        const char* noDirectory;
        const char* noBaseUrl;
        const char* zeroLinks; // the first line
    };
    const Case cases[] = {
        {"", "Directory does not exist.", "Base URL can't be empty.",
         "You'll need to input how many links we should check for."},
        {".deu", "Das Verzeichnis existiert nicht.", "Die Basis-URL darf nicht leer sein.",
         "Geben Sie ein, wie viele Links geprüft werden sollen."},
        {".esn", "El directorio no existe.", "La URL base no puede estar vacía.",
         "Debe indicar cuántos enlaces se deben comprobar."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        const LanguageModuleInForce module(c.extension);
        ASSERT_TRUE(module.ok());
        Prompt::clearShown();
        m_page->setUseLocal(true);
        m_page->setFileName(m_root.path() + QStringLiteral("/nowhere/index.html"));
        m_page->setBaseUrl(QStringLiteral("http://x.org/"));
        EXPECT_FALSE(m_page->startSpider());
        m_page->setFileName(m_site + QStringLiteral("/index.html"));
        m_page->setBaseUrl({});
        EXPECT_FALSE(m_page->startSpider());
        m_page->setUseLocal(false);
        m_page->setStartUrl(site("/"));
        m_page->setMaxLinks(0);
        EXPECT_FALSE(m_page->startSpider());
        QStringList firstLines;
        for (const QString& text : Prompt::shownTexts())
            firstLines << text.section(QStringLiteral("\r\n"), 0, 0).section(QStringLiteral("\n\r"), 0, 0);
        EXPECT_EQ(firstLines, (QStringList{QString::fromUtf8(c.noDirectory), QString::fromUtf8(c.noBaseUrl),
                                           QString::fromUtf8(c.zeroLinks)}));
    }
}

// A German language module beside the program turns the spider page, its
// wizard and the crawl's lines to German; the project's data stays as it was.
TEST_F(SpiderPageTest, LanguageModuleTranslatesThePageTheWizardAndTheCrawl)
{
    LanguageModuleInForce german(".deu");
    ASSERT_TRUE(german.ok());
    // The page takes its texts when it is built: a new window, in German.
    m_window.reset();
    m_window = std::make_unique<TfmSpider>();
    m_window->resize(1000, 700);
    m_window->show();
    QCoreApplication::processEvents();
    m_page = qobject_cast<TFrameSpiderSubmiter*>(m_window->projectTab(TfmSpider::SpiderTab));
    ASSERT_NE(m_page, nullptr);
    m_window->openProjectTab(TfmSpider::SpiderTab, TfmSpider::Origin::ToolsMenu);

    EXPECT_EQ(child<QAbstractButton>("btSpider")->text(), QStringLiteral("URL hinzufügen und spidern"));
    EXPECT_EQ(child<QAbstractButton>("cbUseForeign")->text(), QStringLiteral("Fremde Links verfolgen"));
    EXPECT_EQ(child<QLabel>("lbUrlsCaption")->text(), QStringLiteral("URLs (gefundene Seiten: 0)"));
    EXPECT_EQ(crawlRemote(), TSpiderThread::Errors);
    EXPECT_EQ(child<QLabel>("lbUrlsCaption")->text(), QStringLiteral("URLs (gefundene Seiten: 4)"));
    EXPECT_EQ(m_window->statusText(0), QStringLiteral("Fehler. Vorgang beendet!"));
    EXPECT_EQ(m_page->errorLines(),
              QStringList{
                  QStringLiteral("%1 kann nicht abgerufen werden und wird übersprungen!").arg(site("/missing.html"))});
    EXPECT_TRUE(m_window->spiderUrls()->contains(site("/a.html")));
    ASSERT_EQ(Data->FAssign->RecordCount(), 1);
    EXPECT_EQ(Data->FAssign->Records(0)->FieldByName("Name")->AsString(), "*.html");
    m_window->grab().save(screenshot("spider_page_deu"));

    {
        TFormWizardSpider wizard(m_page, m_page);
        wizard.show();
        EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Assistent: Spider.  Schritt 1 von 5"));
        EXPECT_EQ(child<QAbstractButton>("btNext", &wizard)->text(), QStringLiteral("Weiter"));
        wizard.grab().save(screenshot("spider_wizard_1_deu"));
        wizard.next();
        wizard.grab().save(screenshot("spider_wizard_2_deu"));
        wizard.next();
        wizard.grab().save(screenshot("spider_wizard_3_deu"));
        wizard.next();
        EXPECT_EQ(wizard.currentPage(), TFormWizardSpider::PropertiesPage);
        wizard.grab().save(screenshot("spider_wizard_4_deu"));
        wizard.next();
        EXPECT_EQ(child<QAbstractButton>("btNext", &wizard)->text(), QStringLiteral("Fertig stellen"));
        QCoreApplication::processEvents(); // the button takes the longer caption
        wizard.grab().save(screenshot("spider_wizard_5_deu"));
    }
    // The window goes before its language module does.
    m_window.reset();
}

} // namespace
