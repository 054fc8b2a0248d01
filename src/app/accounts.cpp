#include "app/accounts.h"

#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QMap>
#include <QUrl>
#include <filesystem>
#include <mutex>

namespace {

const QString kSecretKey = QStringLiteral("secret");
const QString kStoreKey = QStringLiteral("store");
const QString kSignInKey = QStringLiteral("needs-sign-in");

std::recursive_mutex& lock()
{
    static std::recursive_mutex m;
    return m;
}

// ---- the keyring module ------------------------------------------------------

struct Keyring {
    int (*available)() = nullptr;
    int (*read)(const char*, char**) = nullptr;
    int (*write)(const char*, const char*) = nullptr;
    int (*remove)(const char*) = nullptr;
    void (*release)(char*) = nullptr;
    bool usable = false;
};

// Loaded once; unusable where the module or its libraries are missing, where no
// keyring service runs, or where ZEPHLON_KEYRING=off asks for the private file.
const Keyring& keyring()
{
    static const Keyring loaded = [] {
        Keyring k;
        if (qEnvironmentVariable("ZEPHLON_KEYRING") == QLatin1String("off") || !QCoreApplication::instance())
            return k;
        static QLibrary library(QCoreApplication::applicationDirPath() + QStringLiteral("/zephlon_keyring"));
        if (!library.load())
            return k;
        k.available = reinterpret_cast<int (*)()>(library.resolve("zephlon_keyring_available"));
        k.read = reinterpret_cast<int (*)(const char*, char**)>(library.resolve("zephlon_keyring_read"));
        k.write = reinterpret_cast<int (*)(const char*, const char*)>(library.resolve("zephlon_keyring_write"));
        k.remove = reinterpret_cast<int (*)(const char*)>(library.resolve("zephlon_keyring_remove"));
        k.release = reinterpret_cast<void (*)(char*)>(library.resolve("zephlon_keyring_free"));
        k.usable = k.available && k.read && k.write && k.remove && k.release && k.available() == 1;
        return k;
    }();
    return loaded;
}

// The keyring entry of a service; the home is part of it, so two homes keep
// their own accounts.
QByteArray keyringKey(const QString& service)
{
    return QStringLiteral("%1 %2").arg(service, QDir(Paths::home()).absolutePath()).toUtf8();
}

// ---- the private file ----------------------------------------------------------

using Entries = QMap<QString, QString>;  // "service.key" -> value

Entries readEntries()
{
    Entries entries;
    QFile file(accountsFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const int eq = raw.indexOf('=');
        if (eq <= 0)
            continue;
        entries.insert(QString::fromUtf8(raw.left(eq)), QString::fromUtf8(QByteArray::fromPercentEncoding(raw.mid(eq + 1))));
    }
    return entries;
}

bool makePrivateDir(const QString& dir)
{
    if (!QFileInfo(dir).isDir() && !QDir().mkpath(dir))
        return false;
    return QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Written beside the old file, readable by its owner from its creation, then
// renamed over it: a crash leaves the old file or the new, never half of one.
bool writeEntries(const Entries& entries, QString* error)
{
    const QString path = accountsFilePath();
    const QString dir = QFileInfo(path).absolutePath();
    if (!makePrivateDir(dir)) {
        if (error)
            *error = QStringLiteral("Cannot make the private folder %1.").arg(QDir::toNativeSeparators(dir));
        return false;
    }
    QByteArray text;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        text += it.key().toUtf8() + '=' + it.value().toUtf8().toPercentEncoding() + '\n';
    const QString temporary = path + QStringLiteral(".new");
    QFile::remove(temporary);
    QFile file(temporary);
    const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::NewOnly, owner) && file.write(text) == text.size() &&
              file.flush();
    file.close();
    if (ok) {
        std::error_code failed;
        std::filesystem::rename(std::filesystem::path(temporary.toStdU16String()),
                                std::filesystem::path(path.toStdU16String()), failed);
        ok = !failed;
    }
    if (!ok) {
        QFile::remove(temporary);
        if (error)
            *error = QStringLiteral("Cannot write %1.").arg(QDir::toNativeSeparators(path));
    }
    return ok;
}

QString entryKey(const QString& service, const QString& key)
{
    return service + QLatin1Char('.') + key;
}

} // namespace

const QStringList& accountServices()
{
    static const QStringList names = {QStringLiteral("gsc"), QStringLiteral("bing"), QStringLiteral("mojeek"),
                                      QStringLiteral("brave")};
    return names;
}

QString accountServiceTitle(const QString& service)
{
    if (service == QLatin1String("gsc"))
        return QStringLiteral("Google Search Console");
    if (service == QLatin1String("bing"))
        return QStringLiteral("Bing Webmaster Tools");
    if (service == QLatin1String("mojeek"))
        return QStringLiteral("Mojeek Search API");
    if (service == QLatin1String("brave"))
        return QStringLiteral("Brave Search API");
    return service;
}

bool isAccountService(const QString& service)
{
    return accountServices().contains(service);
}

QString accountsFilePath()
{
    return Paths::home() + QStringLiteral("private/accounts");
}

AccountStore accountStore(const QString& service)
{
    std::lock_guard guard(lock());
    const QString store = readEntries().value(entryKey(service, kStoreKey));
    if (store == QLatin1String("keyring"))
        return AccountStore::Keyring;
    if (store == QLatin1String("file"))
        return AccountStore::File;
    return AccountStore::None;
}

QString accountStoreName(AccountStore store)
{
    switch (store) {
    case AccountStore::Keyring:
        return QStringLiteral("system keyring");
    case AccountStore::File:
        return QStringLiteral("private file");
    case AccountStore::None:
        break;
    }
    return QStringLiteral("not set");
}

std::optional<QString> accountSecret(const QString& service)
{
    if (!isAccountService(service))
        return std::nullopt;
    std::lock_guard guard(lock());
    const Entries entries = readEntries();
    const QString store = entries.value(entryKey(service, kStoreKey));
    if (store == QLatin1String("file")) {
        const QString secret = entries.value(entryKey(service, kSecretKey));
        return secret.isEmpty() ? std::nullopt : std::optional<QString>(secret);
    }
    if (store != QLatin1String("keyring") || !keyring().usable)
        return std::nullopt;
    char* out = nullptr;
    if (keyring().read(keyringKey(service).constData(), &out) != 1 || !out)
        return std::nullopt;
    const QString secret = QString::fromUtf8(out);
    keyring().release(out);
    return secret.isEmpty() ? std::nullopt : std::optional<QString>(secret);
}

bool setAccountSecret(const QString& service, const QString& secret, QString* error)
{
    if (!isAccountService(service)) {
        if (error)
            *error = QStringLiteral("No service '%1'; the services are: %2.").arg(service, accountServices().join(QStringLiteral(", ")));
        return false;
    }
    if (secret.trimmed().isEmpty()) {
        if (error)
            *error = QStringLiteral("The key is empty: nothing was stored.");
        return false;
    }
    std::lock_guard guard(lock());
    Entries entries = readEntries();
    entries.remove(entryKey(service, kSignInKey));
    if (keyring().usable && keyring().write(keyringKey(service).constData(), secret.toUtf8().constData()) == 1) {
        entries.remove(entryKey(service, kSecretKey));
        entries.insert(entryKey(service, kStoreKey), QStringLiteral("keyring"));
    } else {
        entries.insert(entryKey(service, kSecretKey), secret);
        entries.insert(entryKey(service, kStoreKey), QStringLiteral("file"));
    }
    return writeEntries(entries, error);
}

bool removeAccount(const QString& service, QString* error)
{
    std::lock_guard guard(lock());
    Entries entries = readEntries();
    if (entries.value(entryKey(service, kStoreKey)) == QLatin1String("keyring") && keyring().usable &&
        keyring().remove(keyringKey(service).constData()) != 1) {
        if (error)
            *error = QStringLiteral("The system keyring did not remove the %1 key.").arg(accountServiceTitle(service));
        return false;
    }
    const QString prefix = service + QLatin1Char('.');
    for (auto it = entries.begin(); it != entries.end();)
        it = it.key().startsWith(prefix) ? entries.erase(it) : std::next(it);
    return writeEntries(entries, error);
}

QString accountSetting(const QString& service, const QString& key)
{
    if (key == kSecretKey)
        return {};
    std::lock_guard guard(lock());
    return readEntries().value(entryKey(service, key));
}

bool setAccountSetting(const QString& service, const QString& key, const QString& value, QString* error)
{
    if (key == kSecretKey || key == kStoreKey)
        return false;
    std::lock_guard guard(lock());
    Entries entries = readEntries();
    if (value.isEmpty())
        entries.remove(entryKey(service, key));
    else
        entries.insert(entryKey(service, key), value);
    return writeEntries(entries, error);
}

bool accountNeedsSignIn(const QString& service)
{
    return accountSetting(service, kSignInKey) == QLatin1String("1");
}

void markAccountNeedsSignIn(const QString& service, bool needed)
{
    setAccountSetting(service, kSignInKey, needed ? QStringLiteral("1") : QString());
}
