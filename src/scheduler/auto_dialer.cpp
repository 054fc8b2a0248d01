#include "scheduler/auto_dialer.h"

#include "platform/debug_log.h"
#include "platform/registry.h"

namespace {
TAutoDialer::WindowFactory& windowFactory()
{
    static TAutoDialer::WindowFactory factory;
    return factory;
}
}

TAutoDialer::TAutoDialer(int tag) : m_tag(tag) {}

TAutoDialer::~TAutoDialer() = default;

void TAutoDialer::setWindowFactory(WindowFactory factory)
{
    windowFactory() = std::move(factory);
}

QString TAutoDialer::Run()
{
    if (!m_window && windowFactory())
        m_window = windowFactory()(m_tag);
    if (!m_window) {
        // Without a window nothing can be dialled: report it as a failed connection.
        DebugLog::write(QStringLiteral("Dial-Up window is not available"));
        m_status = DialerStatus::NotConnected;
        return m_status;
    }
    m_window->ListEntries();
    if (m_window->ListActiveConnections() == 0) {
        m_window->ShowModal();
    } else {
        m_window->SetStatus(DialerStatus::ActiveConnection);
        if (Registry::value(QStringLiteral("ShowDialer")) != QLatin1String("1"))
            m_window->ShowModal();
    }
    m_status = m_window->Status();
    return m_status;
}

QString TAutoDialer::Status() const
{
    return m_window ? m_window->Status() : m_status;
}

void TAutoDialer::HangUp()
{
    if (!m_window)
        return;
    m_window->HangUp();
    m_window.reset();
}
