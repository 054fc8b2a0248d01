#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QStatusBar;
class TShedDialer;

// The small "Dial-Up" window shown while a scheduled run waits for its
// connection: the dialer's status, its status bar, and "Stop dialing".
class TfrmShedDialer : public QDialog {
    Q_OBJECT
public:
    explicit TfrmShedDialer(TShedDialer& dialer, QWidget* parent = nullptr);

    // Before a scheduled run: an active connection is used without showing
    // anything ("Connected AUTO"); otherwise the window is shown and dials at
    // once until connected or stopped. True when the run may start.
    static bool ConnectBeforeRun(TShedDialer& dialer, QWidget* parent = nullptr);

    // Tests look at the window while it dials.
    static inline std::function<void(TfrmShedDialer*)> shownHook;

private:
    void refresh();

    TShedDialer& m_dialer;
    QLabel* m_status = nullptr;
    QStatusBar* m_statusBar = nullptr;
    QPushButton* m_stop = nullptr;
};
