#pragma once

#include "app/url_list.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QLabel;
class QMenu;
class QStackedWidget;
class QTabWidget;
class QTimer;
class QVBoxLayout;
class QHBoxLayout;
class QScrollArea;
class TAutoDialer;
class TFrameProjectSetting;
class ToolColumnFit;
class TpnProjectFunction;
class SearchEnginesPage;
class LinkagePage;
class ManualSubmitPage;

// The main window: every tool is a page of it, reached from the left column or
// the menus. It fills the pages from the current project and writes them back,
// keeps one tool header panel at a time, performs the start action and guards
// the end of the program.
class TfmSpider : public QMainWindow {
    Q_OBJECT
public:
    // Panel kinds; also the tools' identities.
    enum class Tool {
        None = 0,
        ProjectFunctions = 1,
        Submission = 2,
        Analyzer = 3,
        Doorway = 4,
        MetaTag = 5,
        Ranking = 6,
        Ftp = 7,
        Scheduler = 8,
        Updater = 9,
        Search = 10,
        Linkage = 11,
        ManualSubmit = 12,  // has no header panel of its own
    };
    enum class Origin { Button, WizardsMenu, ToolsMenu, Program };
    enum ProjectTab { SettingsTab = 0, SpiderTab = 1, ReportTab = 2, AuditTab = 3 };

    // What one tool brings to the window. Tools that are not part of the
    // program yet register no ToolEntry, hence have no button, page or menu item.
    struct ToolEntry {
        Tool tool = Tool::None;
        QString buttonCaption;        // left column; empty = no button
        QString heading;              // a heading shown above the button
        int picture = -1;             // "MN_<picture>" normal, "MN_<picture+1>" highlighted
        QString title;
        QString subtitle;
        QString toolsMenuText;        // "Tools" menu item; empty = none
        QString wizardsMenuText;      // "Wizards" menu item; empty = none
        int resourcesPercent = 0;     // free resources needed to open it
        bool availableDuringUpdate = false;
        std::function<QWidget*(TfmSpider*)> createPage;
        std::function<QWidget*(TfmSpider*)> createPanel;
        std::function<void(TfmSpider*, Origin)> step;
        std::function<void(TfmSpider*)> wizard;
    };

    // One part of ShowProject / StoreProject, run in the order of its key.
    struct ProjectPart {
        int showOrder = 0;
        int storeOrder = 0;
        std::function<void()> show;
        std::function<void()> store;
    };

    explicit TfmSpider(QWidget* parent = nullptr);
    ~TfmSpider() override;

    // The single main window, or null.
    static TfmSpider* instance();

    void registerTool(ToolEntry entry);
    void registerProjectPart(ProjectPart part);
    // Adds a tab of the project functions page ("Spider", "Report"), with the
    // "Tools" menu item that opens it and, when the tab has a wizard, the
    // "Wizards" menu item and the rule that selecting the tab by hand starts
    // the wizard while the wizards flag is on.
    void addProjectTab(ProjectTab tab, QWidget* page, const QString& title, const QString& toolsMenuText,
                       const QString& wizardsMenuText = {}, std::function<void()> wizard = {});
    QWidget* projectTab(ProjectTab tab) const;
    // Project functions on a tab, with the tab's wizard (the "Wizards" menu).
    void openProjectTabWithWizard(ProjectTab tab);

    // Opens a tool as a left-column button, a menu or the program would.
    void openTool(Tool tool, Origin origin);
    void openProjectTab(ProjectTab tab, Origin origin);
    Tool panelKind() const { return m_panelKind; }
    Tool currentTool() const { return m_currentTool; }
    QWidget* page(Tool tool) const;
    QWidget* panel() const { return m_panel; }

    void ShowProject();
    void StoreProject();
    void AddUrl(const QString& url);
    void BackupDatabase();
    void RestoreDatabase();

    // Start action of the start-up wizard (0, 100, ..., 900).
    void setStartAction(int action) { m_startAction = action; }
    int startAction() const { return m_startAction; }
    void clearStartAction() { m_startAction = 0; }
    bool wizardsFlag() const { return m_wizards; }
    void setWizardsFlag(bool on) { m_wizards = on; }
    bool updateRunning() const { return m_updateRunning; }
    void setUpdateRunning(bool running) { m_updateRunning = running; }
    bool pendingSchedule() const { return m_pendingSchedule; }
    // The dialer handed over by start-up; the window offers to hang it up at close.
    void setDialer(std::unique_ptr<TAutoDialer> dialer);
    TAutoDialer* dialer() const { return m_dialer.get(); }

    UrlList* spiderUrls() { return &m_spiderUrls; }
    UrlList* submitUrls() { return &m_submitUrls; }
    // Which list holds the current URLs: the spider page's until the submission page opens.
    bool urlSourceIsSubmission() const { return m_urlSourceIsSubmission; }
    void setUrlSourceIsSubmission(bool on) { m_urlSourceIsSubmission = on; }

    TFrameProjectSetting* projectSettings() const { return m_projectSettings; }
    QTabWidget* projectTabs() const { return m_projectTabs; }
    SearchEnginesPage* searchPage() const;
    LinkagePage* linkagePage() const;

    void setTitle(const QString& title, const QString& subtitle, int picture);
    QString titleText() const;
    QString subtitleText() const;
    void setStatusTexts(const QString& first, const QString& second);
    QString statusText(int panel) const;

    // The decoded application name (caption prefix).
    QString applicationName() const;

    // Hooks the scheduler fills in when it is part of the program.
    std::function<void()> stopInternalScheduler;
    // A cancelled close starts again what stopInternalScheduler stopped.
    std::function<void()> resumeInternalScheduler;
    std::function<bool()> computePendingSchedule;

    // Test hook: the start-action timer's interval.
    static int startActionDelayMs;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

signals:
    // The close query said yes and the window is closing: the program ends.
    void closed();

private:
    void buildLayout();
    void buildMenus();
    void registerBuiltInTools();
    void rebuildToolButtons();
    void rebuildToolMenus();
    QWidget* ensurePage(Tool tool);
    void setPanel(Tool tool, QWidget* panel);
    const ToolEntry* toolEntry(Tool tool) const;
    void firstShow();
    void runStartAction();
    bool closeQuery();
    // Saves the current project and the project table; on a failed write asks
    // whether to retry, close without saving or stay. False keeps the program open.
    bool saveProjectBeforeClosing();
    void fillUrlLists();
    void storeUrls();

    struct ProjectTabEntry {
        ProjectTab tab;
        QWidget* page = nullptr;
        QString title;
        QString toolsMenuText;
        QString wizardsMenuText;
        std::function<void()> wizard;
    };
    std::vector<ProjectTabEntry> m_projectTabEntries;
    bool m_switchingTabs = false;
    std::vector<ToolEntry> m_tools;
    std::vector<ProjectPart> m_projectParts;
    std::map<Tool, QWidget*> m_pages;

    QScrollArea* m_leftScroll = nullptr;
    ToolColumnFit* m_leftFit = nullptr;
    QWidget* m_leftColumn = nullptr;
    QVBoxLayout* m_leftLayout = nullptr;
    QLabel* m_titlePicture = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QHBoxLayout* m_panelHost = nullptr;
    QStackedWidget* m_stack = nullptr;
    QTabWidget* m_projectTabs = nullptr;
    TFrameProjectSetting* m_projectSettings = nullptr;
    QWidget* m_panel = nullptr;
    QLabel* m_status1 = nullptr;
    QLabel* m_status2 = nullptr;
    QMenu* m_projectsMenu = nullptr;
    QMenu* m_wizardsMenu = nullptr;
    QMenu* m_toolsMenu = nullptr;
    QMenu* m_helpMenu = nullptr;

    Tool m_panelKind = Tool::None;
    Tool m_currentTool = Tool::None;
    int m_startAction = 0;
    bool m_wizards = false;
    bool m_firstShowDone = false;
    bool m_pendingSchedule = false;
    bool m_updateRunning = false;
    bool m_urlSourceIsSubmission = false;
    bool m_closing = false;
    std::unique_ptr<TAutoDialer> m_dialer;

    UrlList m_spiderUrls;
    UrlList m_submitUrls;
};
