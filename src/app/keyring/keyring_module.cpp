// The system keyring behind a small C interface, built as a module that the
// program loads when it first needs a secret. The program starts without the
// keyring's libraries (D-Bus, glib ...) and still runs where they are missing.
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <cstdlib>
#include <cstring>
#include <qt6keychain/keychain.h>

#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#endif

#if defined(_WIN32)
#define ZEPHLON_KEYRING_EXPORT extern "C" __declspec(dllexport)
#else
#define ZEPHLON_KEYRING_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

const QString kKeyringService = QStringLiteral("Zephlon");
// A keyring that takes longer than this is treated as absent.
constexpr int kJobTimeoutMs = 10000;

// Runs the job to its end (or the time limit); true when it finished without error.
bool runJob(QKeychain::Job& job, QKeychain::Error* error)
{
    job.setAutoDelete(false);
    // Never the library's plain-text fallback: the program keeps its own private file.
    job.setInsecureFallback(false);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(kJobTimeoutMs, &loop, &QEventLoop::quit);
    job.start();
    if (!finished)
        loop.exec();
    *error = finished ? job.error() : QKeychain::OtherError;
    return finished && job.error() == QKeychain::NoError;
}

} // namespace

// 1 when a keyring service answers on this desktop.
ZEPHLON_KEYRING_EXPORT int zephlon_keyring_available()
{
    if (!QCoreApplication::instance())
        return 0;
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return 0;
    const QStringList names = {QStringLiteral("org.freedesktop.secrets"), QStringLiteral("org.kde.kwalletd6"),
                               QStringLiteral("org.kde.kwalletd5")};
    for (const QString& name : names)
        if (bus.interface()->isServiceRegistered(name).value())
            return 1;
    const QStringList activatable = bus.interface()->activatableServiceNames().value();
    return activatable.contains(names.first()) ? 1 : 0;
#else
    return 1;
#endif
}

// 1 found (*out: UTF-8, free with zephlon_keyring_free), 0 not there, -1 the keyring failed.
ZEPHLON_KEYRING_EXPORT int zephlon_keyring_read(const char* key, char** out)
{
    QKeychain::ReadPasswordJob job(kKeyringService);
    job.setKey(QString::fromUtf8(key));
    QKeychain::Error error = QKeychain::NoError;
    if (!runJob(job, &error))
        return error == QKeychain::EntryNotFound ? 0 : -1;
    const QByteArray bytes = job.textData().toUtf8();
    *out = static_cast<char*>(std::malloc(static_cast<size_t>(bytes.size()) + 1));
    if (!*out)
        return -1;
    std::memcpy(*out, bytes.constData(), static_cast<size_t>(bytes.size()) + 1);
    return 1;
}

// 1 stored, -1 the keyring failed.
ZEPHLON_KEYRING_EXPORT int zephlon_keyring_write(const char* key, const char* secret)
{
    QKeychain::WritePasswordJob job(kKeyringService);
    job.setKey(QString::fromUtf8(key));
    job.setTextData(QString::fromUtf8(secret));
    QKeychain::Error error = QKeychain::NoError;
    return runJob(job, &error) ? 1 : -1;
}

// 1 removed or not there, -1 the keyring failed.
ZEPHLON_KEYRING_EXPORT int zephlon_keyring_remove(const char* key)
{
    QKeychain::DeletePasswordJob job(kKeyringService);
    job.setKey(QString::fromUtf8(key));
    QKeychain::Error error = QKeychain::NoError;
    return runJob(job, &error) || error == QKeychain::EntryNotFound ? 1 : -1;
}

ZEPHLON_KEYRING_EXPORT void zephlon_keyring_free(char* text)
{
    if (text) {
        std::memset(text, 0, std::strlen(text));
        std::free(text);
    }
}
