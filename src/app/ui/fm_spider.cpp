#include "app/ui/fm_spider.h"

#include "app/data.h"
#include "app/database_backup.h"
#include "app/project.h"
#include "app/ui/app_resources.h"
#include "app/ui/fm_about.h"
#include "app/ui/form_support.h"
#include "app/ui/frame_project_setting.h"
#include "app/ui/frm_import_project.h"
#include "app/ui/frm_system.h"
#include "app/ui/linkage_page.h"
#include "app/ui/manual_submit_page.h"
#include "app/ui/picture_button.h"
#include "app/ui/tool_column_fit.h"
#include "app/ui/pn_project_function.h"
#include "app/ui/search_engines_page.h"
#include "app/ui/subsystem_tools.h"
#include "platform/clock.h"
#include "platform/file_dialogs.h"
#include "platform/paths.h"
#include "platform/prompt.h"
#include "platform/pump.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "record_store/row_field.h"
#include "record_store/tables.h"
#include "scheduler/auto_dialer.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

int TfmSpider::startActionDelayMs = 70;

namespace {
TfmSpider* g_instance = nullptr;

// Hints stay up 4 s for up to 40 characters, and proportionally longer for longer texts.
class HintDuration : public QObject {
public:
    using QObject::QObject;

    static int durationFor(const QString& text)
    {
        const int length = static_cast<int>(text.size());
        return length <= 40 ? 4000 : 4000 * length / 40;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->toolTip().isEmpty())
            return false;
        auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(help->globalPos(), widget->toolTip(), widget, {}, durationFor(widget->toolTip()));
        return true;
    }
};

QIcon picture(int index)
{
    return QIcon(QStringLiteral(":/icons/MN_%1").arg(index));
}
} // namespace

TfmSpider::TfmSpider(QWidget* parent) : QMainWindow(parent)
{
    initAppResources();
    g_instance = this;
    setObjectName(QStringLiteral("fmSpider"));
    setMinimumSize(820, 560);
    resize(1100, 740);

    buildLayout();
    qApp->installEventFilter(new HintDuration(this));
    registerBuiltInTools();
    buildMenus();
    RegisterSubsystemTools(this);

    // Creation, as the window is made before its first show.
    const QString appName = applicationName();
    QGuiApplication::setApplicationDisplayName(appName);
    setWindowTitle(appName);
    m_wizards = Registry::value(QStringLiteral("ShowWizards")) == QLatin1String("1");
    m_pendingSchedule = Registry::value(QStringLiteral("RunSheduler")) == QLatin1String("1");
    openTool(Tool::ProjectFunctions, Origin::Program);
    m_projectTabs->setCurrentIndex(0);
    SetMainWindowExists(true);

    ProjectHost& host = CurrentProjectHost();
    host.showProject = [this] { ShowProject(); };
    host.storeProject = [this] { StoreProject(); };
    host.setCaption = [this](const QString& caption) { setWindowTitle(caption); };
}

TfmSpider::~TfmSpider()
{
    ProjectHost& host = CurrentProjectHost();
    host.showProject = nullptr;
    host.storeProject = nullptr;
    host.setCaption = nullptr;
    SetMainWindowExists(false);
    if (g_instance == this)
        g_instance = nullptr;
}

TfmSpider* TfmSpider::instance()
{
    return g_instance;
}

QString TfmSpider::applicationName() const
{
    const QString name = DecodedAppName();
    return name.isEmpty() ? QStringLiteral("Zephlon") : name;
}

// ---- layout -------------------------------------------------------------------

void TfmSpider::buildLayout()
{
    auto* central = new QWidget(this);
    auto* outer = new QHBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    m_leftColumn = new QWidget;
    m_leftColumn->setObjectName(QStringLiteral("leftColumn"));
    m_leftLayout = new QVBoxLayout(m_leftColumn);
    m_leftLayout->setContentsMargins(6, 8, 6, 8);
    m_leftLayout->setSpacing(2);
    m_leftScroll = new QScrollArea;
    m_leftScroll->setObjectName(QStringLiteral("leftScroll"));
    m_leftScroll->setWidget(m_leftColumn);
    m_leftScroll->setWidgetResizable(true);
    m_leftScroll->setFrameShape(QFrame::NoFrame);
    m_leftScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_leftScroll->setFixedWidth(132);
    m_leftScroll->setStyleSheet(
        QStringLiteral("QScrollArea, #leftColumn { background: #1f3a5f; }"
                       "#leftColumn QToolButton { color: #eef3fa; border: none; border-radius: 6px; padding: 4px; }"
                       "#leftColumn QToolButton:hover, #leftColumn QToolButton:focus { background: #2d5286; }"
                       "#leftColumn QToolButton:checked { background: #3a68a8; }"
                       "#leftColumn QLabel { color: #a9c1e0; font-size: 8pt; padding-top: 8px; }"));
    outer->addWidget(m_leftScroll);
    m_leftFit = new ToolColumnFit(m_leftScroll);

    auto* right = new QWidget;
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);

    auto* titleArea = new QFrame;
    titleArea->setObjectName(QStringLiteral("titleArea"));
    titleArea->setStyleSheet(QStringLiteral("#titleArea { background: #eaf0f8; border-bottom: 1px solid #c5d3e6; }"));
    auto* titleColumn = new QVBoxLayout(titleArea);
    titleColumn->setContentsMargins(12, 8, 12, 8);
    titleColumn->setSpacing(6);
    auto* titleLayout = new QHBoxLayout;
    titleLayout->setSpacing(10);
    titleColumn->addLayout(titleLayout);
    m_titlePicture = new QLabel;
    m_titlePicture->setObjectName(QStringLiteral("titlePicture"));
    m_titlePicture->setFixedSize(40, 40);
    m_title = new QLabel;
    m_title->setObjectName(QStringLiteral("title"));
    QFont titleFont = m_title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_subtitle = new QLabel;
    m_subtitle->setObjectName(QStringLiteral("subtitle"));
    m_subtitle->setStyleSheet(QStringLiteral("color: #4a5d78;"));
    m_subtitle->setWordWrap(true);
    titleLayout->addWidget(m_titlePicture);
    titleLayout->addWidget(m_title);
    titleLayout->addSpacing(10); // the subtitle sits 10 pixels right of the title
    titleLayout->addWidget(m_subtitle, 1);
    // The tool's header panel gets a row of its own, so its buttons keep their captions.
    m_panelHost = new QHBoxLayout;
    m_panelHost->setContentsMargins(0, 0, 0, 0);
    titleColumn->addLayout(m_panelHost);
    rightLayout->addWidget(titleArea);

    m_stack = new QStackedWidget;
    m_stack->setObjectName(QStringLiteral("pages"));
    rightLayout->addWidget(m_stack, 1);
    outer->addWidget(right, 1);
    setCentralWidget(central);

    m_status1 = new QLabel;
    m_status1->setObjectName(QStringLiteral("status1"));
    m_status2 = new QLabel;
    m_status2->setObjectName(QStringLiteral("status2"));
    statusBar()->addWidget(m_status1, 1);
    statusBar()->addWidget(m_status2, 2);
}

void TfmSpider::registerBuiltInTools()
{
    ToolEntry project;
    project.tool = Tool::ProjectFunctions;
    project.buttonCaption = tr("Project\nFunctions");
    project.picture = 0;
    project.title = tr("Project functions");
    project.createPage = [](TfmSpider* w) -> QWidget* {
        w->m_projectTabs = new QTabWidget;
        w->m_projectTabs->setObjectName(QStringLiteral("projectTabs"));
        QObject::connect(w->m_projectTabs, &QTabWidget::currentChanged, w, [w](int index) {
            // A tab selected by hand starts its wizard while the wizards flag is on.
            if (w->m_switchingTabs || !w->m_wizards)
                return;
            for (const ProjectTabEntry& t : w->m_projectTabEntries) {
                if (w->m_projectTabs->widget(index) == t.page && t.wizard && CheckResources(5, true))
                    t.wizard();
            }
        });
        w->m_projectSettings = new TFrameProjectSetting;
        w->m_projectTabs->addTab(w->m_projectSettings, tr("Project Settings"));
        QObject::connect(w->m_projectSettings, &TFrameProjectSetting::nextRequested, w, [w] {
            // Without a "Spider" tab "Next" stays on the settings.
            if (w->projectTab(SpiderTab))
                w->openProjectTab(SpiderTab, Origin::Program);
        });
        return w->m_projectTabs;
    };
    project.createPanel = [](TfmSpider* w) -> QWidget* {
        auto* panel = new TpnProjectFunction;
        QObject::connect(panel, &TpnProjectFunction::firstTabRequested, w, [w] {
            if (w->m_projectTabs)
                w->m_projectTabs->setCurrentIndex(SettingsTab);
        });
        return panel;
    };
    project.step = [](TfmSpider* w, Origin) { w->setStatusTexts(QString(), QString()); };
    registerTool(project);

    ToolEntry manual;
    manual.tool = Tool::ManualSubmit;
    manual.heading = tr("Advanced Submission Tools");
    manual.buttonCaption = tr("Manual/Paid \nSubmit");
    manual.picture = 4;
    manual.title = tr("Manual Submit");
    manual.createPage = [](TfmSpider*) -> QWidget* { return new ManualSubmitPage; };
    manual.step = [](TfmSpider* w, Origin) {
        if (auto* p = qobject_cast<ManualSubmitPage*>(w->page(Tool::ManualSubmit)))
            p->goToMainPage();
    };
    registerTool(manual);

    ToolEntry search;
    search.tool = Tool::Search;
    search.buttonCaption = tr("Search");
    search.picture = 20;
    search.title = tr("Search engines");
    search.toolsMenuText = tr("Search");
    search.availableDuringUpdate = true;
    search.createPage = [](TfmSpider* w) -> QWidget* {
        auto* page = new SearchEnginesPage;
        page->keywords = [w] { return w->m_projectSettings ? w->m_projectSettings->keywords() : QStringList(); };
        page->addKeyword = [w](const QString& word) {
            if (w->m_projectSettings)
                w->m_projectSettings->appendKeyword(word);
        };
        return page;
    };
    search.step = [](TfmSpider* w, Origin) {
        if (auto* p = w->searchPage())
            p->reload(w->m_projectSettings ? w->m_projectSettings->keywords() : QStringList());
    };
    registerTool(search);

    ToolEntry linkage;
    linkage.tool = Tool::Linkage;
    linkage.buttonCaption = tr("Linkage");
    linkage.picture = 22;
    linkage.title = tr("Linkage");
    linkage.toolsMenuText = tr("Linkage");
    linkage.availableDuringUpdate = true;
    linkage.createPage = [](TfmSpider*) -> QWidget* { return new LinkagePage; };
    linkage.step = [](TfmSpider* w, Origin) {
        if (auto* p = w->linkagePage())
            p->reload();
    };
    registerTool(linkage);
}

void TfmSpider::registerTool(ToolEntry entry)
{
    const auto it =
        std::find_if(m_tools.begin(), m_tools.end(), [&](const ToolEntry& s) { return s.tool == entry.tool; });
    if (it != m_tools.end())
        *it = std::move(entry);
    else
        m_tools.push_back(std::move(entry));
    // Keep the left column in the order of the tools' panel kinds, manual submission after "Submit".
    std::stable_sort(m_tools.begin(), m_tools.end(), [](const ToolEntry& a, const ToolEntry& b) {
        auto rank = [](Tool t) {
            const int kind = static_cast<int>(t);
            return t == Tool::ManualSubmit ? 25 : kind * 10;
        };
        return rank(a.tool) < rank(b.tool);
    });
    rebuildToolButtons();
    if (m_toolsMenu)
        rebuildToolMenus();
}

void TfmSpider::registerProjectPart(ProjectPart part)
{
    m_projectParts.push_back(std::move(part));
}

void TfmSpider::rebuildToolButtons()
{
    while (QLayoutItem* item = m_leftLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QWidget* previous = nullptr;
    for (const ToolEntry& s : m_tools) {
        if (s.buttonCaption.isEmpty())
            continue;
        if (!s.heading.isEmpty()) {
            auto* heading = new QLabel(s.heading);
            heading->setWordWrap(true);
            heading->setAlignment(Qt::AlignCenter);
            m_leftLayout->addWidget(heading);
        }
        auto* button = new PictureButton(s.buttonCaption, picture(s.picture), picture(s.picture + 1));
        button->setObjectName(QStringLiteral("toolButton%1").arg(static_cast<int>(s.tool)));
        button->setToolTip(s.title);
        const Tool tool = s.tool;
        connect(button, &QToolButton::clicked, this, [this, tool] { openTool(tool, Origin::Button); });
        m_leftLayout->addWidget(button);
        if (previous)
            setTabOrder(previous, button);
        previous = button;
    }
    m_leftLayout->addStretch(1);
    if (m_leftFit)
        m_leftFit->fit();
}

void TfmSpider::buildMenus()
{
    m_projectsMenu = menuBar()->addMenu(tr("&Projects"));
    m_wizardsMenu = menuBar()->addMenu(tr("&Wizards"));
    m_toolsMenu = menuBar()->addMenu(tr("&Tools"));
    m_helpMenu = menuBar()->addMenu(tr("&Help"));
    m_projectsMenu->setObjectName(QStringLiteral("menuProjects"));
    m_wizardsMenu->setObjectName(QStringLiteral("menuWizards"));
    m_toolsMenu->setObjectName(QStringLiteral("menuTools"));
    m_helpMenu->setObjectName(QStringLiteral("menuHelp"));

    // The first five switch to the project page, then act as the panel's buttons.
    auto projectAction = [this](const QString& text, void (TpnProjectFunction::*slot)(), const QKeySequence& key) {
        QAction* a = m_projectsMenu->addAction(text, this, [this, slot] {
            openTool(Tool::ProjectFunctions, Origin::ToolsMenu);
            if (auto* p = qobject_cast<TpnProjectFunction*>(m_panel))
                (p->*slot)();
        });
        a->setShortcut(key);
        return a;
    };
    projectAction(tr("New"), &TpnProjectFunction::createNewProject, QKeySequence::New);
    projectAction(tr("Choose"), &TpnProjectFunction::openPreviousProject, QKeySequence::Open);
    projectAction(tr("Rename"), &TpnProjectFunction::renameProject, QKeySequence(Qt::Key_F2));
    projectAction(tr("Save Now"), &TpnProjectFunction::saveProject, QKeySequence::Save);
    projectAction(tr("Save As"), &TpnProjectFunction::saveProjectAs, QKeySequence::SaveAs);
    m_projectsMenu->addAction(tr("Import previous sessions"), this, [this] {
        TfrmImportProject dialog(this);
        dialog.exec();
    });
    m_projectsMenu->addSeparator();
    m_projectsMenu->addAction(tr("Backup projects"), this, [this] { BackupDatabase(); });
    m_projectsMenu->addAction(tr("Restore projects"), this, [this] { RestoreDatabase(); });
    m_projectsMenu->addSeparator();
    QAction* exitAction = m_projectsMenu->addAction(tr("Exit"), this, [this] { close(); });
    exitAction->setShortcut(QKeySequence::Quit);

    m_helpMenu->addAction(tr("Help"), this, [] { ShowHelp(QStringLiteral("General.html")); })
        ->setShortcut(QKeySequence::HelpContents);
    m_helpMenu->addAction(tr("Support Form"), this, [] { ReportToSupport({}); });
    m_helpMenu->addAction(tr("About"), this, [this] {
        TfmAbout about(this);
        about.exec();
    });

    rebuildToolMenus();
}

void TfmSpider::rebuildToolMenus()
{
    m_toolsMenu->clear();
    m_toolsMenu->addAction(tr("Project settings"), this, [this] { openProjectTab(SettingsTab, Origin::ToolsMenu); });
    for (const ProjectTabEntry& t : m_projectTabEntries) {
        const ProjectTab tab = t.tab;
        if (!t.toolsMenuText.isEmpty())
            m_toolsMenu->addAction(t.toolsMenuText, this, [this, tab] { openProjectTab(tab, Origin::ToolsMenu); });
    }
    for (const ToolEntry& s : m_tools) {
        if (s.toolsMenuText.isEmpty())
            continue;
        const Tool tool = s.tool;
        m_toolsMenu->addAction(s.toolsMenuText, this, [this, tool] { openTool(tool, Origin::ToolsMenu); });
    }
    m_toolsMenu->addSeparator();
    m_toolsMenu->addAction(tr("System options"), this, [this] {
        TfrmSystem dialog(this);
        connect(&dialog, &TfrmSystem::showWizardsChanged, this, [this](bool on) { m_wizards = on; });
        dialog.exec();
    });

    m_wizardsMenu->clear();
    for (const ProjectTabEntry& t : m_projectTabEntries) {
        const ProjectTab tab = t.tab;
        if (!t.wizardsMenuText.isEmpty())
            m_wizardsMenu->addAction(t.wizardsMenuText, this, [this, tab] { openProjectTabWithWizard(tab); });
    }
    for (const ToolEntry& s : m_tools) {
        if (s.wizardsMenuText.isEmpty())
            continue;
        const Tool tool = s.tool;
        m_wizardsMenu->addAction(s.wizardsMenuText, this, [this, tool] { openTool(tool, Origin::WizardsMenu); });
    }
    m_wizardsMenu->menuAction()->setEnabled(!m_wizardsMenu->isEmpty());
}

// ---- tools --------------------------------------------------------------------

const TfmSpider::ToolEntry* TfmSpider::toolEntry(Tool tool) const
{
    const auto it = std::find_if(m_tools.begin(), m_tools.end(), [&](const ToolEntry& s) { return s.tool == tool; });
    return it == m_tools.end() ? nullptr : &*it;
}

QWidget* TfmSpider::page(Tool tool) const
{
    const auto it = m_pages.find(tool);
    return it == m_pages.end() ? nullptr : it->second;
}

SearchEnginesPage* TfmSpider::searchPage() const
{
    return qobject_cast<SearchEnginesPage*>(page(Tool::Search));
}

LinkagePage* TfmSpider::linkagePage() const
{
    return qobject_cast<LinkagePage*>(page(Tool::Linkage));
}

QWidget* TfmSpider::ensurePage(Tool tool)
{
    if (QWidget* existing = page(tool))
        return existing;
    const ToolEntry* s = toolEntry(tool);
    if (!s || !s->createPage)
        return nullptr;
    QWidget* created = s->createPage(this);
    created->setObjectName(created->objectName().isEmpty() ? QStringLiteral("page%1").arg(static_cast<int>(tool))
                                                           : created->objectName());
    m_pages[tool] = created;
    m_stack->addWidget(created);
    return created;
}

void TfmSpider::setPanel(Tool tool, QWidget* newPanel)
{
    if (m_panel) {
        m_panelHost->removeWidget(m_panel);
        delete m_panel;
        m_panel = nullptr;
    }
    m_panelKind = tool;
    m_panel = newPanel;
    if (m_panel)
        m_panelHost->addWidget(m_panel);
}

void TfmSpider::openTool(Tool tool, Origin origin)
{
    const ToolEntry* s = toolEntry(tool);
    if (!s)
        return;
    if (m_updateRunning && !s->availableDuringUpdate)
        return;
    if (s->resourcesPercent > 0 && !CheckResources(s->resourcesPercent, false))
        return;

    // Tools without a panel of their own (manual submission) keep the panel kind as it was.
    if (s->createPanel && m_panelKind != tool)
        setPanel(tool, s->createPanel(this));
    else if (!s->createPanel && tool != Tool::ManualSubmit && m_panelKind != tool)
        setPanel(tool, nullptr);

    QWidget* p = ensurePage(tool);
    if (p)
        m_stack->setCurrentWidget(p);
    m_currentTool = tool;
    setTitle(s->title, s->subtitle, s->picture);
    if (s->step)
        s->step(this, origin);

    // The start-action timer opens tools as a left-column button would.
    const bool wantWizard = origin == Origin::WizardsMenu || (origin == Origin::Button && m_wizards);
    if (s->wizard && wantWizard && CheckResources(5, true))
        s->wizard(this);
}

void TfmSpider::openProjectTab(ProjectTab tab, Origin origin)
{
    openTool(Tool::ProjectFunctions, origin == Origin::WizardsMenu ? Origin::ToolsMenu : origin);
    QWidget* target = projectTab(tab);
    if (m_projectTabs && target) {
        // Chosen by the program, not by hand: no wizard.
        m_switchingTabs = true;
        m_projectTabs->setCurrentWidget(target);
        m_switchingTabs = false;
    }
}

void TfmSpider::addProjectTab(ProjectTab tab, QWidget* pageWidget, const QString& title, const QString& toolsMenuText,
                              const QString& wizardsMenuText, std::function<void()> wizard)
{
    ensurePage(Tool::ProjectFunctions);
    m_projectTabEntries.push_back({tab, pageWidget, title, toolsMenuText, wizardsMenuText, std::move(wizard)});
    std::sort(m_projectTabEntries.begin(), m_projectTabEntries.end(),
              [](const ProjectTabEntry& a, const ProjectTabEntry& b) { return a.tab < b.tab; });
    m_switchingTabs = true;
    int index = 1; // after "Project Settings"
    for (const ProjectTabEntry& t : m_projectTabEntries) {
        if (t.tab == tab)
            m_projectTabs->insertTab(index, pageWidget, title);
        ++index;
    }
    m_switchingTabs = false;
    rebuildToolMenus();
}

QWidget* TfmSpider::projectTab(ProjectTab tab) const
{
    for (const ProjectTabEntry& t : m_projectTabEntries) {
        if (t.tab == tab)
            return t.page;
    }
    return tab == SettingsTab ? m_projectSettings : nullptr;
}

void TfmSpider::openProjectTabWithWizard(ProjectTab tab)
{
    openProjectTab(tab, Origin::ToolsMenu);
    for (const ProjectTabEntry& t : m_projectTabEntries) {
        if (t.tab == tab && t.wizard && CheckResources(5, true))
            t.wizard();
    }
}

void TfmSpider::setTitle(const QString& title, const QString& subtitle, int pictureIndex)
{
    m_title->setText(title);
    m_subtitle->setText(subtitle);
    if (pictureIndex >= 0)
        m_titlePicture->setPixmap(picture(pictureIndex).pixmap(QSize(40, 40)));
    else
        m_titlePicture->clear();
}

QString TfmSpider::titleText() const
{
    return m_title->text();
}

QString TfmSpider::subtitleText() const
{
    return m_subtitle->text();
}

void TfmSpider::setStatusTexts(const QString& first, const QString& second)
{
    m_status1->setText(first);
    m_status2->setText(second);
}

QString TfmSpider::statusText(int panelIndex) const
{
    return panelIndex == 0 ? m_status1->text() : m_status2->text();
}

void TfmSpider::setDialer(std::unique_ptr<TAutoDialer> dialer)
{
    m_dialer = std::move(dialer);
}

// ---- first show and the start action ------------------------------------------

void TfmSpider::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_firstShowDone) {
        m_firstShowDone = true;
        firstShow();
    }
}

void TfmSpider::firstShow()
{
    if (!Data)
        return;
    const int last = toQ(Data->System->FieldByName("LPROJ_ID")->AsString()).trimmed().toInt();
    bool opened = false;
    if (last > 0)
        opened = OpenProject(QString::number(last)) != QLatin1String("-1");
    if (!opened)
        NewDefaultProject();
    QTimer::singleShot(startActionDelayMs, this, [this] { runStartAction(); });
}

void TfmSpider::runStartAction()
{
    switch (m_startAction) {
    case 100:
    case 200: {
        openTool(Tool::ProjectFunctions, Origin::Program);
        if (auto* p = qobject_cast<TpnProjectFunction*>(m_panel)) {
            if (m_startAction == 100)
                p->createNewProject();
            else
                p->openPreviousProject();
        }
        break;
    }
    case 300:
        openTool(Tool::Submission, Origin::Button);
        break;
    case 400:
        openTool(Tool::Scheduler, Origin::Button);
        break;
    case 500:
        openTool(Tool::Updater, Origin::Button);
        break;
    case 600:
        openTool(Tool::Ranking, Origin::Button);
        break;
    case 700:
        openTool(Tool::Doorway, Origin::Button);
        break;
    case 800:
        openTool(Tool::Analyzer, Origin::Button);
        break;
    case 900:
        openTool(Tool::MetaTag, Origin::Button);
        break;
    default:
        break;
    }
}

// ---- the project ----------------------------------------------------------------

void TfmSpider::ShowProject()
{
    if (m_projectSettings)
        m_projectSettings->showProject();
    fillUrlLists();
    std::vector<const ProjectPart*> parts;
    for (const ProjectPart& p : m_projectParts)
        parts.push_back(&p);
    std::stable_sort(parts.begin(), parts.end(),
                     [](const ProjectPart* a, const ProjectPart* b) { return a->showOrder < b->showOrder; });
    for (const ProjectPart* p : parts) {
        if (p->show)
            p->show();
    }
}

void TfmSpider::StoreProject()
{
    std::vector<const ProjectPart*> parts;
    for (const ProjectPart& p : m_projectParts)
        parts.push_back(&p);
    std::stable_sort(parts.begin(), parts.end(),
                     [](const ProjectPart* a, const ProjectPart* b) { return a->storeOrder < b->storeOrder; });
    // Parts with a negative order (the class and engine selection) come before the project page.
    for (const ProjectPart* p : parts) {
        if (p->storeOrder < 0 && p->store)
            p->store();
    }
    if (m_projectSettings)
        m_projectSettings->storeProject();
    for (const ProjectPart* p : parts) {
        if (p->storeOrder >= 0 && p->storeOrder < 50 && p->store)
            p->store();
    }
    storeUrls();
    for (const ProjectPart* p : parts) {
        if (p->storeOrder >= 50 && p->store)
            p->store();
    }
}

void TfmSpider::fillUrlLists()
{
    m_spiderUrls.clear();
    m_submitUrls.clear();
    if (!Data || !Data->Links)
        return;
    TMySimpleTable* links = Data->Links;
    // A large URL list costs the lists below, not a copy of the table.
    m_spiderUrls.reserve(links->RecordCount());
    m_submitUrls.reserve(links->RecordCount());
    for (int i = 0; i < links->RecordCount(); ++i) {
        const auto field = [&](const char* name) { return FieldOfRow(*links, i, name); };
        UrlList::Entry e;
        const std::string url = field("Url")->AsString();
        e.urlUtf8 = isValidUtf8(url) ? QByteArray::fromStdString(url) : toQ(url).toUtf8();
        e.linkId = field("Link_ID")->AsInteger();
        e.checked = field("Selected")->AsBoolean();
        e.lastSubmit = field("LastURLSubmit")->AsFloat();
        m_spiderUrls.append(e);
        m_submitUrls.append(e);
    }
    if (links->State() == TMySimpleTable::dsBrowse && links->RecordCount() > 0)
        links->First();
}

void TfmSpider::storeUrls()
{
    if (!Data || !Data->Links)
        return;
    TMySimpleTable* links = Data->Links;
    UrlList& source = m_urlSourceIsSubmission ? m_submitUrls : m_spiderUrls;
    // One pass over the table instead of a Locate per entry.
    const auto fieldOfRow = [links](int row, const char* name) { return FieldOfRow(*links, row, name); };
    QHash<int, int> rowOfId;
    for (int i = 0; i < links->RecordCount(); ++i)
        rowOfId.insert(fieldOfRow(i, "Link_ID")->AsInteger(), i);
    for (int i = 0; i < source.size(); ++i) {
        const UrlList::Entry& e = source.at(i);
        const auto it = e.linkId != 0 ? rowOfId.constFind(e.linkId) : rowOfId.constEnd();
        if (it != rowOfId.constEnd()) {
            if (fieldOfRow(*it, "Selected")->AsBoolean() != e.checked)
                fieldOfRow(*it, "Selected")->SetAsBoolean(e.checked);
            continue;
        }
        links->Append();
        links->FieldByName("Url")->SetAsString(e.urlUtf8.toStdString());
        links->FieldByName("Selected")->SetAsBoolean(e.checked);
        links->Post();
        const int id = links->FieldByName("Link_ID")->AsInteger();
        rowOfId.insert(id, links->RecNo());
        source.setLinkId(i, id);
    }
}

void TfmSpider::AddUrl(const QString& url)
{
    const QString text = url.trimmed();
    if (text.isEmpty() || m_spiderUrls.contains(text) || !Data || !Data->Links)
        return;
    TMySimpleTable* links = Data->Links;
    links->Append();
    links->FieldByName("Url")->SetAsString(fromQ(text));
    links->FieldByName("Selected")->SetAsBoolean(false);
    links->Post();
    const int id = links->FieldByName("Link_ID")->AsInteger();
    Pump::processEvents();
    UrlList::Entry e;
    e.setUrl(text);
    e.linkId = id;
    m_spiderUrls.append(e);
    m_submitUrls.append(e);
}

// ---- backup and restore -----------------------------------------------------------

void TfmSpider::BackupDatabase()
{
    const QString file =
        FileDialogs::saveFile(this, tr("Backup projects"), Paths::home() + QStringLiteral("backup.pdz"),
                              tr("Backup (*.pdz)"), QStringLiteral("pdz"));
    if (file.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const bool ok = DatabaseBackup::backup(Paths::home(), file, &error);
    QApplication::restoreOverrideCursor();
    if (!ok) {
        // A backup that failed is not reported as made.
        Prompt::message(error, Prompt::Kind::Error);
        return;
    }
    Prompt::message(tr("Backup completed in %1").arg(file), Prompt::Kind::Information);
}

void TfmSpider::RestoreDatabase()
{
    const QString file = FileDialogs::openFile(this, tr("Restore projects"),
                                               Paths::home() + QStringLiteral("backup.pdz"), tr("Backup (*.pdz)"));
    if (file.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const bool ok = DatabaseBackup::restore(file, Paths::home(), &error);
    QApplication::restoreOverrideCursor();
    if (!ok) {
        // A refused archive changes nothing: say so and keep running.
        Prompt::message(tr("Restore failed: nothing was changed.\n%1").arg(error), Prompt::Kind::Error);
        return;
    }
    Prompt::message(tr("Restore completed from %1\rMust reboot the main program ").arg(file),
                    Prompt::Kind::Information);
    DatabaseBackup::endAfterRestore();
}

// ---- closing ----------------------------------------------------------------------

bool TfmSpider::closeQuery()
{
    if (stopInternalScheduler)
        stopInternalScheduler();
    m_pendingSchedule = computePendingSchedule ? computePendingSchedule() : m_pendingSchedule;

    if (Data && Data->Project && Data->Project->RecordCount() > 0 && !saveProjectBeforeClosing()) {
        if (resumeInternalScheduler)
            resumeInternalScheduler();
        return false;
    }

    if (m_dialer && m_dialer->Status() != DialerStatus::ConnectedClose) {
        if (Prompt::message(tr("Do you want to terminate the connection?"), Prompt::Kind::Warning,
                            Prompt::Yes | Prompt::No) == Prompt::Yes) {
            m_dialer->HangUp();
            m_dialer.reset();
        }
    }
    return true;
}

bool TfmSpider::saveProjectBeforeClosing()
{
    for (;;) {
        // A default project is offered a name (Cancel keeps the program open);
        // a named one is saved as it stands.
        bool saved = (IsDefaultProjectCurrent() ? SaveProjectAs(2) : SaveProject()) != QLatin1String("-1");
        if (!saved && !LastProjectSaveFailed()) {
            // Refused by the user: the project table is still written.
            Data->Project->SaveToFile(fromQ(Paths::db() + QStringLiteral("project.pdb")));
            return false;
        }
        if (saved) {
            if (!IsDefaultProjectCurrent()) {
                Data->System->First();
                Data->System->FieldByName("LPROJ_ID")->SetAsString(std::to_string(CurrentProjectId()));
            }
            saved = Data->Project->SaveToFile(fromQ(Paths::db() + QStringLiteral("project.pdb")));
        }
        if (saved)
            return true;
        // The store has said what went wrong; closing now would lose the work.
        const Prompt::Button answer =
            Prompt::message(tr("The project could not be saved.\n\n"
                               "Yes: try to save it again.\n"
                               "No: close without saving (changes since the last save are lost).\n"
                               "Cancel: keep the program open."),
                            Prompt::Kind::Warning, Prompt::Yes | Prompt::No | Prompt::Cancel);
        if (answer == Prompt::No)
            return true;
        if (answer != Prompt::Yes)
            return false;
    }
}

void TfmSpider::closeEvent(QCloseEvent* event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    if (!closeQuery()) {
        event->ignore();
        return;
    }
    m_closing = true;
    event->accept();
    emit closed();
}
