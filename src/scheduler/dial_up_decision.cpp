#include "scheduler/dial_up_decision.h"

#include "platform/dial_up.h"
#include "platform/prompt.h"
#include "platform/registry.h"

#include <QCoreApplication>

DialUpStart DecideDialUpAtStart(const std::function<DialUpWarningChoice()>& askWarning)
{
    DialUpStart start;
    const bool runDialer = Registry::value(QStringLiteral("RunDialer")) == QLatin1String("1");
    const int autodial = DialUp::autodialSetting();
    if (autodial == 0 && !runDialer)
        return start;
    // On a LAN or Wi-Fi there is nothing to dial: asking, or failing for want
    // of a dial-up connection, would only stand in the way.
    if (DialUp::create()->onlineWithoutDialUp())
        return start;

    DialUpWarningChoice choice = DialUpWarningChoice::Dialer;
    if (autodial == -1)
        choice = askWarning ? askWarning() : DialUpWarningChoice::Exit;

    if (runDialer || choice == DialUpWarningChoice::Dialer) {
        auto dialer = std::make_unique<TAutoDialer>(100);
        const QString status = dialer->Run();
        if (status == DialerStatus::NotConnected || status == DialerStatus::ConnectedClose) {
            Prompt::message(QCoreApplication::translate("DialUp", kCantEstablishConnection), Prompt::Kind::Error);
            dialer->HangUp();
            start.endProgram = true;
            return start;
        }
        if (status != DialerStatus::ConnectedCloseWithoutRunDialer)
            start.dialer = std::move(dialer);
        return start;
    }
    start.endProgram = choice == DialUpWarningChoice::Exit;
    return start;
}
