#pragma once

#include <QStringList>
#include <QWidget>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QPushButton;
class QSpinBox;
class SpiderUrlModel;
class TSpiderThread;
class TfmSpider;
struct TSpiderProjectSettings;

// The "Spider" tab of the project functions: the crawl settings, the crawl's
// start and stop, the project's URL list with the crawl's error lines, and
// adding or deleting URLs by hand.
class TFrameSpiderSubmiter : public QWidget {
    Q_OBJECT
public:
    explicit TFrameSpiderSubmiter(TfmSpider* window, QWidget* parent = nullptr);
    ~TFrameSpiderSubmiter() override;

    // ShowProject / StoreProject parts: the settings and the file-type list.
    void showSettings();
    void storeSettings();
    void showFileTypes();
    void storeFileTypes();

    // "Add and Spider URL": false when a check refused the crawl.
    bool startSpider();
    void terminateSpider();
    void addUrlManually();
    void deleteSelectedUrls();
    void deleteAllUrls();
    // "Sitemap": the XML sitemaps of the audit's listed pages into a folder
    // the user picks, with the robots.txt line to add; false when none was written.
    bool writeSitemap();
    // "Spider Wizard"; the free-resources check is the caller's.
    void runWizard();
    bool isCrawling() const;
    TSpiderThread* spiderThread() const { return m_thread.get(); }

    // The settings as the wizard reads and writes them.
    bool useLocal() const;
    void setUseLocal(bool on);
    QString startUrl() const;
    void setStartUrl(const QString& url);
    QString baseUrl() const;
    void setBaseUrl(const QString& url);
    QString fileName() const;
    void setFileName(const QString& file);
    bool useForeign() const;
    void setUseForeign(bool on);
    QString maxLinksText() const;
    void setMaxLinks(int value);
    QString levelText() const;
    void setLevel(int value);
    QStringList extensionNames() const;      // "*.htm", ...
    QStringList checkedExtensions() const;   // the checked names
    void setCheckedExtensions(const QStringList& names);
    QStringList errorLines() const;
    bool obeyRobots() const;
    void setObeyRobots(bool on);
    bool dropTracking() const;
    void setDropTracking(bool on);
    int hostConnections() const;
    void setHostConnections(int n);

    // The local-copy checks shared with the wizard: the first failing
    // message, or an empty text when the copy can be crawled.
    static QString checkLocalCopy(const QString& fileName, const QString& baseUrl, const QString& baseUrlMessage);

signals:
    void crawlFinished(int returnValue);
    // A crawl wrote the project's audit.
    void auditChanged();

private:
    void buildLayout();
    void updateModeControls();
    void updateCaption();
    void crawlEnded();
    void setIdle(bool idle);
    void removeLinks(const QVector<int>& entries);
    void browse();
    TSpiderProjectSettings pageSettings() const;

    TfmSpider* m_window;
    std::unique_ptr<TSpiderThread> m_thread;
    SpiderUrlModel* m_model = nullptr;

    QLabel* m_startUrlLabel = nullptr;
    QLineEdit* m_startUrl = nullptr;
    QCheckBox* m_useLocal = nullptr;
    QLabel* m_baseUrlLabel = nullptr;
    QLineEdit* m_baseUrl = nullptr;
    QLabel* m_fileNameLabel = nullptr;
    QLineEdit* m_fileName = nullptr;
    QPushButton* m_browse = nullptr;
    QCheckBox* m_useForeign = nullptr;
    QSpinBox* m_maxLinks = nullptr;
    QSpinBox* m_level = nullptr;
    QCheckBox* m_obeyRobots = nullptr;
    QCheckBox* m_dropTracking = nullptr;
    QSpinBox* m_hostConnections = nullptr;
    QListWidget* m_extensions = nullptr;
    QLabel* m_urlsCaption = nullptr;
    QListView* m_urls = nullptr;
    QListWidget* m_errors = nullptr;
    QPushButton* m_spider = nullptr;
    QPushButton* m_terminate = nullptr;
};
