#pragma once

#include <QDialog>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class TFTPClientThread;
class TFtpReport;

// "FTP Uploader": uploads one file, or a folder tree (a path ending in "/"),
// to the project's web server through the FTP transfer thread.
class TFormMetaUploader : public QDialog {
    Q_OBJECT
public:
    explicit TFormMetaUploader(const QString& localPath, QWidget* parent = nullptr);
    ~TFormMetaUploader() override;

    void populateFromProject(const QString& projectId);
    void upload();
    void cancel();
    TFtpReport* report() const { return m_report; }
    QListWidget* errorList() const { return m_errors; }
    bool running() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_localPath;
    QLineEdit* m_host;
    QLineEdit* m_port;
    QLineEdit* m_path;
    QLineEdit* m_user;
    QLineEdit* m_password;
    QCheckBox* m_passive;
    QCheckBox* m_binary;
    QCheckBox* m_requireTls;
    QListWidget* m_errors;
    QLabel* m_status;
    QLabel* m_information;
    QProgressBar* m_progress;
    TFtpReport* m_report;
    std::unique_ptr<TFTPClientThread> m_thread;
};
