// The submission page: its lists and their rules, and Submit through the run
// and statistics windows against engines on a loopback peer.

#include "app/modal_flag.h"
#include "app/project.h"
#include "app/ui/start_up.h"
#include "app/url_list.h"
#include "form_run_home.h"
#include "platform/file_dialogs.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "record_store/migrations.h"
#include "submission/indexnow_key.h"
#include "submission/ui/form_bulk_choose.h"
#include "submission/ui/form_choose_category.h"
#include "submission/ui/form_junk_warning.h"
#include "submission/ui/form_submiters.h"
#include "submission/ui/form_submitter_st.h"
#include "submission/ui/form_wizard_submitter.h"
#include "submission/ui/frame_submiter.h"
#include "submission/ui/frm_class_desc.h"
#include "submission/ui/pn_submit.h"
#include "submission/ui/submit_url_model.h"
#include "support/language_module.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>
#include <functional>
#include <map>

namespace {

const QString kHelpTail = QStringLiteral("\r\nIf you need help with this, click on YES.");

// Acts on each modal window as it comes up until stopped: `act` returns true
// when it handled (and closed) the window.
class ModalDriver {
public:
    explicit ModalDriver(std::function<bool(QWidget*)> act) : m_act(std::move(act))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget())
                if (!m_act(modal))
                    modal->close();
        });
        m_timer.start(10);
    }

private:
    std::function<bool(QWidget*)> m_act;
    QTimer m_timer;
};

} // namespace

class PageSubmiter : public FormRunHome {
protected:
    void SetUp() override
    {
        FormRunHome::SetUp();
        TFrameSubmiter::followUpDelayMs = 1;
        const int id = makeProject(QStringLiteral("Site"));
        ASSERT_NE(OpenProject(QString::number(id)), QStringLiteral("-1"));
        setProject("JunkEmail", "junk@example.com");
        setProject("DEF_CAT_ID", "1");
        AddMissingField(*Data->Class, "LongDesc", 1);
        for (const auto& [cls, name, desc] : std::vector<std::tuple<std::string, std::string, std::string>>{
                 {"1", "USA engines", ""},
                 {"11", "International engines", ""},
                 {"SPAIN", "Spanish engines", ""},
                 {"FFA", "FFA Link sites", "FFA sites flood your mailbox."}})
            appendRow(*Data->Class, {{"CLASS_ID", cls}, {"NAME", name}, {"LongDesc", desc}});
    }

    void TearDown() override
    {
        TFrameSubmiter::schedulerSubmitting = {};
        FormRunHome::TearDown();
    }

    static void setProject(const char* field, const std::string& value)
    {
        Data->Project->Edit();
        Data->Project->FieldByName(field)->SetAsString(value);
        Data->Project->Post();
    }

    void engine(const std::string& id, const std::string& path, const std::string& realCount, const std::string& cls)
    {
        addEngine(id, path, realCount);
        Data->Engine->Last();
        Data->Engine->Edit();
        Data->Engine->FieldByName("CLASS_ID")->SetAsString(cls);
        Data->Engine->Post();
    }

    static void assign(TMySimpleTable& table, const char* field, const std::string& value)
    {
        appendRow(table, {{field, value}});
    }

    // The page over the project's links, as the main window lists them.
    std::unique_ptr<TFrameSubmiter> page()
    {
        list.clear();
        for (int i = 0; i < Data->Links->RecordCount(); ++i) {
            TMyRecord* row = Data->Links->Records(i);
            list.append({QByteArray::fromStdString(row->FieldByName("Url")->AsString()), row->FieldByName("Link_ID")->AsInteger(),
                         row->FieldByName("Selected")->AsBoolean(), 0});
        }
        auto p = std::make_unique<TFrameSubmiter>(&list);
        p->ShowProject();
        p->show();
        return p;
    }

    static QStringList texts(QListWidget* list, bool checkedOnly = false)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            if (!checkedOnly || list->item(i)->checkState() == Qt::Checked)
                out << list->item(i)->text();
        return out;
    }

    static QListWidgetItem* item(QListWidget* list, const QString& text)
    {
        const auto found = list->findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }

    static QString countText(TFrameSubmiter& p)
    {
        return p.findChild<QLabel*>(QStringLiteral("labelEnginesSelected"))->text();
    }

    static void click(QWidget* parent, const char* name)
    {
        auto* button = parent->findChild<QPushButton*>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }

    UrlList list;
};

TEST_F(PageSubmiter, ListsFollowTheClassChecksAndTheStoredSelection)
{
    engine("usa1", "/ok", "3", "1");
    engine("intl", "/ok", "x", "11");
    engine("ffa", "/ok", "1", "FFA");
    engine("usa2", "/ok", "2", "1");
    assign(*Data->CAssign, "CLASS_ID", "11");
    assign(*Data->EAssign, "ENGINE_ID", "usa1");
    assign(*Data->EAssign, "ENGINE_ID", "intl");
    addLink("http://site/b");
    addLink("http://site/a");

    auto p = page();
    EXPECT_EQ(texts(p->classList()),
              (QStringList{QStringLiteral("USA engines"), QStringLiteral("International engines"),
                           QStringLiteral("FFA Link sites")}));
    EXPECT_EQ(p->checkedClassesText(), QStringLiteral("11;"));
    // "1;" occurs in "11;": class 1's engines are listed too.
    EXPECT_EQ(texts(p->engineList()),
              (QStringList{QStringLiteral("usa1"), QStringLiteral("intl"), QStringLiteral("usa2")}));
    EXPECT_EQ(texts(p->engineList(), true), (QStringList{QStringLiteral("usa1"), QStringLiteral("intl")}));
    // A weight that is not a number counts as one.
    EXPECT_EQ(countText(*p), QStringLiteral("Engines Selected : 4"));
    EXPECT_EQ(p->findChild<QLabel*>(QStringLiteral("labelUrls"))->text(), QStringLiteral("URLs (Selected 2 URL(s) )"));
    EXPECT_EQ(p->urlModel()->index(0, 0).data().toString(), QStringLiteral("http://site/a"));

    click(p.get(), "buttonCheckAllEngines");
    EXPECT_EQ(countText(*p), QStringLiteral("Engines Selected : 6"));
    item(p->engineList(), QStringLiteral("usa1"))->setCheckState(Qt::Unchecked);
    EXPECT_EQ(countText(*p), QStringLiteral("Engines Selected : 3"));
    click(p.get(), "buttonUncheckAllUrls");
    EXPECT_EQ(p->findChild<QLabel*>(QStringLiteral("labelUrls"))->text(), QStringLiteral("URLs (Selected 0 URL(s) )"));

    item(p->classList(), QStringLiteral("USA engines"))->setCheckState(Qt::Checked);
    item(p->classList(), QStringLiteral("International engines"))->setCheckState(Qt::Unchecked);
    p->SaveSelection();
    std::vector<std::string> classes, engines;
    for (int i = 0; i < Data->CAssign->RecordCount(); ++i)
        classes.push_back(Data->CAssign->Records(i)->FieldByName("CLASS_ID")->AsString());
    for (int i = 0; i < Data->EAssign->RecordCount(); ++i)
        engines.push_back(Data->EAssign->Records(i)->FieldByName("ENGINE_ID")->AsString());
    EXPECT_EQ(classes, std::vector<std::string>{"1"});
    // The class change rebuilt the list from eassign, which still held usa1.
    EXPECT_EQ(engines, std::vector<std::string>{"usa1"});
    for (int i = 0; i < Data->Links->RecordCount(); ++i)
        EXPECT_FALSE(Data->Links->Records(i)->FieldByName("Selected")->AsBoolean());
}

TEST_F(PageSubmiter, AClassWithADescriptionIsRefusedWhileSeveralUrlsAreChecked)
{
    engine("ffa", "/ok", "1", "FFA");
    addLink("http://site/a");
    addLink("http://site/b");
    auto p = page();
    QString shown;
    ModalDriver driver([&](QWidget* w) {
        auto* d = qobject_cast<TfrmClassDesc*>(w);
        if (!d)
            return false;
        shown = d->text();
        d->accept();
        return true;
    });
    QListWidgetItem* ffa = item(p->classList(), QStringLiteral("FFA Link sites"));
    ffa->setCheckState(Qt::Checked);
    EXPECT_EQ(shown, QStringLiteral("FFA sites flood your mailbox."));
    EXPECT_EQ(ffa->checkState(), Qt::Unchecked);
    EXPECT_TRUE(texts(p->engineList()).isEmpty());

    shown.clear();
    list.setChecked(1, false);
    ffa->setCheckState(Qt::Checked);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(ffa->checkState(), Qt::Checked);
    EXPECT_EQ(texts(p->engineList()), QStringList{QStringLiteral("ffa")});
}

// The shipped classes carry no warning: the main class is chosen with the
// keyboard while several URLs are checked, and no dialog comes up.
TEST_F(PageSubmiter, ShippedClassesAreCheckedWithoutAWarning)
{
    const QString shipped = QStringLiteral(ZEPHLON_BINARY_DIR "/data/db/class.pdb");
    const QString copy = toQ(dbFile("class.pdb"));
    QFile::remove(copy);
    ASSERT_TRUE(QFile::copy(shipped, copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    Data->Class->LoadFromFile(fromQ(copy));
    engine("usa1", "/ok", "1", "USA");
    addLink("http://site/a");
    addLink("http://site/b");
    addLink("http://site/c");
    auto p = page();
    QStringList dialogs;
    ModalDriver driver([&](QWidget* w) {
        dialogs << w->objectName();
        return false;
    });
    QListWidget* classes = p->classList();
    QListWidgetItem* usa = item(classes, QStringLiteral("USA engines"));
    ASSERT_NE(usa, nullptr);
    classes->setFocus();
    classes->setCurrentItem(usa);
    QTest::keyClick(classes, Qt::Key_Space);
    QTest::qWait(50);
    EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(usa->checkState(), Qt::Checked);
    EXPECT_EQ(texts(p->engineList()), QStringList{QStringLiteral("usa1")});
    p->SaveSelection();
    ASSERT_EQ(Data->CAssign->RecordCount(), 1);
    EXPECT_EQ(Data->CAssign->Records(0)->FieldByName("CLASS_ID")->AsString(), "USA");
}

TEST_F(PageSubmiter, MarkFailedChecksTheEnginesThatFailedLastTime)
{
    engine("good", "/ok", "1", "1");
    engine("bad", "/ok", "1", "1");
    engine("down", "/ok", "1", "11");
    engine("old", "/ok", "1", "11");
    assign(*Data->EAssign, "ENGINE_ID", "good");
    const std::vector<std::tuple<std::string, std::string, std::string>> rows = {
        {"good", "Registered", "true"}, {"bad", "Failed Registration", "true"},  {"down", "Server Error", "true"},
        {"bad", "Skipped", "true"},     {"old", "Failed Registration", "false"},
    };
    for (const auto& [engineId, status, last] : rows)
        appendRow(*Data->Lnk_Stat, {{"Engine_id", engineId}, {"Status", status}, {"LastSub", last}});
    auto p = page();
    click(p.get(), "buttonMarkFailed");
    EXPECT_EQ(texts(p->classList(), true).size(), 3);
    EXPECT_EQ(texts(p->engineList(), true), (QStringList{QStringLiteral("bad"), QStringLiteral("down")}));
    EXPECT_EQ(Data->EAssign->RecordCount(), 2);

    // Every URL registered: nothing is left checked.
    Data->Lnk_Stat->EmptyTable();
    appendRow(*Data->Lnk_Stat, {{"Engine_id", "good"}, {"Status", "Registered"}, {"LastSub", "true"}});
    click(p.get(), "buttonMarkFailed");
    EXPECT_TRUE(texts(p->engineList(), true).isEmpty());
}

TEST_F(PageSubmiter, SubmitRefusesWithItsMessagesAndStartsNoRun)
{
    engine("dmoz", "/ok", "1", "1");
    assign(*Data->CAssign, "CLASS_ID", "1");
    assign(*Data->EAssign, "ENGINE_ID", "dmoz");
    const std::string link = addLink("http://site/a");
    auto p = page();

    TFrameSubmiter::schedulerSubmitting = [] { return true; };
    p->ButtonSubmitClick();
    EXPECT_EQ(Prompt::shownTexts(),
              QStringList{QStringLiteral("You cannot submit now because scheduler is submitting.")});
    TFrameSubmiter::schedulerSubmitting = {};
    Prompt::clearShown();

    // Only "dmoz" and no category: No drops it, and no engine is left.
    Prompt::queueAnswer(Prompt::No);
    p->ButtonSubmitClick();
    EXPECT_EQ(
        Prompt::shownTexts(),
        (QStringList{QStringLiteral("You have to select DMOZ category in order to submit to DMOZ\n\rSelect Yes to "
                                    "select category or No to delete DMOZ\n\rfrom the list of selected engines"),
                     QStringLiteral("Select engines.") + kHelpTail}));
    Prompt::clearShown();

    // No URL checked is no refusal: the run takes every URL of the project.
    list.setChecked(0, false);
    setProject("DMOZ_PARAM", "cat=Arts&submit=Go");
    {
        ModalDriver driver([&](QWidget* w) {
            if (auto* run = qobject_cast<TFormSubmiters*>(w)) {
                if (run->completed())
                    run->doneButton()->click();
                return true;
            }
            return false;
        });
        Prompt::queueAnswer(Prompt::No);
        p->ButtonSubmitClick();
    }
    EXPECT_EQ(hits.at("/ok"), 1);
    ASSERT_EQ(Data->Lnk_Stat->RecordCount(), 1);
    EXPECT_EQ(Data->Lnk_Stat->Records(0)->FieldByName("LINKURL")->AsString(), "http://site/a");
    // The directory engine got the project's values on the way.
    ASSERT_TRUE(Data->Engine->Locate("ENGINE_ID", "dmoz"));
    EXPECT_EQ(Data->Engine->FieldByName("PARAMS")->AsString(), "cat=Arts&submit=Go");
    Prompt::clearShown();
    hits["/ok"] = 0;

    // No junk address: "Enter a Junk Email Address Now " stops before any run.
    list.setChecked(0, true);
    setProject("JunkEmail", "");
    ModalDriver driver([](QWidget* w) {
        auto* d = qobject_cast<TFormJunkWarning*>(w);
        if (!d)
            return false;
        d->findChild<QPushButton*>(QStringLiteral("buttonEnterAddress"))->click();
        return true;
    });
    p->ButtonSubmitClick();
    EXPECT_TRUE(p->junkAddressRequested());
    EXPECT_TRUE(Prompt::shown().empty());
    EXPECT_EQ(hits.at("/ok"), 0);
    (void)link;
}

TEST_F(PageSubmiter, DefaultProjectIsRefused)
{
    NewDefaultProject();
    UrlList urls;
    TFrameSubmiter p(&urls);
    p.ButtonSubmitClick();
    EXPECT_EQ(
        Prompt::shownTexts(),
        QStringList{QStringLiteral("You cannot submit the Default project. It is necessary that you save it first.")});
}

// A language module turns the page's refusals to its language; with none they
// are English.
TEST_F(PageSubmiter, LanguageModulesTranslateTheRefusals)
{
    NewDefaultProject();
    UrlList urls;
    TFrameSubmiter p(&urls);
    struct Case {
        const char* extension; // empty: no module
        const char* schedulerBusy;
        const char* defaultProject;
    };
    const Case cases[] = {
        {"", "You cannot submit now because scheduler is submitting.",
         "You cannot submit the Default project. It is necessary that you save it first."},
        {".deu", "Sie können jetzt nicht eintragen, weil der Planer gerade einträgt.",
         "Sie können das Default-Projekt nicht eintragen. Sie müssen es zuerst speichern."},
        {".esn", "No puede dar de alta ahora porque el programador está dando de alta.",
         "No puede dar de alta el proyecto Default. Primero debe guardarlo."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        const LanguageModuleInForce module(c.extension);
        ASSERT_TRUE(module.ok());
        Prompt::clearShown();
        TFrameSubmiter::schedulerSubmitting = [] { return true; };
        p.ButtonSubmitClick();
        TFrameSubmiter::schedulerSubmitting = {};
        p.ButtonSubmitClick();
        EXPECT_EQ(Prompt::shownTexts(),
                  (QStringList{QString::fromUtf8(c.schedulerBusy), QString::fromUtf8(c.defaultProject)}));
    }
}

// The German module, installed as the program installs it, turns the page, its
// panel, wizard and dialogs and the run and statistics windows to German; the
// results stored in lnk_stat and the statistics' export keep their English words.
TEST_F(PageSubmiter, GermanModuleTranslatesTheWindowsButNotTheStoredResults)
{
    engine("good", "/ok", "2", "1");
    engine("bad", "/fail", "1", "1");
    assign(*Data->CAssign, "CLASS_ID", "1");
    assign(*Data->EAssign, "ENGINE_ID", "good");
    assign(*Data->EAssign, "ENGINE_ID", "bad");
    addLink("http://site/a");
    const QString shots = QStringLiteral(ZEPHLON_BINARY_DIR "/screenshots/");
    QDir().mkpath(shots);
    LanguageModuleInForce german(".deu");
    ASSERT_TRUE(german.ok());
    {
        auto p = page();
        p->resize(960, 480);
        QCoreApplication::processEvents();
        EXPECT_EQ(p->findChild<QPushButton*>(QStringLiteral("buttonCheckAllUrls"))->text(),
                  QStringLiteral("Alle markieren"));
        EXPECT_EQ(p->findChild<QLabel*>(QStringLiteral("labelUrls"))->text(),
                  QStringLiteral("URLs (1 URL(s) ausgewählt)"));
        EXPECT_EQ(countText(*p), QStringLiteral("Ausgewählte Suchmaschinen: 3"));
        p->grab().save(shots + QStringLiteral("submission_page_deu.png"));

        TpnSubmit::bulkHandOver = {};
        TpnSubmit panel;
        panel.show();
        EXPECT_EQ(panel.findChild<QPushButton*>(QStringLiteral("buttonBulkSubmit"))->text(),
                  QStringLiteral("Sammeleintragung"));
        panel.grab().save(shots + QStringLiteral("submission_panel_deu.png"));

        {
            TFormWizardSubmitter wizard(p.get());
            wizard.show();
            EXPECT_EQ(wizard.titleText(), QStringLiteral("Assistent: Eintragen.  Schritt 1 von 3"));
            const QAbstractItemModel* urls = wizard.findChild<QTreeView*>(QStringLiteral("listUrls"))->model();
            EXPECT_EQ(urls->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Eingetragen am"));
            QCoreApplication::processEvents();
            wizard.grab().save(shots + QStringLiteral("submission_wizard_deu.png"));
        }
        {
            TFormJunkWarning warning;
            warning.show();
            EXPECT_EQ(warning.windowTitle(), QStringLiteral("Warnung"));
            QCoreApplication::processEvents();
            warning.grab().save(shots + QStringLiteral("submission_junk_warning_deu.png"));
        }
        {
            TFormChooseCategory chooser(1);
            chooser.show();
            EXPECT_EQ(chooser.tabs()->tabText(0), QStringLiteral("Allgemeine Suchmaschinen"));
            EXPECT_TRUE(chooser.dmozPathText().startsWith(QStringLiteral("Aktuelle Kategorie:")));
            QCoreApplication::processEvents();
            chooser.grab().save(shots + QStringLiteral("submission_category_deu.png"));
        }

        QString runTitle, submittedCaption;
        QStringList headers, statuses;
        std::string exported;
        ModalDriver driver([&](QWidget* w) {
            if (auto* run = qobject_cast<TFormSubmiters*>(w)) {
                if (run->completed()) {
                    runTitle = run->windowTitle();
                    const QLabel* submitted = run->findChild<QLabel*>(QStringLiteral("panelSubmitted"));
                    for (const QLabel* label : run->findChildren<QLabel*>())
                        if (label->buddy() == submitted)
                            submittedCaption = label->text();
                    run->grab().save(shots + QStringLiteral("submission_run_deu.png"));
                    run->doneButton()->click();
                }
                return true;
            }
            if (auto* st = qobject_cast<TFormSubmitterSt*>(w)) {
                const QAbstractItemModel* model = st->findChild<QTableView*>(QStringLiteral("listStatistics"))->model();
                for (int c = 0; c < model->columnCount(); ++c)
                    headers << model->headerData(c, Qt::Horizontal).toString();
                for (int r = 0; r < model->rowCount(); ++r)
                    statuses << model->index(r, 2).data().toString();
                exported = st->exportText();
                st->grab().save(shots + QStringLiteral("submission_statistics_deu.png"));
                st->findChild<QPushButton*>(QStringLiteral("buttonClose"))->click();
                return true;
            }
            return false;
        });
        p->ButtonSubmitClick();
        EXPECT_EQ(runTitle, QStringLiteral("1 URL(s) werden bei 3 Suchmaschine(n) eingetragen"));
        EXPECT_EQ(submittedCaption, QStringLiteral("Eingetragen"));
        EXPECT_EQ(headers, (QStringList{QStringLiteral("URL"), QStringLiteral("Suchmaschine"), QStringLiteral("Status"),
                                        QStringLiteral("Datum")}));
        statuses.sort();
        statuses.removeDuplicates();
        EXPECT_EQ(statuses, (QStringList{QStringLiteral("Eingetragen"), QStringLiteral("Eintragung fehlgeschlagen")}));
        EXPECT_TRUE(QString::fromStdString(exported).startsWith(QStringLiteral("URL;Engine;Status;Date\r\n")));
        EXPECT_TRUE(QString::fromStdString(exported).contains(QStringLiteral(";Failed Registration;")));
        ASSERT_FALSE(statRows().empty());
        for (const std::string& row : statRows())
            EXPECT_TRUE(row.find("Registered") != std::string::npos ||
                        row.find("Failed Registration") != std::string::npos)
                << row;
    }
}

TEST_F(PageSubmiter, SubmitRunsThenResubmitsTheFailuresAndAsksForTheReport)
{
    engine("good", "/ok", "2", "1");
    engine("bad", "/fail", "1", "1");
    assign(*Data->CAssign, "CLASS_ID", "1");
    assign(*Data->EAssign, "ENGINE_ID", "good");
    assign(*Data->EAssign, "ENGINE_ID", "bad");
    addLink("http://site/a");
    auto p = page();

    int statistics = 0;
    ModalDriver driver([&](QWidget* w) {
        if (auto* run = qobject_cast<TFormSubmiters*>(w)) {
            if (run->completed())
                run->doneButton()->click();
            return true;
        }
        if (auto* st = qobject_cast<TFormSubmitterSt*>(w)) {
            ++statistics;
            st->findChild<QPushButton*>(QLatin1String(statistics == 1 ? "buttonResubmit" : "buttonReport"))->click();
            return true;
        }
        return false;
    });
    p->ButtonSubmitClick();
    EXPECT_EQ(statistics, 2);
    EXPECT_TRUE(p->reportRequested());
    // The second run sent only to the engine that failed.
    EXPECT_EQ(hits.at("/ok"), 1);
    EXPECT_EQ(hits.at("/fail"), 2);
    // Only the run window's own closing question, once per run.
    EXPECT_EQ(Prompt::shownTexts().size(), 2);
}

// ---- the wizard ---------------------------------------------------------------

TEST_F(PageSubmiter, WizardWithoutUrlsLeadsToTheSpider)
{
    auto p = page();
    TFormWizardSubmitter wizard(p.get());
    EXPECT_EQ(wizard.step(), 4);
    EXPECT_EQ(wizard.titleText(), QStringLiteral("Wizard: Submitter."));
    EXPECT_FALSE(wizard.findChild<QPushButton*>(QStringLiteral("buttonNext"))->isEnabled());

    QSignalSpy spider(p.get(), &TFrameSubmiter::spiderWizardWanted);
    ModalDriver driver([](QWidget* w) {
        auto* wz = qobject_cast<TFormWizardSubmitter*>(w);
        if (!wz)
            return false;
        wz->findChild<QPushButton*>(QStringLiteral("buttonStartSpider"))->click();
        return true;
    });
    p->runWizard();
    EXPECT_EQ(spider.count(), 1);
    EXPECT_FALSE(ModalFlag::isSet());
}

TEST_F(PageSubmiter, WizardStepsCheckTheirChoicesAndFinishWritesThemBack)
{
    engine("usa1", "/ok", "1", "1");
    engine("intl", "/ok", "1", "11");
    assign(*Data->CAssign, "CLASS_ID", "11");
    assign(*Data->EAssign, "ENGINE_ID", "elsewhere");
    addLink("http://site/a");
    addLink("http://site/b");
    auto p = page();

    TFormWizardSubmitter wizard(p.get());
    wizard.show();
    EXPECT_TRUE(ModalFlag::isSet());
    EXPECT_EQ(wizard.titleText(), QStringLiteral("Wizard: Submitter.  Step 1 of 3"));
    auto* next = wizard.findChild<QPushButton*>(QStringLiteral("buttonNext"));
    // Work on the wizard's copy: the page keeps its checks until Finish.
    SubmitUrlModel* urls = qobject_cast<SubmitUrlModel*>(wizard.urlView()->model());
    urls->setData(urls->index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
    urls->setData(urls->index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
    next->click();
    EXPECT_EQ(Prompt::shownTexts(), QStringList{QStringLiteral("Please check at least one URL.") + kHelpTail});
    EXPECT_EQ(Prompt::shown().back().helpTopic, QStringLiteral("Submit_Wizard.html"));
    Prompt::clearShown();
    urls->setData(urls->index(1, 0), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(list.checkedCount(), 2);
    next->click();
    EXPECT_EQ(wizard.step(), 2);

    EXPECT_EQ(texts(wizard.engineList()), (QStringList{QStringLiteral("usa1"), QStringLiteral("intl")}));
    next->click();
    EXPECT_EQ(Prompt::shownTexts(),
              QStringList{QStringLiteral("Please check at least one search engine.") + kHelpTail});
    item(wizard.engineList(), QStringLiteral("intl"))->setCheckState(Qt::Checked);
    next->click();
    EXPECT_EQ(wizard.step(), 3);
    EXPECT_EQ(next->text(), QStringLiteral("Finish"));
    wizard.findChild<QPushButton*>(QStringLiteral("buttonBack"))->click();
    EXPECT_EQ(wizard.step(), 2);
    item(wizard.classList(), QStringLiteral("International engines"))->setCheckState(Qt::Unchecked);
    item(wizard.classList(), QStringLiteral("USA engines"))->setCheckState(Qt::Checked);
    EXPECT_EQ(texts(wizard.engineList()), QStringList{QStringLiteral("usa1")});
    item(wizard.engineList(), QStringLiteral("usa1"))->setCheckState(Qt::Checked);
    next->click();
    wizard.findChild<QCheckBox*>(QStringLiteral("checkStartSubmitting"))->setChecked(false);
    next->click();

    EXPECT_TRUE(wizard.finished());
    EXPECT_FALSE(wizard.startSubmitting());
    EXPECT_EQ(list.checkedCount(), 1);
    EXPECT_TRUE(list.at(1).checked);
    EXPECT_EQ(p->checkedClassesText(), QStringLiteral("1;"));
    EXPECT_EQ(texts(p->engineList(), true), QStringList{QStringLiteral("usa1")});
    // Engines the wizard did not list keep their rows.
    std::vector<std::string> engines;
    for (int i = 0; i < Data->EAssign->RecordCount(); ++i)
        engines.push_back(Data->EAssign->Records(i)->FieldByName("ENGINE_ID")->AsString());
    EXPECT_EQ(engines, (std::vector<std::string>{"elsewhere", "usa1"}));
}

TEST_F(PageSubmiter, WizardFinishWithStartSubmittingRunsTheSubmission)
{
    engine("good", "/ok", "1", "1");
    assign(*Data->CAssign, "CLASS_ID", "1");
    assign(*Data->EAssign, "ENGINE_ID", "good");
    addLink("http://site/a");
    auto p = page();
    bool statistics = false;
    ModalDriver driver([&](QWidget* w) {
        if (auto* wz = qobject_cast<TFormWizardSubmitter*>(w)) {
            for (int i = 0; i < 3; ++i)
                wz->findChild<QPushButton*>(QStringLiteral("buttonNext"))->click();
            return true;
        }
        if (auto* run = qobject_cast<TFormSubmiters*>(w)) {
            if (run->completed())
                run->doneButton()->click();
            return true;
        }
        if (auto* st = qobject_cast<TFormSubmitterSt*>(w)) {
            statistics = true;
            st->findChild<QPushButton*>(QStringLiteral("buttonClose"))->click();
            return true;
        }
        return false;
    });
    p->runWizard();
    EXPECT_TRUE(statistics);
    EXPECT_EQ(hits.at("/ok"), 1);
}

// ---- bulk submission's project choice -------------------------------------------------

TEST_F(PageSubmiter, BulkChoiceListsTheSavedProjectsAndReturnsTheSelectedOnes)
{
    const int second = makeProject(QStringLiteral("Second"));
    Registry::setValue(QStringLiteral("ViewType"), QStringLiteral("2"));
    TFormBulkChoose choose;
    choose.show();
    EXPECT_TRUE(ModalFlag::isSet());
    EXPECT_EQ(choose.viewType(), TFormBulkChoose::SmallIcons);
    QStringList names;
    for (int row = 0; row < choose.model()->rowCount(); ++row)
        names << choose.model()->item(row, 0)->text();
    // The Default project is not offered.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Site"), QStringLiteral("Second")}));

    auto* submit = choose.findChild<QPushButton*>(QStringLiteral("buttonSubmitNow"));
    EXPECT_FALSE(submit->isEnabled());
    choose.findChild<QComboBox*>(QStringLiteral("comboViewType"))->setCurrentIndex(3);
    EXPECT_EQ(Registry::value(QStringLiteral("ViewType")), QStringLiteral("4"));
    QAbstractItemView* view = choose.currentView();
    view->selectionModel()->select(choose.model()->index(1, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_TRUE(submit->isEnabled());
    submit->click();
    EXPECT_EQ(choose.result(), QDialog::Accepted);
    EXPECT_EQ(choose.projectIds(), QStringList{QString::number(second)});
    EXPECT_EQ(choose.projectNames(), QStringList{QStringLiteral("Second")});
}

TEST_F(PageSubmiter, PanelBulkSubmitHandsTheChosenProjectsOver)
{
    const int second = makeProject(QStringLiteral("Second"));
    QStringList handedIds;
    TpnSubmit::bulkHandOver = [&](const QStringList& ids, const QStringList&) { handedIds = ids; };
    TpnSubmit panel;
    ModalDriver driver([](QWidget* w) {
        auto* choose = qobject_cast<TFormBulkChoose*>(w);
        if (!choose)
            return false;
        QAbstractItemView* view = choose->currentView();
        view->selectionModel()->select(choose->model()->index(1, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        choose->findChild<QPushButton*>(QStringLiteral("buttonSubmitNow"))->click();
        return true;
    });
    panel.findChild<QAbstractButton*>(QStringLiteral("buttonBulkSubmit"))->click();
    TpnSubmit::bulkHandOver = {};
    EXPECT_EQ(handedIds, QStringList{QString::number(second)});
    EXPECT_FALSE(ModalFlag::isSet());

    panel.findChild<QAbstractButton*>(QStringLiteral("buttonHelp"))->click();
    ASSERT_FALSE(helpTopics.empty());
    EXPECT_EQ(helpTopics.back(), QStringLiteral("Submit.html"));
    QSignalSpy submit(&panel, &TpnSubmit::submitRequested);
    panel.findChild<QAbstractButton*>(QStringLiteral("buttonSubmit"))->click();
    EXPECT_EQ(submit.count(), 1);
}

TEST_F(PageSubmiter, SubmitAsksForAMissingCategoryAndGoesOnWithoutAJunkAddress)
{
    engine("good", "/ok", "1", "1");
    engine("yahoo", "/ok", "1", "1");
    assign(*Data->CAssign, "CLASS_ID", "1");
    assign(*Data->EAssign, "ENGINE_ID", "good");
    assign(*Data->EAssign, "ENGINE_ID", "yahoo");
    addLink("http://site/a");
    auto p = page();

    // No general category: Cancel stops.
    setProject("DEF_CAT_ID", "0");
    Prompt::queueAnswer(Prompt::Cancel);
    p->ButtonSubmitClick();
    EXPECT_EQ(Prompt::shownTexts(),
              QStringList{QStringLiteral("You did not select a Category, please select one now.")});
    Prompt::clearShown();

    // Nothing failed before: a re-submission has nothing to send.
    setProject("DEF_CAT_ID", "1");
    setProject("YAHOO_PARAM", "category=42&submit=Continue");
    p->ButtonSubmitClick(true);
    EXPECT_EQ(Prompt::shownTexts(), QStringList{QStringLiteral("There are not any URLs to re-submiting.") + kHelpTail});
    ASSERT_TRUE(Data->Engine->Locate("ENGINE_ID", "yahoo"));
    EXPECT_EQ(Data->Engine->FieldByName("PARAMS")->AsString(), "category=42&submit=Continue");
    EXPECT_EQ(hits.at("/ok"), 0);

    // "Submit As Is" without a junk address runs every checked engine.
    setProject("JunkEmail", "");
    bool warned = false;
    ModalDriver driver([&](QWidget* w) {
        if (auto* junk = qobject_cast<TFormJunkWarning*>(w)) {
            warned = true;
            junk->findChild<QPushButton*>(QStringLiteral("buttonSubmitAsIs"))->click();
            return true;
        }
        if (auto* run = qobject_cast<TFormSubmiters*>(w)) {
            if (run->completed())
                run->doneButton()->click();
            return true;
        }
        if (auto* st = qobject_cast<TFormSubmitterSt*>(w)) {
            st->findChild<QPushButton*>(QStringLiteral("buttonClose"))->click();
            return true;
        }
        return false;
    });
    p->ButtonSubmitClick();
    EXPECT_TRUE(warned);
    EXPECT_FALSE(p->reportRequested());
    EXPECT_EQ(hits.at("/ok"), 2);
    EXPECT_EQ(statRows().size(), 2u);
}

// ---- IndexNow engines on the page ----------------------------------------------

TEST_F(PageSubmiter, IndexNowKeyIsShownSavedAndCheckedBeforeOneIndexNowEngineRuns)
{
    for (const char* id : {"indexnow", "bing"}) {
        engine(id, "/ok", "1", "1");
        Data->Engine->Edit();
        Data->Engine->FieldByName("PARAMS")->SetAsString("url=$url&key=$indexnowkey");
        Data->Engine->FieldByName("SUCCESS")->SetAsString("HTTP:200,202");
        Data->Engine->Post();
    }
    engine("plain", "/ok", "1", "1");
    assign(*Data->CAssign, "CLASS_ID", "1");
    assign(*Data->EAssign, "ENGINE_ID", "plain");
    const std::string link = addLink("http://site/a");
    auto p = page();
    EXPECT_FALSE(p->indexNowBox()->isVisible()) << "no IndexNow engine checked";

    item(p->engineList(), QStringLiteral("bing"))->setCheckState(Qt::Checked);
    item(p->engineList(), QStringLiteral("indexnow"))->setCheckState(Qt::Checked);
    ASSERT_TRUE(p->indexNowBox()->isVisible());
    const std::string key = Data->Project->FieldByName("INDEXNOWKEY")->AsString();
    ASSERT_EQ(key.size(), 32u);
    EXPECT_TRUE(p->indexNowKeyLabel()->text().contains(toQ(key + ".txt")));

    FileDialogs::installTestHook();
    const QString saved = QDir(Paths::home()).filePath(toQ(key + ".txt"));
    FileDialogs::queueAnswer(saved);
    click(p.get(), "buttonSaveKeyFile");
    FileDialogs::removeTestHook();
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), key);

    // The site does not serve the key yet: the user is asked and stops.
    HttpPeer site;
    bool served = false;
    site.server().Get(R"(/(.+)\.txt)", [&](const httplib::Request& req, httplib::Response& res) {
        if (served && req.matches[1] == key)
            res.set_content(key, "text/plain");
        else
            res.status = 404;
    });
    site.start();
    TFrameSubmiter::keyFileUrl = [&](const std::string&, const std::string& k) { return site.url("/" + k + ".txt"); };
    Prompt::queueAnswer(Prompt::Ok);
    Prompt::queueAnswer(Prompt::No);
    p->ButtonSubmitClick();
    const QStringList shown = Prompt::shownTexts();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("submits to indexnow only and leaves out bing"))) << shown[0].toStdString();
    EXPECT_TRUE(shown[1].contains(QStringLiteral("answered 404"))) << shown[1].toStdString();
    EXPECT_EQ(Data->Lnk_Stat->RecordCount(), 0);
    Prompt::clearShown();

    // With the key file on the site the run goes, to one IndexNow engine, and
    // the page's "Last Submit" column shows the run's date.
    served = true;
    Prompt::queueAnswer(Prompt::Ok);
    ModalDriver driver([&](QWidget* w) {
        if (auto* run = qobject_cast<TFormSubmiters*>(w)) {
            if (run->completed())
                run->doneButton()->click();
            return true;
        }
        if (auto* st = qobject_cast<TFormSubmitterSt*>(w)) {
            st->close();
            return true;
        }
        return false;
    });
    p->ButtonSubmitClick();
    TFrameSubmiter::keyFileUrl = [](const std::string& s, const std::string& k) { return IndexNowKey::FileUrl(s, k); };
    std::map<std::string, std::string> stored;
    for (int i = 0; i < Data->Lnk_Stat->RecordCount(); ++i) {
        TMyRecord* r = Data->Lnk_Stat->Records(i);
        stored[r->FieldByName("ENGINE_ID")->AsString()] = r->FieldByName("STATUS")->AsString();
    }
    EXPECT_EQ(stored, (std::map<std::string, std::string>{{"indexnow", "Registered"}, {"plain", "Registered"}}));
    EXPECT_NE(list.at(0).lastSubmitText(), QStringLiteral("--"));
    site.stop();
}

TEST_F(PageSubmiter, BulkSubmitIsOfferedOnlyWithSomethingToTakeTheProjects)
{
    TpnSubmit::bulkHandOver = {};
    TpnSubmit bare;
    auto* bulk = bare.findChild<QPushButton*>(QStringLiteral("buttonBulkSubmit"));
    EXPECT_FALSE(bulk->isEnabled());
    EXPECT_TRUE(bulk->toolTip().contains(QStringLiteral("scheduler")));
    TpnSubmit::bulkHandOver = [](const QStringList&, const QStringList&) {};
    TpnSubmit ready;
    EXPECT_TRUE(ready.findChild<QPushButton*>(QStringLiteral("buttonBulkSubmit"))->isEnabled());
    TpnSubmit::bulkHandOver = {};
}
