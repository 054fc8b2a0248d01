#include "scheduler/shed_dialer.h"

#include "platform/dial_up.h"
#include "platform/registry.h"

#include <QEventLoop>
#include <QTimer>

namespace {
// The states and status-bar texts are compared and printed by the command
// line in English; the Dial-Up window shows them translated.
[[maybe_unused]] const char* const kShownTexts[] = {
    QT_TRANSLATE_NOOP("TShedDialer", "Connected AUTO"), QT_TRANSLATE_NOOP("TShedDialer", "Connected"),
    QT_TRANSLATE_NOOP("TShedDialer", "Dialing..."),     QT_TRANSLATE_NOOP("TShedDialer", "Connected."),
    QT_TRANSLATE_NOOP("TShedDialer", "Error"),          QT_TRANSLATE_NOOP("TShedDialer", "Not Connected"),
    QT_TRANSLATE_NOOP("TShedDialer", "Error."),
};
} // namespace

int TShedDialer::RedialMs = 4000;
int TShedDialer::AfterHangUpMs = 4000;

TShedDialer::TShedDialer(const QString& entry, bool synchronous, QObject* parent)
    : QObject(parent), m_dialUp(DialUp::create())
{
    m_dialUp->setEntry(entry);
    m_dialUp->setDialMode(synchronous ? DialUp::DialMode::Sync : DialUp::DialMode::Async);
}

TShedDialer::~TShedDialer() = default;

std::unique_ptr<TShedDialer> TShedDialer::FromSettings()
{
    if (Registry::value(QStringLiteral("SchedulerDial")) != QLatin1String("1"))
        return nullptr;
    return std::make_unique<TShedDialer>(Registry::value(QStringLiteral("SchedulerDialEntry")),
                                         Registry::value(QStringLiteral("SchedulerDialSync")) == QLatin1String("1"));
}

void TShedDialer::setStatus(const QString& status)
{
    m_status = status;
    emit changed();
}

void TShedDialer::setStatusBar(const QString& text)
{
    m_statusBar = text;
    emit changed();
}

void TShedDialer::pause(int ms)
{
    if (ms <= 0 || StopRequested())
        return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    m_waiting = &loop;
    loop.exec();
    m_waiting = nullptr;
}

void TShedDialer::Stop()
{
    m_stopRequested = true;
    m_dialUp->hangUp();
    if (m_waiting)
        m_waiting->quit();
}

QString TShedDialer::Entry() const
{
    return m_dialUp->entry();
}

bool TShedDialer::UseActiveConnection()
{
    if (m_dialUp->activeConnections().isEmpty() && !m_dialUp->onlineWithoutDialUp())
        return false;
    setStatus(QStringLiteral("Connected AUTO"));
    return true;
}

bool TShedDialer::Connect()
{
    m_status.clear();
    m_attempts = 0;
    m_stopRequested = false;
    if (UseActiveConnection())
        return true;
    while (m_attempts < kMaxAttempts && !StopRequested()) {
        ++m_attempts;
        QEventLoop loop;
        bool failed = false;
        m_waiting = &loop;
        auto done = [&](bool ok, const QString& bar) {
            if (ok)
                m_status = QStringLiteral("Connected");
            setStatusBar(bar);
            failed = !ok;
            loop.quit();
        };
        QMetaObject::Connection c1 = connect(m_dialUp.get(), &DialUp::dialing, this,
                                             [this] { setStatusBar(QStringLiteral("Dialing...")); });
        QMetaObject::Connection c2 = connect(m_dialUp.get(), &DialUp::connected, this,
                                             [&] { done(true, QStringLiteral("Connected.")); });
        QMetaObject::Connection c3 = connect(m_dialUp.get(), &DialUp::error, this,
                                             [&](int, const QString&) { done(false, QStringLiteral("Error")); });
        QMetaObject::Connection c4 = connect(m_dialUp.get(), &DialUp::notConnected, this,
                                             [&](int, const QString&) { done(false, QStringLiteral("Not Connected")); });
        QMetaObject::Connection c5 = connect(m_dialUp.get(), &DialUp::asyncState, this,
                                             [&](int, const QString& text, int error) {
                                                 setStatus(text);
                                                 if (error != 0)
                                                     done(false, QStringLiteral("Error."));
                                                 else if (text == QLatin1String("Connected"))
                                                     done(true, QStringLiteral("Connected."));
                                             });
        m_dialUp->dial();
        // A dial that reports nothing ends after a minute rather than never.
        if (m_status != QLatin1String("Connected") && !failed && !StopRequested()) {
            QTimer::singleShot(60000, &loop, &QEventLoop::quit);
            loop.exec();
        }
        m_waiting = nullptr;
        for (const auto& c : {c1, c2, c3, c4, c5})
            disconnect(c);
        if (m_status == QLatin1String("Connected"))
            return true;
        m_dialUp->hangUp();
        if (m_attempts < kMaxAttempts && !StopRequested())
            pause(RedialMs);
    }
    return false;
}

void TShedDialer::Finish()
{
    if (m_status != QLatin1String("Connected AUTO"))
        m_dialUp->hangUp();
    pause(AfterHangUpMs);
}
