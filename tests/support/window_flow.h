#pragma once

// Window flows under the application's real event loop.
//
// A flow is a list of steps. Each step waits until its condition holds, then
// acts on a timer of its own, so an action may open a modal window (whose
// nested loop keeps driving the later steps). The flow runs inside
// QApplication::exec() (or the program's own StartUp::run()) with the
// program's quit rules, so a window that would end the program fails the
// flow instead of going unseen.

#include "app/ui/start_up.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMessageBox>
#include <QStringList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

class WindowFlow : public QObject {
public:
    using Condition = std::function<bool()>;
    using Action = std::function<void()>;

    WindowFlow() { StartUp::applyQuitRules(*qApp); }

    // Waits until ready() holds (or the step's time runs out), then does act().
    WindowFlow& step(QString what, Condition ready, Action act = {}, int timeoutMs = 30000)
    {
        m_steps.push_back({std::move(what), std::move(ready), std::move(act), timeoutMs});
        return *this;
    }
    // A step that acts at once.
    WindowFlow& act(QString what, Action act) { return step(std::move(what), [] { return true; }, std::move(act)); }

    // Runs the steps in loop() (QApplication::exec() by default). With
    // endsProgram the last step ends the program itself (Exit): the loop must
    // then return on its own, and only after every step ran.
    ::testing::AssertionResult run(std::function<int()> loop = {}, bool endsProgram = false)
    {
        m_endsProgram = endsProgram;
        qApp->installEventFilter(this);
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, this, [this] { advance(); });
        poll.start();
        m_clock.start();
        QTimer::singleShot(0, this, [this] { advance(); });
        m_loopResult = loop ? loop() : qApp->exec();
        poll.stop();
        qApp->removeEventFilter(this);

        if (!m_failure.isEmpty())
            return ::testing::AssertionFailure() << m_failure.toStdString();
        if (m_next < m_steps.size() || !m_lastActionDone)
            return ::testing::AssertionFailure()
                   << "the program left its event loop before the flow ended, at step \""
                   << (m_next > 0 ? m_steps[m_next - 1].what.toStdString() : std::string("start")) << "\"";
        return ::testing::AssertionSuccess();
    }

    int loopResult() const { return m_loopResult; }

    // Top-level windows of a class that are visible now.
    template <typename W> static W* visible()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* typed = qobject_cast<W*>(w); typed && typed->isVisible())
                return typed;
        return nullptr;
    }
    // A visible top-level window whose title contains text.
    static QWidget* windowTitled(const QString& text)
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle().contains(text))
                return w;
        return nullptr;
    }
    // The visible, enabled button of a window with this caption (ampersands aside).
    static QAbstractButton* button(QWidget* window, const QString& caption)
    {
        if (!window)
            return nullptr;
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
            QString text = b->text();
            text.remove(QLatin1Char('&'));
            if (text == caption && b->isVisible() && b->isEnabled())
                return b;
        }
        return nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A quit before the flow's end is the fault these flows look for: note
        // it and keep the program running so the flow can say where it was.
        if (event->type() == QEvent::Quit && watched == qApp && !finishedSteps()) {
            if (m_failure.isEmpty())
                m_failure = QStringLiteral("the program tried to quit during step \"%1\"")
                                .arg(m_next > 0 ? m_steps[m_next - 1].what : QStringLiteral("start"));
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    struct Step {
        QString what;
        Condition ready;
        Action act;
        int timeoutMs;
    };

    // The visible windows, to say where a flow stopped.
    static QString onScreen()
    {
        QStringList lines;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible())
                continue;
            QString line = QStringLiteral("  %1 \"%2\"").arg(QLatin1String(w->metaObject()->className()), w->windowTitle());
            if (auto* box = qobject_cast<QMessageBox*>(w))
                line += QStringLiteral(": ") + box->text();
            lines << line;
        }
        return lines.join(QLatin1Char('\n'));
    }

    bool finishedSteps() const { return m_next >= m_steps.size() && m_lastActionDone; }

    void advance()
    {
        if (m_busy || m_stopping)
            return;
        if (!m_failure.isEmpty()) {
            stop(1);
            return;
        }
        if (!m_lastActionDone)
            return;
        if (m_next >= m_steps.size()) {
            if (!m_endsProgram)
                stop(0);
            return;
        }
        Step& s = m_steps[m_next];
        if (!m_stepClock.isValid())
            m_stepClock.start();
        m_busy = true;
        const bool ready = s.ready();
        m_busy = false;
        if (!ready) {
            if (m_stepClock.elapsed() > s.timeoutMs) {
                m_failure = QStringLiteral("step \"%1\" did not become ready within %2 ms; on screen:\n%3")
                                .arg(s.what)
                                .arg(s.timeoutMs)
                                .arg(onScreen());
                stop(1);
            }
            return;
        }
        m_stepClock.invalidate();
        ++m_next;
        m_lastActionDone = false;
        // Its own timer: an action that opens a modal window blocks only itself.
        Action act = s.act;
        QTimer::singleShot(0, this, [this, act] {
            m_lastActionDone = true;
            if (act)
                act();
        });
    }

    void stop(int code)
    {
        m_stopping = true;
        QCoreApplication::exit(code);
    }

    std::vector<Step> m_steps;
    size_t m_next = 0;
    bool m_lastActionDone = true;
    bool m_busy = false;
    bool m_stopping = false;
    bool m_endsProgram = false;
    int m_loopResult = 0;
    QString m_failure;
    QElapsedTimer m_clock;
    QElapsedTimer m_stepClock;
};
