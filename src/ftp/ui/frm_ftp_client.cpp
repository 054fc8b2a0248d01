/*
 * Builds the FTP uploader page, with account fields on top, local drive, folder and file lists on
 * the left, and remote tabs on the right. Every server call goes through pumped(), which counts
 * m_pumping while the call runs. Each command entry point returns early while that count is above
 * zero, and updateButtons() mirrors the same state. Connect() builds settings from the fields and
 * the system row's proxy, logs in, and lists edDestPath. A drop on lbFiles passes through
 * TRemoteDropList::accepts and droppedFrom, then goes to dropFiles() or dropFolder().
 * ensureSession() logs in again with the saved settings after an abort.
 */
#include "ftp/ui/frm_ftp_client.h"

#include "app/data.h"
#include "app/ui/fm_spider.h"
#include "ftp/project_ftp.h"
#include "ftp/pumped_call.h"
#include "ftp/ui/ftp_trust.h"
#include "ftp/ui/fm_wizard_ftp_up_loader.h"
#include "ftp/ui/project_list_dialog.h"
#include "platform/core/ftp_listing.h"
#include "platform/prompt.h"
#include "platform/text.h"
#include "record_store/my_field.h"
#include "record_store/project_table.h"
#include "record_store/tables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Returns the named field of the current row as text. It returns empty for a null table, a table
// with no rows, or a missing column. When no row is current it moves the table to its first row,
// which changes the cursor the caller sees.
QString rowText(TMySimpleTable* table, const char* name)
{
    if (!table || table->RecordCount() == 0 || table->MetaRecord().IndexOf(name) < 0)
        return {};
    if (table->RecNo() < 0)
        table->First();
    return toQ(table->FieldByName(name)->AsString());
}

// Always ends with a slash and inserts the name as given. For example, "/pub" with "docs" gives
// "/pub/docs/", and "/" with "a" gives "/a/".
QString joinRemote(const QString& folder, const QString& name)
{
    QString f = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return f + name + QLatin1Char('/');
}

// Drops trailing slashes but keeps one character, then cuts after the last slash. For example,
// "/pub/docs/" becomes "/pub/docs", the slash is at 4, and the result is "/pub/". "/pub/" gives
// "/" because its slash is at 0. A text with no slash also gives "/".
QString parentOf(const QString& folder)
{
    QString f = folder;
    while (f.size() > 1 && f.endsWith(QLatin1Char('/')))
        f.chop(1);
    const int slash = f.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : f.left(slash + 1);
}

} // namespace

// ---- TRemoteDropList ---------------------------------------------------------

void TRemoteDropList::dragEnterEvent(QDragEnterEvent* event)
{
    // With no accepts callback set, every drag is refused.
    if (accepts && accepts(event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

// The test runs again on each move because the page may become busy or disconnected while the drag
// is still over the list.
void TRemoteDropList::dragMoveEvent(QDragMoveEvent* event)
{
    if (accepts && accepts(event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TRemoteDropList::dropEvent(QDropEvent* event)
{
    // The drop repeats the test, so droppedFrom is only emitted for a source the callback approves
    // at the moment of the drop.
    if (!accepts || !accepts(event->source()))
        return;
    event->acceptProposedAction();
    emit droppedFrom(event->source());
}

// ---- TfrmFTPClient -----------------------------------------------------------

TfrmFTPClient::TfrmFTPClient(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmFTPClient"));
    auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    edHost = static_cast<QLineEdit*>(named(new QLineEdit, "edHost"));
    // Empty until the project fills them: an empty port means 21 when connecting.
    edPort = static_cast<QLineEdit*>(named(new QLineEdit, "edPort"));
    // Only values 0 to 65535 can be typed into the port field, and the field can still be left
    // empty.
    edPort->setValidator(new QIntValidator(0, 65535, edPort));
    edPort->setMaximumWidth(60);
    edUserName = static_cast<QLineEdit*>(named(new QLineEdit, "edUserName"));
    edPassword = static_cast<QLineEdit*>(named(new QLineEdit, "edPassword"));
    edPassword->setEchoMode(QLineEdit::Password);
    chkBinary = static_cast<QCheckBox*>(named(new QCheckBox(tr("Binary")), "chkBinary"));
    chkBinary->setChecked(true);
    chPassive = static_cast<QCheckBox*>(named(new QCheckBox(tr("Passive")), "chPassive"));
    chPassive->setChecked(true);
    edDestPath = static_cast<QLineEdit*>(named(new QLineEdit, "edDestPath"));

    auto button = [&](const QString& caption, const char* name) {
        auto* b = new QPushButton(caption);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    m_connect = button(tr("Connect"), "btConnect");
    m_disconnect = button(tr("Disconnect"), "btDisconnect");
    m_refresh = button(tr("Refresh"), "btRefresh");
    m_mkdir = button(tr("MkDir"), "btMkDir");
    m_rmdir = button(tr("RmDir"), "btRmDir");
    m_up = button(tr("Up"), "bDirUp");
    m_abort = button(tr("Abort"), "btAbort");

    auto* account = new QGridLayout;
    account->addWidget(new QLabel(tr("Host")), 0, 0);
    account->addWidget(edHost, 0, 1);
    account->addWidget(new QLabel(tr("Port")), 0, 2);
    account->addWidget(edPort, 0, 3);
    account->addWidget(new QLabel(tr("User name")), 1, 0);
    account->addWidget(edUserName, 1, 1);
    account->addWidget(new QLabel(tr("Password")), 1, 2);
    account->addWidget(edPassword, 1, 3);
    auto* switches = new QHBoxLayout;
    switches->addWidget(chkBinary);
    switches->addWidget(chPassive);
    switches->addStretch();
    switches->addWidget(m_connect);
    switches->addWidget(m_disconnect);
    account->addLayout(switches, 2, 0, 1, 4);

    // Local side.
    DriveComboBox1 = static_cast<QComboBox*>(named(new QComboBox, "DriveComboBox1"));
    // The drive list gets one entry for each root that QDir::drives reports.
    for (const QFileInfo& drive : QDir::drives())
        DriveComboBox1->addItem(drive.absolutePath());
    dlbFiles = static_cast<QListWidget*>(named(new QListWidget, "dlbFiles"));
    slvFiles = static_cast<QListWidget*>(named(new QListWidget, "slvFiles"));
    slvFiles->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Both local lists are drag sources only; nothing can be dropped onto them.
    for (QListWidget* local : {dlbFiles, slvFiles}) {
        local->setDragEnabled(true);
        local->setDragDropMode(QAbstractItemView::DragOnly);
    }
    auto* localBox = new QWidget;
    auto* localLayout = new QVBoxLayout(localBox);
    localLayout->setContentsMargins(0, 0, 0, 0);
    localLayout->addWidget(DriveComboBox1);
    localLayout->addWidget(dlbFiles, 1);
    localLayout->addWidget(slvFiles, 1);

    // Remote side.
    lbDir = static_cast<QListWidget*>(named(new QListWidget, "lbDir"));
    lbFiles = static_cast<TRemoteDropList*>(named(new TRemoteDropList, "lbFiles"));
    lbFiles->setAcceptDrops(true);
    lbFiles->setDragDropMode(QAbstractItemView::DropOnly);
    // This callback alone decides what lbFiles takes. It accepts drops only from the two local
    // lists, only while connected and not busy. Drags from other applications carry no source
    // widget and are refused.
    lbFiles->accepts = [this](QObject* source) {
        return m_connected && !isBusy() && (source == slvFiles || source == dlbFiles);
    };
    lbList = static_cast<QListWidget*>(named(new QListWidget, "lbList"));
    lstErrors = static_cast<QListWidget*>(named(new QListWidget, "lstErrors"));
    auto* remoteBox = new QWidget;
    auto* remoteLayout = new QVBoxLayout(remoteBox);
    remoteLayout->setContentsMargins(0, 0, 0, 0);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(edDestPath, 1);
    pathRow->addWidget(m_up);
    pathRow->addWidget(m_refresh);
    pathRow->addWidget(m_mkdir);
    pathRow->addWidget(m_rmdir);
    remoteLayout->addLayout(pathRow);
    auto* lists = new QSplitter(Qt::Vertical);
    lists->addWidget(lbDir);
    lists->addWidget(lbFiles);
    remoteLayout->addWidget(lists, 1);

    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("pcRemote"));
    m_tabs->addTab(remoteBox, tr("Remote"));
    // Kept so updateButtons can hide the raw listing tab while there is no connection.
    m_listTab = lbList;
    m_tabs->addTab(lbList, tr("List"));
    auto* messages = new QWidget;
    auto* messagesLayout = new QVBoxLayout(messages);
    auto* clear = button(tr("Clear"), "btClear");
    messagesLayout->addWidget(lstErrors, 1);
    messagesLayout->addWidget(clear, 0, Qt::AlignRight);
    m_tabs->addTab(messages, tr("Messages"));

    auto* panes = new QSplitter(Qt::Horizontal);
    panes->addWidget(localBox);
    panes->addWidget(m_tabs);
    panes->setStretchFactor(1, 1);

    prgFileUpload = static_cast<QProgressBar*>(named(new QProgressBar, "prgFileUpload"));
    prgFileUpload->setValue(0);
    lFileName = static_cast<QLabel*>(named(new QLabel, "lFileName"));
    m_status1 = static_cast<QLabel*>(named(new QLabel, "lbStatus1"));
    m_status2 = static_cast<QLabel*>(named(new QLabel, "lbStatus2"));
    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(lFileName);
    progressRow->addWidget(prgFileUpload, 1);
    progressRow->addWidget(m_abort);
    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(m_status1, 1);
    statusRow->addWidget(m_status2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(account);
    layout->addWidget(panes, 1);
    layout->addLayout(progressRow);
    layout->addLayout(statusRow);

    connect(m_connect, &QPushButton::clicked, this, [this] { Connect(); });
    connect(m_disconnect, &QPushButton::clicked, this, [this] { Disconnect(); });
    // Refresh lists whatever is typed in the path field. A typed absolute path moves there, and a
    // plain name resolves against the current remote folder.
    connect(m_refresh, &QPushButton::clicked, this, [this] { ListFolder(edDestPath->text()); });
    connect(m_up, &QPushButton::clicked, this, [this] { ListFolder(QStringLiteral("..")); });
    connect(m_mkdir, &QPushButton::clicked, this, [this] {
        QString name;
        if (Prompt::input(tr("Make new directory"), tr("Name"), name))
            MakeDir(name);
    });
    // With no current item in the folder list, the button does nothing.
    connect(m_rmdir, &QPushButton::clicked, this, [this] {
        if (QListWidgetItem* item = lbDir->currentItem())
            RemoveDir(item->text());
    });
    // Abort only sets the atomic flag. The upload's progress callback, running on the worker,
    // reads the flag and aborts the session there.
    connect(m_abort, &QPushButton::clicked, this, [this] { m_abortRequest.store(true); });
    connect(clear, &QPushButton::clicked, lstErrors, &QListWidget::clear);
    connect(lbDir, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // A listed name is the server's data: one that holds a path goes nowhere.
        if (item->text() == QStringLiteral("..") || IsSafeLocalName(fromQ(item->text())))
            ListFolder(item->text());
    });
    // Folder entries, including "..", are joined to m_local. showLocalFolder's absolutePath then
    // removes the "..".
    connect(dlbFiles, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        showLocalFolder(QDir(m_local).absoluteFilePath(item->text()));
    });
    connect(DriveComboBox1, &QComboBox::activated, this,
            [this](int index) { showLocalFolder(DriveComboBox1->itemText(index)); });
    // A drop from the folder list uploads that list's current item, not the dragged row as such. A
    // drop from the file list uploads the selected files.
    connect(lbFiles, &TRemoteDropList::droppedFrom, this, [this](QObject* source) {
        if (source == dlbFiles) {
            if (QListWidgetItem* item = dlbFiles->currentItem())
                dropFolder(QDir(m_local).absoluteFilePath(item->text()));
        } else {
            dropFiles();
        }
    });
    showLocalFolder(QDir::homePath());
    updateButtons();
}

TfrmFTPClient::~TfrmFTPClient() = default;

void TfrmFTPClient::setStatus(const QString& first, const QString& second)
{
    m_status1->setText(first);
    m_status2->setText(second);
    if (TfmSpider* main = TfmSpider::instance())
        main->setStatusTexts(first, second);
}

void TfrmFTPClient::message(const QString& text)
{
    lstErrors->insertItem(0, text);
}

// The count goes up before the job and down after it, with a button refresh at each step. Buttons
// are therefore disabled for the whole call, while RunPumped keeps processing window events.
void TfrmFTPClient::pumped(const std::function<void()>& job)
{
    ++m_pumping;
    updateButtons();
    RunPumped(job);
    --m_pumping;
    updateButtons();
}

void TfrmFTPClient::updateButtons()
{
    // Connect needs no connection and no running call. The remote commands need a connection and
    // an idle page. Abort is enabled only during a transfer whose file size is known: a zero-byte
    // file leaves m_knownSize at 0, so Abort stays disabled.
    m_connect->setEnabled(!m_connected && m_pumping == 0);
    for (QPushButton* b : {m_disconnect, m_refresh, m_mkdir, m_rmdir, m_up})
        b->setEnabled(m_connected && !isBusy());
    m_abort->setEnabled(m_transferring && m_knownSize > 0);
    m_tabs->setTabVisible(m_tabs->indexOf(m_listTab), m_connected);
}

void TfrmFTPClient::pageShown()
{
    setStatus(tr("No active connection"), {});
    // The project's values are filled in only when all five fields are empty, so anything the user
    // typed survives later visits to the page.
    if (edHost->text().isEmpty() && edDestPath->text().trimmed().isEmpty() && edUserName->text().isEmpty() &&
        edPassword->text().isEmpty() && edPort->text().isEmpty())
        fillFromProject();
}

void TfrmFTPClient::fillFromProject(int projectId)
{
    if (!Data || !Data->Project)
        return;
    TProjectTable& project = *Data->Project;
    const int keep = project.RecNo();
    // When the given id is not found, the fields are left untouched. With -1 the current row is
    // used, and rowText may move the table to its first row.
    if (projectId >= 0 && !project.Locate("PROJ_ID", std::to_string(projectId)))
        return;
    edHost->setText(rowText(&project, "FTPURL"));
    edPort->setText(rowText(&project, "FTPPORT"));
    edDestPath->setText(rowText(&project, "FTPPATH"));
    edUserName->setText(rowText(&project, "FTPUSER"));
    edPassword->setText(rowText(&project, "FTPPASSWD"));
    // The previous row is restored only when a specific project was located and a row was current
    // before.
    if (projectId >= 0 && keep >= 0)
        project.MoveTo(keep);
}

void TfrmFTPClient::populateFromProjects()
{
    const QString chosen = ChooseProjectId(this);
    // "-1" is treated as no choice, and the fields stay as they are.
    if (chosen != QStringLiteral("-1"))
        fillFromProject(chosen.toInt());
}

void TfrmFTPClient::runWizard()
{
    if (!CheckResources(5, true))
        return;
    TfmWizardFTPUpLoader wizard(this);
    // The wizard starts from the page's values and writes them back only when accepted. Cancelling
    // leaves the page unchanged.
    wizard.takeFrom(*this);
    if (wizard.exec() == QDialog::Accepted)
        wizard.giveTo(*this);
}

Ftp::Settings TfrmFTPClient::connectionSettings() const
{
    Ftp::Settings s;
    s.host = fromQ(edHost->text().trimmed());
    // An empty or non-numeric port gives 0 here.
    s.port = edPort->text().trimmed().toInt();
    s.user = fromQ(edUserName->text());
    s.password = fromQ(edPassword->text());
    s.binary = chkBinary->isChecked();
    s.passive = chPassive->isChecked();
    TMySimpleTable* system = Data ? Data->System.get() : nullptr;
    const QString proxy = rowText(system, "Proxy").trimmed();
    // A non-empty proxy in the system row replaces the port. For example, ProxyPort "8021" gives
    // 8021, while "" or "abc" gives 21.
    if (!proxy.isEmpty()) {
        s.proxyHost = fromQ(proxy);
        // The proxy takes the place of the server; a port that is no number is 21.
        bool ok = false;
        const int port = rowText(system, "ProxyPort").trimmed().toInt(&ok);
        s.port = ok ? port : 21;
    }
    // Applied last, so the trust rules see the final host and port.
    FtpTrust::ApplyProject(s);
    return s;
}

bool TfrmFTPClient::Connect()
{
    // Messages run while the session works on a worker: a command that comes
    // in meanwhile would use the same session from a second thread.
    if (m_pumping > 0)
        return false;
    if (m_connected)
        return true;
    // Kept so ensureSession can rebuild the session later without reading the fields again.
    m_settings = connectionSettings();
    m_ftp = std::make_unique<Ftp>(m_settings);
    setStatus(tr("Connecting to %1 ...").arg(edHost->text().trimmed()));
    Ftp::Result r;
    pumped([&] { r = m_ftp->login(); });
    // A server this computer does not trust: asked once, then kept with the project.
    if (FtpTrust::AskAndKeep(r, m_settings)) {
        m_ftp = std::make_unique<Ftp>(m_settings);
        pumped([&] { r = m_ftp->login(); });
    }
    if (!r.ok()) {
        message(tr("ERROR - %1").arg(toQ(r.message)));
        setStatus(tr("No active connection"), toQ(r.message));
        // After a failed login the session is dropped and m_connected stays false, so Connect can
        // simply be tried again.
        m_ftp.reset();
        return false;
    }
    m_connected = true;
    // Reset before the first listing, so a relative path in the field resolves from the root and
    // an empty field lists the root. If that listing fails, the page stays connected at "/".
    m_remote = QStringLiteral("/");
    setStatus(tr("Connected to %1").arg(edHost->text().trimmed()));
    updateButtons();
    ListFolder(edDestPath->text().trimmed());
    return true;
}

void TfrmFTPClient::Disconnect()
{
    if (m_pumping > 0)
        return;
    // quit is sent only when a session exists, but the connection state and lists are always
    // cleared.
    if (m_ftp)
        m_ftp->quit();
    m_ftp.reset();
    m_connected = false;
    lbDir->clear();
    lbFiles->clear();
    lbList->clear();
    setStatus(tr("No active connection"));
    updateButtons();
}

bool TfrmFTPClient::ensureSession()
{
    if (!m_connected)
        return false;
    // An aborted transfer leaves the session unusable: log in again.
    if (!m_ftp || m_ftp->aborted()) {
        m_ftp = std::make_unique<Ftp>(m_settings);
        Ftp::Result r;
        pumped([&] { r = m_ftp->login(); });
        if (!r.ok()) {
            Disconnect();
            return false;
        }
    }
    return true;
}

void TfrmFTPClient::ListFolder(const QString& folder)
{
    if (m_pumping > 0)
        return;
    if (!ensureSession())
        return;
    const QString name = folder.trimmed();
    // How the target is chosen, with current folder "/pub/": "docs" gives "/pub/docs/", ".." gives
    // "/", "/srv" gives "/srv/", and "" or "." gives "/pub/".
    QString target = m_remote;
    if (name == QStringLiteral(".."))
        target = parentOf(m_remote);
    else if (name.startsWith(QLatin1Char('/')))
        target = name.endsWith(QLatin1Char('/')) ? name : name + QLatin1Char('/');
    else if (!name.isEmpty() && name != QStringLiteral("."))
        target = joinRemote(m_remote, name);
    // A listing goes over its own data connection in ASCII; the transfer type
    // chosen for uploads is a setting of each upload and stays as it is.
    std::string listing;
    Ftp::Result r;
    const std::string remote = fromQ(target);
    pumped([&] { r = m_ftp->list(remote, &listing); });
    if (!r.ok())
        return;
    // The folder, path field and lists change only after a successful listing. A failed listing
    // leaves the page showing the old folder.
    m_remote = target;
    edDestPath->setText(m_remote);
    lbDir->clear();
    lbList->clear();
    lbFiles->clear();
    // Splits the listing on '\n' and strips a trailing '\r'. Every non-empty line goes to the raw
    // List tab. Only lines ParseFtpListLine understands reach the folder or file list, sorted by
    // isDir.
    std::size_t start = 0;
    while (start < listing.size()) {
        std::size_t end = listing.find('\n', start);
        if (end == std::string::npos)
            end = listing.size();
        std::string_view line(listing.data() + start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        start = end + 1;
        if (line.empty())
            continue;
        lbList->addItem(toQ(line));
        if (const auto entry = ParseFtpListLine(line))
            (entry->isDir ? lbDir : static_cast<QListWidget*>(lbFiles))->addItem(toQ(entry->name));
    }
}

void TfrmFTPClient::MakeDir(const QString& name)
{
    if (m_pumping > 0)
        return;
    const QString n = name.trimmed();
    if (n.isEmpty() || !ensureSession())
        return;
    const std::string folder = fromQ(joinRemote(m_remote, n));
    // The makeDir result is not checked; the relisting shows whether the folder appeared. The
    // relist uses the path field's text, which matches m_remote unless the user has edited the
    // field.
    pumped([&] { m_ftp->makeDir(folder); });
    ListFolder(edDestPath->text());
}

void TfrmFTPClient::RemoveDir(const QString& name)
{
    if (m_pumping > 0)
        return;
    // The same name test as double-clicking applies. A name holding a path is never removed. The
    // result is not checked before the current folder is relisted.
    if (!IsSafeLocalName(fromQ(name)) || !ensureSession())
        return;
    const std::string folder = fromQ(joinRemote(m_remote, name));
    pumped([&] { m_ftp->removeDir(folder); });
    ListFolder(QString());
}

// A folder that does not exist is ignored. Otherwise m_local becomes its absolute path, ".." is
// added unless it is a root, and folders and files (hidden ones included) are listed by name.
// selectFile selects exact matches only.
void TfrmFTPClient::showLocalFolder(const QString& folder, const QString& selectFile)
{
    const QDir dir(folder);
    if (!dir.exists())
        return;
    m_local = dir.absolutePath();
    dlbFiles->clear();
    if (!dir.isRoot())
        dlbFiles->addItem(QStringLiteral(".."));
    dlbFiles->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name));
    slvFiles->clear();
    slvFiles->addItems(dir.entryList(QDir::Files | QDir::Hidden, QDir::Name));
    if (!selectFile.isEmpty())
        for (QListWidgetItem* item : slvFiles->findItems(selectFile, Qt::MatchExactly))
            item->setSelected(true);
}

bool TfrmFTPClient::uploadOne(const QString& localFile)
{
    const QString name = QFileInfo(localFile).fileName();
    // The flag is cleared for each file, so Abort cancels only the file being sent.
    m_abortRequest.store(false);
    lFileName->setText(tr("Uploading %1 ...").arg(name));
    const qint64 size = QFileInfo(localFile).size();
    if (size > 0)
        m_knownSize = size;
    // QProgressBar takes int values, so the maximum and the later values are clamped. A
    // 3,221,225,472-byte file gets a maximum of 2,147,483,647, and the bar stays full for the last
    // part of the upload.
    prgFileUpload->setMaximum(static_cast<int>(std::min<qint64>(m_knownSize, INT_MAX)));
    prgFileUpload->setValue(0);
    updateButtons();
    // The raw pointer is used by the callback on the worker thread, which calls abort on that same
    // session.
    Ftp* ftp = m_ftp.get();
    Ftp::Result r;
    const std::string local = fromQ(localFile);
    const std::string folder = fromQ(m_remote);
    // The remote name is lowercased only when the project table has rows and the project asks for
    // it; for example, "Index.HTML" is sent as "index.html". The local name is not changed.
    const bool lower = Data && Data->Project && Data->Project->RecordCount() > 0 &&
                       ProjectFtp::LowerCaseNames(*Data->Project);
    const std::string remoteName = fromQ(lower ? name.toLower() : name);
    pumped([&] {
        r = ftp->put(local, folder, remoteName, [this, ftp](std::uint64_t done, std::uint64_t) {
            if (m_abortRequest.load())
                ftp->abort();
            // The progress value is queued to the window's thread, since the callback runs on the
            // worker.
            QMetaObject::invokeMethod(
                this, [this, done] { prgFileUpload->setValue(static_cast<int>(std::min<std::uint64_t>(done, INT_MAX))); },
                Qt::QueuedConnection);
        });
    });
    lFileName->clear();
    // Reset so updateButtons disables Abort once no file is being sent.
    m_knownSize = 0;
    prgFileUpload->setValue(0);
    if (!r.ok())
        message(tr("ERROR - %1: %2").arg(name, toQ(r.message)));
    return r.ok();
}

void TfrmFTPClient::dropFiles()
{
    if (m_pumping > 0)
        return;
    if (!ensureSession())
        return;
    QStringList files;
    // Only selected entries that are regular files on disk are uploaded.
    for (QListWidgetItem* item : slvFiles->selectedItems()) {
        const QString path = QDir(m_local).absoluteFilePath(item->text());
        if (QFileInfo(path).isFile())
            files << path;
    }
    // Held for the whole batch, so the page stays busy between files even while no call is
    // running.
    m_transferring = true;
    for (const QString& file : files) {
        // The loop stops only when a failed upload coincides with an abort request. Other failures
        // are reported and the next file is tried. A failed re-login also ends the batch.
        if (!uploadOne(file) && m_abortRequest.load())
            break;
        if (!ensureSession())
            break;
    }
    m_transferring = false;
    updateButtons();
    ListFolder(QString());
}

void TfrmFTPClient::dropFolder(const QString& localFolder)
{
    if (m_pumping > 0)
        return;
    const QFileInfo info(localFolder);
    if (!info.isDir() || !ensureSession())
        return;
    const QString path = info.absoluteFilePath();
    // The session is checked again after the user answers, since the connection may have changed
    // while the question was open.
    if (Prompt::message(tr("Upload folder %1 and all files of this folder?").arg(QDir::toNativeSeparators(path)),
                        Prompt::Kind::Confirmation, Prompt::Yes | Prompt::No) != Prompt::Yes ||
        !ensureSession())
        return;
    // A folder that exists remotely already is simply uploaded into.
    const QString target = joinRemote(m_remote, info.fileName());
    const std::string folder = fromQ(target);
    pumped([&] { m_ftp->makeDir(folder); });
    ListFolder(target);
    // If the new remote folder could not be listed, the upload stops, so nothing goes into the
    // wrong folder.
    if (m_remote != target)
        return;
    // Only the folder's own files are selected and uploaded; its subfolders are not entered. The
    // local side stays on that folder afterwards.
    showLocalFolder(path);
    slvFiles->selectAll();
    dropFiles();
}
