#pragma once

#include "platform/ftp.h"

#include <QPointer>
#include <QString>
#include <QThread>
#include <atomic>
#include <memory>

class TFtpReport;

// One FTP transfer on a worker thread: logs in, then uploads one file or a
// folder tree (making the remote folders it needs), or downloads one file.
// Every report goes to the TFtpReport on the main thread, the thread waiting
// until it is shown.
class TFTPClientThread : public QThread {
    Q_OBJECT
public:
    enum Mode { Active = 1, Passive = 2, PassiveProxy = 4 };
    enum Direction { Download = 0, Upload = 1 };
    enum ResultCode { Error = 0, Success = 1, Stopped = 2 };

    struct Params {
        // A file, or a folder (ending in "/" or "\", or an existing folder)
        // whose tree is uploaded.
        QString localPath;
        int mode = Passive;
        int direction = Upload;
        QString proxyPassword, proxyUser, proxyPort, proxyHost;
        QString password;
        QString userName;
        QString remoteFolder;  // empty: "/"
        bool binary = true;
        QString port;  // empty: 21
        QString host;
        // For a download: the remote file; empty takes the local file's name.
        QString remoteFile;
        // TLS, SFTP and the trusted fingerprint (ProjectFtp::ApplySecurity).
        Ftp::Settings::Tls tls = Ftp::Settings::Tls::Require;
        bool sftp = false;
        QString trustedFingerprint;
        // Remote names in lower case, as older versions made them; by default
        // a name keeps its case (links on case-sensitive servers depend on it).
        bool lowerCaseNames = false;
    };

    // Prepares the transfer and starts it at once.
    TFTPClientThread(Params params, TFtpReport* report, QObject* parent = nullptr);
    ~TFTPClientThread() override;

    // From the main thread: the transfer ends at its next step.
    void Stop();
    int Result() const { return m_result.load(); }
    // After an Untrusted failure: the fingerprint the server showed, for the
    // caller to offer trusting it.
    QString presentedFingerprint() const { return m_presented; }
    int Total() const { return m_total; }
    bool isFolder() const { return m_folder; }

    // Test hook: per-command time-out in seconds (600).
    static long timeoutSeconds;

signals:
    // After the end notification, on the main thread.
    void transferFinished(int result);

protected:
    void run() override;

private:
    void status(const QString& text);
    void information(const QString& text);
    void error(const QString& text);
    void progress(int position);
    void endNotification();
    void uploadFile();
    void uploadFolder();
    void download();
    void makeRemoteTree(const QString& localFolder);
    void uploadTree(const QString& localFolder);
    QString relativeRemote(const QString& localFolder) const;
    QString quoted(const std::string& message) const;
    QString remoteName(const QString& localName) const;
    // The failure line: our words, then libcurl's and the server's.
    void failed(const QString& ours, const Ftp::Result& r);

    Params m_params;
    QPointer<TFtpReport> m_report;
    std::unique_ptr<Ftp> m_ftp;
    std::atomic<bool> m_stopped{false};
    std::atomic<int> m_result{Success};
    QString m_root;        // local folder, with a trailing "/"
    QString m_remoteRoot;  // with a trailing "/"
    bool m_folder = false;
    int m_total = 100;
    int m_done = 0;
    int m_lastPercent = -1;
    QStringList m_knownFolders;
    QString m_presented;
};
