#pragma once

#include "platform/dial_up.h"
#include "scheduler/auto_dialer.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStatusBar;

// The "Dial-Up" window: lists the phone-book entries and the active
// connections, dials the chosen entry (again at once after a failure, until
// the user hangs up) and leaves the outcome in its status label.
class TfrmDialer : public QDialog, public TDialerWindow {
    Q_OBJECT
public:
    explicit TfrmDialer(std::unique_ptr<DialUp> dialUp, QWidget* parent = nullptr);
    ~TfrmDialer() override;

    // Lets TAutoDialer create this window over the platform's dial-up layer.
    static void registerWindowFactory();

    // TDialerWindow
    void ListEntries() override;
    int ListActiveConnections() override;
    void ShowModal() override;
    QString Status() const override;
    void SetStatus(const QString& status) override;
    void HangUp() override;

    DialUp* dialUp() const { return m_dialUp.get(); }
    QString statusBarText() const;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildUi();
    void dialSelected();
    void redial();
    void closeButtonClicked();
    void hangUpClicked();

    void onDialing();
    void onConnected();
    void onNotConnected(int code, const QString& message);
    void onError(int code, const QString& message);
    void onAsyncState(int state, const QString& text, int error);

    std::unique_ptr<DialUp> m_dialUp;
    bool m_redial = false;  // a failed dial is tried again until the user hangs up

    QListWidget* m_entries = nullptr;
    QListWidget* m_connections = nullptr;
    QPushButton* m_getEntries = nullptr;
    QPushButton* m_getActive = nullptr;
    QPushButton* m_dial = nullptr;
    QPushButton* m_hangUp = nullptr;
    QPushButton* m_help = nullptr;
    QPushButton* m_close = nullptr;
    QRadioButton* m_async = nullptr;
    QRadioButton* m_sync = nullptr;
    QCheckBox* m_runDialer = nullptr;
    QCheckBox* m_hangupAll = nullptr;
    QLabel* m_status = nullptr;
    QStatusBar* m_statusBar = nullptr;
};
