#pragma once

#include "platform/ftp.h"

#include <QListWidget>
#include <QString>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

// The remote file list of the FTP page: takes files dragged from the local
// file list and folders dragged from the local folder list.
class TRemoteDropList : public QListWidget {
    Q_OBJECT
public:
    using QListWidget::QListWidget;
    std::function<bool(QObject* source)> accepts;

signals:
    void droppedFrom(QObject* source);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

// The FTP Uploader page: local drive, folder and file lists beside the remote
// folder's subfolders and files; files and folders are uploaded by dragging
// them onto the remote file list. One connection is kept across visits.
class TfrmFTPClient : public QWidget {
    Q_OBJECT
public:
    explicit TfrmFTPClient(QWidget* parent = nullptr);
    ~TfrmFTPClient() override;

    // Page shown: status texts; empty account fields come from the project.
    void pageShown();
    // The account fields from a project row (the current one when -1).
    void fillFromProject(int projectId = -1);
    // The panel's and wizard's "Populate from Projects".
    void populateFromProjects();
    void runWizard();

    // Connection settings from the fields and the system row's proxy.
    Ftp::Settings connectionSettings() const;
    bool Connect();
    void Disconnect();
    bool isConnected() const { return m_connected; }
    // A call to the server or a transfer is under way: the page takes no
    // other command until it ends (the window stays live meanwhile).
    bool isBusy() const { return m_pumping > 0 || m_transferring; }
    // Lists a folder: empty = the current one, ".." = its parent, a name = a
    // subfolder, "/..." = that path. Failures end silently.
    void ListFolder(const QString& folder);
    void MakeDir(const QString& name);
    void RemoveDir(const QString& name);
    // What a drop does: upload the selected local files, or a whole folder.
    void dropFiles();
    void dropFolder(const QString& localFolder);
    // The local side shows this folder (and selects a file in it).
    void showLocalFolder(const QString& folder, const QString& selectFile = {});
    QString remoteFolder() const { return m_remote; }

    QLineEdit* edHost = nullptr;
    QLineEdit* edPort = nullptr;
    QLineEdit* edUserName = nullptr;
    QLineEdit* edPassword = nullptr;
    QCheckBox* chkBinary = nullptr;
    QCheckBox* chPassive = nullptr;
    QLineEdit* edDestPath = nullptr;
    QListWidget* lbDir = nullptr;
    TRemoteDropList* lbFiles = nullptr;
    QListWidget* lbList = nullptr;
    QListWidget* lstErrors = nullptr;
    QProgressBar* prgFileUpload = nullptr;
    QLabel* lFileName = nullptr;
    QComboBox* DriveComboBox1 = nullptr;
    QListWidget* dlbFiles = nullptr;
    QListWidget* slvFiles = nullptr;

private:
    void updateButtons();
    void setStatus(const QString& first, const QString& second = {});
    void message(const QString& text);
    bool uploadOne(const QString& localFile);
    bool ensureSession();
    // Runs one call of the session on a worker while the window stays live;
    // the page is busy meanwhile.
    void pumped(const std::function<void()>& job);
    QString localFolder() const { return m_local; }

    std::unique_ptr<Ftp> m_ftp;
    Ftp::Settings m_settings;
    bool m_connected = false;
    bool m_transferring = false;
    int m_pumping = 0;
    std::atomic<bool> m_abortRequest{false};
    qint64 m_knownSize = 0;
    QString m_remote = QStringLiteral("/");
    QString m_local;
    QTabWidget* m_tabs = nullptr;
    QWidget* m_listTab = nullptr;
    QPushButton* m_connect = nullptr;
    QPushButton* m_disconnect = nullptr;
    QPushButton* m_refresh = nullptr;
    QPushButton* m_mkdir = nullptr;
    QPushButton* m_rmdir = nullptr;
    QPushButton* m_up = nullptr;
    QPushButton* m_abort = nullptr;
    QLabel* m_status1 = nullptr;
    QLabel* m_status2 = nullptr;
};
