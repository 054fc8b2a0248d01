#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSpinBox;

// The Ranking page: the site, the depth, the engines (popul, checked by
// passign) and the project's keywords; "Check my Ranking" saves the choice and
// runs the progress window, then the results window.
class TFrameRank : public QWidget {
    Q_OBJECT
public:
    struct Entry {
        QString name;
        int id = -1; // -1: a keyword not stored yet
        bool checked = false;
        std::string url; // engines only
        // RankSources id of an engine that is a source ("brave"); empty: a
        // result-page engine of popul.
        std::string source;
    };

    explicit TFrameRank(QWidget* parent = nullptr);

    // Fills the page from the current project (asks nothing).
    void ShowProject();
    // Writes the site, PMAXREC, passign and the keywords back.
    void StoreProject();
    // The page was opened: selects "100" when no depth is chosen, re-arms the
    // engine warning and asks it at once when more than three are checked.
    void pageOpened(bool warnNow);

    void btRankSearchClick();
    void runWizard();

    // The lines of the project's keyword list ("Add Keywords from project settings").
    std::function<QStringList()> projectKeywords;
    // Runs the progress window and then the results window; tests replace it.
    std::function<void(const std::vector<Entry>& engines, const std::vector<Entry>& keywords, int depth,
                       const QString& site)>
        runWindows;

    // ---- state, for the wizard and tests ---------------------------------------
    QString site() const;
    void setSite(const QString& site);
    int depthIndex() const;
    void setDepthIndex(int index);
    int depth() const;
    std::vector<Entry> engines() const;
    std::vector<Entry> keywords() const;
    // Sets the engine check marks without the warning.
    void setEngineChecks(const std::vector<bool>& checks);
    void clearKeywordEdit();
    void reloadKeywords();

    // Keyword list rules (also used by the wizard's own list).
    static bool addKeywordTo(QListWidget* list, const QString& text, int id, bool checked);
    static void addProjectKeywordsTo(QListWidget* list, const QStringList& lines);
    static void setAllChecks(QListWidget* list, bool checked);
    // The engine warning over a list, in list order; true when it was asked.
    static bool engineWarning(QListWidget* list);

    QLineEdit* siteEdit() const { return m_site; }
    QComboBox* rangeCombo() const { return m_range; }
    QListWidget* engineList() const { return m_engines; }
    // The sources: the result-page scan of the engines above, and the
    // services; one that cannot answer (no key) is disabled with the reason
    // as its hint. The choice is kept in the setting "RankSources".
    QListWidget* sourceList() const { return m_sources; }
    // Rereads which sources can answer (an account added meanwhile).
    void refreshSources();
    QListWidget* keywordList() const { return m_keywords; }
    QLineEdit* keywordEdit() const { return m_keywordEdit; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* deleteButton() const { return m_delete; }

    void addKeyword();
    void deleteSelectedKeywords();

private:
    void engineChanged(QListWidgetItem* item);
    void updateButtons();

    QLineEdit* m_site = nullptr;
    QComboBox* m_range = nullptr;
    QSpinBox* m_maxRecords = nullptr;
    QListWidget* m_engines = nullptr;
    QListWidget* m_sources = nullptr;
    QListWidget* m_keywords = nullptr;
    QLineEdit* m_keywordEdit = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_delete = nullptr;
    bool m_filling = false;
    bool m_warningAsked = false;
};
