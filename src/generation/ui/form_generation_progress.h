#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

// The modal progress window of the generators: it starts its work 100 ms
// after it is shown; "Cancel" turns into "Close", which the work tests at
// every step; a second press closes the window.
class TFormGenerationProgress : public QDialog {
    Q_OBJECT
public:
    explicit TFormGenerationProgress(const QString& caption, QWidget* parent = nullptr);

    // Runs `work` from the start timer; the window closes when it returns.
    int runWork(std::function<void()> work);

    bool cancelled() const;
    void setMaximum(int maximum);
    void advance(int by = 1);
    void setValue(int value);
    int value() const;
    int maximum() const;
    void setCaptionText(const QString& text);
    // The button says "Close" and cancelled() is true from now on.
    void showCloseButton();
    QString buttonText() const;
    // Lets the window process its messages (Cancel presses, repaints).
    void pump();

    // Test hook: the start delay in milliseconds.
    static int startDelayMs;
    // Test hook: called once the work has started, with the window.
    static std::function<void(TFormGenerationProgress*)> onStarted;

signals:
    void cancelRequested();

private:
    QLabel* m_caption;
    QProgressBar* m_gauge;
    QPushButton* m_button;
    bool m_closing = false; // the button has turned from "Cancel" into "Close"
};
