#include "platform/scripted_dial_up.h"

void ScriptedDialUp::dial()
{
    m_dialed << entry();
    m_modes << dialMode();
    if (m_scripts.empty())
        return;
    const std::vector<Event> events = std::move(m_scripts.front());
    m_scripts.pop_front();
    if (dialMode() == DialMode::Sync) {
        for (const Event& e : events)
            play(e);
        return;
    }
    for (const Event& e : events)
        QMetaObject::invokeMethod(this, [this, e] { play(e); }, Qt::QueuedConnection);
}

void ScriptedDialUp::hangUpConnection(const QString& handle)
{
    m_hungUpHandles << handle;
    m_active.removeIf([&](const DialUpConnection& c) { return c.handle == handle; });
}

void ScriptedDialUp::play(const Event& e)
{
    switch (e.kind) {
    case Event::Dialing: emit dialing(); break;
    case Event::Connected: emit connected(); break;
    case Event::NotConnected: emit notConnected(e.code, e.text); break;
    case Event::Error: emit error(e.code, e.text); break;
    case Event::AsyncState: emit asyncState(e.code, e.text, e.error); break;
    }
}
