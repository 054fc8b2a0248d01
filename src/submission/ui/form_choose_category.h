#pragma once

#include "app/modal_flag.h"

#include <QDialog>
#include <memory>
#include <optional>
#include <string>

class QLabel;
class QThread;
class QTimer;
class TSubdmoz;
class TSubyahoo;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// "Choose Category": the project's general category from the default-category
// tree ("General engines" tab) and the two directories' categories, browsed
// live ("DMOZ" and "Yahoo!" tabs). Created with the caller's category id;
// categoryId() is read afterwards; the directory choices go straight into the
// project record. Pages are read on a worker thread while the window stays live.
class TFormChooseCategory : public QDialog {
    Q_OBJECT
public:
    enum class Directory { Dmoz, Yahoo };
    static constexpr const char* kPlaceholder = "-----temp-----";

    explicit TFormChooseCategory(int currentCategoryId, QWidget* parent = nullptr);
    ~TFormChooseCategory() override;

    // Where the directories are browsed (empty: the readers' defaults); tests
    // point them at a loopback server.
    static std::string dmozRootOverride;
    static std::string yahooHomeOverride;
    // Interval of the busy text's dots.
    static int busyDotMs;
    static const char* const kYahooInfoUrl;

    QTreeWidget* directoryTree(Directory directory) const;
    bool busy() const { return m_busy; }
    // "Loading..." or "Checking category..." while a page is read, else "".
    QString busyText() const;
    QString dmozPathText() const;
    QString yahooPathText() const;

    // The caller's id while "Select category" was not used; else the chosen
    // id, or -1 when it was used without a selected category.
    int categoryId() const { return m_selectUsed ? m_chosenId : m_callerId; }
    // Set when the user closed the chooser after choosing, so the caller can
    // carry on with the keywords.
    bool keywordFocusRequested() const { return m_keywordFocus; }

    QTabWidget* tabs() const { return m_tabs; }
    QTreeWidget* generalTree() const { return m_tree; }
    // "Current category:  " and the chosen path.
    QString generalPathText() const;
    // Path of a tree node: parent name, "/", name (or the name of a top node).
    static QString pathOf(const QTreeWidgetItem* item);
    // "Current category:  " in the window's language.
    static QString pathCaption();

public slots:
    void selectGeneralCategory();
    // Switches to the Yahoo! tab when there is one.
    void selectYahooTab();
    void showHelp();
    void selectDmozCategory();
    void selectYahooCategory();
    // Stops the page read of the active tab.
    void abortRead();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildGeneralTree();
    void showPath(const QString& path);
    QWidget* buildDirectoryTab(Directory directory);
    void addDirectoryNode(QTreeWidgetItem* parent, QTreeWidget* tree, const QString& name, const QString& address,
                          const QString& referer);
    void nodeExpanded(Directory directory, QTreeWidgetItem* item);
    void nodeDoubleClicked(Directory directory, QTreeWidgetItem* item);
    void startRead(Directory directory, QTreeWidgetItem* node, bool choosing);
    void readFinished();
    void finishExpand();
    void finishChoose();
    void setBusy(bool on, const QString& text = {});
    void stopReaders();
    static QString directoryPath(const QTreeWidgetItem* item);

    QTabWidget* m_tabs;
    QTreeWidget* m_tree;
    QLabel* m_path;
    QPushButton* m_select;
    int m_callerId;
    int m_chosenId = -1;
    bool m_selectUsed = false;
    bool m_keywordFocus = false;
    std::optional<ModalFlag::Guard> m_modal;

    struct DirectoryWidgets {
        QTreeWidget* tree = nullptr;
        QLabel* path = nullptr;
        QPushButton* select = nullptr;
        QPushButton* abort = nullptr;
    };
    DirectoryWidgets m_dmozTab;
    DirectoryWidgets m_yahooTab;
    DirectoryWidgets& widgets(Directory directory) { return directory == Directory::Dmoz ? m_dmozTab : m_yahooTab; }
    QLabel* m_yahooNote = nullptr;
    QLabel* m_busyLabel = nullptr;
    QPushButton* m_help = nullptr;
    QPushButton* m_close = nullptr;
    QTimer* m_dots = nullptr;
    QString m_busyBase;
    int m_dotCount = 0;
    bool m_busy = false;

    std::unique_ptr<TSubdmoz> m_dmoz;
    std::unique_ptr<TSubyahoo> m_yahoo;
    QThread* m_worker = nullptr;
    Directory m_readDirectory = Directory::Dmoz;
    QTreeWidgetItem* m_readNode = nullptr;
    bool m_readChoosing = false;
    bool m_abortRequested = false;
    std::string m_readError;
};
