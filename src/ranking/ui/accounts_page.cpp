#include "ranking/ui/accounts_page.h"

#include "app/accounts.h"
#include "platform/prompt.h"
#include "platform/shell.h"
#include "ranking/oauth_client.h"
#include "ranking/search_console.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QThreadPool>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <atomic>
#include <memory>

std::function<bool(const std::string&)> AccountsPage::openBrowser = [](const std::string& url) {
    return Shell::openUrl(QString::fromStdString(url));
};
int AccountsPage::signInWaitMs = 300000;

AccountsPage::AccountsPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tsAccounts"));
    auto* layout = new QVBoxLayout(this);
    auto* about = new QLabel(tr("The services that give positions and links for your own site. Keys are kept in "
                                "the system keyring, or where none runs, in a file only you may read."));
    about->setWordWrap(true);
    layout->addWidget(about);
    m_list = new QTreeWidget;
    m_list->setObjectName(QStringLiteral("lvAccounts"));
    m_list->setHeaderLabels({tr("Service"), tr("State"), tr("Kept in")});
    m_list->setRootIsDecorated(false);
    m_list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    layout->addWidget(m_list, 1);
    auto* row = new QHBoxLayout;
    m_signIn = new QPushButton(tr("Sign in..."));
    m_signIn->setObjectName(QStringLiteral("btSignIn"));
    m_remove = new QPushButton(tr("Remove"));
    m_remove->setObjectName(QStringLiteral("btRemoveAccount"));
    for (QPushButton* b : {m_signIn, m_remove})
        b->setAutoDefault(false);
    row->addWidget(m_signIn);
    row->addWidget(m_remove);
    row->addStretch(1);
    layout->addLayout(row);
    connect(m_signIn, &QPushButton::clicked, this, &AccountsPage::signIn);
    connect(m_remove, &QPushButton::clicked, this, &AccountsPage::remove);
    connect(m_list, &QTreeWidget::currentItemChanged, this, &AccountsPage::updateButtons);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &AccountsPage::signIn);
    refresh();
}

void AccountsPage::refresh()
{
    const QString current = selectedService();
    m_list->clear();
    for (const QString& service : accountServices()) {
        auto* item = new QTreeWidgetItem(m_list);
        item->setData(0, Qt::UserRole, service);
        item->setText(0, accountServiceTitle(service));
        const AccountStore store = accountStore(service);
        const QString keyFile = accountSetting(service, QStringLiteral("key-file"));
        QString state = store == AccountStore::None ? tr("not set") : tr("set");
        if (!keyFile.isEmpty())
            state = tr("service-account key file");
        if (accountNeedsSignIn(service))
            state = tr("sign in again");
        item->setText(1, state);
        item->setText(2, !keyFile.isEmpty() ? keyFile : store == AccountStore::None ? QString() : accountStoreName(store));
        if (service == current)
            m_list->setCurrentItem(item);
    }
    updateButtons();
}

QString AccountsPage::selectedService() const
{
    const QTreeWidgetItem* item = m_list ? m_list->currentItem() : nullptr;
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

void AccountsPage::updateButtons()
{
    const QString service = selectedService();
    m_signIn->setEnabled(!service.isEmpty());
    m_remove->setEnabled(!service.isEmpty() && (accountStore(service) != AccountStore::None ||
                                                !accountSetting(service, QStringLiteral("key-file")).isEmpty()));
}

void AccountsPage::signIn()
{
    const QString service = selectedService();
    if (service.isEmpty())
        return;
    if (service == QLatin1String(SearchConsole::kService)) {
        signInSearchConsole();
        refresh();
        return;
    }
    QString key;
    if (!Prompt::input(tr("Sign in"), tr("API key for %1:").arg(accountServiceTitle(service)), key, true))
        return;
    QString error;
    if (!setAccountSecret(service, key.trimmed(), &error))
        Prompt::message(error, Prompt::Kind::Warning);
    refresh();
}

void AccountsPage::signInSearchConsole()
{
    QString clientId = accountSetting(QLatin1String(SearchConsole::kService), QStringLiteral("client-id"));
    if (!Prompt::input(tr("Sign in"),
                       tr("OAuth client ID of your Google Cloud project (a desktop application client):"), clientId) ||
        clientId.trimmed().isEmpty())
        return;
    QString clientSecret;
    if (!Prompt::input(tr("Sign in"), tr("Its client secret (leave empty if it has none):"), clientSecret, true))
        return;
    SearchConsole::Settings settings = SearchConsole::FromAccount();
    settings.oauth.clientId = clientId.trimmed().toStdString();
    settings.oauth.clientSecret = clientSecret.trimmed().toStdString();

    // The browser sign-in runs on a worker; the window stays live and Cancel ends the wait.
    struct State {
        std::atomic<bool> done{false};
        OAuthClient::Result result;
        Http::Abort abort;
    };
    auto state = std::make_shared<State>();
    const auto browser = openBrowser;
    const int waitMs = signInWaitMs;
    QThreadPool::globalInstance()->start([state, oauth = settings.oauth, browser, waitMs] {
        state->result = OAuthClient(oauth).SignIn(browser, state->abort, waitMs);
        state->done.store(true);
    });
    QProgressDialog waiting(tr("Sign in to Google in the browser that opened..."), tr("Cancel"), 0, 0, this);
    waiting.setObjectName(QStringLiteral("signInWait"));
    waiting.setWindowModality(Qt::WindowModal);
    waiting.setMinimumDuration(500);
    while (!state->done.load()) {
        if (waiting.wasCanceled())
            state->abort.abort();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    waiting.close();
    const OAuthClient::Result& r = state->result;
    if (r.outcome == OAuthClient::Outcome::Cancelled && state->abort.isAborted())
        return;
    if (r.outcome != OAuthClient::Outcome::Ok || r.refreshToken.empty()) {
        Prompt::message(r.message.empty() ? tr("Google gave no refresh token: sign in again.")
                                          : QString::fromStdString(r.message),
                        Prompt::Kind::Warning);
        return;
    }
    QString error;
    const QString gsc = QLatin1String(SearchConsole::kService);
    if (!removeAccount(gsc, &error) || !setAccountSetting(gsc, QStringLiteral("client-id"), clientId.trimmed(), &error) ||
        !setAccountSetting(gsc, QStringLiteral("client-secret"), clientSecret.trimmed(), &error) ||
        !setAccountSecret(gsc, QString::fromStdString(r.refreshToken), &error))
        Prompt::message(error, Prompt::Kind::Warning);
}

void AccountsPage::remove()
{
    const QString service = selectedService();
    if (service.isEmpty())
        return;
    if (Prompt::message(tr("Remove the %1 account from this program?").arg(accountServiceTitle(service)),
                        Prompt::Kind::Confirmation, Prompt::Yes | Prompt::No) != Prompt::Yes)
        return;
    QString error;
    if (!removeAccount(service, &error))
        Prompt::message(error, Prompt::Kind::Warning);
    refresh();
}
