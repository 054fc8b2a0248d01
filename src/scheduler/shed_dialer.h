#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class DialUp;

// The external scheduler's dialing before a run: an active connection is used
// as it is ("Connected AUTO", never hung up); otherwise the entry is dialled,
// and after an error or a failed attempt hung up and dialled again after
// RedialMs, until connected, stopped, or out of attempts.
class TShedDialer : public QObject {
    Q_OBJECT
public:
    static int RedialMs;         // 4 s
    static int AfterHangUpMs;    // the pause after hanging up (4 s)
    static constexpr int kMaxAttempts = 5;

    TShedDialer(const QString& entry, bool synchronous, QObject* parent = nullptr);
    ~TShedDialer() override;

    // An active connection (or a network that needs no dialling) is used as
    // it is: the status becomes "Connected AUTO" and true is returned.
    bool UseActiveConnection();
    // Connects; true when the status is "Connected" or "Connected AUTO".
    bool Connect();
    // "Stop dialing": hangs up, and no further attempt is made.
    void Stop();
    bool StopRequested() const { return m_stopRequested || (Stopped && Stopped()); }
    // After the run (or when it did not start): hangs up unless "Connected AUTO".
    void Finish();
    // Asked from outside while dialing (SIGTERM): no new attempt.
    std::function<bool()> Stopped;
    QString Status() const { return m_status; }
    QString Entry() const;
    QString StatusBar() const { return m_statusBar; }
    int Attempts() const { return m_attempts; }

    // The dialing settings of the external scheduler (registry values
    // "SchedulerDial" = "1", "SchedulerDialEntry", "SchedulerDialSync" = "1"):
    // null when dialing is off.
    static std::unique_ptr<TShedDialer> FromSettings();

signals:
    // The status or the status bar text changed.
    void changed();

private:
    void setStatus(const QString& status);
    void setStatusBar(const QString& text);
    void pause(int ms);

    std::unique_ptr<DialUp> m_dialUp;
    QString m_status;
    QString m_statusBar;
    int m_attempts = 0;
    bool m_stopRequested = false;
    class QEventLoop* m_waiting = nullptr;
};
