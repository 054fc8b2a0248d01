#include "ftp/ui/fm_wizard_ftp_up_loader.h"

#include "app/data.h"
#include "ftp/ui/frm_ftp_browse.h"
#include "ftp/ui/frm_ftp_client.h"
#include "ftp/ui/project_list_dialog.h"
#include "platform/file_dialogs.h"
#include "platform/text.h"
#include "record_store/my_field.h"
#include "record_store/project_table.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const char* const kHelpTopic = "FTP_Uploader_wizard.html";

// An explanation that toggles its box when clicked.
QLabel* explanation(const QString& text, QCheckBox* box)
{
    auto* label = new QLabel(QStringLiteral("<a href=\"#\" style=\"color:black;text-decoration:none\">%1</a>")
                                 .arg(text.toHtmlEscaped()));
    label->setWordWrap(true);
    QObject::connect(label, &QLabel::linkActivated, box, [box] { box->toggle(); });
    return label;
}

} // namespace

TfmWizardFTPUpLoader::TfmWizardFTPUpLoader(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmWizardFTPUpLoader"));
    m_steps = new QStackedWidget(this);

    // 1. Account.
    auto* account = new QWidget;
    auto* form = new QFormLayout(account);
    edHost = new QLineEdit;
    edHost->setObjectName(QStringLiteral("edHost"));
    edPort = new QLineEdit(QStringLiteral("21"));
    edPort->setObjectName(QStringLiteral("edPort"));
    edUserName = new QLineEdit;
    edUserName->setObjectName(QStringLiteral("edUserName"));
    edPassword = new QLineEdit;
    edPassword->setObjectName(QStringLiteral("edPassword"));
    edPassword->setEchoMode(QLineEdit::Password);
    edPath = new QLineEdit;
    edPath->setObjectName(QStringLiteral("edPath"));
    auto* populate = new QPushButton(tr("Populate from Projects"));
    populate->setObjectName(QStringLiteral("btPopulate"));
    auto* browse = new QPushButton(tr("Browse FTP directories"));
    browse->setObjectName(QStringLiteral("btBrowseFtp"));
    form->addRow(new QLabel(tr("Enter the FTP account of your web server.")));
    form->addRow(tr("FTP host"), edHost);
    form->addRow(tr("Port"), edPort);
    form->addRow(tr("User name"), edUserName);
    form->addRow(tr("Password"), edPassword);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(edPath, 1);
    pathRow->addWidget(browse);
    form->addRow(tr("Remote path"), pathRow);
    form->addRow(populate);
    m_steps->addWidget(account);

    // 2. Transfer.
    auto* transfer = new QWidget;
    auto* transferLayout = new QVBoxLayout(transfer);
    chkBinary = new QCheckBox(tr("Binary."));
    chkBinary->setObjectName(QStringLiteral("chkBinary"));
    chkPassive = new QCheckBox(tr("Passive."));
    chkPassive->setObjectName(QStringLiteral("chkPassive"));
    transferLayout->addWidget(chkBinary);
    transferLayout->addWidget(explanation(
        tr("Binary transfers send the files byte for byte; leave it ticked for pictures and archives."), chkBinary));
    transferLayout->addWidget(chkPassive);
    transferLayout->addWidget(
        explanation(tr("Passive mode lets the program open the data connections; use it behind a firewall or router."),
                    chkPassive));
    transferLayout->addStretch();
    m_steps->addWidget(transfer);

    // 3. What to upload.
    auto* what = new QWidget;
    auto* whatLayout = new QVBoxLayout(what);
    rbFile = new QRadioButton(tr("File"));
    rbFile->setObjectName(QStringLiteral("rbFile"));
    rbFile->setChecked(true);
    rbDirectory = new QRadioButton(tr("Directory"));
    rbDirectory->setObjectName(QStringLiteral("rbDirectory"));
    edFileName = new QLineEdit;
    edFileName->setObjectName(QStringLiteral("edFileName"));
    auto* browseLocalButton = new QPushButton(tr("Browse"));
    browseLocalButton->setObjectName(QStringLiteral("btBrowse"));
    whatLayout->addWidget(new QLabel(tr("What do you want to upload?")));
    whatLayout->addWidget(rbFile);
    whatLayout->addWidget(rbDirectory);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(edFileName, 1);
    nameRow->addWidget(browseLocalButton);
    whatLayout->addLayout(nameRow);
    whatLayout->addStretch();
    m_steps->addWidget(what);

    // 4. Done.
    auto* last = new QLabel(tr("Press \"Finish\": the FTP Uploader page connects with these settings and "
                               "shows your files. Drag files or folders onto the remote file list to "
                               "upload them."));
    last->setWordWrap(true);
    m_steps->addWidget(last);

    btBack = new QPushButton(tr("Back"));
    btBack->setObjectName(QStringLiteral("btBack"));
    btNext = new QPushButton(tr("Next"));
    btNext->setObjectName(QStringLiteral("btNext"));
    auto* close = new QPushButton(tr("Close"));
    close->setObjectName(QStringLiteral("btClose"));
    auto* help = new QPushButton(tr("Help"));
    help->setObjectName(QStringLiteral("btHelp"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(btBack);
    buttons->addWidget(btNext);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_steps, 1);
    layout->addLayout(buttons);
    resize(520, 340);

    connect(btNext, &QPushButton::clicked, this, &TfmWizardFTPUpLoader::next);
    connect(btBack, &QPushButton::clicked, this, &TfmWizardFTPUpLoader::back);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [] { ShowHelp(QLatin1String(kHelpTopic)); });
    connect(populate, &QPushButton::clicked, this, &TfmWizardFTPUpLoader::populateFromProjects);
    connect(browse, &QPushButton::clicked, this, &TfmWizardFTPUpLoader::browseFtp);
    connect(browseLocalButton, &QPushButton::clicked, this, &TfmWizardFTPUpLoader::browseLocal);
    showStep(0);
}

int TfmWizardFTPUpLoader::step() const
{
    return m_steps->currentIndex() + 1;
}

void TfmWizardFTPUpLoader::showStep(int index)
{
    m_steps->setCurrentIndex(index);
    setWindowTitle(tr("Wizard: FTP UpLoader - Step %1 of 4").arg(index + 1));
    btBack->setEnabled(index > 0);
    btNext->setText(index >= 2 ? tr("Finish") : tr("Next"));
}

void TfmWizardFTPUpLoader::next()
{
    const int index = m_steps->currentIndex();
    if (index == 0 && edHost->text().trimmed().isEmpty()) {
        MessageWithHelp(tr("Enter FTP host name."), Prompt::Kind::Warning, Prompt::Ok, QLatin1String(kHelpTopic));
        return;
    }
    if (index == 2 && edFileName->text().trimmed().isEmpty()) {
        MessageWithHelp(tr("Enter file or directory name."), Prompt::Kind::Warning, Prompt::Ok,
                        QLatin1String(kHelpTopic));
        return;
    }
    if (index == 3) {
        accept();
        return;
    }
    showStep(index + 1);
}

void TfmWizardFTPUpLoader::back()
{
    if (m_steps->currentIndex() > 0)
        showStep(m_steps->currentIndex() - 1);
}

void TfmWizardFTPUpLoader::populateFromProjects()
{
    const QString chosen = ChooseProjectId(this);
    if (chosen == QStringLiteral("-1") || !Data || !Data->Project)
        return;
    TProjectTable& project = *Data->Project;
    const int keep = project.RecNo();
    if (!project.Locate("PROJ_ID", fromQ(chosen)))
        return;
    auto text = [&](const char* name) { return toQ(project.FieldByName(name)->AsString()); };
    edHost->setText(text("FTPURL"));
    edPort->setText(text("FTPPORT"));
    edPath->setText(text("FTPPATH"));
    edUserName->setText(text("FTPUSER"));
    edPassword->setText(text("FTPPASSWD"));
    if (keep >= 0)
        project.MoveTo(keep);
}

void TfmWizardFTPUpLoader::browseFtp()
{
    bool portOk = false;
    const int port = edPort->text().trimmed().toInt(&portOk);
    if (!portOk || edHost->text().trimmed().isEmpty()) {
        MessageWithHelp(tr("Incorrect FTP Settings."), Prompt::Kind::Warning, Prompt::Ok, QLatin1String(kHelpTopic));
        return;
    }
    TfrmFTPBrowse browser(this);
    browser.server = edHost->text().trimmed();
    browser.userName = edUserName->text();
    browser.password = edPassword->text();
    browser.account = edUserName->text();
    browser.port = port;
    if (browser.exec() == QDialog::Accepted)
        edPath->setText(browser.folder());
}

void TfmWizardFTPUpLoader::browseLocal()
{
    QString chosen;
    if (rbFile->isChecked())
        chosen = FileDialogs::openFile(this, tr("Open"), edFileName->text(),
                                       tr("HTML, HTM, XHTML files (*.html *.htm *.xhtml);;All files (*)"));
    else
        chosen = FileDialogs::folder(this, tr("Select Folder"), edFileName->text());
    if (!chosen.isEmpty())
        edFileName->setText(chosen);
}

void TfmWizardFTPUpLoader::takeFrom(const TfrmFTPClient& page)
{
    edHost->setText(page.edHost->text());
    edPort->setText(page.edPort->text());
    edPath->setText(page.edDestPath->text());
    edUserName->setText(page.edUserName->text());
    edPassword->setText(page.edPassword->text());
    chkBinary->setChecked(page.chkBinary->isChecked());
    chkPassive->setChecked(page.chPassive->isChecked());
}

void TfmWizardFTPUpLoader::giveTo(TfrmFTPClient& page) const
{
    page.edHost->setText(edHost->text());
    page.edPort->setText(edPort->text());
    page.edDestPath->setText(edPath->text());
    page.edUserName->setText(edUserName->text());
    page.edPassword->setText(edPassword->text());
    page.chkBinary->setChecked(chkBinary->isChecked());
    page.chPassive->setChecked(chkPassive->isChecked());
    const QFileInfo chosen(edFileName->text().trimmed());
    if (rbFile->isChecked())
        page.showLocalFolder(chosen.absolutePath(), chosen.fileName());
    else
        page.showLocalFolder(chosen.absoluteFilePath());
}
