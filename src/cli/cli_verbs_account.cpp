// `zephlon account`: the keys and sign-ins of the outside services.
#include "app/accounts.h"
#include "cli/cli_settings.h"
#include "cli/cli_verbs.h"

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
