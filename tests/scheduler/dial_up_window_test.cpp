// The Dial-Up window and the start-up dial-up decision, over scripted connections.
#include "app/data.h"
#include "platform/dial_up.h"
#include "platform/prompt.h"
#include "platform/registry.h"
#include "platform/scripted_dial_up.h"
#include "scheduler/auto_dialer.h"
#include "scheduler/dial_up_decision.h"
#include "scheduler/ui/dial_up_warning_dialog.h"
#include "scheduler/ui/frm_dialer.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using Event = ScriptedDialUp::Event;

namespace {
DialUpConnection connection(const QString& name)
{
    return DialUpConnection{name, QStringLiteral("modem0"), QStringLiteral("modem"), name, 2, QStringLiteral("activated")};
}

class DialUpWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        Registry::useFile(m_dir.filePath(QStringLiteral("settings.ini")));
        Prompt::installTestHook();
        Prompt::clearShown();
        SetHelpOpenerHook([this](const QString& topic) { m_help << topic; });
        DialUp::setAutodialOverride(0);
        DialUp::setFactory([this] {
            auto d = std::make_unique<ScriptedDialUp>();
            d->setEntries(m_entries);
            d->setActiveConnections(m_active);
            for (auto& script : m_scripts)
                d->queueDial(script);
            ++m_created;
            return d;
        });
        TfrmDialer::registerWindowFactory();
        // Drives whatever Dial-Up window is shown modally: runs the test's
        // action on it once, or closes it so a test never hangs.
        m_driver.setInterval(5);
        QObject::connect(&m_driver, &QTimer::timeout, [this] {
            auto* w = qobject_cast<TfrmDialer*>(QApplication::activeModalWidget());
            if (!w || w == m_lastDriven)
                return;
            m_lastDriven = w;
            ++m_shown;
            if (m_action) {
                auto action = std::exchange(m_action, nullptr);
                action(*w);
            } else {
                w->close();
            }
        });
        m_driver.start();
    }

    void TearDown() override
    {
        m_driver.stop();
        TAutoDialer::setWindowFactory({});
        DialUp::setFactory({});
        DialUp::setAutodialOverride(std::nullopt);
        DialUpWarningDialog::setTestAnswer(std::nullopt);
        SetHelpOpenerHook({});
        Prompt::removeTestHook();
        Registry::useFile({});
    }

    static QPushButton* button(QWidget& w, const char* name) { return w.findChild<QPushButton*>(QLatin1String(name)); }
    static QCheckBox* check(QWidget& w, const char* name) { return w.findChild<QCheckBox*>(QLatin1String(name)); }
    static QString label(QWidget& w) { return w.findChild<QLabel*>(QStringLiteral("lblStatus"))->text(); }
    static ScriptedDialUp& layer(TfrmDialer& w) { return *static_cast<ScriptedDialUp*>(w.dialUp()); }

    std::unique_ptr<TfrmDialer> window()
    {
        auto w = std::make_unique<TfrmDialer>(DialUp::create());
        w->show();
        return w;
    }

    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

    QTemporaryDir m_dir;
    QStringList m_entries{QStringLiteral("Provider A"), QStringLiteral("Provider B")};
    QList<DialUpConnection> m_active;
    std::vector<std::vector<Event>> m_scripts;
    QStringList m_help;
    int m_created = 0;
    int m_shown = 0;
    QTimer m_driver;
    QWidget* m_lastDriven = nullptr;
    std::function<void(TfrmDialer&)> m_action;
};

TEST_F(DialUpWindowTest, ListsEntriesAndActiveConnections)
{
    m_active = {connection(QStringLiteral("Provider A")), connection(QStringLiteral("Office"))};
    auto w = window();
    auto* entries = w->findChild<QListWidget*>(QStringLiteral("lstEntries"));
    ASSERT_EQ(entries->count(), 2);
    EXPECT_EQ(entries->currentRow(), 0);
    EXPECT_TRUE(button(*w, "btnDial")->isEnabled());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Dial-Up"));
    EXPECT_TRUE(check(*w, "chkRunDialer")->isChecked());
    EXPECT_TRUE(w->findChild<QRadioButton*>(QStringLiteral("rbAsync"))->isChecked());

    layer(*w).setProjection(QStringLiteral("Office"), {QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.7")});
    button(*w, "btnGetActive")->click();
    auto* list = w->findChild<QListWidget*>(QStringLiteral("lstConnections"));
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Provider A | modem0 || activated(2)"));
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("Office | modem0 || activated(2)"));
    EXPECT_EQ(list->item(3)->text(), QStringLiteral("Server IP: \"10.0.0.1\" Client IP:\"10.0.0.7\""));
    EXPECT_FALSE(button(*w, "btnDial")->isEnabled());
    EXPECT_TRUE(layer(*w).hungUpHandles().isEmpty());

    check(*w, "chkHangupAll")->setChecked(true);
    button(*w, "btnGetActive")->click();
    EXPECT_EQ(layer(*w).hungUpHandles(), (QStringList{QStringLiteral("Provider A"), QStringLiteral("Office")}));

    button(*w, "btnGetEntries")->click();
    EXPECT_TRUE(button(*w, "btnDial")->isEnabled());
    button(*w, "btnHelp")->click();
    EXPECT_EQ(m_help, QStringList{QStringLiteral("Dialer.html")});
}

TEST_F(DialUpWindowTest, DialWithoutEntriesWarns)
{
    m_entries.clear();
    auto w = window();
    button(*w, "btnDial")->click();
    ASSERT_EQ(Prompt::shown().size(), 1u);
    EXPECT_EQ(Prompt::shown()[0].text, QStringLiteral("Choose entry with get entries first."));
    EXPECT_EQ(Prompt::shown()[0].kind, Prompt::Kind::Warning);
    EXPECT_EQ(Prompt::shown()[0].helpTopic, QStringLiteral("Dialer.html"));
    EXPECT_TRUE(layer(*w).dialedEntries().isEmpty());
}

TEST_F(DialUpWindowTest, SuccessfulDialClosesWithConnected)
{
    struct Case {
        const char* name;
        bool sync;
        std::vector<Event> events;
    };
    const Case cases[] = {
        {"async state", false,
         {{Event::Dialing}, {Event::AsyncState, 1, QStringLiteral("Connecting")},
          {Event::AsyncState, 2, QStringLiteral("Connected")}, {Event::Connected}}},
        // A synchronous dial reports only the connection itself.
        {"sync connect", true, {{Event::Dialing}, {Event::Connected}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_scripts = {c.events};
        auto w = window();
        w->findChild<QListWidget*>(QStringLiteral("lstEntries"))->setCurrentRow(1);
        if (c.sync)
            w->findChild<QRadioButton*>(QStringLiteral("rbSync"))->setChecked(true);
        button(*w, "btnDial")->click();
        settle();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(label(*w), QStringLiteral("Connected"));
        EXPECT_EQ(w->statusBarText(), QStringLiteral("Connected."));
        EXPECT_EQ(layer(*w).dialedEntries(), QStringList{QStringLiteral("Provider B")});
        EXPECT_EQ(layer(*w).dialModes().value(0), c.sync ? DialUp::DialMode::Sync : DialUp::DialMode::Async);
        EXPECT_EQ(Registry::value(QStringLiteral("RunDialer")), QStringLiteral("1"));
    }
}

TEST_F(DialUpWindowTest, FailedDialHangsUpAndDialsAgain)
{
    struct Case {
        Event failure;
        const char* statusBar;
    };
    const Case cases[] = {
        {{Event::NotConnected, 678, QStringLiteral("No answer")}, "Not Connected"},
        {{Event::Error, 633, QStringLiteral("Port in use")}, "Error"},
        {{Event::AsyncState, 0, QStringLiteral("Line busy"), 676}, "Error. Press Hangup button."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statusBar);
        m_scripts = {{{Event::Dialing}, c.failure}};
        auto w = window();
        button(*w, "btnDial")->click();
        settle();
        EXPECT_EQ(w->statusBarText(), QLatin1String(c.statusBar));
        EXPECT_EQ(layer(*w).hangUps(), 1);
        EXPECT_EQ(layer(*w).dialedEntries().size(), 2);
        EXPECT_TRUE(w->isVisible());
    }
}

TEST_F(DialUpWindowTest, HangUpStopsDialingAgain)
{
    m_scripts = {{{Event::NotConnected, 678, QStringLiteral("No answer")}}};
    auto w = window();
    button(*w, "btnDial")->click();
    button(*w, "btnHangUp")->click();
    EXPECT_EQ(w->statusBarText(), QStringLiteral("Disconnected."));
    settle();
    EXPECT_EQ(layer(*w).dialedEntries().size(), 1);
}

TEST_F(DialUpWindowTest, ClosingSetsStatusAndRunDialer)
{
    struct Case {
        const char* name;
        QString statusBefore;
        bool runDialer;
        bool closeButton;
        QString statusAfter;
    };
    const Case cases[] = {
        {"empty, title bar", {}, true, false, QStringLiteral("Connected close")},
        {"empty, Close", {}, true, true, QStringLiteral("Connected close")},
        {"active, Close", QStringLiteral("Active connection"), true, true, QStringLiteral("Connected close")},
        {"active, title bar", QStringLiteral("Active connection"), true, false, QStringLiteral("Active connection")},
        {"unchecked, Close", {}, false, true, QStringLiteral("Connected close without rundialer")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = window();
        w->SetStatus(c.statusBefore);
        check(*w, "chkRunDialer")->setChecked(c.runDialer);
        if (c.closeButton)
            button(*w, "btnClose")->click();
        else
            w->close();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(label(*w), c.statusAfter);
        EXPECT_EQ(Registry::value(QStringLiteral("RunDialer")), c.runDialer ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

TEST_F(DialUpWindowTest, StartUpDecision)
{
    struct Case {
        const char* name;
        int autodial;
        QString runDialer;  // empty: missing
        QString showDialer;
        bool active;
        std::optional<DialUpWarningChoice> warning;
        std::function<void(TfrmDialer&)> user;  // null: the window must not show
        bool end;
        bool keepsDialer;
        QString status;  // of the kept dialer
    };
    auto closeUnchecked = [](TfrmDialer& w) {
        check(w, "chkRunDialer")->setChecked(false);
        button(w, "btnClose")->click();
    };
    auto closeEmpty = [](TfrmDialer& w) { w.close(); };
    auto connectAsync = [](TfrmDialer& w) { button(w, "btnDial")->click(); };
    auto reportNotConnected = [](TfrmDialer& w) {
        emit w.dialUp()->asyncState(0, QStringLiteral("Not Connected"), 0);
        w.close();
    };
    const std::vector<Event> connects{{Event::AsyncState, 2, QStringLiteral("Connected")}};
    const Case cases[] = {
        {"autodial off, RunDialer 0", 0, QStringLiteral("0"), {}, false, {}, nullptr, false, false, {}},
        {"autodial off, RunDialer missing", 0, {}, {}, false, {}, nullptr, false, false, {}},
        {"active connection, ShowDialer 1", 0, QStringLiteral("1"), QStringLiteral("1"), true, {}, nullptr, false,
         true, QStringLiteral("Active connection")},
        {"Run dialer unchecked", 0, QStringLiteral("1"), {}, false, {}, closeUnchecked, false, false, {}},
        {"closed without connection", 0, QStringLiteral("1"), {}, false, {}, closeEmpty, true, false, {}},
        {"not connected", 0, QStringLiteral("1"), {}, false, {}, reportNotConnected, true, false, {}},
        {"autodial on, connects", 1, QStringLiteral("0"), {}, false, {}, connectAsync, false, true,
         QStringLiteral("Connected")},
        {"settings unreadable, Exit", -1, QStringLiteral("0"), {}, false, DialUpWarningChoice::Exit, nullptr, true,
         false, {}},
        {"settings unreadable, Continue", -1, QStringLiteral("0"), {}, false, DialUpWarningChoice::Continue, nullptr,
         false, false, {}},
        {"settings unreadable, Dialer", -1, QStringLiteral("0"), {}, false, DialUpWarningChoice::Dialer, connectAsync,
         false, true, QStringLiteral("Connected")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Registry::remove(QStringLiteral("RunDialer"));
        Registry::remove(QStringLiteral("ShowDialer"));
        if (!c.runDialer.isEmpty())
            Registry::setValue(QStringLiteral("RunDialer"), c.runDialer);
        if (!c.showDialer.isEmpty())
            Registry::setValue(QStringLiteral("ShowDialer"), c.showDialer);
        DialUp::setAutodialOverride(c.autodial);
        DialUpWarningDialog::setTestAnswer(c.warning);
        m_active = c.active ? QList<DialUpConnection>{connection(QStringLiteral("Office"))} : QList<DialUpConnection>{};
        m_scripts = {connects};
        Prompt::clearShown();
        m_shown = 0;
        m_lastDriven = nullptr;
        m_action = c.user;

        DialUpStart start = DecideDialUpAtStart(&DialUpWarningDialog::ask);

        EXPECT_EQ(m_shown, c.user ? 1 : 0);
        EXPECT_EQ(DialUpWarningDialog::testAsked(), c.warning ? 1 : 0);
        EXPECT_EQ(start.endProgram, c.end);
        EXPECT_EQ(start.dialer != nullptr, c.keepsDialer);
        if (start.dialer) {
            EXPECT_EQ(start.dialer->Status(), c.status);
        }
        const bool failed = c.end && !c.warning;
        EXPECT_EQ(Prompt::shownTexts(), failed ? QStringList{QStringLiteral("Can't establish connection!")} : QStringList{});
        if (!c.runDialer.isEmpty() && c.user == nullptr) {
            EXPECT_EQ(Registry::value(QStringLiteral("RunDialer")), c.runDialer);  // not written without a window
        }
        if (c.user && !failed && !c.keepsDialer) {
            EXPECT_EQ(Registry::value(QStringLiteral("RunDialer")), QStringLiteral("0"));
        }
    }
}

TEST_F(DialUpWindowTest, KeptDialerHangsUp)
{
    // Counts hang-ups beyond the layer's life: HangUp() frees the window with it.
    struct CountingDialUp : ScriptedDialUp {
        int* counter = nullptr;
        void hangUp() override { ++*counter; }
    };
    int hangUps = 0;
    DialUp::setFactory([&] {
        auto d = std::make_unique<CountingDialUp>();
        d->counter = &hangUps;
        d->setActiveConnections({connection(QStringLiteral("Office"))});
        return d;
    });
    Registry::setValue(QStringLiteral("ShowDialer"), QStringLiteral("1"));
    TAutoDialer dialer(100);
    EXPECT_EQ(dialer.Run(), QStringLiteral("Active connection"));
    EXPECT_EQ(m_shown, 0);
    EXPECT_EQ(hangUps, 0);
    dialer.HangUp();
    EXPECT_EQ(hangUps, 1);
    dialer.HangUp();  // nothing left to hang up
    EXPECT_EQ(hangUps, 1);
}

TEST_F(DialUpWindowTest, WarningDialogButtons)
{
    struct Case {
        const char* button;
        DialUpWarningChoice choice;
    };
    for (const Case& c : {Case{"btnDialer", DialUpWarningChoice::Dialer}, Case{"btnContinue", DialUpWarningChoice::Continue},
                          Case{"btnExit", DialUpWarningChoice::Exit}, Case{nullptr, DialUpWarningChoice::Exit}}) {
        DialUpWarningDialog dialog;
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Warning"));
        if (c.button)
            dialog.findChild<QPushButton*>(QLatin1String(c.button))->click();
        else
            dialog.close();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.choice(), c.choice);
    }
}
}
