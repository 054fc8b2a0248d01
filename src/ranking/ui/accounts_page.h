#pragma once

#include <QWidget>
#include <functional>
#include <string>

class QPushButton;
class QTreeWidget;

// The "Accounts" page of System options: the outside services the ranking
// and link counts ask, whether each is set and which store keeps it, with
// Sign in (a browser sign-in for the search console, an input box for a key)
// and Remove.
class AccountsPage : public QWidget {
    Q_OBJECT
public:
    explicit AccountsPage(QWidget* parent = nullptr);

    QTreeWidget* list() const { return m_list; }
    void refresh();
    void signIn();
    void remove();

    // Opens the browser for the sign-in; tests replace it.
    static std::function<bool(const std::string& url)> openBrowser;
    // How long the sign-in waits for the browser.
    static int signInWaitMs;

private:
    QString selectedService() const;
    void signInSearchConsole();
    void updateButtons();

    QTreeWidget* m_list = nullptr;
    QPushButton* m_signIn = nullptr;
    QPushButton* m_remove = nullptr;
};
