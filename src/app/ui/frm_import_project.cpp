#include "app/ui/frm_import_project.h"

#include "app/data.h"
#include "app/session_file.h"
#include "platform/file_dialogs.h"
#include "platform/prompt.h"
#include "platform/pump.h"
#include "platform/text.h"
#include "record_store/tables.h"
#include "submission/ui/form_choose_category.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cmath>

std::function<int()> TfrmImportProject::categoryChooserHook;

namespace {

QPushButton* button(QWidget* parent, const QString& text, const char* name)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

TfrmImportProject::TfrmImportProject(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmImportProject"));
    setWindowTitle(tr("Import previous sessions"));
    setModal(true);
    m_usedNames = SessionImport::projectNames();

    m_pages = new QStackedWidget(this);

    // Begin
    auto* begin = new QWidget(m_pages);
    auto* beginText = new QLabel(tr("Projects saved by an older version of the program are kept in a session file, "
                                    "\"session.zro\", with one \".zro\" file per project beside it.\n\n"
                                    "Browse: pick the session file yourself.\n"
                                    "Locate: search a folder and every folder below it for session files."),
                                 begin);
    beginText->setWordWrap(true);
    auto* browseButton = button(begin, tr("Browse"), "btnBrowse");
    auto* locateButton = button(begin, tr("Locate"), "btnLocate");
    connect(browseButton, &QPushButton::clicked, this, &TfrmImportProject::browse);
    connect(locateButton, &QPushButton::clicked, this, &TfrmImportProject::locate);
    auto* beginButtons = new QHBoxLayout;
    beginButtons->addWidget(browseButton);
    beginButtons->addWidget(locateButton);
    beginButtons->addStretch(1);
    auto* beginLayout = new QVBoxLayout(begin);
    beginLayout->addWidget(beginText);
    beginLayout->addLayout(beginButtons);
    beginLayout->addStretch(1);
    m_pages->addWidget(begin);

    // Choose projects
    auto* choose = new QWidget(m_pages);
    m_projects = new QListWidget(choose);
    m_projects->setObjectName(QStringLiteral("clbProjects"));
    connect(m_projects, &QListWidget::itemChanged, this, [this] { updateImportButton(); });
    auto* checkAllButton = button(choose, tr("Check All"), "btnCheckAll");
    auto* uncheckAllButton = button(choose, tr("Uncheck All"), "btnUncheckAll");
    auto* backButton = button(choose, tr("Back"), "btnBack");
    m_import = button(choose, tr("Import"), "btnImport");
    m_import->setEnabled(false);
    connect(checkAllButton, &QPushButton::clicked, this, &TfrmImportProject::checkAll);
    connect(uncheckAllButton, &QPushButton::clicked, this, &TfrmImportProject::uncheckAll);
    connect(backButton, &QPushButton::clicked, this, &TfrmImportProject::back);
    connect(m_import, &QPushButton::clicked, this, &TfrmImportProject::importChecked);
    auto* chooseButtons = new QHBoxLayout;
    chooseButtons->addWidget(checkAllButton);
    chooseButtons->addWidget(uncheckAllButton);
    chooseButtons->addStretch(1);
    chooseButtons->addWidget(backButton);
    chooseButtons->addWidget(m_import);
    auto* chooseLayout = new QVBoxLayout(choose);
    chooseLayout->addWidget(new QLabel(tr("Choose projects"), choose));
    chooseLayout->addWidget(m_projects, 1);
    chooseLayout->addLayout(chooseButtons);
    m_pages->addWidget(choose);

    // Progress
    auto* progressPage = new QWidget(m_pages);
    m_progressName = new QLabel(progressPage);
    m_progressName->setObjectName(QStringLiteral("lblProjectName"));
    m_progress = new QProgressBar(progressPage);
    m_progress->setObjectName(QStringLiteral("pbImport"));
    m_progress->setRange(0, 100);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(tr("Project Name :"), progressPage));
    nameRow->addWidget(m_progressName, 1);
    auto* progressLayout = new QVBoxLayout(progressPage);
    progressLayout->addStretch(1);
    progressLayout->addLayout(nameRow);
    progressLayout->addWidget(m_progress);
    progressLayout->addStretch(1);
    m_pages->addWidget(progressPage);

    // Search
    auto* search = new QWidget(m_pages);
    m_startFolder = new QLineEdit(QDir::homePath(), search);
    m_startFolder->setObjectName(QStringLiteral("edStartFolder"));
    auto* folderButton = button(search, tr("Browse"), "btnBrowseFolder");
    connect(folderButton, &QPushButton::clicked, this, &TfrmImportProject::browseStartFolder);
    m_folderLine = new QLabel(search);
    m_folderLine->setObjectName(QStringLiteral("lblFolder"));
    m_folderLine->setTextFormat(Qt::PlainText);
    m_found = new QListWidget(search);
    m_found->setObjectName(QStringLiteral("lbFound"));
    m_startSearch = button(search, tr("Start Search"), "btnStartSearch");
    m_stop = button(search, tr("Stop"), "btnStop");
    m_stop->setEnabled(false);
    auto* searchBack = button(search, tr("Back"), "btnSearchBack");
    auto* select = button(search, tr("Select"), "btnSelect");
    connect(m_startSearch, &QPushButton::clicked, this, &TfrmImportProject::startSearch);
    connect(m_stop, &QPushButton::clicked, this, &TfrmImportProject::stopSearch);
    connect(searchBack, &QPushButton::clicked, this, [this] {
        stopSearch();
        m_pages->setCurrentIndex(BeginPage);
    });
    connect(select, &QPushButton::clicked, this, &TfrmImportProject::selectFound);
    connect(m_found, &QListWidget::itemDoubleClicked, this, &TfrmImportProject::selectFound);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(new QLabel(tr("Start folder"), search));
    folderRow->addWidget(m_startFolder, 1);
    folderRow->addWidget(folderButton);
    auto* searchButtons = new QHBoxLayout;
    searchButtons->addWidget(m_startSearch);
    searchButtons->addWidget(m_stop);
    searchButtons->addStretch(1);
    searchButtons->addWidget(searchBack);
    searchButtons->addWidget(select);
    auto* searchLayout = new QVBoxLayout(search);
    searchLayout->addLayout(folderRow);
    searchLayout->addWidget(m_folderLine);
    searchLayout->addWidget(m_found, 1);
    searchLayout->addLayout(searchButtons);
    m_pages->addWidget(search);

    m_close = button(this, tr("Close"), "btnClose");
    auto* help = button(this, tr("Help"), "btnHelp");
    connect(m_close, &QPushButton::clicked, this, &TfrmImportProject::reject);
    connect(help, &QPushButton::clicked, this, &TfrmImportProject::showHelp);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_close);
    bottom->addWidget(help);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(bottom);
    resize(560, 400);
    m_pages->setCurrentIndex(BeginPage);
}

TfrmImportProject::~TfrmImportProject() = default;

TfrmImportProject::Page TfrmImportProject::page() const
{
    return static_cast<Page>(m_pages->currentIndex());
}

QString TfrmImportProject::folderLine() const
{
    return m_folderLine->text();
}

int TfrmImportProject::progress() const
{
    return m_progress->value();
}

bool TfrmImportProject::takeSession(const QString& path, Page backTo)
{
    if (!SessionFile::IsSessionFileName(fromQ(QFileInfo(path).fileName()))) {
        Prompt::message(tr("You can only select session.zro"), Prompt::Kind::Warning, Prompt::Ok);
        return false;
    }
    if (!m_session.load(path)) {
        Prompt::message(tr("Error. Invalid project format."), Prompt::Kind::Error, Prompt::Ok);
        return false;
    }
    m_projects->clear();
    for (const QString& name : m_session.names()) {
        auto* item = new QListWidgetItem(name, m_projects);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    m_backTo = backTo;
    updateImportButton();
    m_pages->setCurrentIndex(ProjectsPage);
    return true;
}

void TfrmImportProject::browse()
{
    const QString path = FileDialogs::openFile(this, tr("Open"), {}, tr("Old session (session.zro)"));
    if (!path.isEmpty())
        takeSession(path, BeginPage);
}

void TfrmImportProject::locate()
{
    m_pages->setCurrentIndex(SearchPage);
}

void TfrmImportProject::browseStartFolder()
{
    QString folder = FileDialogs::folder(this, tr("Start folder"), m_startFolder->text());
    if (folder.isEmpty())
        return;
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    m_startFolder->setText(folder);
}

void TfrmImportProject::startSearch()
{
    if (m_searching)
        return;
    m_found->clear();
    m_searching = true;
    m_stopRequested = false;
    m_startSearch->setEnabled(false);
    m_stop->setEnabled(true);
    m_search.start(m_startFolder->text().trimmed());
    int shown = 0;
    while (!m_stopRequested && m_search.step()) {
        m_folderLine->setText(QDir::toNativeSeparators(m_search.currentFolder()));
        for (; shown < m_search.found().size(); ++shown)
            m_found->addItem(QDir::toNativeSeparators(m_search.found().at(shown)));
        // Keeps the window live, so Stop and Close are pressed between folders.
        Pump::processEvents();
    }
    m_search.stop();
    m_searching = false;
    m_startSearch->setEnabled(true);
    m_stop->setEnabled(false);
    m_folderLine->setText(tr("DONE"));
    if (m_found->count() > 0 && !m_found->currentItem())
        m_found->setCurrentRow(0);
}

void TfrmImportProject::stopSearch()
{
    if (m_searching)
        m_stopRequested = true;
}

void TfrmImportProject::selectFound()
{
    QListWidgetItem* item = m_found->currentItem();
    if (!item)
        return;
    takeSession(QDir::fromNativeSeparators(item->text()), SearchPage);
}

void TfrmImportProject::back()
{
    m_pages->setCurrentIndex(m_backTo);
}

void TfrmImportProject::checkAll()
{
    for (int i = 0; i < m_projects->count(); ++i)
        m_projects->item(i)->setCheckState(Qt::Checked);
}

void TfrmImportProject::uncheckAll()
{
    for (int i = 0; i < m_projects->count(); ++i)
        m_projects->item(i)->setCheckState(Qt::Unchecked);
}

void TfrmImportProject::updateImportButton()
{
    bool any = false;
    for (int i = 0; i < m_projects->count() && !any; ++i)
        any = m_projects->item(i)->checkState() == Qt::Checked;
    m_import->setEnabled(any);
}

int TfrmImportProject::chooseCategory()
{
    if (categoryChooserHook)
        return categoryChooserHook();
    int first = 0;
    if (Data->Def_Cat->RecordCount() > 0)
        first = Data->Def_Cat->Records(0)->FieldByName("DEF_CAT_ID")->AsInteger();
    TFormChooseCategory chooser(first, this);
    chooser.exec();
    return chooser.categoryId();
}

void TfrmImportProject::importChecked()
{
    QStringList checked;
    for (int i = 0; i < m_projects->count(); ++i) {
        if (m_projects->item(i)->checkState() == Qt::Checked)
            checked << m_projects->item(i)->text();
    }
    if (checked.isEmpty())
        return;
    m_importing = true;
    m_pages->setCurrentIndex(ProgressPage);
    m_progress->setValue(0);
    const int step = static_cast<int>(std::lround(100.0 / checked.size()));
    for (const QString& name : checked) {
        Pump::processEvents();
        m_progressName->setText(name);
        const int id = m_session.importProject(name, m_usedNames, [this] { return chooseCategory(); });
        if (id >= 0)
            m_imported << id;
        m_progress->setValue(std::min(100, m_progress->value() + step));
    }
    // Imported rows are written now rather than at the next save, so they
    // survive whatever happens to the program before that.
    if (!m_imported.isEmpty() && !SessionImport::saveProjectTable())
        Prompt::message(tr("The imported projects could not be written to project.pdb; "
                           "they are kept in memory and written with the next save."),
                        Prompt::Kind::Error, Prompt::Ok);
    m_progress->setValue(100);
    m_close->setText(tr("Done."));
    m_importing = false;
    Prompt::message(tr("Importing the project(s) completed!"), Prompt::Kind::Information, Prompt::Ok);
}

void TfrmImportProject::showHelp()
{
    ShowHelp(QStringLiteral("ImportingSessions.html"));
}

void TfrmImportProject::reject()
{
    // Closing in the middle of a search or an import waits for its step to end.
    if (m_importing)
        return;
    m_stopRequested = true;
    QDialog::reject();
}

void TfrmImportProject::showEvent(QShowEvent* event)
{
    if (!m_modal)
        m_modal.emplace();
    QDialog::showEvent(event);
}

void TfrmImportProject::hideEvent(QHideEvent* event)
{
    m_modal.reset();
    QDialog::hideEvent(event);
}
