#pragma once

#include "app/modal_flag.h"
#include "platform/ftp.h"

#include <QDialog>
#include <memory>

class QLabel;
class QListWidget;
class QPushButton;
class TInputForm;

// "FTP Browse": connects with the wizard's account and walks the remote
// folders; "Select" closes with the folder shown.
class TfrmFTPBrowse : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFTPBrowse(QWidget* parent = nullptr);
    ~TfrmFTPBrowse() override;

    QString server, userName, password, account;
    int port = 21;

    // The buttons' actions, public for the page and tests.
    void connectToServer();
    void disconnectFromServer();
    void changeInto(const QString& name);
    void makeDir();
    void removeDir();
    void refresh();
    QString folder() const { return m_folder; }
    bool isConnected() const { return m_ftp != nullptr; }

    QListWidget* lbDirs = nullptr;
    QListWidget* lbFiles = nullptr;
    QLabel* lblDir = nullptr;

protected:
    void done(int result) override;

private:
    // Asks for an empty account field with the input box; false when cancelled.
    bool askMissing(QString& value, const QString& caption, const QString& label);
    void requestListing();
    void fail(const Ftp::Result& result, const QString& subject);
    void setConnected(bool connected);

    ModalFlag::Guard m_modal;
    std::unique_ptr<Ftp> m_ftp;
    TInputForm* m_input;
    QString m_folder = QStringLiteral("/");
    bool m_busy = false;
    QPushButton* m_connect;
    QPushButton* m_disconnect;
    QPushButton* m_mkdir;
    QPushButton* m_rmdir;
    QPushButton* m_refresh;
    QPushButton* m_select;
};
