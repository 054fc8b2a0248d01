#pragma once

#include <QWidget>

class QPushButton;
class WebViewHost;

// The manual-submission browser: the maker's manual page, with back and forward.
class ManualSubmitPage : public QWidget {
    Q_OBJECT
public:
    explicit ManualSubmitPage(QWidget* parent = nullptr);

    // The page opened when URLManual cannot be.
    static QString fallbackAddress();
    // URLManual of the system row with "Quandix" replaced by "Pelorin".
    static QString manualAddress();

    WebViewHost* browser() const { return m_browser; }
    QPushButton* backButton() const { return m_back; }
    QPushButton* forwardButton() const { return m_forward; }

public slots:
    void goToMainPage();

private:
    void updateHistoryButtons();

    WebViewHost* m_browser = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_forward = nullptr;
    bool m_triedFallback = false;
};
