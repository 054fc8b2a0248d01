#pragma once

#include <QWidget>

class QLabel;

// The splash window: the home's "splash.bmp" above one status line while the
// program starts. Without the picture it stays hidden.
class TfmSplash : public QWidget {
    Q_OBJECT
public:
    // Names the application after `appName` (the decoded application name) and,
    // when `homeDir` holds splash.bmp, shows the picture at once.
    TfmSplash(const QString& appName, const QString& homeDir, QWidget* parent = nullptr);

    bool hasPicture() const { return m_hasPicture; }
    void setStatus(const QString& text);
    QString status() const;
    // Shows "Done." and hides the window.
    void finish();

signals:
    // Esc while the splash has the focus: start-up cancels fetching the news.
    void escapePressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* m_picture = nullptr;
    QLabel* m_status = nullptr;
    bool m_hasPicture = false;
};
