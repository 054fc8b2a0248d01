#pragma once

#include "app/modal_flag.h"

#include <QString>
#include <QWidget>
#include <optional>

class QLabel;
class QProgressBar;
class QTimer;

// The "Information" wait window shown while a long preparation runs on the
// main thread: the caller's text with dots that cycle, "Please wait." and an
// optional progress bar the caller advances. The caller shows it, processes
// pending messages while it works and frees it when done.
class TFormPrepereCategory : public QWidget {
    Q_OBJECT

public:
    // How often the dots after the text change.
    static int dotInterval;

    explicit TFormPrepereCategory(const QString& text, bool withProgress = false, QWidget* parent = nullptr);
    ~TFormPrepereCategory() override;

    void setText(const QString& text);
    QString text() const { return m_text; }
    // The progress bar is shown only when the window was made with one.
    void setProgressRange(int maximum);
    void setProgress(int value);
    void stepProgress();
    QProgressBar* progressBar() const { return m_progress; }
    // The line with the caller's text and the current dots.
    QString shownText() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void nextDots();

    QString m_text;
    int m_dots = 0;
    QLabel* m_textLabel = nullptr;
    QLabel* m_waitLabel = nullptr;
    QProgressBar* m_progress = nullptr;
    QTimer* m_timer = nullptr;
    std::optional<ModalFlag::Guard> m_modal;
};
