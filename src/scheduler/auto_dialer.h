#pragma once

#include <QString>
#include <functional>
#include <memory>

// What the dialer asks of its Dial-Up window; the window itself lives with the
// scheduler's windows, which install a factory for it (TfrmDialer::registerWindowFactory).
class TDialerWindow {
public:
    virtual ~TDialerWindow() = default;
    virtual void ListEntries() = 0;
    // Lists the active connections and returns how many there are.
    virtual int ListActiveConnections() = 0;
    // Shows the window modally and returns once its status label is not empty.
    virtual void ShowModal() = 0;
    virtual QString Status() const = 0;
    virtual void SetStatus(const QString& status) = 0;
    virtual void HangUp() = 0;
};

// The connection outcomes that the Dial-Up window leaves in its status label.
namespace DialerStatus {
inline const QString Connected = QStringLiteral("Connected");
inline const QString NotConnected = QStringLiteral("Not Connected");
inline const QString ConnectedClose = QStringLiteral("Connected close");
inline const QString ConnectedCloseWithoutRunDialer = QStringLiteral("Connected close without rundialer");
inline const QString ActiveConnection = QStringLiteral("Active connection");
}

// The start-up dialer: runs the Dial-Up window when no connection exists (or
// when the user asked to see it anyway) and keeps the window, so the program
// can hang the connection up when it closes.
class TAutoDialer {
public:
    using WindowFactory = std::function<std::unique_ptr<TDialerWindow>(int tag)>;

    // `tag` is handed to the window (start-up passes 100).
    explicit TAutoDialer(int tag);
    ~TAutoDialer();
    TAutoDialer(const TAutoDialer&) = delete;
    TAutoDialer& operator=(const TAutoDialer&) = delete;

    // Lists entries and active connections, shows the window as needed and
    // returns its final status text.
    QString Run();
    // The status text of the last Run() (empty before).
    QString Status() const;
    // Hangs up the window's connection and frees the window.
    void HangUp();
    int Tag() const { return m_tag; }

    static void setWindowFactory(WindowFactory factory);

private:
    int m_tag;
    std::unique_ptr<TDialerWindow> m_window;
    QString m_status;
};
