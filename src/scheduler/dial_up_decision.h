#pragma once

#include "scheduler/auto_dialer.h"

#include <QString>
#include <functional>
#include <memory>

// The user's answer to the "Warning" that the Internet settings forbid connecting.
enum class DialUpWarningChoice { Dialer, Continue, Exit };

// What start-up does after the dial-up check.
struct DialUpStart {
    bool endProgram = false;
    // The dialer the main window keeps (offering to hang up at exit); null when none.
    std::unique_ptr<TAutoDialer> dialer;
};

inline constexpr const char* kDialUpWarningText = QT_TRANSLATE_NOOP(
    "DialUpWarningDialog",
    "Your current Internet settings do not allow to connect to the Internet.\r\n"
    "Press the Dialer button to run Dialer.\r\n"
    "Press the Continue button if the connection is done through LAN.\r\n"
    "Or Exit if you want to exit the program.");
inline constexpr const char* kCantEstablishConnection = QT_TRANSLATE_NOOP("DialUp", "Can't establish connection!");

// Decides at start-up, from the system's automatic-dial setting and the
// "RunDialer" value, whether to run the Dial-Up window, and runs it. A machine
// already online through a LAN or Wi-Fi connection goes on without either.
// `askWarning` shows the "Warning" with the buttons Dialer, Continue and Exit
// (closing it answers Exit). When no connection could be established it shows
// "Can't establish connection!", hangs up and asks start-up to end.
DialUpStart DecideDialUpAtStart(const std::function<DialUpWarningChoice()>& askWarning);
