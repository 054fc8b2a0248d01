#include "app/ui/frm_system.h"

#include "app/data.h"
#include "platform/dial_up.h"
#include "generation/report_generator.h"
#include "platform/prompt.h"
#include "platform/registry.h"
#include "platform/text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <vector>

namespace {
std::function<void(bool)> g_wizardFlagHook;
std::vector<TfrmSystem::ExtraPage>& extraPages()
{
    static std::vector<TfrmSystem::ExtraPage> pages;
    return pages;
}

const QString kOn = QStringLiteral("1");
const QString kOff = QStringLiteral("0");

bool registryFlag(const QString& name)
{
    return Registry::value(name) == kOn;
}

// ShowStartUpWizardAgain is a boolean written by several windows: "1" and "true" both mean on.
bool registryBool(const QString& name)
{
    const QString value = Registry::value(name).trimmed();
    return value == kOn || value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

QString flagText(bool on)
{
    return on ? kOn : kOff;
}

QString systemField(const char* name)
{
    if (!Data || !Data->System || Data->System->MetaRecord().IndexOf(name) < 0)
        return {};
    const TMyField* field = Data->System->FieldByName(name);
    return field ? toQ(field->View()) : QString();
}

// The system row is written in browse state: the change is kept in memory and
// saved with the table when the program ends.
void setSystemField(const char* name, const QString& value)
{
    if (!Data || !Data->System || Data->System->MetaRecord().IndexOf(name) < 0)
        return;
    if (TMyField* field = Data->System->FieldByName(name))
        field->SetAsString(fromQ(value));
}

QLineEdit* makeEdit(QWidget* parent, const char* objectName, bool password = false)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(objectName));
    if (password)
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QCheckBox* makeCheck(QWidget* parent, const QString& caption, const char* objectName)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(objectName));
    return box;
}
} // namespace

// The system's dial-up entries are asked for only when dialing is wanted:
// listing them may take a moment.
void TfrmSystem::fillDialEntries()
{
    if (m_dialEntriesFilled)
        return;
    m_dialEntriesFilled = true;
    const QString typed = m_schedulerDialEntry->currentText();
    m_schedulerDialEntry->addItems(DialUp::create()->entries());
    m_schedulerDialEntry->setCurrentText(typed);
}

TfrmSystem::TfrmSystem(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSystem"));
    setWindowTitle(tr("System options"));
    setModal(true);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pcSystem"));
    m_pages->addTab(buildInternetPage(), tr("Internet Settings"));
    m_pages->addTab(buildGeneralPage(), tr("General Settings"));
    for (const ExtraPage& extra : extraPages())
        if (extra.create)
            m_pages->addTab(extra.create(), extra.title);

    m_help = new QPushButton(tr("Help"), this);
    m_help->setObjectName(QStringLiteral("btHelp"));
    m_help->setAutoDefault(false);
    m_close = new QPushButton(tr("Close"), this);
    m_close->setObjectName(QStringLiteral("btClose"));
    m_close->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_help);
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(buttons);

    connect(m_close, &QPushButton::clicked, this, &TfrmSystem::applyAndClose);
    connect(m_help, &QPushButton::clicked, this, [] { ShowHelp(QStringLiteral("System_options.html")); });
    connect(m_useProxy, &QCheckBox::clicked, this, &TfrmSystem::onUseProxyClicked);
    connect(m_showWizards, &QCheckBox::clicked, this, &TfrmSystem::onShowWizardsClicked);
    // Run Tips shares the wizards handler, so either keeps the main window's flag in step.
    connect(m_runTips, &QCheckBox::clicked, this, &TfrmSystem::onShowWizardsClicked);
    connect(m_quickSubmit, &QCheckBox::clicked, this, &TfrmSystem::onQuickSubmitClicked);
}

TfrmSystem::~TfrmSystem() = default;

namespace {
// The rates as stored in SpeedConnection; the combo shows them translated.
const char* const kSpeeds[] = {
    QT_TRANSLATE_NOOP("TfrmSystem", "undefined"),
    "28.8 Kbps",
    "56 Kbps",
    "ISDN",
    "DSL",
    QT_TRANSLATE_NOOP("TfrmSystem", "Cable"),
    "T1/LAN",
    QT_TRANSLATE_NOOP("TfrmSystem", "Fiber"),
};
} // namespace

const QStringList& TfrmSystem::speedItems()
{
    static const QStringList items = [] {
        QStringList list;
        for (const char* speed : kSpeeds)
            list << QLatin1String(speed);
        return list;
    }();
    return items;
}

void TfrmSystem::addPage(ExtraPage page)
{
    for (ExtraPage& known : extraPages())
        if (known.title == page.title) {
            known = std::move(page);
            return;
        }
    extraPages().push_back(std::move(page));
}

void TfrmSystem::clearPages()
{
    extraPages().clear();
}

void TfrmSystem::setWizardFlagHook(std::function<void(bool)> hook)
{
    g_wizardFlagHook = std::move(hook);
}

QWidget* TfrmSystem::buildInternetPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsInternet"));

    auto* proxyBox = new QGroupBox(tr("Proxy"), page);
    m_useProxy = makeCheck(proxyBox, tr("Use proxy"), "cbUseProxy");
    m_proxyHost = makeEdit(proxyBox, "edProxy");
    m_proxyPort = makeEdit(proxyBox, "edProxyPort");
    m_proxyUser = makeEdit(proxyBox, "edProxyUser");
    m_proxyPassword = makeEdit(proxyBox, "edProxyPassw", true);
    m_ftpPort = makeEdit(proxyBox, "edFtpPort");
    auto* proxyForm = new QFormLayout(proxyBox);
    proxyForm->addRow(m_useProxy);
    const std::pair<const char*, QLineEdit*> proxyRows[] = {
        {QT_TR_NOOP("Host"), m_proxyHost},    {QT_TR_NOOP("Port"), m_proxyPort},
        {QT_TR_NOOP("User"), m_proxyUser},    {QT_TR_NOOP("Password"), m_proxyPassword},
        {QT_TR_NOOP("FTP Port "), m_ftpPort},
    };
    for (const auto& [caption, edit] : proxyRows) {
        auto* label = new QLabel(tr(caption), proxyBox);
        label->setBuddy(edit);
        m_proxyLabels.append(label);
        proxyForm->addRow(label, edit);
    }

    auto* connectionBox = new QGroupBox(tr("Connection"), page);
    m_speed = new QComboBox(connectionBox);
    m_speed->setObjectName(QStringLiteral("cbSpeedConnection"));
    // The stored value is the English rate, kept in the item data.
    for (const char* speed : kSpeeds)
        m_speed->addItem(tr(speed), QLatin1String(speed));
    m_runDialer = makeCheck(connectionBox, tr("Run dialer"), "cbRunDialer");
    m_showDialer = makeCheck(connectionBox, tr("Automatically select active connection"), "cbShowDialer");
    // Scheduled runs may dial their own connection first (the "Dial-Up" window).
    m_schedulerDial = makeCheck(connectionBox, tr("Dial before scheduled runs"), "cbSchedulerDial");
    m_schedulerDialEntry = new QComboBox(connectionBox);
    m_schedulerDialEntry->setObjectName(QStringLiteral("cbSchedulerDialEntry"));
    m_schedulerDialEntry->setEditable(true);
    m_schedulerDialSync = makeCheck(connectionBox, tr("Synchronous dialing"), "cbSchedulerDialSync");
    connect(m_schedulerDial, &QCheckBox::toggled, this, [this](bool on) {
        m_schedulerDialEntry->setEnabled(on);
        m_schedulerDialSync->setEnabled(on);
        if (on)
            fillDialEntries();
    });
    auto* connectionForm = new QFormLayout(connectionBox);
    auto* speedLabel = new QLabel(tr("Transfer rate"), connectionBox);
    speedLabel->setBuddy(m_speed);
    connectionForm->addRow(speedLabel, m_speed);
    connectionForm->addRow(m_runDialer);
    connectionForm->addRow(m_showDialer);
    connectionForm->addRow(m_schedulerDial);
    auto* entryLabel = new QLabel(tr("Connection"), connectionBox);
    entryLabel->setBuddy(m_schedulerDialEntry);
    connectionForm->addRow(entryLabel, m_schedulerDialEntry);
    connectionForm->addRow(m_schedulerDialSync);

    auto* mailBox = new QGroupBox(tr("E-mail"), page);
    m_smtpServer = makeEdit(mailBox, "edSMTPSer");
    m_smtpPort = makeEdit(mailBox, "edSMTPPort");
    m_smtpUser = makeEdit(mailBox, "edSMTPUser");
    m_smtpPassword = makeEdit(mailBox, "edSMTPPass", true);
    m_fromAddress = makeEdit(mailBox, "edFromAddress");
    m_fromName = makeEdit(mailBox, "edFromName");
    auto* mailForm = new QFormLayout(mailBox);
    const std::pair<const char*, QLineEdit*> mailRows[] = {
        {QT_TR_NOOP("Mail server"), m_smtpServer}, {QT_TR_NOOP("Port"), m_smtpPort},
        {QT_TR_NOOP("User"), m_smtpUser},          {QT_TR_NOOP("Password"), m_smtpPassword},
        {QT_TR_NOOP("From"), m_fromAddress},       {QT_TR_NOOP("From name"), m_fromName},
    };
    for (const auto& [caption, edit] : mailRows) {
        auto* label = new QLabel(tr(caption), mailBox);
        label->setBuddy(edit);
        mailForm->addRow(label, edit);
    }

    auto* layout = new QGridLayout(page);
    layout->addWidget(proxyBox, 0, 0);
    layout->addWidget(connectionBox, 1, 0);
    layout->addWidget(mailBox, 0, 1, 2, 1);
    layout->setRowStretch(2, 1);
    return page;
}

QWidget* TfrmSystem::buildGeneralPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsGeneral"));
    m_showWizards = makeCheck(page, tr("Always show wizards"), "cbShowWizards");
    m_quickSubmit = makeCheck(page, tr("Quick submit"), "cbQuickSubmit");
    m_startUpWizard = makeCheck(page, tr("Run StartUp Wizard"), "cbStartUpWizard");
    m_runTips = makeCheck(page, tr("Run Tips on program start"), "cbRunTips");
    m_runNews = makeCheck(page, tr("Run News on program start"), "cbRunNews");
    m_dontAskScheduler = makeCheck(page, tr("Don't ask to activate internal scheduler"), "cbAskActivateScheduler");
    auto* layout = new QVBoxLayout(page);
    for (QCheckBox* box : {m_showWizards, m_quickSubmit, m_startUpWizard, m_runTips, m_runNews, m_dontAskScheduler})
        layout->addWidget(box);
    layout->addStretch();
    return page;
}

void TfrmSystem::showEvent(QShowEvent* event)
{
    if (!m_modal)
        m_modal.emplace();
    loadSettings();
    QDialog::showEvent(event);
}

void TfrmSystem::hideEvent(QHideEvent* event)
{
    m_modal.reset();
    QDialog::hideEvent(event);
}

void TfrmSystem::loadSettings()
{
    const QString wizardKey = QStringLiteral("ShowStartUpWizardAgain");
    if (!Registry::contains(wizardKey))
        Registry::setValue(wizardKey, kOn);
    m_startUpWizard->setChecked(registryBool(wizardKey));

    const bool useProxy = Registry::value(QStringLiteral("VelkProxy")) == QLatin1String("Use");
    m_useProxy->setChecked(useProxy);
    if (useProxy) {
        m_proxyHost->setText(systemField("Proxy"));
        m_proxyPort->setText(systemField("ProxyPort"));
        m_proxyUser->setText(systemField("ProxyUser"));
        m_proxyPassword->setText(systemField("ProxyPassw"));
        const QString ftpPort = Registry::value(QStringLiteral("VelkProxyPortFTP"));
        m_ftpPort->setText(ftpPort.isEmpty() ? QStringLiteral("ftp") : ftpPort);
    } else {
        for (QLineEdit* edit : {m_proxyHost, m_proxyPort, m_proxyUser, m_proxyPassword, m_ftpPort})
            edit->clear();
    }
    updateProxyEnabled();

    m_showWizards->setChecked(registryFlag(QStringLiteral("ShowWizards")));
    m_quickSubmit->setChecked(registryFlag(QStringLiteral("QuickSubmit")));
    m_runDialer->setChecked(registryFlag(QStringLiteral("RunDialer")));
    m_showDialer->setChecked(registryFlag(QStringLiteral("ShowDialer")));
    m_schedulerDial->setChecked(registryFlag(QStringLiteral("SchedulerDial")));
    if (m_schedulerDial->isChecked())
        fillDialEntries();
    m_schedulerDialEntry->setCurrentText(Registry::value(QStringLiteral("SchedulerDialEntry")));
    m_schedulerDialSync->setChecked(registryFlag(QStringLiteral("SchedulerDialSync")));
    m_schedulerDialEntry->setEnabled(m_schedulerDial->isChecked());
    m_schedulerDialSync->setEnabled(m_schedulerDial->isChecked());
    m_runTips->setChecked(registryFlag(QStringLiteral("RunTips")));
    m_runNews->setChecked(registryFlag(QStringLiteral("RunNews")));
    m_dontAskScheduler->setChecked(registryFlag(QStringLiteral("AskActivateInternalScheduler")));

    const int speed = m_speed->findData(Registry::value(QStringLiteral("SpeedConnection")));
    m_speed->setCurrentIndex(speed < 0 ? 0 : speed);

    m_smtpServer->setText(systemField("SMTPSer"));
    m_smtpPort->setText(systemField("SMTPPort"));
    m_smtpUser->setText(systemField("SMTPUSER"));
    m_smtpPassword->setText(systemField("SMTPPASS"));
    m_fromAddress->setText(Registry::value(QStringLiteral("FromAddress")));
    m_fromName->setText(Registry::value(QStringLiteral("FromName")));
}

void TfrmSystem::updateProxyEnabled()
{
    const bool on = m_useProxy->isChecked();
    for (QLineEdit* edit : {m_proxyHost, m_proxyPort, m_proxyUser, m_proxyPassword, m_ftpPort})
        edit->setEnabled(on);
    for (QLabel* label : m_proxyLabels)
        label->setEnabled(on);
}

void TfrmSystem::onUseProxyClicked(bool checked)
{
    // No proxy means a direct connection, which the HTTP clients read from an empty host.
    if (!checked) {
        for (QLineEdit* edit : {m_proxyHost, m_proxyPort, m_proxyUser, m_proxyPassword})
            edit->clear();
    }
    updateProxyEnabled();
}

void TfrmSystem::onShowWizardsClicked()
{
    const bool on = m_showWizards->isChecked();
    Registry::setValue(QStringLiteral("ShowWizards"), flagText(on));
    if (g_wizardFlagHook)
        g_wizardFlagHook(on);
    emit showWizardsChanged(on);
}

void TfrmSystem::onQuickSubmitClicked()
{
    Registry::setValue(QStringLiteral("QuickSubmit"), flagText(m_quickSubmit->isChecked()));
}

bool TfrmSystem::applyAndClose()
{
    const QString from = m_fromAddress->text();
    if (!from.isEmpty() && !IsSenderAddress(fromQ(from))) {
        Prompt::message(tr("Incorrect email address"), Prompt::Kind::Warning);
        m_pages->setCurrentIndex(0);
        m_fromAddress->setFocus();
        return false;
    }
    saveSettings();
    accept();
    return true;
}

void TfrmSystem::saveSettings()
{
    Registry::setValue(QStringLiteral("VelkProxy"),
                       m_useProxy->isChecked() ? QStringLiteral("Use") : QStringLiteral("No"));
    Registry::setValue(QStringLiteral("VelkProxyPortFTP"), m_ftpPort->text().toLower());
    const QString wizardKey = QStringLiteral("ShowStartUpWizardAgain");
    if (Registry::contains(wizardKey))
        Registry::setValue(wizardKey, flagText(m_startUpWizard->isChecked()));
    Registry::setValue(QStringLiteral("FromAddress"), m_fromAddress->text());
    Registry::setValue(QStringLiteral("FromName"), m_fromName->text());
    Registry::setValue(QStringLiteral("RunDialer"), flagText(m_runDialer->isChecked()));
    Registry::setValue(QStringLiteral("ShowDialer"), flagText(m_showDialer->isChecked()));
    Registry::setValue(QStringLiteral("SchedulerDial"), flagText(m_schedulerDial->isChecked()));
    Registry::setValue(QStringLiteral("SchedulerDialEntry"), m_schedulerDialEntry->currentText().trimmed());
    Registry::setValue(QStringLiteral("SchedulerDialSync"), flagText(m_schedulerDialSync->isChecked()));
    Registry::setValue(QStringLiteral("RunTips"), flagText(m_runTips->isChecked()));
    Registry::setValue(QStringLiteral("RunNews"), flagText(m_runNews->isChecked()));
    Registry::setValue(QStringLiteral("AskActivateInternalScheduler"), flagText(m_dontAskScheduler->isChecked()));
    Registry::setValue(QStringLiteral("SpeedConnection"), m_speed->currentData().toString());
    Registry::sync();

    setSystemField("Proxy", m_proxyHost->text());
    setSystemField("ProxyPort", m_proxyPort->text());
    setSystemField("ProxyUser", m_proxyUser->text());
    setSystemField("ProxyPassw", m_proxyPassword->text());
    setSystemField("SMTPPort", m_smtpPort->text());
    setSystemField("SMTPSer", m_smtpServer->text());
    setSystemField("SMTPUSER", m_smtpUser->text());
    setSystemField("SMTPPASS", m_smtpPassword->text());
}
