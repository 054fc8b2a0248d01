#pragma once

#include <QDialog>
#include <QPoint>

class QCheckBox;
class QLabel;
class QToolButton;

// The start-up menu: ten picture buttons, each closing the window with its
// choice; pointing at one explains it in the text box. A frameless window that
// is moved by its small grip.
class TfrmStartUpWiz : public QDialog {
    Q_OBJECT
public:
    static constexpr int kChoiceCount = 10;
    // The choice when the window is closed without picking one.
    static constexpr int kCloseChoice = 9;

    // `appName` is the decoded application name shown in the heading.
    explicit TfrmStartUpWiz(const QString& appName, QWidget* parent = nullptr);

    // The choice made (9 until one is picked and after any other way of closing).
    int choice() const { return m_choice; }

    static QString choiceText(int choice);
    // The main window's start action for a choice: 100 to 900 for 0 to 8, else 0.
    static int startActionForChoice(int choice);
    static QString heading(const QString& appName);

    // Shows the wizard modally and returns the choice.
    int run();

public slots:
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi(const QString& appName);
    void choose(int choice);

    int m_choice = kCloseChoice;
    bool m_chosen = false;
    QLabel* m_hint = nullptr;
    QLabel* m_moveArea = nullptr;
    QLabel* m_showAgainPicture = nullptr;
    QCheckBox* m_showAgain = nullptr;
    QToolButton* m_buttons[kChoiceCount] = {};
    QPoint m_dragOffset;
    bool m_dragging = false;
};
