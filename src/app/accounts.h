#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The user's accounts at outside services (search-console data, webmaster and
// keyed search APIs): their secrets and a few plain settings.
//
// A secret (API key, refresh token) lives in the system keyring where one runs,
// else in <home>/private/accounts, a file only its owner may read (0600, in a
// 0700 folder). It is never written to a table, a log, argv or --json output.
// The plain settings (which store holds the secret, whether a sign-in is due,
// the service-account key file's path) live in that same private file.

// The services an account can be kept for: gsc, bing, mojeek, brave.
const QStringList& accountServices();
// A service's name as the windows show it ("Google Search Console" ...).
QString accountServiceTitle(const QString& service);
bool isAccountService(const QString& service);

// The stored secret, or nothing when none is set or the store cannot be read.
std::optional<QString> accountSecret(const QString& service);

enum class AccountStore { None, Keyring, File };
// Where the service's secret is kept; None when no secret is set.
AccountStore accountStore(const QString& service);
QString accountStoreName(AccountStore store);

// Stores the secret: in the keyring when one answers, else in the private
// file. Clears a pending "sign in again". False with a message on failure.
bool setAccountSecret(const QString& service, const QString& secret, QString* error = nullptr);
// Forgets the secret and the service's settings in both stores.
bool removeAccount(const QString& service, QString* error = nullptr);

// The plain settings of a service (not secret, but kept beside the secrets).
QString accountSetting(const QString& service, const QString& key);
bool setAccountSetting(const QString& service, const QString& key, const QString& value, QString* error = nullptr);

// The service refused its stored sign-in (a revoked refresh token): the user
// must sign in again before it is used.
bool accountNeedsSignIn(const QString& service);
void markAccountNeedsSignIn(const QString& service, bool needed);

// The private file (tests check its mode).
QString accountsFilePath();
