#include "platform/prompt.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {
struct HookState {
    bool installed = false;
    std::deque<Prompt::Button> answers;
    std::deque<std::pair<QString, bool>> inputs;
    std::vector<Prompt::Shown> shown;
};

HookState& hook()
{
    static HookState state;
    return state;
}

std::function<void(const QString&)>& helpHandler()
{
    static std::function<void(const QString&)> handler;
    return handler;
}

QPointer<QWidget>& parentWindow()
{
    static QPointer<QWidget> parent;
    return parent;
}

Prompt::Button escapeButton(Prompt::Buttons buttons)
{
    if (buttons & Prompt::Cancel)
        return Prompt::Cancel;
    if (buttons & Prompt::No)
        return Prompt::No;
    if (buttons & Prompt::Abort)
        return Prompt::Abort;
    return Prompt::Ok;
}

QString defaultCaption(Prompt::Kind kind)
{
    switch (kind) {
    case Prompt::Kind::Information: return QStringLiteral("Information");
    case Prompt::Kind::Warning: return QStringLiteral("Warning");
    case Prompt::Kind::Error: return QStringLiteral("Error");
    case Prompt::Kind::Confirmation: return QStringLiteral("Confirm");
    }
    return {};
}
}

Prompt::Button Prompt::message(const QString& text, Kind kind, Buttons buttons, const QString& helpTopic,
                               const QString& caption)
{
    if (buttons == NoButton)
        buttons = Ok;
    HookState& h = hook();
    if (h.installed) {
        h.shown.push_back(Shown{text, kind, buttons, helpTopic, caption, false, {}});
        if (h.answers.empty())
            return escapeButton(buttons);
        const Button answer = h.answers.front();
        h.answers.pop_front();
        return answer;
    }

    QMessageBox box(parentWindow());
    switch (kind) {
    case Kind::Information: box.setIcon(QMessageBox::Information); break;
    case Kind::Warning: box.setIcon(QMessageBox::Warning); break;
    case Kind::Error: box.setIcon(QMessageBox::Critical); break;
    case Kind::Confirmation: box.setIcon(QMessageBox::Question); break;
    }
    box.setWindowTitle(caption.isEmpty() ? defaultCaption(kind) : caption);
    box.setText(text);
    const std::pair<Button, QMessageBox::StandardButton> map[] = {
        {Ok, QMessageBox::Ok},       {Cancel, QMessageBox::Cancel}, {Yes, QMessageBox::Yes},
        {No, QMessageBox::No},       {Abort, QMessageBox::Abort},   {Retry, QMessageBox::Retry},
        {Ignore, QMessageBox::Ignore},
    };
    QMessageBox::StandardButtons standard;
    for (const auto& [ours, theirs] : map) {
        if (buttons & ours)
            standard |= theirs;
    }
    box.setStandardButtons(standard);
    QPushButton* helpButton = nullptr;
    if (!helpTopic.isEmpty()) {
        helpButton = box.addButton(QMessageBox::Help);
        // Help must not close the box: open the topic and keep waiting.
        helpButton->disconnect();
        QObject::connect(helpButton, &QPushButton::clicked, [helpTopic] {
            if (helpHandler())
                helpHandler()(helpTopic);
        });
    }
    const int result = box.exec();
    for (const auto& [ours, theirs] : map) {
        if (result == theirs)
            return ours;
    }
    return escapeButton(buttons);
}

bool Prompt::input(const QString& caption, const QString& label, QString& value, bool password)
{
    HookState& h = hook();
    if (h.installed) {
        Shown s;
        s.text = label;
        s.caption = caption;
        s.kind = Kind::Confirmation;
        s.buttons = Ok | Cancel;
        s.isInput = true;
        s.inputValue = value;
        h.shown.push_back(s);
        if (h.inputs.empty())
            return false;
        auto [answer, accepted] = h.inputs.front();
        h.inputs.pop_front();
        if (accepted)
            value = answer;
        return accepted;
    }
    bool ok = false;
    const QString answer = QInputDialog::getText(parentWindow(), caption, label,
                                                 password ? QLineEdit::Password : QLineEdit::Normal, value, &ok);
    if (ok)
        value = answer;
    return ok;
}

void Prompt::setHelpHandler(std::function<void(const QString&)> handler)
{
    helpHandler() = std::move(handler);
}

void Prompt::setParentWindow(QWidget* parent)
{
    parentWindow() = parent;
}

void Prompt::installTestHook()
{
    hook() = HookState{};
    hook().installed = true;
}

void Prompt::removeTestHook()
{
    hook() = HookState{};
}

bool Prompt::testHookInstalled()
{
    return hook().installed;
}

void Prompt::queueAnswer(Button answer)
{
    hook().answers.push_back(answer);
}

void Prompt::queueInput(const QString& value, bool accepted)
{
    hook().inputs.emplace_back(value, accepted);
}

const std::vector<Prompt::Shown>& Prompt::shown()
{
    return hook().shown;
}

QStringList Prompt::shownTexts()
{
    QStringList texts;
    for (const Shown& s : hook().shown)
        texts << s.text;
    return texts;
}

void Prompt::clearShown()
{
    hook().shown.clear();
}
