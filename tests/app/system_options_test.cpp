// The "System options" dialog, driven offscreen against a real data module,
// a private settings file and scripted prompts.

#include "app/data_home.h"
#include "app/modal_flag.h"
#include "app/ui/frm_system.h"
#include "platform/scripted_dial_up.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest/QTest>
#include <memory>

namespace {
const DataHome::Row kSystemRow = {
    {"Proxy", "proxy.lan"},  {"ProxyPort", "3128"}, {"ProxyUser", "pxuser"}, {"ProxyPassw", "pxpass"},
    {"SMTPSer", "smtp.lan"}, {"SMTPPort", "25"},    {"SMTPUSER", "mailer"},  {"SMTPPASS", "mailpass"},
};
} // namespace

class SystemOptionsTest : public DataHome {
protected:
    void SetUp() override
    {
        DataHome::SetUp();
        createSharedTables(kSystemRow);
        m_data = std::make_unique<TData>();
        TfrmSystem::setWizardFlagHook([this](bool on) { wizardFlags.push_back(on); });
        // The dialog's own pages: a main window made by an earlier test has added the tools' pages.
        TfrmSystem::clearPages();
    }

    void TearDown() override
    {
        TfrmSystem::setWizardFlagHook({});
        m_dialog.reset();
        m_data.reset();
        DataHome::TearDown();
    }

    TfrmSystem& open()
    {
        m_dialog = std::make_unique<TfrmSystem>();
        m_dialog->show();
        return *m_dialog;
    }

    template <typename W> W* child(const char* name) const
    {
        W* widget = m_dialog->findChild<W*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QLineEdit* edit(const char* name) const { return child<QLineEdit>(name); }
    QCheckBox* check(const char* name) const { return child<QCheckBox>(name); }
    // Clicks the box itself: a box stretched by its layout takes clicks only near its text.
    void toggle(const char* name) const
    {
        QCheckBox* box = check(name);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    void clickClose() const { QTest::mouseClick(child<QPushButton>("btClose"), Qt::LeftButton); }

    static std::string systemValue(const char* name) { return Data->System->FieldByName(name)->AsString(); }
    static QString reg(const char* name) { return Registry::value(QLatin1String(name)); }

    std::unique_ptr<TData> m_data;
    std::unique_ptr<TfrmSystem> m_dialog;
    std::vector<bool> wizardFlags;
};

TEST_F(SystemOptionsTest, ShowsSettingsFromRegistryAndSystemRow)
{
    Registry::setValue(QStringLiteral("VelkProxy"), QStringLiteral("Use"));
    Registry::setValue(QStringLiteral("RunTips"), QStringLiteral("1"));
    Registry::setValue(QStringLiteral("RunNews"), QStringLiteral("0"));
    Registry::setValue(QStringLiteral("SpeedConnection"), QStringLiteral("DSL"));
    Registry::setValue(QStringLiteral("FromAddress"), QStringLiteral("me@example.com"));
    TfrmSystem& dialog = open();

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("System options"));
    auto* pages = child<QTabWidget>("pcSystem");
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->tabText(0), QStringLiteral("Internet Settings"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("General Settings"));

    EXPECT_TRUE(check("cbUseProxy")->isChecked());
    EXPECT_EQ(edit("edProxy")->text(), QStringLiteral("proxy.lan"));
    EXPECT_EQ(edit("edProxyPort")->text(), QStringLiteral("3128"));
    EXPECT_EQ(edit("edProxyUser")->text(), QStringLiteral("pxuser"));
    EXPECT_EQ(edit("edProxyPassw")->text(), QStringLiteral("pxpass"));
    EXPECT_EQ(edit("edFtpPort")->text(), QStringLiteral("ftp")); // empty setting shows the standard port
    EXPECT_TRUE(edit("edProxy")->isEnabled());
    EXPECT_EQ(edit("edSMTPSer")->text(), QStringLiteral("smtp.lan"));
    EXPECT_EQ(edit("edSMTPPort")->text(), QStringLiteral("25"));
    EXPECT_EQ(edit("edSMTPUser")->text(), QStringLiteral("mailer"));
    EXPECT_EQ(edit("edSMTPPass")->text(), QStringLiteral("mailpass"));
    EXPECT_EQ(edit("edFromAddress")->text(), QStringLiteral("me@example.com"));
    EXPECT_EQ(child<QComboBox>("cbSpeedConnection")->currentText(), QStringLiteral("DSL"));
    EXPECT_TRUE(check("cbRunTips")->isChecked());
    EXPECT_FALSE(check("cbRunNews")->isChecked());
    // A missing start-up wizard setting is created as on.
    EXPECT_TRUE(check("cbStartUpWizard")->isChecked());
    EXPECT_EQ(reg("ShowStartUpWizardAgain"), QStringLiteral("1"));

    // Passwords are never shown in clear.
    EXPECT_EQ(edit("edProxyPassw")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(edit("edSMTPPass")->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(ModalFlag::isSet());
    dialog.hide();
    EXPECT_FALSE(ModalFlag::isSet());
}

TEST_F(SystemOptionsTest, WithoutProxyTheFieldsAreEmptyAndDisabled)
{
    Registry::setValue(QStringLiteral("SpeedConnection"), QStringLiteral("300 baud"));
    open();
    EXPECT_FALSE(check("cbUseProxy")->isChecked());
    for (const char* name : {"edProxy", "edProxyPort", "edProxyUser", "edProxyPassw", "edFtpPort"}) {
        EXPECT_TRUE(edit(name)->text().isEmpty()) << name;
        EXPECT_FALSE(edit(name)->isEnabled()) << name;
    }
    for (QLabel* label : m_dialog->findChildren<QLabel*>())
        if (label->buddy() == edit("edProxyPort")) {
            EXPECT_FALSE(label->isEnabled());
        }
    // A rate that is not one of the items shows the first item.
    EXPECT_EQ(child<QComboBox>("cbSpeedConnection")->currentText(), QStringLiteral("undefined"));
}

TEST_F(SystemOptionsTest, UncheckingUseProxyEmptiesTheProxyOfTheSystemRow)
{
    Registry::setValue(QStringLiteral("VelkProxy"), QStringLiteral("Use"));
    Registry::setValue(QStringLiteral("VelkProxyPortFTP"), QStringLiteral("2121"));
    open();
    toggle("cbUseProxy");
    for (const char* name : {"edProxy", "edProxyPort", "edProxyUser", "edProxyPassw"}) {
        EXPECT_TRUE(edit(name)->text().isEmpty()) << name;
        EXPECT_FALSE(edit(name)->isEnabled()) << name;
    }
    clickClose();

    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_EQ(reg("VelkProxy"), QStringLiteral("No"));
    for (const char* field : {"Proxy", "ProxyPort", "ProxyUser", "ProxyPassw"})
        EXPECT_EQ(systemValue(field), "") << field;
    EXPECT_EQ(systemValue("SMTPSer"), "smtp.lan"); // the mail settings are untouched
}

TEST_F(SystemOptionsTest, CloseWritesRegistryAndSystemRow)
{
    open();
    toggle("cbUseProxy");
    const std::pair<const char*, QString> typed[] = {
        {"edProxy", QStringLiteral("cache.lan")},     {"edProxyPort", QStringLiteral("8080")},
        {"edProxyUser", QStringLiteral("u1")},        {"edProxyPassw", QStringLiteral("p1")},
        {"edFtpPort", QStringLiteral("FTP")},         {"edSMTPSer", QStringLiteral("mx.lan")},
        {"edSMTPPort", QStringLiteral("587")},        {"edSMTPUser", QStringLiteral("u2")},
        {"edSMTPPass", QStringLiteral("p2")},         {"edFromAddress", QStringLiteral("first.last@mail.example.org")},
        {"edFromName", QStringLiteral("First Last")},
    };
    for (const auto& [name, text] : typed) {
        edit(name)->clear();
        QTest::keyClicks(edit(name), text);
    }
    for (const char* name : {"cbRunDialer", "cbRunNews", "cbAskActivateScheduler", "cbStartUpWizard"})
        toggle(name);
    // The system's entries are listed once dialing is wanted, not before.
    int listed = 0;
    DialUp::setFactory([&listed] {
        ++listed;
        auto dial = std::make_unique<ScriptedDialUp>();
        dial->setEntries({QStringLiteral("Provider"), QStringLiteral("Backup line")});
        return dial;
    });
    EXPECT_FALSE(child<QComboBox>("cbSchedulerDialEntry")->isEnabled());
    EXPECT_EQ(listed, 0);
    toggle("cbSchedulerDial");
    DialUp::setFactory({});
    ASSERT_TRUE(child<QComboBox>("cbSchedulerDialEntry")->isEnabled());
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(child<QComboBox>("cbSchedulerDialEntry")->count(), 2);
    child<QComboBox>("cbSchedulerDialEntry")->setCurrentText(QStringLiteral(" Provider "));
    toggle("cbSchedulerDialSync");
    QDir().mkpath(QStringLiteral(ZEPHLON_BINARY_DIR "/screenshots"));
    m_dialog->grab().save(QStringLiteral(ZEPHLON_BINARY_DIR "/screenshots/system_options.png"));
    child<QComboBox>("cbSpeedConnection")->setCurrentIndex(TfrmSystem::speedItems().indexOf(QStringLiteral("Cable")));
    clickClose();

    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    const std::pair<const char*, QString> registry[] = {
        {"VelkProxy", QStringLiteral("Use")},
        {"VelkProxyPortFTP", QStringLiteral("ftp")}, // lower-cased
        {"FromAddress", QStringLiteral("first.last@mail.example.org")},
        {"FromName", QStringLiteral("First Last")},
        {"RunDialer", QStringLiteral("1")},
        {"ShowDialer", QStringLiteral("0")},
        {"RunTips", QStringLiteral("0")},
        {"RunNews", QStringLiteral("1")},
        {"AskActivateInternalScheduler", QStringLiteral("1")},
        {"ShowStartUpWizardAgain", QStringLiteral("0")},
        {"SpeedConnection", QStringLiteral("Cable")},
        {"SchedulerDial", QStringLiteral("1")},
        {"SchedulerDialEntry", QStringLiteral("Provider")},
        {"SchedulerDialSync", QStringLiteral("1")},
    };
    for (const auto& [name, value] : registry)
        EXPECT_EQ(reg(name), value) << name;
    const std::pair<const char*, std::string> system[] = {
        {"Proxy", "cache.lan"}, {"ProxyPort", "8080"}, {"ProxyUser", "u1"}, {"ProxyPassw", "p1"},
        {"SMTPSer", "mx.lan"},  {"SMTPPort", "587"},   {"SMTPUSER", "u2"},  {"SMTPPASS", "p2"},
    };
    for (const auto& [field, value] : system)
        EXPECT_EQ(systemValue(field), value) << field;
    // Written in browse state, saved with the table when the program ends.
    EXPECT_EQ(Data->System->State(), TMySimpleTable::dsBrowse);
    m_data.reset();
    EXPECT_EQ(readFirstRow("system.pdb").at("SMTPSer"), "mx.lan");
}

TEST_F(SystemOptionsTest, InvalidFromAddressKeepsTheDialogOpen)
{
    Registry::setValue(QStringLiteral("FromAddress"), QStringLiteral("old@example.com"));
    for (const QString& bad : {QStringLiteral("no-at-sign"), QStringLiteral("a@b"), QStringLiteral("a b@c.com"),
                               QStringLiteral("a@b.com ")}) {
        TfrmSystem& dialog = open();
        child<QTabWidget>("pcSystem")->setCurrentIndex(1);
        edit("edFromAddress")->setText(bad);
        Prompt::clearShown();
        clickClose();

        EXPECT_EQ(Prompt::shownTexts(), QStringList{QStringLiteral("Incorrect email address")}) << bad.toStdString();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(child<QTabWidget>("pcSystem")->currentIndex(), 0);
        EXPECT_EQ(dialog.focusWidget(), edit("edFromAddress"));
        EXPECT_EQ(reg("FromAddress"), QStringLiteral("old@example.com"));
    }
    // An empty address is allowed.
    edit("edFromAddress")->clear();
    Prompt::clearShown();
    clickClose();
    EXPECT_TRUE(Prompt::shown().empty());
    EXPECT_EQ(reg("FromAddress"), QString());
}

TEST_F(SystemOptionsTest, WizardsAndQuickSubmitAreWrittenAtOnce)
{
    Registry::setValue(QStringLiteral("ShowWizards"), QStringLiteral("0"));
    open();
    toggle("cbShowWizards");
    EXPECT_EQ(reg("ShowWizards"), QStringLiteral("1"));
    toggle("cbQuickSubmit");
    EXPECT_EQ(reg("QuickSubmit"), QStringLiteral("1"));
    EXPECT_TRUE(IsQuickSubmit());
    toggle("cbShowWizards");
    EXPECT_EQ(reg("ShowWizards"), QStringLiteral("0"));
    EXPECT_EQ(wizardFlags, (std::vector<bool>{true, false}));

    // Leaving with the window's close button keeps the other settings unwritten.
    toggle("cbRunDialer");
    m_dialog->reject();
    EXPECT_FALSE(Registry::contains(QStringLiteral("RunDialer")));
}

TEST_F(SystemOptionsTest, HelpOpensTheOptionsTopic)
{
    open();
    QTest::mouseClick(child<QPushButton>("btHelp"), Qt::LeftButton);
    EXPECT_EQ(helpTopics, std::vector<QString>{QStringLiteral("System_options.html")});
    EXPECT_TRUE(m_dialog->isVisible());
}
