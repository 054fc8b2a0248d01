/*
 * Runs the update page, wrapping a TUpdater whose TFtpReport feeds the message list and progress
 * bar. The updater's hooks reach the main window for backup, status text and the running flag, and
 * reach this page for reloading tables and checking the online state. Update, DownloadScheduler
 * and DownloadProgram each return at once when Data or its system table is missing. Otherwise they
 * pass the system row and home path to the updater.
 */
#include "ftp/ui/frm_udater.h"

#include "app/data.h"
#include "app/ui/fm_spider.h"
#include "ftp/ftp_report.h"
#include "ftp/updater.h"
#include "platform/network_state.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "record_store/my_field.h"
#include "record_store/project_table.h"
#include "record_store/tables.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QVBoxLayout>

TfrmUdater::TfrmUdater(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmUdater"));
    m_report = new TFtpReport(this);
    m_updater = new TUpdater(m_report, this);
    lOnline = new QLabel;
    lOnline->setObjectName(QStringLiteral("lOnline"));
    auto* intro = new QLabel(tr("Update refreshes the engine database from the update server. A new program is taken "
                                "only when it carries the update key's signature; it replaces this one when the "
                                "program closes."));
    intro->setWordWrap(true);
    lstMessages = new QListWidget;
    lstMessages->setObjectName(QStringLiteral("lstMessages"));
    prgUpdate = new QProgressBar;
    prgUpdate->setObjectName(QStringLiteral("prgUpdate"));
    prgUpdate->setValue(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lOnline);
    layout->addWidget(intro);
    layout->addWidget(lstMessages, 1);
    layout->addWidget(prgUpdate);

    // Newest line first. Progress is clamped to the maximum, so 120 of 100 shows 100.
    connect(m_report, &TFtpReport::lineAdded, lstMessages, [this](const QString& line) { lstMessages->insertItem(0, line); });
    connect(m_report, &TFtpReport::progressChanged, prgUpdate, [this](int maximum, int position) {
        prgUpdate->setMaximum(maximum);
        prgUpdate->setValue(std::min(position, maximum));
    });
    connect(m_updater, &TUpdater::busyChanged, this, [](bool busy) {
        if (TfmSpider* main = TfmSpider::instance())
            main->setUpdateRunning(busy);
    });
    m_updater->backup = [] {
        if (TfmSpider* main = TfmSpider::instance())
            main->BackupDatabase();
    };
    m_updater->showStatus = [](const QString& text) {
        if (TfmSpider* main = TfmSpider::instance())
            main->setStatusTexts(QString(), text);
    };
    // After the updater replaces database files, the shared in-memory tables are read again from
    // disk.
    m_updater->tablesReplaced = [this] { reloadSharedTables(); };
    // The indicator and the updater read one state: an update never starts
    // behind a green "Online" that is not true, nor is refused under one.
    m_updater->online = [this] { return refreshOnline(); };
    refreshOnline();
}

bool TfrmUdater::refreshOnline()
{
    const bool online = NetworkState::online();
    lOnline->setText(online ? tr("Online") : tr("Offline"));
    lOnline->setStyleSheet(online ? QStringLiteral("color: green; font-weight: bold")
                                  : QStringLiteral("color: maroon; font-weight: bold"));
    // The main status bar is written only while this page is visible; the label is always updated.
    if (TfmSpider* main = TfmSpider::instance(); main && isVisible())
        main->setStatusTexts(connectionStatus(online), QString());
    return online;
}

QString TfrmUdater::connectionStatus(bool online)
{
    // The offline text is translated in the main window's context, so it matches the main window's
    // own wording.
    return online ? tr("Online") : QCoreApplication::translate("TfmSpider", "No active connection");
}

void TfrmUdater::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refreshOnline();
}

TfrmUdater::~TfrmUdater() = default;

bool TfrmUdater::busy() const
{
    return m_updater->busy();
}

QString TfrmUdater::programVersion()
{
    // The version --version prints: the one the published list is compared with.
    return QString::fromLatin1(kProgramVersion);
}

void TfrmUdater::reloadSharedTables()
{
    if (!Data)
        return;
    const std::string db = fromQ(Paths::db());
    // Missing tables are skipped. engine.pdb is loaded into both Engine and EngineCopy.
    auto reload = [&](TMyTable* table, const char* file) {
        if (table)
            table->LoadFromFile(db + file);
    };
    reload(Data->Category.get(), "category.pdb");
    reload(Data->Class.get(), "class.pdb");
    reload(Data->Def_Cat.get(), "def_cat.pdb");
    reload(Data->Engine.get(), "engine.pdb");
    reload(Data->EngineCopy.get(), "engine.pdb");
    reload(Data->FType.get(), "ftype.pdb");
    reload(Data->Popul.get(), "popul.pdb");
}

void TfrmUdater::Update()
{
    if (!Data || !Data->System)
        return;
    lstMessages->clear();
    std::string projectId;
    // The current project's id is kept so the same project row can be located again after the
    // update, whatever row the update leaves current.
    if (Data->Project && Data->Project->RecNo() >= 0)
        projectId = Data->Project->FieldByName("PROJ_ID")->AsString();
    const TUpdater::Outcome outcome = m_updater->UpdateDatabase(*Data->System, Paths::home());
    if (!projectId.empty() && Data->Project)
        Data->Project->Locate("PROJ_ID", projectId);
    // The system row is saved only when the update finished with Done.
    if (outcome == TUpdater::Outcome::Done)
        Data->System->SaveToFile(fromQ(Paths::db()) + "system.pdb");
}

void TfrmUdater::Terminate()
{
    m_updater->Terminate();
}

void TfrmUdater::DownloadScheduler()
{
    if (!Data || !Data->System)
        return;
    // The wait cursor covers the blocking call and is restored when it returns.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_updater->DownloadScheduler(*Data->System, Paths::home());
    QApplication::restoreOverrideCursor();
}

void TfrmUdater::DownloadProgram()
{
    if (!Data || !Data->System)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_updater->UpdateProgram(*Data->System, Paths::home(), programVersion());
    QApplication::restoreOverrideCursor();
}
