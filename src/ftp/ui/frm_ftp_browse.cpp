#include "ftp/ui/frm_ftp_browse.h"

#include "ftp/browse_errors.h"
#include "ftp/project_ftp.h"
#include "ftp/pumped_call.h"
#include "ftp/ui/ftp_trust.h"
#include "ftp/ui/input_form.h"
#include "platform/core/ftp_listing.h"
#include "platform/prompt.h"
#include "platform/text.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString childFolder(const QString& folder, const QString& name)
{
    if (name == QStringLiteral("..")) {
        QString f = folder;
        while (f.size() > 1 && f.endsWith(QLatin1Char('/')))
            f.chop(1);
        const int slash = f.lastIndexOf(QLatin1Char('/'));
        return slash <= 0 ? QStringLiteral("/") : f.left(slash + 1);
    }
    return folder + name + QLatin1Char('/');
}

} // namespace

TfrmFTPBrowse::TfrmFTPBrowse(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFTPBrowse"));
    setWindowTitle(tr("FTP Browse"));
    m_input = new TInputForm(this);
    auto button = [this](const QString& caption, const char* name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    m_connect = button(tr("Connect"), "btConnect");
    m_disconnect = button(tr("Disconect"), "btDisconnect");
    m_mkdir = button(tr("MkDir"), "btMkDir");
    m_rmdir = button(tr("RmDir"), "btRmDir");
    m_refresh = button(tr("Refresh"), "btRefresh");
    m_select = button(tr("Select"), "btSelect");
    auto* close = button(tr("Close"), "btClose");
    lblDir = new QLabel(QStringLiteral("[dir]"), this);
    lblDir->setObjectName(QStringLiteral("lblDir"));
    lbDirs = new QListWidget(this);
    lbDirs->setObjectName(QStringLiteral("lbDirs"));
    lbFiles = new QListWidget(this);
    lbFiles->setObjectName(QStringLiteral("lbFiles"));

    auto* lists = new QHBoxLayout;
    lists->addWidget(lbDirs);
    lists->addWidget(lbFiles);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {m_connect, m_disconnect, m_mkdir, m_rmdir, m_refresh, m_select, close})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* left = new QVBoxLayout;
    left->addWidget(lblDir);
    left->addLayout(lists, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    resize(560, 360);

    connect(m_connect, &QPushButton::clicked, this, &TfrmFTPBrowse::connectToServer);
    connect(m_disconnect, &QPushButton::clicked, this, &TfrmFTPBrowse::disconnectFromServer);
    connect(m_mkdir, &QPushButton::clicked, this, &TfrmFTPBrowse::makeDir);
    connect(m_rmdir, &QPushButton::clicked, this, &TfrmFTPBrowse::removeDir);
    connect(m_refresh, &QPushButton::clicked, this, &TfrmFTPBrowse::refresh);
    connect(m_select, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(lbDirs, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { changeInto(item->text()); });
    setConnected(false);
    m_select->setEnabled(false);
}

TfrmFTPBrowse::~TfrmFTPBrowse()
{
    if (m_ftp)
        m_ftp->quit();
}

void TfrmFTPBrowse::done(int result)
{
    // Closing the browser ends a live connection.
    disconnectFromServer();
    QDialog::done(result);
}

void TfrmFTPBrowse::setConnected(bool connected)
{
    m_connect->setEnabled(!connected);
    m_disconnect->setEnabled(connected);
    for (QPushButton* b : {m_mkdir, m_rmdir, m_refresh})
        b->setEnabled(connected);
    if (connected)
        m_select->setEnabled(true);
}

bool TfrmFTPBrowse::askMissing(QString& value, const QString& caption, const QString& label)
{
    if (!value.trimmed().isEmpty())
        return true;
    return m_input->ask(caption, label, value);
}

void TfrmFTPBrowse::fail(const Ftp::Result& result, const QString& subject)
{
    QString text = BrowseErrorMessage(result, subject);
    // The transfer library's and the server's own words say what our sentence cannot.
    if (!text.isEmpty() && !result.message.empty())
        text += QLatin1Char('\r') + toQ(result.message);
    if (!text.isEmpty())
        Prompt::message(text, Prompt::Kind::Error);
    if (m_ftp)
        m_ftp->quit();
    m_ftp.reset();
    setConnected(false);
    m_busy = false;
    QApplication::restoreOverrideCursor();
}

void TfrmFTPBrowse::connectToServer()
{
    if (m_ftp || m_busy)
        return;
    if (!askMissing(server, tr("Hostname"), tr("Enter the hostname.")) ||
        !askMissing(userName, tr("User ID"), tr("Enter the user id.")) ||
        !askMissing(password, tr("Password"), tr("Enter the password.")))
        return;
    if (server.trimmed().isEmpty()) {
        Prompt::message(BrowseErrorMessage({}, {}, true), Prompt::Kind::Error);
        return;
    }
    m_busy = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Ftp::Settings s;
    s.host = fromQ(server.trimmed());
    s.port = port;
    s.user = fromQ(userName);
    s.password = fromQ(password);
    s.binary = true;
    s.timeoutSeconds = 30;
    FtpTrust::ApplyProject(s);
    m_ftp = std::make_unique<Ftp>(s);
    Ftp::Result r;
    RunPumped([&] { r = m_ftp->login(); });
    if (FtpTrust::AskAndKeep(r, s)) {
        m_ftp = std::make_unique<Ftp>(s);
        RunPumped([&] { r = m_ftp->login(); });
    }
    if (!r.ok()) {
        fail(r, server);
        return;
    }
    m_folder = QStringLiteral("/");
    setConnected(true);
    requestListing();
}

void TfrmFTPBrowse::requestListing()
{
    if (!m_ftp)
        return;
    std::string listing;
    Ftp::Result r;
    const std::string folder = fromQ(m_folder);
    RunPumped([&] { r = m_ftp->list(folder, &listing); });
    if (!r.ok()) {
        fail(r, m_folder);
        return;
    }
    lbDirs->clear();
    lbFiles->clear();
    QStringList dirs;
    QStringList files;
    for (const FtpListEntry& e : ParseFtpListing(listing))
        (e.isDir ? dirs : files) << toQ(e.name);
    dirs.removeAll(QStringLiteral("."));
    if (!dirs.contains(QStringLiteral("..")))
        dirs.prepend(QStringLiteral(".."));
    lbDirs->addItems(dirs);
    lbFiles->addItems(files);
    lblDir->setText(m_folder);
    m_busy = false;
    QApplication::restoreOverrideCursor();
}

void TfrmFTPBrowse::changeInto(const QString& name)
{
    if (!m_ftp)
        return;
    const QString target = childFolder(m_folder, name);
    Ftp::Result r;
    const std::string folder = fromQ(target);
    RunPumped([&] { r = m_ftp->changeDir(folder); });
    if (!r.ok()) {
        fail(r, target);
        return;
    }
    m_folder = target;
    requestListing();
}

void TfrmFTPBrowse::makeDir()
{
    if (!m_ftp)
        return;
    QString name;
    if (!m_input->ask(tr("Create Directory"), tr("Enter new directory name:"), name) || name.trimmed().isEmpty())
        return;
    const std::string folder = fromQ(m_folder + name.trimmed());
    Ftp::Result r;
    RunPumped([&] { r = m_ftp->makeDir(folder); });
    if (!r.ok()) {
        fail(r, name.trimmed());
        return;
    }
    requestListing();
}

void TfrmFTPBrowse::removeDir()
{
    QListWidgetItem* item = lbDirs->currentItem();
    if (!m_ftp || !item || item->text() == QStringLiteral(".."))
        return;
    if (Prompt::message(tr("Are you sure you want to remove %1 ?").arg(item->text()), Prompt::Kind::Confirmation,
                        Prompt::Yes | Prompt::No) != Prompt::Yes)
        return;
    const std::string folder = fromQ(m_folder + item->text());
    Ftp::Result r;
    RunPumped([&] { r = m_ftp->removeDir(folder); });
    if (!r.ok()) {
        fail(r, item->text());
        return;
    }
    requestListing();
}

void TfrmFTPBrowse::refresh()
{
    requestListing();
}

void TfrmFTPBrowse::disconnectFromServer()
{
    if (m_ftp)
        m_ftp->quit();
    m_ftp.reset();
    setConnected(false);
}
