#include "analysis/ui/form_meta_uploader.h"

#include "analysis/ui/form_project_chooser.h"
#include "app/data.h"
#include "app/modal_flag.h"
#include "ftp/ftp_client_thread.h"
#include "ftp/ftp_report.h"
#include "ftp/project_ftp.h"
#include "platform/registry.h"
#include "platform/text.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QString SystemField(const char* field)
{
    if (!Data || !Data->System || Data->System->RecordCount() == 0)
        return {};
    TMyField* f = Data->System->FieldByName(field);
    return f ? toQ(f->AsString()) : QString();
}

} // namespace

TFormMetaUploader::TFormMetaUploader(const QString& localPath, QWidget* parent)
    : QDialog(parent), m_localPath(localPath), m_report(new TFtpReport(this))
{
    setObjectName(QStringLiteral("FormMetaUploader"));
    setWindowTitle(tr("FTP Uploader"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    const auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    m_host = edit("edHost");
    m_port = edit("edPort");
    m_path = edit("edPath");
    m_user = edit("edUser");
    m_password = edit("edPassword");
    m_password->setEchoMode(QLineEdit::Password);
    form->addRow(tr("Host:"), m_host);
    form->addRow(tr("Port:"), m_port);
    form->addRow(tr("Path:"), m_path);
    form->addRow(tr("User name:"), m_user);
    form->addRow(tr("Password:"), m_password);
    layout->addLayout(form);
    auto* options = new QHBoxLayout;
    m_passive = new QCheckBox(tr("Passive"), this);
    m_passive->setObjectName(QStringLiteral("cbPassive"));
    m_passive->setChecked(true);
    m_binary = new QCheckBox(tr("Binary"), this);
    m_binary->setObjectName(QStringLiteral("cbBinary"));
    m_binary->setChecked(true);
    m_requireTls = new QCheckBox(tr("Require TLS (the password never travels in clear)"), this);
    m_requireTls->setObjectName(QStringLiteral("cbRequireTls"));
    m_requireTls->setChecked(true);
    options->addWidget(m_passive);
    options->addWidget(m_binary);
    options->addWidget(m_requireTls);
    options->addStretch();
    layout->addLayout(options);

    auto* tabs = new QTabWidget(this);
    auto* errorsPage = new QWidget;
    auto* errorsLayout = new QVBoxLayout(errorsPage);
    m_errors = new QListWidget(errorsPage);
    m_errors->setObjectName(QStringLiteral("lbErrors"));
    auto* clear = new QPushButton(tr("Clear"), errorsPage);
    errorsLayout->addWidget(m_errors);
    errorsLayout->addWidget(clear, 0, Qt::AlignRight);
    tabs->addTab(errorsPage, tr("Error list"));
    layout->addWidget(tabs);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("pbProgress"));
    layout->addWidget(m_progress);
    auto* statusBar = new QHBoxLayout;
    m_status = new QLabel(tr("No active connection"), this);
    m_status->setObjectName(QStringLiteral("lbStatus"));
    m_information = new QLabel(tr("Information"), this);
    m_information->setObjectName(QStringLiteral("lbInformation"));
    statusBar->addWidget(m_status, 1);
    statusBar->addWidget(m_information, 2);
    layout->addLayout(statusBar);

    auto* buttons = new QHBoxLayout;
    auto* populate = new QPushButton(tr("Populate From Projects"), this);
    populate->setObjectName(QStringLiteral("buttonPopulate"));
    auto* help = new QPushButton(tr("Help"), this);
    auto* uploadButton = new QPushButton(tr("Upload"), this);
    uploadButton->setObjectName(QStringLiteral("buttonUpload"));
    auto* cancelButton = new QPushButton(tr("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("buttonCancel"));
    buttons->addWidget(populate);
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(uploadButton);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);

    connect(clear, &QPushButton::clicked, this, [this] {
        m_errors->clear();
        m_report->clearLines();
    });
    connect(populate, &QPushButton::clicked, this, [this] {
        const QString id = ChooseProject(this);
        if (id != QLatin1String("-1"))
            populateFromProject(id);
    });
    connect(help, &QPushButton::clicked, this, [] { ShowHelp(QStringLiteral("Meta_tag_FTP_Uploader.html")); });
    connect(uploadButton, &QPushButton::clicked, this, &TFormMetaUploader::upload);
    connect(cancelButton, &QPushButton::clicked, this, &TFormMetaUploader::cancel);
    connect(m_report, &TFtpReport::lineAdded, this, [this](const QString& line) { m_errors->insertItem(0, line); });
    connect(m_report, &TFtpReport::statusChanged, m_status, &QLabel::setText);
    connect(m_report, &TFtpReport::informationChanged, m_information, &QLabel::setText);
    connect(m_report, &TFtpReport::progressChanged, this, [this](int maximum, int position) {
        m_progress->setMaximum(maximum);
        m_progress->setValue(position);
    });
    resize(480, 460);
}

TFormMetaUploader::~TFormMetaUploader() = default;

void TFormMetaUploader::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_status->setText(tr("No active connection"));
    m_information->setText(tr("Information"));
    m_errors->clear();
    m_progress->reset();
    m_host->setText(CurrentProjectField("FTPUrl"));
    m_port->setText(CurrentProjectField("FTPPORT"));
    m_path->setText(CurrentProjectField("FTPPath"));
    m_user->setText(CurrentProjectField("FtpUser"));
    m_password->setText(CurrentProjectField("FTPPasswd"));
    m_requireTls->setChecked(CurrentProjectField(ProjectFtp::kRequireTls).trimmed() != QLatin1String("0"));
    m_host->setPlaceholderText(tr("Example: ftp.example.com"));
    m_port->setPlaceholderText(QStringLiteral("21"));
    m_path->setPlaceholderText(tr("Example: /home/webdocs"));
}

void TFormMetaUploader::populateFromProject(const QString& id)
{
    m_host->setText(ProjectField(id, "FTPUrl"));
    m_port->setText(ProjectField(id, "FTPPORT"));
    m_path->setText(ProjectField(id, "FTPPath"));
    m_user->setText(ProjectField(id, "FtpUser"));
    m_password->setText(ProjectField(id, "FTPPasswd"));
    m_requireTls->setChecked(ProjectField(id, ProjectFtp::kRequireTls).trimmed() != QLatin1String("0"));
}

bool TFormMetaUploader::running() const
{
    return m_thread && m_thread->isRunning();
}

void TFormMetaUploader::upload()
{
    if (running())
        return;
    m_thread.reset();
    TFTPClientThread::Params p;
    p.localPath = m_localPath;
    const bool viaProxy = Registry::value(QStringLiteral("VelkProxy")) == QLatin1String("Use");
    p.mode = viaProxy ? TFTPClientThread::PassiveProxy
                      : (m_passive->isChecked() ? TFTPClientThread::Passive : TFTPClientThread::Active);
    p.direction = TFTPClientThread::Upload;
    p.proxyHost = SystemField("Proxy");
    p.proxyPort = SystemField("ProxyPort");
    p.proxyUser = SystemField("ProxyUser");
    p.proxyPassword = SystemField("ProxyPassw");
    p.password = m_password->text();
    p.userName = m_user->text();
    p.remoteFolder = m_path->text();
    p.binary = m_binary->isChecked();
    p.port = m_port->text();
    p.host = m_host->text();
    if (Data && Data->Project && Data->Project->RecordCount() > 0)
        ProjectFtp::ApplySecurity(*Data->Project, p);
    // The account may come from another project: its TLS choice is the box's.
    p.tls = m_requireTls->isChecked() ? Ftp::Settings::Tls::Require : Ftp::Settings::Tls::Try;
    m_thread = std::make_unique<TFTPClientThread>(p, m_report);
}

void TFormMetaUploader::cancel()
{
    if (m_thread)
        m_thread->Stop();
    m_thread.reset();
    reject();
}
