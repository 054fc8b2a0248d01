#pragma once

#include "scheduler/dial_up_decision.h"

#include <QDialog>
#include <optional>

// The start-up "Warning" that the Internet settings forbid connecting, with
// the buttons Dialer, Continue and Exit; closing it answers Exit.
class DialUpWarningDialog : public QDialog {
    Q_OBJECT
public:
    explicit DialUpWarningDialog(QWidget* parent = nullptr);

    DialUpWarningChoice choice() const { return m_choice; }

    // Shows the dialog modally and returns the answer (or the test hook's).
    static DialUpWarningChoice ask();

    // Test hook: while an answer is set, ask() shows nothing, counts the
    // request and returns the answer.
    static void setTestAnswer(std::optional<DialUpWarningChoice> answer);
    static int testAsked();

private:
    DialUpWarningChoice m_choice = DialUpWarningChoice::Exit;
};
