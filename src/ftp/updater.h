#pragma once

#include "platform/ftp.h"
#include "platform/http.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class TFtpReport;
class TMySimpleTable;
struct UpdateManifest;

// The update server's account and where its files are. FTP by default; when
// the setting UpdateBaseUrl holds an http(s) address the same file names are
// fetched below it instead.
struct UpdateServer {
    QString host;  // after the host rules
    QString port;
    QString path;  // with a trailing "/"
    QString user;
    QString password;
    bool viaProxy = false;  // FTP proxy: log in as user@host
    QString proxyHost;
    QString proxyPort;
    QString baseUrl;
    // The public key that must have signed a program update (hexadecimal).
    QString publicKey;

    // From the system row (FTPHost ... FTPPasswd, Proxy) and the settings.
    static UpdateServer read(TMySimpleTable& system);
    // The sibling product's name becomes ours; the published host name
    // becomes its fixed address when one is set.
    static QString effectiveHost(const QString& ftpHost);
};

// The updater: refreshes the shared tables, the external scheduler and the
// program from the update server. Runs on the main thread; each download
// blocks on a worker while window messages are processed, so Terminate can
// be pressed in the meantime.
class TUpdater : public QObject {
    Q_OBJECT
public:
    // Refused: the update did not pass its checks (signature, list, hashes,
    // tables) or a file did not arrive; Unreachable: the server gave no list.
    // Both leave everything as it was.
    enum class Outcome { Done, Latest, BadSystemFile, Terminated, Refused, Offline, Busy, Declined, Unreachable };

    // The shared files in the order they are fetched.
    static const QStringList& sharedFiles();
    // Fields of the system row that stay the user's own.
    static bool isLocalOnlyField(const QString& name);
    // Fields naming the update server and its account: never taken from an update.
    static bool isUpdateServerField(const QString& name);
    // The files that travel with a waiting program update (its signed list),
    // removed with it.
    static QStringList programUpdateCompanions(const QString& file);
    // Registry names of the update settings.
    static QString publicKeySetting();

    explicit TUpdater(TFtpReport* report, QObject* parent = nullptr);
    ~TUpdater() override;

    // Optional hooks set by the page (or the command line).
    std::function<bool()> online;                     // default: online
    std::function<void()> backup;                     // the database backup on "Yes"
    std::function<void()> tablesReplaced;             // reload what was loaded from db/
    std::function<void(const QString&)> showStatus;   // main window's status text
    // The questions before the program and scheduler downloads; the command
    // line asks nothing (the verb itself is the answer).
    bool askFirst = true;

    // Fetches the remote file of the local path's name into that path, no
    // longer than `maxBytes` (a longer one is a failure and nothing is kept).
    // A missing host fetches nothing. True when the file arrived.
    bool Download(const QString& localPath, std::uint64_t maxBytes);

    // The database update: the signed list first (update.manifest and its
    // signature by the key in the settings), then every file it names into a
    // private folder; only when all arrived and match their SHA-256 are the
    // tables of `home`/db replaced and `system` (the local system row) merged
    // from the server's copy, keeping the local-only fields and the update
    // account. When `checkOnly`, reports whether a newer database is waiting.
    Outcome UpdateDatabase(TMySimpleTable& system, const QString& home, bool checkOnly = false);
    // The program update: the signed list's program version against
    // `currentVersion`, then pl.temp into `home` with the list beside it. A
    // file that does not match the signed list is deleted.
    Outcome UpdateProgram(TMySimpleTable& system, const QString& home, const QString& currentVersion,
                          bool checkOnly = false);
    // The external scheduler and its language file into `home`.
    Outcome DownloadScheduler(TMySimpleTable& system, const QString& home);

    // Stops the running operation: the current transfer is aborted and the
    // remaining downloads are skipped.
    void Terminate();
    bool busy() const { return m_busy; }
    bool stopped() const { return m_stop.load(); }
    // The server's version text of the last program check.
    QString serverVersion() const { return m_serverVersion; }
    int serverDatabaseVersion() const { return m_serverDatabaseVersion; }

    // True when the list beside `file` (file.manifest) is signed by the key in
    // the settings and names the file's SHA-256 (asked again before the swap).
    static bool verifyProgramUpdate(const QString& file);

signals:
    void busyChanged(bool busy);

private:
    enum class ManifestCheck { Ok, Stopped, NoServer, Unreachable, Unsigned, Malformed };
    ManifestCheck fetchManifest(const QString& folder, UpdateManifest* manifest);
    // A list is believed only when `signature` is its signature by `publicKey`.
    static ManifestCheck readSignedList(const QString& list, const QString& signature, const QString& publicKey,
                                        UpdateManifest* manifest);
    // The one way a listed file arrives: `name` into `stage`, at most the size
    // the list gives it, then checked against its line.
    enum class Fetched { Ok, NotListed, Missing, Mismatch };
    Fetched fetchListed(const UpdateManifest& manifest, const QString& stage, const QString& name);
    QString manifestProblem(ManifestCheck check) const;
    // Downloads `name` into `stage`, moves it to `target` when it matches the list.
    bool fetchVerified(const UpdateManifest& manifest, const QString& stage, const QString& name,
                       const QString& target);
    // An error line and box: what went wrong, then what that left as it was.
    void fail(const QString& what, const QString& consequence);
    bool downloadFtp(const QString& localPath, std::uint64_t maxBytes);
    bool downloadHttp(const QString& localPath, std::uint64_t maxBytes);
    void setBusy(bool busy);
    void progress(int position);

    TFtpReport* m_report;
    UpdateServer m_server;
    std::atomic<bool> m_stop{false};
    bool m_busy = false;
    bool m_running = false;
    int m_maximum = 100;
    QString m_serverVersion;
    int m_serverDatabaseVersion = 0;
    // The transfer in progress, for Terminate.
    std::atomic<Ftp*> m_ftp{nullptr};
    std::atomic<Http::Abort*> m_httpAbort{nullptr};
};
