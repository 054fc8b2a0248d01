#include "spider/ui/frame_spider_submiter.h"

#include "spider/spider_project.h"

#include "app/data.h"
#include "app/project.h"
#include "app/ui/fm_spider.h"
#include "platform/file_dialogs.h"
#include "platform/prompt.h"
#include "platform/text.h"
#include "spider/site_audit.h"
#include "spider/sitemap_writer.h"
#include "spider/spider_thread.h"
#include "spider/spider_url.h"
#include "spider/ui/form_wizard_spider.h"
#include "spider/ui/spider_url_model.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const QString kHelpTopic = QStringLiteral("Spider.html");

void refuse(const QString& text)
{
    MessageWithHelp(text, Prompt::Kind::Warning, Prompt::Yes | Prompt::No, kHelpTopic);
}

QSpinBox* spinBox(const char* name)
{
    auto* box = new QSpinBox;
    box->setObjectName(QLatin1String(name));
    box->setRange(0, TSpiderThread::kMaxLimit);
    return box;
}

} // namespace

QString TFrameSpiderSubmiter::checkLocalCopy(const QString& fileName, const QString& baseUrl,
                                             const QString& baseUrlMessage)
{
    return SpiderCheckLocalCopy(fileName, baseUrl, baseUrlMessage);
}

TFrameSpiderSubmiter::TFrameSpiderSubmiter(TfmSpider* window, QWidget* parent) : QWidget(parent), m_window(window)
{
    setObjectName(QStringLiteral("TFrameSpiderSubmiter"));
    buildLayout();
    updateModeControls();
    setIdle(true);
    updateCaption();
}

TFrameSpiderSubmiter::~TFrameSpiderSubmiter() = default;

void TFrameSpiderSubmiter::buildLayout()
{
    auto* settings = new QGroupBox(tr("Spider settings"));
    auto* grid = new QGridLayout(settings);
    m_startUrlLabel = new QLabel(tr("Start URL"));
    m_startUrl = new QLineEdit;
    m_startUrl->setObjectName(QStringLiteral("edStartUrl"));
    m_startUrlLabel->setBuddy(m_startUrl);
    m_useLocal = new QCheckBox(tr("Use local"));
    m_useLocal->setObjectName(QStringLiteral("cbUseLocal"));
    m_useLocal->setChecked(true);
    m_baseUrlLabel = new QLabel(tr("Base URL"));
    m_baseUrl = new QLineEdit;
    m_baseUrl->setObjectName(QStringLiteral("edBaseUrl"));
    m_fileNameLabel = new QLabel(tr("File name"));
    m_fileName = new QLineEdit;
    m_fileName->setObjectName(QStringLiteral("edFileName"));
    m_browse = new QPushButton(tr("Browse"));
    m_browse->setObjectName(QStringLiteral("btBrowse"));
    m_useForeign = new QCheckBox(tr("Use foreign links"));
    m_useForeign->setObjectName(QStringLiteral("cbUseForeign"));
    m_useForeign->setChecked(true);
    m_maxLinks = spinBox("seMaxLinks");
    m_level = spinBox("seLevel");
    m_obeyRobots = new QCheckBox(tr("Obey robots.txt"));
    m_obeyRobots->setObjectName(QStringLiteral("cbObeyRobots"));
    m_obeyRobots->setChecked(true);
    m_dropTracking = new QCheckBox(tr("Drop tracking parameters (utm_*, gclid, fbclid)"));
    m_dropTracking->setObjectName(QStringLiteral("cbDropTracking"));
    m_dropTracking->setChecked(true);
    m_hostConnections = new QSpinBox;
    m_hostConnections->setObjectName(QStringLiteral("seHostConnections"));
    m_hostConnections->setRange(1, TSpiderThread::kMaxHostConnections);

    grid->addWidget(m_startUrlLabel, 0, 0);
    grid->addWidget(m_startUrl, 0, 1, 1, 2);
    grid->addWidget(m_useLocal, 1, 1, 1, 2);
    grid->addWidget(m_baseUrlLabel, 2, 0);
    grid->addWidget(m_baseUrl, 2, 1, 1, 2);
    grid->addWidget(m_fileNameLabel, 3, 0);
    grid->addWidget(m_fileName, 3, 1);
    grid->addWidget(m_browse, 3, 2);
    grid->addWidget(m_useForeign, 4, 1, 1, 2);
    grid->addWidget(new QLabel(tr("Maximum Links")), 5, 0);
    grid->addWidget(m_maxLinks, 5, 1);
    grid->addWidget(new QLabel(tr("Levels for spider")), 6, 0);
    grid->addWidget(m_level, 6, 1);
    grid->addWidget(new QLabel(tr("Connections per host")), 7, 0);
    grid->addWidget(m_hostConnections, 7, 1);
    grid->addWidget(m_obeyRobots, 8, 1, 1, 2);
    grid->addWidget(m_dropTracking, 9, 1, 1, 2);
    grid->setColumnStretch(1, 1);

    auto* extensionsBox = new QVBoxLayout;
    extensionsBox->addWidget(new QLabel(tr("Extensions:")));
    m_extensions = new QListWidget;
    m_extensions->setObjectName(QStringLiteral("lwExtensions"));
    extensionsBox->addWidget(m_extensions, 1);
    auto* checkRow = new QHBoxLayout;
    auto* checkAll = new QPushButton(tr("Check All"));
    checkAll->setObjectName(QStringLiteral("btCheckAll"));
    auto* uncheckAll = new QPushButton(tr("Uncheck All"));
    uncheckAll->setObjectName(QStringLiteral("btUncheckAll"));
    checkRow->addWidget(checkAll);
    checkRow->addWidget(uncheckAll);
    extensionsBox->addLayout(checkRow);

    auto* top = new QHBoxLayout;
    top->addWidget(settings, 3);
    top->addLayout(extensionsBox, 1);

    m_spider = new QPushButton(tr("Add and Spider URL"));
    m_spider->setObjectName(QStringLiteral("btSpider"));
    m_terminate = new QPushButton(tr("Terminate"));
    m_terminate->setObjectName(QStringLiteral("btTerminate"));
    auto* addManually = new QPushButton(tr("Add URL manually"));
    addManually->setObjectName(QStringLiteral("btAddUrl"));
    auto* deleteUrls = new QPushButton(tr("Delete URL(s)"));
    deleteUrls->setObjectName(QStringLiteral("btDeleteUrls"));
    auto* deleteAll = new QPushButton(tr("Delete All"));
    deleteAll->setObjectName(QStringLiteral("btDeleteAll"));
    auto* sitemap = new QPushButton(tr("Sitemap"));
    sitemap->setObjectName(QStringLiteral("btSitemap"));
    sitemap->setToolTip(tr("Write the XML sitemaps of the pages found"));
    auto* wizard = new QPushButton(tr("Spider Wizard"));
    wizard->setObjectName(QStringLiteral("btWizard"));
    auto* next = new QPushButton(tr("Next"));
    next->setObjectName(QStringLiteral("btNext"));
    next->setToolTip(tr("Start Submitting"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_spider, m_terminate, addManually, deleteUrls, deleteAll, sitemap, wizard})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(next);

    m_urlsCaption = new QLabel;
    m_urlsCaption->setObjectName(QStringLiteral("lbUrlsCaption"));
    m_urls = new QListView;
    m_urls->setObjectName(QStringLiteral("lvUrls"));
    m_urls->setUniformItemSizes(true);
    m_urls->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_urls->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model = new SpiderUrlModel(m_window->spiderUrls(), this);
    m_urls->setModel(m_model);
    m_errors = new QListWidget;
    m_errors->setObjectName(QStringLiteral("lwErrors"));
    auto* lists = new QHBoxLayout;
    auto* urlsColumn = new QVBoxLayout;
    urlsColumn->addWidget(m_urlsCaption);
    urlsColumn->addWidget(m_urls, 1);
    auto* errorsColumn = new QVBoxLayout;
    errorsColumn->addWidget(new QLabel(tr("Errors")));
    errorsColumn->addWidget(m_errors, 1);
    lists->addLayout(urlsColumn, 2);
    lists->addLayout(errorsColumn, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->addLayout(lists, 1);

    setTabOrder(m_startUrl, m_useLocal);
    setTabOrder(m_useLocal, m_baseUrl);
    setTabOrder(m_baseUrl, m_fileName);
    setTabOrder(m_fileName, m_browse);
    setTabOrder(m_browse, m_useForeign);
    setTabOrder(m_useForeign, m_maxLinks);
    setTabOrder(m_maxLinks, m_level);
    setTabOrder(m_level, m_extensions);

    connect(m_useLocal, &QCheckBox::toggled, this, &TFrameSpiderSubmiter::updateModeControls);
    connect(m_browse, &QPushButton::clicked, this, &TFrameSpiderSubmiter::browse);
    connect(checkAll, &QPushButton::clicked, this, [this] { setCheckedExtensions(extensionNames()); });
    connect(uncheckAll, &QPushButton::clicked, this, [this] { setCheckedExtensions({}); });
    connect(m_spider, &QPushButton::clicked, this, [this] { startSpider(); });
    connect(m_terminate, &QPushButton::clicked, this, &TFrameSpiderSubmiter::terminateSpider);
    connect(addManually, &QPushButton::clicked, this, &TFrameSpiderSubmiter::addUrlManually);
    connect(deleteUrls, &QPushButton::clicked, this, &TFrameSpiderSubmiter::deleteSelectedUrls);
    connect(deleteAll, &QPushButton::clicked, this, &TFrameSpiderSubmiter::deleteAllUrls);
    connect(sitemap, &QPushButton::clicked, this, [this] { writeSitemap(); });
    connect(wizard, &QPushButton::clicked, this, [this] {
        if (CheckResources(5, true))
            runWizard();
    });
    connect(next, &QPushButton::clicked, this, [this] {
        SaveProject();
        m_window->openTool(TfmSpider::Tool::Submission, TfmSpider::Origin::Program);
    });
    UrlList* list = m_window->spiderUrls();
    connect(list, &UrlList::reset, this, &TFrameSpiderSubmiter::updateCaption);
    connect(list, &UrlList::appended, this, &TFrameSpiderSubmiter::updateCaption);
}

void TFrameSpiderSubmiter::updateModeControls()
{
    const bool local = m_useLocal->isChecked();
    m_startUrl->setEnabled(!local);
    m_startUrlLabel->setEnabled(!local);
    for (QWidget* w : {static_cast<QWidget*>(m_baseUrlLabel), static_cast<QWidget*>(m_baseUrl),
                       static_cast<QWidget*>(m_fileNameLabel), static_cast<QWidget*>(m_fileName),
                       static_cast<QWidget*>(m_browse)})
        w->setEnabled(local);
}

void TFrameSpiderSubmiter::updateCaption()
{
    m_urlsCaption->setText(tr("URLs (Pages found: %1)").arg(m_window->spiderUrls()->size()));
}

void TFrameSpiderSubmiter::setIdle(bool idle)
{
    m_spider->setVisible(idle);
    m_spider->setEnabled(idle);
    m_terminate->setVisible(!idle);
    m_terminate->setEnabled(!idle);
}

void TFrameSpiderSubmiter::browse()
{
    const QString file =
        FileDialogs::openFile(this, tr("Open"), m_fileName->text(), tr("HTML files (*.htm *.html);;All files (*)"));
    if (!file.isEmpty())
        m_fileName->setText(QDir::toNativeSeparators(file));
}

// ---- settings -----------------------------------------------------------------

bool TFrameSpiderSubmiter::useLocal() const { return m_useLocal->isChecked(); }
void TFrameSpiderSubmiter::setUseLocal(bool on) { m_useLocal->setChecked(on); updateModeControls(); }
QString TFrameSpiderSubmiter::startUrl() const { return m_startUrl->text(); }
void TFrameSpiderSubmiter::setStartUrl(const QString& url) { m_startUrl->setText(url); }
QString TFrameSpiderSubmiter::baseUrl() const { return m_baseUrl->text(); }
void TFrameSpiderSubmiter::setBaseUrl(const QString& url) { m_baseUrl->setText(url); }
QString TFrameSpiderSubmiter::fileName() const { return m_fileName->text(); }
void TFrameSpiderSubmiter::setFileName(const QString& file) { m_fileName->setText(file); }
bool TFrameSpiderSubmiter::useForeign() const { return m_useForeign->isChecked(); }
void TFrameSpiderSubmiter::setUseForeign(bool on) { m_useForeign->setChecked(on); }
QString TFrameSpiderSubmiter::maxLinksText() const { return m_maxLinks->cleanText(); }
void TFrameSpiderSubmiter::setMaxLinks(int value) { m_maxLinks->setValue(value); }
QString TFrameSpiderSubmiter::levelText() const { return m_level->cleanText(); }
void TFrameSpiderSubmiter::setLevel(int value) { m_level->setValue(value); }

QStringList TFrameSpiderSubmiter::extensionNames() const
{
    QStringList names;
    for (int i = 0; i < m_extensions->count(); ++i)
        names << m_extensions->item(i)->text();
    return names;
}

QStringList TFrameSpiderSubmiter::checkedExtensions() const
{
    QStringList names;
    for (int i = 0; i < m_extensions->count(); ++i) {
        if (m_extensions->item(i)->checkState() == Qt::Checked)
            names << m_extensions->item(i)->text();
    }
    return names;
}

void TFrameSpiderSubmiter::setCheckedExtensions(const QStringList& names)
{
    for (int i = 0; i < m_extensions->count(); ++i) {
        QListWidgetItem* item = m_extensions->item(i);
        item->setCheckState(names.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
    }
}

bool TFrameSpiderSubmiter::obeyRobots() const { return m_obeyRobots->isChecked(); }
void TFrameSpiderSubmiter::setObeyRobots(bool on) { m_obeyRobots->setChecked(on); }
bool TFrameSpiderSubmiter::dropTracking() const { return m_dropTracking->isChecked(); }
void TFrameSpiderSubmiter::setDropTracking(bool on) { m_dropTracking->setChecked(on); }
int TFrameSpiderSubmiter::hostConnections() const { return m_hostConnections->value(); }
void TFrameSpiderSubmiter::setHostConnections(int n) { m_hostConnections->setValue(n); }

TSpiderProjectSettings TFrameSpiderSubmiter::pageSettings() const
{
    TSpiderProjectSettings settings;
    settings.startUrl = startUrl();
    settings.useLocal = useLocal();
    settings.baseUrl = baseUrl();
    settings.fileName = fileName();
    settings.useForeign = useForeign();
    settings.maxLinks = maxLinksText().toInt();
    settings.levels = levelText().toInt();
    settings.ignoreRobots = !obeyRobots();
    settings.keepTracking = !dropTracking();
    settings.hostConnections = hostConnections();
    return settings;
}

QStringList TFrameSpiderSubmiter::errorLines() const
{
    QStringList lines;
    for (int i = 0; i < m_errors->count(); ++i)
        lines << m_errors->item(i)->text();
    return lines;
}

void TFrameSpiderSubmiter::showSettings()
{
    if (!Data || !Data->Project || Data->Project->RecordCount() == 0)
        return;
    const TSpiderProjectSettings s = TSpiderProjectSettings::FromProject(*Data->Project);
    setUseLocal(s.useLocal);
    setUseForeign(s.useForeign);
    setFileName(s.fileName);
    setLevel(s.levels);
    setMaxLinks(s.maxLinks);
    setStartUrl(s.startUrl);
    setBaseUrl(s.baseUrl);
    setObeyRobots(!s.ignoreRobots);
    setDropTracking(!s.keepTracking);
    setHostConnections(s.hostConnections);
}

void TFrameSpiderSubmiter::storeSettings()
{
    if (!Data || !Data->Project || Data->Project->RecordCount() == 0)
        return;
    pageSettings().StoreInProject(*Data->Project);
}

void TFrameSpiderSubmiter::showFileTypes()
{
    m_extensions->clear();
    if (!Data || !Data->FType)
        return;
    QSet<QString> assigned;
    if (Data->FAssign) {
        for (int i = 0; i < Data->FAssign->RecordCount(); ++i)
            assigned.insert(toQ(Data->FAssign->Records(i)->FieldByName("Name")->AsString()));
    }
    for (int i = 0; i < Data->FType->RecordCount(); ++i) {
        const QString name = toQ(Data->FType->Records(i)->FieldByName("Name")->AsString());
        auto* item = new QListWidgetItem(name, m_extensions);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(assigned.contains(name) ? Qt::Checked : Qt::Unchecked);
    }
}

void TFrameSpiderSubmiter::storeFileTypes()
{
    if (!Data || !Data->FAssign)
        return;
    StoreSpiderFileTypes(*Data->FAssign, extensionNames(), checkedExtensions());
}

// ---- the crawl ----------------------------------------------------------------

bool TFrameSpiderSubmiter::isCrawling() const
{
    return m_thread && m_thread->isRunning();
}

bool TFrameSpiderSubmiter::startSpider()
{
    if (isCrawling())
        return false;
    if (useLocal()) {
        const QString failure = checkLocalCopy(fileName(), baseUrl(), tr("Base URL can't be empty."));
        if (!failure.isEmpty()) {
            refuse(failure);
            return false;
        }
    } else if (startUrl().isEmpty()) {
        refuse(tr("Start URL can't be empty."));
        return false;
    }
    if (maxLinksText().isEmpty()) {
        refuse(tr("Maximum links values can't be empty."));
        return false;
    }
    if (levelText().isEmpty()) {
        refuse(tr("Spider level value can't be empty."));
        return false;
    }
    if (maxLinksText().toInt() == 0) {
        Prompt::message(SpiderZeroLinksMessage(), Prompt::Kind::Warning);
        m_maxLinks->setFocus();
        return false;
    }

    // The old list stays until the crawl has found pages to replace it.
    m_errors->clear();
    setIdle(false);
    storeFileTypes();
    storeSettings();

    TSpiderThread::Settings s = SpiderCrawlSettings(pageSettings(), checkedExtensions(), Data ? Data->System.get() : nullptr);
    if (Data && Data->Project)
        UsePreviousCrawl(s, Data->Project->ProjectTablesDir());

    TSpiderThread::Handlers h;
    h.status = [this](const QString& text) { m_window->setStatusTexts(text, m_window->statusText(1)); };
    h.host = [this](const QString& text) { m_window->setStatusTexts(m_window->statusText(0), text); };
    h.error = [this](const QString& text) { m_errors->insertItem(0, text); };
    m_thread.reset();
    m_thread = std::make_unique<TSpiderThread>(std::move(s), std::move(h));
    connect(m_thread.get(), &QThread::finished, this, &TFrameSpiderSubmiter::crawlEnded);
    m_thread->start();
    return true;
}

void TFrameSpiderSubmiter::terminateSpider()
{
    setIdle(true);
    if (m_thread)
        m_thread->Terminate();
}

void TFrameSpiderSubmiter::crawlEnded()
{
    if (!m_thread)
        return;
    m_window->setStatusTexts(m_window->statusText(0), QString());
    setIdle(true);
    const int outcome = m_thread->ReturnValue();
    if (!m_thread->Found().empty()) {
        deleteAllUrls();
        for (const std::string& url : m_thread->Found())
            m_window->AddUrl(toQ(url));
    }
    if (Data && Data->Project && StoreCrawlAudit(*m_thread, Data->Project->ProjectTablesDir()))
        emit auditChanged();
    if (const QString limit = m_thread->LimitText(); !limit.isEmpty())
        m_errors->insertItem(0, tr("Stopped: %1.").arg(limit));
    switch (outcome) {
    case TSpiderThread::Errors:
        m_window->setStatusTexts(tr("Errors. Request done!"), QString());
        break;
    case TSpiderThread::Success:
        m_window->setStatusTexts(tr("Request done!"), QString());
        Prompt::message(tr("Spidering complete."));
        break;
    default:
        m_window->setStatusTexts(tr("Terminated."), QString());
        break;
    }
    emit crawlFinished(outcome);
}

// ---- the URL list ---------------------------------------------------------------

void TFrameSpiderSubmiter::addUrlManually()
{
    if (startUrl().trimmed().isEmpty())
        return;
    m_window->AddUrl(useLocal() ? baseUrl() : startUrl());
    (useLocal() ? m_baseUrl : m_startUrl)->setFocus();
}

void TFrameSpiderSubmiter::removeLinks(const QVector<int>& entries)
{
    UrlList* spider = m_window->spiderUrls();
    UrlList* submit = m_window->submitUrls();
    QSet<int> ids;
    for (int entry : entries)
        ids.insert(spider->at(entry).linkId);
    if (Data)
        DeleteProjectLinks(Data->Links, Data->Lnk_Stat, ids);
    // Both lists are filled together, so an entry sits at the same position in
    // each; the link number confirms it before the submission entry goes.
    QVector<int> submitEntries;
    for (int entry : entries) {
        if (entry < submit->size() && submit->at(entry).linkId == spider->at(entry).linkId &&
            submit->at(entry).urlUtf8 == spider->at(entry).urlUtf8)
            submitEntries << entry;
    }
    spider->removeAt(entries);
    submit->removeAt(submitEntries);
    updateCaption();
}

void TFrameSpiderSubmiter::deleteSelectedUrls()
{
    QVector<int> entries;
    for (const QModelIndex& index : m_urls->selectionModel()->selectedIndexes())
        entries << m_model->entryAt(index.row());
    if (!entries.isEmpty())
        removeLinks(entries);
}

void TFrameSpiderSubmiter::deleteAllUrls()
{
    if (Data)
        DeleteAllProjectLinks(Data->Links, Data->Lnk_Stat);
    m_window->spiderUrls()->clear();
    m_window->submitUrls()->clear();
    m_urlsCaption->setText(tr("URLs (Pages found: %1)").arg(0));
}

bool TFrameSpiderSubmiter::writeSitemap()
{
    SiteAudit audit;
    if (Data && Data->Project && Data->Project->RecordCount() > 0 && !Data->Project->ProjectTablesDir().empty())
        audit.load(Data->Project->ProjectTablesDir() + SiteAudit::kFileName);
    const std::vector<SitemapWriter::Entry> entries = SitemapWriter::entriesOf(audit);
    if (entries.empty()) {
        Prompt::message(tr("There is no page for a sitemap yet: crawl the site first."), Prompt::Kind::Warning);
        return false;
    }
    const QString dir = FileDialogs::folder(this, tr("Folder for the sitemap files"));
    if (dir.isEmpty())
        return false;
    const std::string root = SpiderUrl::origin(entries.front().loc) + "/";
    std::string error;
    const std::vector<std::string> files = SitemapWriter::write(entries, fromQ(dir), root, &error);
    if (files.empty()) {
        Prompt::message(tr("Can't write file %1").arg(toQ(error)), Prompt::Kind::Error);
        return false;
    }
    Prompt::message(tr("%1 page(s) written to %2 sitemap file(s) in %3.\nAdd this line to the site's robots.txt:\n"
                       "Sitemap: %4")
                        .arg(entries.size())
                        .arg(files.size())
                        .arg(QDir::toNativeSeparators(dir), toQ(root + SitemapWriter::kIndexName)));
    return true;
}

void TFrameSpiderSubmiter::runWizard()
{
    TFormWizardSpider wizard(this, this);
    if (wizard.exec() == QDialog::Accepted && wizard.startSpiderChecked())
        startSpider();
}
