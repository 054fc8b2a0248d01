#include "app/ui/web_view_host.h"

#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineView>

std::function<void(const QUrl&)> WebViewHost::testHook;

WebViewHost::WebViewHost(QWidget* parent) : QWidget(parent)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
}

QWebEngineView* WebViewHost::view()
{
    if (!m_view) {
        m_view = new QWebEngineView(this);
        m_view->setObjectName(QStringLiteral("browser"));
        m_layout->addWidget(m_view);
        connect(m_view, &QWebEngineView::urlChanged, this, &WebViewHost::historyChanged);
        connect(m_view, &QWebEngineView::loadFinished, this, [this](bool ok) {
            emit historyChanged();
            emit loadFinished(ok);
        });
    }
    return m_view;
}

void WebViewHost::load(const QUrl& url)
{
    m_lastRequested = url;
    if (testHook) {
        testHook(url);
        return;
    }
    view()->load(url);
}

void WebViewHost::back()
{
    if (m_view)
        m_view->back();
}

void WebViewHost::forward()
{
    if (m_view)
        m_view->forward();
}

bool WebViewHost::canGoBack() const
{
    return m_view && m_view->history()->canGoBack();
}

bool WebViewHost::canGoForward() const
{
    return m_view && m_view->history()->canGoForward();
}
