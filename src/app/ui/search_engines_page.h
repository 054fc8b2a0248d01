#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

class QComboBox;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class WebViewHost;

// The search engines page: the engines of db/search.pdb, a keyword box fed
// from the project's keywords, and the result page in an embedded browser.
class SearchEnginesPage : public QWidget {
    Q_OBJECT
public:
    explicit SearchEnginesPage(QWidget* parent = nullptr);

    // Re-reads the engine list and fills the keyword box.
    void reload(const QStringList& keywords);
    // The engine address with every "[search]" replaced by the keyword as typed.
    static QString searchAddress(const QString& engineUrl, const QString& keyword);

    // The project page's keyword list, read and extended through these.
    std::function<QStringList()> keywords;
    std::function<void(const QString&)> addKeyword;

    QTreeWidget* engineList() const { return m_engines; }
    QComboBox* keywordBox() const { return m_keyword; }
    WebViewHost* browser() const { return m_browser; }

public slots:
    void search();
    void addKeywordClicked();

private:
    void updateButtons();
    void fillKeywords(const QStringList& list);

    QTabWidget* m_tabs = nullptr;
    QTreeWidget* m_engines = nullptr;
    QComboBox* m_keyword = nullptr;
    QPushButton* m_search = nullptr;
    QPushButton* m_add = nullptr;
    WebViewHost* m_browser = nullptr;
};
