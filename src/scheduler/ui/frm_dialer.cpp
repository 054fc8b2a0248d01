#include "scheduler/ui/frm_dialer.h"

#include "app/data.h"
#include "app/modal_flag.h"
#include "platform/prompt.h"
#include "platform/pump.h"
#include "platform/registry.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kHelpTopic = QStringLiteral("Dialer.html");
}

TfrmDialer::TfrmDialer(std::unique_ptr<DialUp> dialUp, QWidget* parent)
    : QDialog(parent), m_dialUp(dialUp ? std::move(dialUp) : DialUp::create())
{
    setObjectName(QStringLiteral("frmDialer"));
    setWindowTitle(tr("Dial-Up"));
    buildUi();

    connect(m_dialUp.get(), &DialUp::dialing, this, &TfrmDialer::onDialing);
    connect(m_dialUp.get(), &DialUp::connected, this, &TfrmDialer::onConnected);
    connect(m_dialUp.get(), &DialUp::notConnected, this, &TfrmDialer::onNotConnected);
    connect(m_dialUp.get(), &DialUp::error, this, &TfrmDialer::onError);
    connect(m_dialUp.get(), &DialUp::asyncState, this, &TfrmDialer::onAsyncState);
}

TfrmDialer::~TfrmDialer()
{
    // The layer may still hold queued events for this window.
    m_dialUp->disconnect(this);
}

void TfrmDialer::registerWindowFactory()
{
    TAutoDialer::setWindowFactory([](int tag) -> std::unique_ptr<TDialerWindow> {
        auto window = std::make_unique<TfrmDialer>(DialUp::create());
        window->setProperty("tag", tag);
        return window;
    });
}

void TfrmDialer::buildUi()
{
    auto* entriesLabel = new QLabel(tr("Phone-book entries:"), this);
    m_entries = new QListWidget(this);
    m_entries->setObjectName(QStringLiteral("lstEntries"));
    entriesLabel->setBuddy(m_entries);

    auto* connectionsLabel = new QLabel(tr("Active connections:"), this);
    m_connections = new QListWidget(this);
    m_connections->setObjectName(QStringLiteral("lstConnections"));
    connectionsLabel->setBuddy(m_connections);

    auto makeButton = [this](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    m_dial = makeButton(tr("Dial"), "btnDial");
    m_dial->setDefault(true);
    m_hangUp = makeButton(tr("HangUp"), "btnHangUp");
    m_getEntries = makeButton(tr("Get Entries"), "btnGetEntries");
    m_getActive = makeButton(tr("Get active connections"), "btnGetActive");
    m_help = makeButton(tr("Help"), "btnHelp");
    m_close = makeButton(tr("Close"), "btnClose");

    auto* modeBox = new QGroupBox(tr("Dialing"), this);
    m_async = new QRadioButton(tr("Async Dialing"), modeBox);
    m_async->setObjectName(QStringLiteral("rbAsync"));
    m_async->setChecked(true);
    m_sync = new QRadioButton(tr("Sync Dialing"), modeBox);
    m_sync->setObjectName(QStringLiteral("rbSync"));
    auto* modeLayout = new QVBoxLayout(modeBox);
    modeLayout->addWidget(m_async);
    modeLayout->addWidget(m_sync);

    m_runDialer = new QCheckBox(tr("Run dialer"), this);
    m_runDialer->setObjectName(QStringLiteral("chkRunDialer"));
    m_runDialer->setChecked(true);
    m_hangupAll = new QCheckBox(tr("Hangup all detected connections"), this);
    m_hangupAll->setObjectName(QStringLiteral("chkHangupAll"));

    auto* statusCaption = new QLabel(tr("Status:"), this);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = m_status->font();
    bold.setBold(true);
    m_status->setFont(bold);

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("statusBar"));
    m_statusBar->setSizeGripEnabled(false);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_dial);
    buttons->addWidget(m_hangUp);
    buttons->addSpacing(8);
    buttons->addWidget(m_getEntries);
    buttons->addWidget(m_getActive);
    buttons->addSpacing(8);
    buttons->addWidget(modeBox);
    buttons->addStretch(1);
    buttons->addWidget(m_help);
    buttons->addWidget(m_close);

    auto* grid = new QGridLayout;
    grid->addWidget(entriesLabel, 0, 0);
    grid->addWidget(m_entries, 1, 0);
    grid->addWidget(connectionsLabel, 2, 0);
    grid->addWidget(m_connections, 3, 0);
    grid->addLayout(buttons, 0, 1, 4, 1);
    grid->setRowStretch(1, 1);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(0, 1);

    auto* checks = new QHBoxLayout;
    checks->addWidget(m_runDialer);
    checks->addWidget(m_hangupAll);
    checks->addStretch(1);

    auto* statusLine = new QHBoxLayout;
    statusLine->addWidget(statusCaption);
    statusLine->addWidget(m_status, 1);

    auto* main = new QVBoxLayout(this);
    main->addLayout(grid, 1);
    main->addLayout(checks);
    main->addLayout(statusLine);
    main->addWidget(m_statusBar);
    main->setContentsMargins(9, 9, 9, 0);

    setTabOrder(m_entries, m_connections);
    setTabOrder(m_connections, m_dial);
    setTabOrder(m_dial, m_hangUp);
    setTabOrder(m_hangUp, m_getEntries);
    setTabOrder(m_getEntries, m_getActive);
    setTabOrder(m_getActive, m_async);
    setTabOrder(m_async, m_sync);
    setTabOrder(m_sync, m_help);
    setTabOrder(m_help, m_close);
    setTabOrder(m_close, m_runDialer);
    setTabOrder(m_runDialer, m_hangupAll);

    connect(m_getEntries, &QPushButton::clicked, this, &TfrmDialer::ListEntries);
    connect(m_getActive, &QPushButton::clicked, this, &TfrmDialer::ListActiveConnections);
    connect(m_dial, &QPushButton::clicked, this, [this] {
        if (m_entries->count() == 0) {
            Prompt::message(tr("Choose entry with get entries first."), Prompt::Kind::Warning, Prompt::Ok, kHelpTopic);
            return;
        }
        m_redial = true;
        dialSelected();
    });
    connect(m_hangUp, &QPushButton::clicked, this, &TfrmDialer::hangUpClicked);
    connect(m_close, &QPushButton::clicked, this, &TfrmDialer::closeButtonClicked);
    connect(m_help, &QPushButton::clicked, this, [] { ShowHelp(kHelpTopic); });

    resize(520, 380);
}

void TfrmDialer::ListEntries()
{
    m_entries->clear();
    m_entries->addItems(m_dialUp->entries());
    if (m_entries->count() > 0)
        m_entries->setCurrentRow(0);
    m_dial->setEnabled(true);
}

int TfrmDialer::ListActiveConnections()
{
    m_connections->clear();
    m_dial->setEnabled(false);
    const QList<DialUpConnection> active = m_dialUp->activeConnections();
    for (const DialUpConnection& c : active) {
        m_connections->addItem(QStringLiteral("%1 | %2 || %3(%4)")
                                   .arg(c.entryName, c.deviceName, c.stateText, QString::number(c.state)));
        const DialUpProjection p = m_dialUp->projection(c.handle);
        m_connections->addItem(tr("Server IP: \"%1\" Client IP:\"%2\"").arg(p.serverIp, p.clientIp));
        if (m_hangupAll->isChecked())
            m_dialUp->hangUpConnection(c.handle);
    }
    return int(active.size());
}

void TfrmDialer::ShowModal()
{
    ModalFlag::Guard modal;
    exec();
    while (m_status->text().isEmpty())
        Pump::processEvents();
}

QString TfrmDialer::Status() const
{
    return m_status->text();
}

void TfrmDialer::SetStatus(const QString& status)
{
    m_status->setText(status);
}

void TfrmDialer::HangUp()
{
    m_redial = false;
    m_dialUp->hangUp();
}

QString TfrmDialer::statusBarText() const
{
    return m_statusBar->currentMessage();
}

void TfrmDialer::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        ListEntries();
}

void TfrmDialer::done(int result)
{
    m_redial = false;
    if (m_status->text().isEmpty())
        m_status->setText(DialerStatus::ConnectedClose);
    Registry::setValue(QStringLiteral("RunDialer"), m_runDialer->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    QDialog::done(result);
}

void TfrmDialer::closeButtonClicked()
{
    if (m_status->text() == DialerStatus::ActiveConnection)
        m_status->setText(DialerStatus::ConnectedClose);
    if (!m_runDialer->isChecked())
        m_status->setText(DialerStatus::ConnectedCloseWithoutRunDialer);
    close();
}

void TfrmDialer::hangUpClicked()
{
    HangUp();
    m_statusBar->showMessage(tr("Disconnected."));
}

void TfrmDialer::dialSelected()
{
    QListWidgetItem* item = m_entries->currentItem();
    if (!item)
        item = m_entries->item(0);
    if (!item)
        return;
    m_dialUp->setEntry(item->text());
    m_dialUp->setDialMode(m_sync->isChecked() ? DialUp::DialMode::Sync : DialUp::DialMode::Async);
    m_dialUp->dial();
}

void TfrmDialer::redial()
{
    m_dialUp->hangUp();
    // Through the event loop: a synchronous dial that fails at once must not
    // recurse, and the user must stay able to press HangUp.
    QTimer::singleShot(0, this, [this] {
        if (m_redial)
            dialSelected();
    });
}

void TfrmDialer::onDialing()
{
    m_statusBar->showMessage(tr("Dialing..."));
}

void TfrmDialer::onConnected()
{
    m_redial = false;
    // A synchronous dial reports no state text; without this its success would read as "Connected close".
    if (m_status->text().isEmpty())
        m_status->setText(DialerStatus::Connected);
    m_statusBar->showMessage(tr("Connected."));
    if (isVisible())
        close();
}

void TfrmDialer::onNotConnected(int, const QString&)
{
    m_statusBar->showMessage(tr("Not Connected"));
    redial();
}

void TfrmDialer::onError(int, const QString&)
{
    m_statusBar->showMessage(tr("Error"));
    redial();
}

void TfrmDialer::onAsyncState(int, const QString& text, int error)
{
    m_status->setText(text);
    m_status->setToolTip(text);
    if (error != 0) {
        m_statusBar->showMessage(tr("Error. Press Hangup button."));
        redial();
        return;
    }
    if (text == DialerStatus::Connected && isVisible())
        close();
}
