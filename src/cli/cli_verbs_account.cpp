// `zephlon account`: the keys and sign-ins of the outside services.
#include "app/accounts.h"
#include "cli/cli_settings.h"
#include "cli/cli_util.h"
#include "cli/cli_verbs.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "ranking/oauth_client.h"
#include "ranking/search_console.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString servicesText()
{
    return accountServices().join(QLatin1Char('|'));
}

int accountList(CliContext& cli)
{
    QList<QStringList> rows;
    for (const QString& service : accountServices()) {
        const AccountStore store = accountStore(service);
        QString state = store == AccountStore::None ? QStringLiteral("not set") : QStringLiteral("set");
        const QString keyFile = accountSetting(service, QStringLiteral("key-file"));
        if (!keyFile.isEmpty())
            state = QStringLiteral("service-account key file");
        if (accountNeedsSignIn(service))
            state = QStringLiteral("sign in again");
        rows << QStringList{service, accountServiceTitle(service), state,
                            keyFile.isEmpty() ? (store == AccountStore::None ? QString() : accountStoreName(store))
                                              : keyFile};
    }
    cli.table({QStringLiteral("Service"), QStringLiteral("Name"), QStringLiteral("State"), QStringLiteral("Store")},
              rows);
    return kExitDone;
}

// Runs a sign-in on a thread of its own, so Ctrl+C ends it within a poll.
OAuthClient::Result runSignIn(const std::function<OAuthClient::Result(Http::Abort&)>& job)
{
    Http::Abort abort;
    OAuthClient::Result result;
    runAbortable([&] { result = job(abort); }, abort);
    return result;
}

int addSearchConsole(CliContext& cli)
{
    const QString keyFile = cli.args.value(QStringLiteral("key-file")).trimmed();
    const QString clientId = cli.args.value(QStringLiteral("client-id")).trimmed();
    if (keyFile.isEmpty() == clientId.isEmpty())
        return CliContext::fail(QStringLiteral("account add gsc takes --client-id ID (a sign-in in the browser) or "
                                               "--key-file FILE (a service account), one of them."),
                                kExitUsage);
    SearchConsole::Settings settings = SearchConsole::FromAccount();
    QString error;
    if (!keyFile.isEmpty()) {
        const QString path = QFileInfo(keyFile).absoluteFilePath();
        if (!QFileInfo(path).isFile())
            return CliContext::fail(QStringLiteral("No key file %1.").arg(QDir::toNativeSeparators(path)));
        // The key proves itself with a token before it is kept; it names its
        // own token endpoint unless the setting moves it.
        if (!Registry::contains(QStringLiteral("GscTokenEndpoint")))
            settings.oauth.tokenEndpoint.clear();
        OAuthClient client(settings.oauth);
        const OAuthClient::Result r = runSignIn([&](Http::Abort& abort) { return client.ServiceAccountToken(path, abort); });
        if (r.outcome != OAuthClient::Outcome::Ok)
            return CliContext::fail(QString::fromStdString(r.message));
        if (!removeAccount(QLatin1String(SearchConsole::kService), &error) ||
            !setAccountSetting(QLatin1String(SearchConsole::kService), QStringLiteral("key-file"), path, &error))
            return CliContext::fail(error);
        CliContext::message(QStringLiteral("Google Search Console: the service account of %1 is used.")
                                .arg(QDir::toNativeSeparators(path)));
        return kExitDone;
    }
    QString clientSecret;
    if (!CliReadPassword(QStringLiteral("OAuth client secret (an empty line if the client has none)"), &clientSecret))
        return kExitFailed;
    settings.oauth.clientId = clientId.toStdString();
    settings.oauth.clientSecret = clientSecret.trimmed().toStdString();
    OAuthClient client(settings.oauth);
    const OAuthClient::Result r = runSignIn([&](Http::Abort& abort) {
        return client.SignIn(
            [](const std::string& url) {
                const QString address = QString::fromStdString(url);
                CliContext::message(QStringLiteral("Sign in to Google in the browser; if none opens, open:\n%1").arg(address));
                Shell::openUrl(address);
                return true;
            },
            abort);
    });
    if (r.outcome == OAuthClient::Outcome::Cancelled && CliContext::interrupted().load())
        return kExitInterrupted;
    if (r.outcome != OAuthClient::Outcome::Ok)
        return CliContext::fail(QString::fromStdString(r.message));
    if (r.refreshToken.empty())
        return CliContext::fail(QStringLiteral("Google gave no refresh token: remove the program's access in your "
                                               "Google account and sign in again."));
    if (!removeAccount(QLatin1String(SearchConsole::kService), &error) ||
        !setAccountSetting(QLatin1String(SearchConsole::kService), QStringLiteral("client-id"), clientId, &error) ||
        !setAccountSetting(QLatin1String(SearchConsole::kService), QStringLiteral("client-secret"),
                           QString::fromStdString(settings.oauth.clientSecret), &error) ||
        !setAccountSecret(QLatin1String(SearchConsole::kService), QString::fromStdString(r.refreshToken), &error))
        return CliContext::fail(error);
    CliContext::message(QStringLiteral("Signed in to Google Search Console; the sign-in is kept in the %1.")
                            .arg(accountStoreName(accountStore(QLatin1String(SearchConsole::kService)))));
    return kExitDone;
}

} // namespace

int CliAccount(CliContext& cli)
{
    const QStringList& words = cli.args.positional;
    const QString action = words.value(0, QStringLiteral("list"));
    if (action == QLatin1String("list")) {
        if (words.size() > 1)
            return CliContext::fail(QStringLiteral("account list takes no service."), kExitUsage);
        return accountList(cli);
    }
    if (action != QLatin1String("add") && action != QLatin1String("remove"))
        return CliContext::fail(QStringLiteral("Unknown action '%1': add, list or remove.").arg(action), kExitUsage);
    if (words.size() != 2 || !isAccountService(words[1]))
        return CliContext::fail(QStringLiteral("account %1 takes one service: %2.").arg(action, servicesText()),
                                kExitUsage);
    const QString service = words[1];
    QString error;
    if (action == QLatin1String("remove")) {
        if (!removeAccount(service, &error))
            return CliContext::fail(error);
        CliContext::message(QStringLiteral("The %1 account was removed.").arg(accountServiceTitle(service)));
        return kExitDone;
    }
    if (service == QLatin1String("gsc"))
        return addSearchConsole(cli);
    if (cli.args.has(QStringLiteral("client-id")) || cli.args.has(QStringLiteral("key-file")))
        return CliContext::fail(QStringLiteral("--client-id and --key-file go with account add gsc."), kExitUsage);
    QString secret;
    if (!CliReadPassword(QStringLiteral("%1 key").arg(accountServiceTitle(service)), &secret))
        return kExitFailed;
    secret = secret.trimmed();
    if (!setAccountSecret(service, secret, &error))
        return CliContext::fail(error);
    CliContext::message(QStringLiteral("The %1 key is stored in the %2.")
                            .arg(accountServiceTitle(service), accountStoreName(accountStore(service))));
    return kExitDone;
}
