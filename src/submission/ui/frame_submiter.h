#pragma once

#include "submission/submission_plan.h"

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTreeView;
class SubmitUrlModel;
class TfmSpider;
class UrlList;

// The submission page: which URLs go to which engines. Classes pick the listed
// engines, the checks are the project's selection (cassign, eassign, links'
// Selected), and Submit checks the project, prepares the two directory engines
// and runs the run and statistics windows, re-submitting failures on request.
class QCheckBox;

class TFrameSubmiter : public QWidget {
    Q_OBJECT
public:
    // The interface language (string resource 65061 of this build); it decides
    // whether the Spanish and German classes are listed.
    static QString interfaceLanguage;
    // True while the scheduler is submitting; filled in by the scheduler.
    static std::function<bool()> schedulerSubmitting;
    // Delay before the page asks for the junk address or the report page.
    static int followUpDelayMs;

    explicit TFrameSubmiter(UrlList* urls, TfmSpider* window = nullptr, QWidget* parent = nullptr);

    // Project load: the class list (and with it the engine list).
    void ShowProject();
    void FillClasses();
    // Rebuilds the engine list when the set of checked classes changed (or when forced).
    void RebuildEngines(bool force = false);
    // Writes the class, engine and URL checks into the project's tables.
    void SaveSelection();
    // The class and engine part (cassign, eassign) alone.
    void StoreSelection();
    void MarkFailed();
    // Starts a run; resubmit re-sends the previous run's failures.
    void ButtonSubmitClick(bool resubmit = false);

    // "Classes;" text of the checked classes, in list order.
    QString checkedClassesText() const;
    // Opens the wizard; afterwards submits or hands over to the spider wizard.
    void runWizard();

    // The list rules, shared with the wizard. Classes from the class table
    // (checked as in cassign); engines of the checked classes (checked as in
    // eassign) with their weights alongside.
    static void fillClassList(QListWidget* list);
    static QString checkedClassesText(const QListWidget* list);
    static void fillEngineList(QListWidget* list, const QString& classesText, std::vector<std::string>& weights);
    static std::string classDescription(const QListWidgetItem* item);
    // A class with a description cannot be checked while several URLs are:
    // the description is shown and the class unchecked. True when refused.
    static bool refuseClassWithDescription(QListWidgetItem* item, int checkedUrls, QWidget* parent);
    int selectedEngineCount() const;
    // The report page was asked for after the last run.
    bool reportRequested() const { return m_reportRequested; }
    // The junk e-mail address was asked for instead of a run.
    bool junkAddressRequested() const { return m_junkAddressRequested; }

    QListWidget* classList() const { return m_classes; }
    QListWidget* engineList() const { return m_engines; }
    QTreeView* urlView() const { return m_urlView; }
    SubmitUrlModel* urlModel() const { return m_urlModel; }
    UrlList* urls() const { return m_urls; }
    const std::vector<std::string>& engineWeights() const { return m_weights; }
    QWidget* indexNowBox() const { return m_keyBox; }
    QLabel* indexNowKeyLabel() const { return m_keyLabel; }

    // True when the engine's recipe sends the project's IndexNow key.
    static bool usesIndexNowKey(const std::string& engineId);
    // Where the key file is looked for before a run (tests point it at a
    // loopback site): the submission plan's.
    static std::function<std::string(const std::string& siteUrl, const std::string& key)>& keyFileUrl;

signals:
    void spiderWizardWanted();
    void reportPageRequested();
    void junkAddressWanted();

private:
    void classChanged(QListWidgetItem* item);
    void recount();
    void updateUrlCaption();
    void setAllChecked(QListWidget* list, bool checked);
    void setAllUrlsChecked(bool checked);
    bool chooseDefaultCategory();
    bool prepareDirectory(const std::string& engineId);
    // Shows the key file while an IndexNow engine is checked.
    void updateIndexNowBox();
    void saveKeyFile();
    // Puts the key file at the site's root through the project's FTP account,
    // then checks it over HTTPS as a run does.
    void uploadKeyFile();
    // Fetches the key file before a run; false when it is missing and the user stops.
    bool confirmKeyFile(const TSubmissionPlan& plan);
    void refreshLastSubmit();

    UrlList* m_urls;
    TfmSpider* m_window;
    SubmitUrlModel* m_urlModel;
    QTreeView* m_urlView;
    QLabel* m_urlCaption;
    QListWidget* m_classes;
    QListWidget* m_engines;
    QLabel* m_count;
    QCheckBox* m_changedOnly = nullptr;  // "Changed pages only"
    QWidget* m_keyBox;
    QLabel* m_keyLabel;
    std::vector<std::string> m_weights;
    QString m_builtFor;
    bool m_engineListBuilt = false;
    bool m_filling = false;
    bool m_reportRequested = false;
    bool m_junkAddressRequested = false;
};
