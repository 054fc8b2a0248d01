#pragma once

#include <QUrl>
#include <QWidget>
#include <functional>

class QWebEngineView;
class QVBoxLayout;

// A place for an embedded browser, created on first use so that windows which
// never browse do not start the browser engine. Tests replace the browser with
// a hook that records the addresses it was asked to open.
class WebViewHost : public QWidget {
    Q_OBJECT
public:
    explicit WebViewHost(QWidget* parent = nullptr);

    void load(const QUrl& url);
    void back();
    void forward();
    bool canGoBack() const;
    bool canGoForward() const;
    QUrl lastRequested() const { return m_lastRequested; }

    // When set, load() calls it instead of browsing.
    static std::function<void(const QUrl&)> testHook;

signals:
    void historyChanged();
    void loadFinished(bool ok);

private:
    QWebEngineView* view();

    QVBoxLayout* m_layout = nullptr;
    QWebEngineView* m_view = nullptr;
    QUrl m_lastRequested;
};
