// The widget side of Prompt: message boxes and input dialogs. Kept apart so
// that a program without windows links no widget library.
#include "platform/prompt.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {

// The buttons of message boxes and input dialogs carry the toolkit's own
// texts; a language module translates them under the toolkit's context.
[[maybe_unused]] const char* const kButtonTexts[] = {
    QT_TRANSLATE_NOOP("QPlatformTheme", "OK"),     QT_TRANSLATE_NOOP("QPlatformTheme", "Cancel"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "&Yes"),   QT_TRANSLATE_NOOP("QPlatformTheme", "&No"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Abort"),  QT_TRANSLATE_NOOP("QPlatformTheme", "Retry"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Ignore"), QT_TRANSLATE_NOOP("QPlatformTheme", "Help"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Close"),  QT_TRANSLATE_NOOP("QPlatformTheme", "Save"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Open"),   QT_TRANSLATE_NOOP("QPlatformTheme", "Apply"),
};

QPointer<QWidget>& parentWindow()
{
    static QPointer<QWidget> parent;
    return parent;
}

// A box belongs to the window the user is working in, so it stays above it
// and never counts as a window of its own.
QWidget* boxParent()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return parentWindow();
}

QString defaultCaption(Prompt::Kind kind)
{
    switch (kind) {
    case Prompt::Kind::Information: return QCoreApplication::translate("Prompt", "Information");
    case Prompt::Kind::Warning: return QCoreApplication::translate("Prompt", "Warning");
    case Prompt::Kind::Error: return QCoreApplication::translate("Prompt", "Error");
    case Prompt::Kind::Confirmation: return QCoreApplication::translate("Prompt", "Confirm");
    }
    return {};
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

Prompt::Button showBox(const Prompt::Shown& shown)
{
    QMessageBox box(boxParent());
    switch (shown.kind) {
    case Prompt::Kind::Information: box.setIcon(QMessageBox::Information); break;
    case Prompt::Kind::Warning: box.setIcon(QMessageBox::Warning); break;
    case Prompt::Kind::Error: box.setIcon(QMessageBox::Critical); break;
    case Prompt::Kind::Confirmation: box.setIcon(QMessageBox::Question); break;
    }
    box.setWindowTitle(shown.caption.isEmpty() ? defaultCaption(shown.kind) : shown.caption);
    box.setText(shown.text);
    const std::pair<Prompt::Button, QMessageBox::StandardButton> map[] = {
        {Prompt::Ok, QMessageBox::Ok},       {Prompt::Cancel, QMessageBox::Cancel}, {Prompt::Yes, QMessageBox::Yes},
        {Prompt::No, QMessageBox::No},       {Prompt::Abort, QMessageBox::Abort},   {Prompt::Retry, QMessageBox::Retry},
        {Prompt::Ignore, QMessageBox::Ignore},
    };
    QMessageBox::StandardButtons standard;
    for (const auto& [ours, theirs] : map) {
        if (shown.buttons & ours)
            standard |= theirs;
    }
    box.setStandardButtons(standard);
    if (!shown.helpTopic.isEmpty()) {
        QPushButton* helpButton = box.addButton(QMessageBox::Help);
        // Help must not close the box: open the topic and keep waiting.
        helpButton->disconnect();
        const QString topic = shown.helpTopic;
        QObject::connect(helpButton, &QPushButton::clicked, [topic] { Prompt::helpRequested(topic); });
    }
    const int result = box.exec();
    for (const auto& [ours, theirs] : map) {
        if (result == theirs)
            return ours;
    }
    return escapeButton(shown.buttons);
}

bool showInput(const Prompt::Shown& shown, QString& value, bool password)
{
    bool ok = false;
    const QString answer = QInputDialog::getText(boxParent(), shown.caption, shown.text,
                                                 password ? QLineEdit::Password : QLineEdit::Normal, value, &ok);
    if (ok)
        value = answer;
    return ok;
}

} // namespace

void Prompt::installMessageBoxes()
{
    setPresenter(Presenter{showBox, showInput});
}

void Prompt::setParentWindow(QWidget* parent)
{
    parentWindow() = parent;
}
