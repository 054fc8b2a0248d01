#include "app/ui/frame_project_setting.h"

#include "analysis/ui/frm_extact.h"

#include "app/data.h"
#include "app/project.h"
#include "app/ui/form_prepere_category.h"
#include "platform/core/regex.h"
#include "platform/prompt.h"
#include "platform/pump.h"
#include "platform/text.h"
#include "record_store/project_table.h"
#include "record_store/tables.h"
#include "submission/ui/form_choose_category.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>
#include <memory>

namespace {

QLineEdit* makeEdit(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QPushButton* makeButton(const QString& text, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

// Memo text as lines: CR LF, CR or LF end a line; a final line end adds none.
QStringList memoLines(const QString& text)
{
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString memoText(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

QString field(TMySimpleTable& table, const char* name)
{
    TMyField* f = table.FieldByName(name);
    return f ? toQ(f->AsString()) : QString();
}

void setField(TMySimpleTable& table, const char* name, const QString& value)
{
    if (TMyField* f = table.FieldByName(name))
        f->SetAsString(fromQ(value));
}

} // namespace

void TFrameProjectSetting::extractSettings()
{
    TfrmExtact window(this);
    window.eURL()->setText(m_url->text());
    window.eTitle()->clear();
    window.mDescription()->clear();
    window.lbKeyWords()->clear();
    if (window.exec() != QDialog::Accepted)
        return;
    m_url->setText(window.eURL()->text());
    m_title->setText(window.eTitle()->text());
    m_description->setPlainText(window.mDescription()->toPlainText());
    m_keywords->clear();
    for (int i = 0; i < window.lbKeyWords()->count(); ++i)
        m_keywords->addItem(window.lbKeyWords()->item(i)->text());
}

TFrameProjectSetting::TFrameProjectSetting(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrameProjectSetting"));

    m_url = makeEdit(QStringLiteral("editUrl"), this);
    m_title = makeEdit(QStringLiteral("editTitle"), this);
    m_author = makeEdit(QStringLiteral("editAuthor"), this);
    m_email = makeEdit(QStringLiteral("editEmail"), this);
    m_junkEmail = makeEdit(QStringLiteral("editJunkEmail"), this);
    m_description = new QPlainTextEdit(this);
    m_description->setObjectName(QStringLiteral("editDescription"));
    m_description->setTabChangesFocus(true);

    auto* site = new QFormLayout;
    auto* extract = makeButton(tr("Extract Settings"), QStringLiteral("buttonExtractSettings"), this);
    connect(extract, &QPushButton::clicked, this, &TFrameProjectSetting::extractSettings);
    auto* urlRow = new QHBoxLayout;
    urlRow->addWidget(m_url, 1);
    urlRow->addWidget(extract);
    site->addRow(tr("Site URL"), urlRow);
    site->addRow(tr("Website title"), m_title);
    site->addRow(tr("Author"), m_author);
    site->addRow(tr("Email"), m_email);
    site->addRow(tr("Junk email"), m_junkEmail);
    site->addRow(tr("Description"), m_description);

    // Keywords.
    m_keyword = makeEdit(QStringLiteral("editKeyword"), this);
    m_addKeyword = makeButton(tr("Add"), QStringLiteral("buttonAddKeyword"), this);
    m_keywords = new QListWidget(this);
    m_keywords->setObjectName(QStringLiteral("listKeywords"));
    m_keywords->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_deleteKeyword = makeButton(tr("Delete"), QStringLiteral("buttonDeleteKeyword"), this);
    m_deleteKeyword->setEnabled(false);
    auto* keywordRow = new QHBoxLayout;
    keywordRow->addWidget(m_keyword, 1);
    keywordRow->addWidget(m_addKeyword);
    auto* keywordBox = new QGroupBox(tr("Keywords"), this);
    auto* keywordLayout = new QVBoxLayout(keywordBox);
    keywordLayout->addLayout(keywordRow);
    keywordLayout->addWidget(m_keywords, 1);
    auto* deleteRow = new QHBoxLayout;
    deleteRow->addStretch();
    deleteRow->addWidget(m_deleteKeyword);
    keywordLayout->addLayout(deleteRow);

    // General category.
    m_category = new QLabel(this);
    m_category->setObjectName(QStringLiteral("labelCategory"));
    m_chooseCategory = makeButton(tr("Choose Category"), QStringLiteral("buttonChooseCategory"), this);
    auto* categoryBox = new QGroupBox(tr("Project Default Category"), this);
    auto* categoryLayout = new QHBoxLayout(categoryBox);
    categoryLayout->addWidget(m_category, 1);
    categoryLayout->addWidget(m_chooseCategory);

    // FTP account.
    m_ftpHost = makeEdit(QStringLiteral("editFtpHost"), this);
    m_ftpPort = makeEdit(QStringLiteral("editFtpPort"), this);
    m_ftpPath = makeEdit(QStringLiteral("editFtpPath"), this);
    m_ftpUser = makeEdit(QStringLiteral("editFtpUser"), this);
    m_ftpPassword = makeEdit(QStringLiteral("editFtpPassword"), this);
    m_ftpPassword->setEchoMode(QLineEdit::Password);
    auto* ftpBox = new QGroupBox(tr("FTP Settings (leave blank if you do not know)"), this);
    auto* ftp = new QFormLayout(ftpBox);
    ftp->addRow(tr("Host"), m_ftpHost);
    ftp->addRow(tr("FTP port"), m_ftpPort);
    ftp->addRow(tr("Path"), m_ftpPath);
    ftp->addRow(tr("Username"), m_ftpUser);
    ftp->addRow(tr("Password"), m_ftpPassword);
    // How the server is reached: TLS unless turned off, SFTP as a choice, one
    // trusted certificate or host key by its fingerprint.
    m_ftpRequireTls = new QCheckBox(tr("Require TLS (the password never travels in clear)"), this);
    m_ftpRequireTls->setObjectName(QStringLiteral("checkFtpRequireTls"));
    m_ftpSftp = new QCheckBox(tr("SFTP (SSH) instead of FTP"), this);
    m_ftpSftp->setObjectName(QStringLiteral("checkFtpSftp"));
    m_ftpLowerCase = new QCheckBox(tr("Upload file names in lower case"), this);
    m_ftpLowerCase->setObjectName(QStringLiteral("checkFtpLowerCase"));
    m_ftpTrusted = makeEdit(QStringLiteral("editFtpTrusted"), this);
    m_ftpTrusted->setPlaceholderText(tr("SHA-256 fingerprint of the server's own certificate or host key"));
    ftp->addRow(QString(), m_ftpRequireTls);
    ftp->addRow(QString(), m_ftpSftp);
    ftp->addRow(QString(), m_ftpLowerCase);
    ftp->addRow(tr("Trusted fingerprint"), m_ftpTrusted);

    m_next = makeButton(tr("Next"), QStringLiteral("buttonNext"), this);

    auto* left = new QVBoxLayout;
    left->addLayout(site);
    left->addWidget(categoryBox);
    auto* right = new QVBoxLayout;
    right->addWidget(keywordBox, 1);
    right->addWidget(ftpBox);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_next);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(bottom);

    setTabOrder(m_url, m_title);
    setTabOrder(m_title, m_author);
    setTabOrder(m_author, m_email);
    setTabOrder(m_email, m_junkEmail);
    setTabOrder(m_junkEmail, m_description);
    setTabOrder(m_description, m_chooseCategory);
    setTabOrder(m_chooseCategory, m_keyword);
    setTabOrder(m_keyword, m_addKeyword);
    setTabOrder(m_addKeyword, m_keywords);
    setTabOrder(m_keywords, m_deleteKeyword);
    setTabOrder(m_deleteKeyword, m_ftpHost);
    setTabOrder(m_ftpHost, m_ftpPort);
    setTabOrder(m_ftpPort, m_ftpPath);
    setTabOrder(m_ftpPath, m_ftpUser);
    setTabOrder(m_ftpUser, m_ftpPassword);
    setTabOrder(m_ftpPassword, m_next);

    connect(m_keyword, &QLineEdit::textChanged, this, &TFrameProjectSetting::updateAddButton);
    connect(m_keyword, &QLineEdit::returnPressed, this, &TFrameProjectSetting::addKeyword);
    connect(m_addKeyword, &QPushButton::clicked, this, &TFrameProjectSetting::addKeyword);
    connect(m_keywords, &QListWidget::itemSelectionChanged, this,
            [this] { m_deleteKeyword->setEnabled(!m_keywords->selectedItems().isEmpty()); });
    connect(m_deleteKeyword, &QPushButton::clicked, this, &TFrameProjectSetting::deleteKeywords);
    connect(m_chooseCategory, &QPushButton::clicked, this, &TFrameProjectSetting::chooseCategory);
    connect(m_next, &QPushButton::clicked, this, &TFrameProjectSetting::next);
    m_email->installEventFilter(this);
    m_junkEmail->installEventFilter(this);
    updateAddButton();
}

QStringList TFrameProjectSetting::keywords() const
{
    QStringList list;
    for (int i = 0; i < m_keywords->count(); ++i)
        list << m_keywords->item(i)->text();
    return list;
}

QString TFrameProjectSetting::siteUrl() const
{
    return m_url->text();
}

void TFrameProjectSetting::setCategoryId(int id)
{
    m_categoryId = id;
    QString name;
    TDef_CatTable& defCat = *Data->Def_Cat;
    const std::string wanted = std::to_string(id);
    for (int i = 0; i < defCat.RecordCount(); ++i) {
        TMyRecord* row = defCat.Records(i);
        if (row->FieldByName("DEF_CAT_ID")->AsString() == wanted) {
            name = toQ(row->FieldByName("NAME")->AsString());
            break;
        }
    }
    m_category->setText(name);
}

void TFrameProjectSetting::showProject()
{
    TProjectTable& project = *Data->Project;
    if (project.RecordCount() == 0)
        return;
    m_url->setText(field(project, "URL"));
    m_author->setText(field(project, "Author"));
    m_title->setText(field(project, "Title"));
    m_email->setText(field(project, "Email"));
    m_junkEmail->setText(field(project, "JunkEmail"));
    m_description->setPlainText(field(project, "Desc").replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_keywords->clear();
    m_keywords->addItems(memoLines(field(project, "KeyWords")));
    m_deleteKeyword->setEnabled(false);
    m_ftpHost->setText(field(project, "FTPUrl"));
    m_ftpPassword->setText(field(project, "FTPPasswd"));
    m_ftpUser->setText(field(project, "FtpUser"));
    m_ftpPath->setText(field(project, "FTPPath"));
    m_ftpPort->setText(field(project, "FTPPORT"));
    m_ftpRequireTls->setChecked(field(project, "FTPTLS").trimmed() != QStringLiteral("0"));
    m_ftpSftp->setChecked(field(project, "FTPSFTP").trimmed() == QStringLiteral("1"));
    m_ftpLowerCase->setChecked(field(project, "FTPLOWER").trimmed() == QStringLiteral("1"));
    m_ftpTrusted->setText(field(project, "FTPTRUST"));
    setCategoryId(project.FieldByName("DEF_CAT_ID")->AsInteger());
}

void TFrameProjectSetting::storeProject()
{
    TProjectTable& project = *Data->Project;
    if (project.RecordCount() == 0)
        return;
    project.Edit();
    setField(project, "URL", m_url->text());
    setField(project, "Author", m_author->text());
    setField(project, "Title", m_title->text());
    setField(project, "Email", m_email->text());
    setField(project, "JunkEmail", m_junkEmail->text());
    setField(project, "FTPUrl", m_ftpHost->text());
    setField(project, "FTPPasswd", m_ftpPassword->text());
    setField(project, "FtpUser", m_ftpUser->text());
    setField(project, "FTPPath", m_ftpPath->text());
    setField(project, "FTPPORT", m_ftpPort->text());
    setField(project, "FTPTLS", m_ftpRequireTls->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    setField(project, "FTPSFTP", m_ftpSftp->isChecked() ? QStringLiteral("1") : QString());
    setField(project, "FTPLOWER", m_ftpLowerCase->isChecked() ? QStringLiteral("1") : QString());
    setField(project, "FTPTRUST", m_ftpTrusted->text().trimmed());
    project.FieldByName("DEF_CAT_ID")->SetAsInteger(m_categoryId);
    project.Post();

    try {
        project.Edit();
        // Memo fields keep Windows line ends.
        QString description = m_description->toPlainText();
        description.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        setField(project, "Desc", description);
        setField(project, "KeyWords", memoText(keywords()));
        project.Post();
    } catch (const std::exception&) {
        Prompt::message(tr("MEMO Error"), Prompt::Kind::Error, Prompt::Ok);
        project.Cancel();
    }
}

bool TFrameProjectSetting::isValidEmail(const QString& address)
{
    // The field only has to hold an address somewhere, as the pattern says; a
    // text the pattern cannot be run on holds none the program can vouch for.
    static const Regex pattern("[_a-zA-Z\\d\\-\\.]+@[_a-zA-Z\\d\\-]+(\\.[_a-zA-Z\\d\\-]+)+");
    try {
        return pattern.contains(fromQ(address));
    } catch (const Regex::Error&) {
        return false;
    }
}

void TFrameProjectSetting::updateAddButton()
{
    m_addKeyword->setEnabled(!m_keyword->text().trimmed().isEmpty());
}

void TFrameProjectSetting::addKeyword()
{
    const QString typed = m_keyword->text();
    if (typed.trimmed().isEmpty())
        return;
    const QString wanted = typed.trimmed().toLower();
    bool duplicate = false;
    for (int i = 0; i < m_keywords->count() && !duplicate; ++i)
        duplicate = m_keywords->item(i)->text().trimmed().toLower() == wanted;
    if (duplicate)
        Prompt::message(tr("Duplicated keyword."), Prompt::Kind::Information, Prompt::Ok);
    else
        m_keywords->addItem(typed);
    m_keyword->clear();
    m_keyword->setFocus();
}

void TFrameProjectSetting::deleteKeywords()
{
    qDeleteAll(m_keywords->selectedItems());
    m_deleteKeyword->setEnabled(false);
}

void TFrameProjectSetting::chooseCategory()
{
    std::unique_ptr<TFormChooseCategory> chooser;
    {
        TFormPrepereCategory wait(tr("Preparing categories"), false, window());
        wait.show();
        Pump::processEvents();
        chooser = std::make_unique<TFormChooseCategory>(m_categoryId, window());
    }
    chooser->exec();
    const int chosen = chooser->categoryId();
    if (chosen > 0) {
        TDef_CatTable& defCat = *Data->Def_Cat;
        const std::string wanted = std::to_string(chosen);
        for (int i = 0; i < defCat.RecordCount(); ++i) {
            if (defCat.Records(i)->FieldByName("DEF_CAT_ID")->AsString() == wanted) {
                setCategoryId(chosen);
                break;
            }
        }
    }
    if (chooser->keywordFocusRequested())
        m_keyword->setFocus();
}

void TFrameProjectSetting::next()
{
    SaveProject();
    emit nextRequested();
}

void TFrameProjectSetting::checkEmailField(QLineEdit* edit, const QString& message)
{
    const QString value = edit->text();
    if (value.isEmpty() || isValidEmail(value))
        return;
    Prompt::message(message, Prompt::Kind::Warning, Prompt::Ok);
    // Back to the field once the focus change in progress has finished.
    QPointer<QLineEdit> guarded(edit);
    QTimer::singleShot(0, this, [guarded] {
        if (guarded)
            guarded->setFocus();
    });
}

bool TFrameProjectSetting::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        // Only a move to another control of the page counts as leaving the field,
        // not switching windows or the message box taking the focus.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == m_email)
                checkEmailField(m_email, tr("Incorrect Email address"));
            else if (watched == m_junkEmail)
                checkEmailField(m_junkEmail, tr("Incorrect Junk email address"));
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFrameProjectSetting::appendKeyword(const QString& keyword)
{
    m_keywords->addItem(keyword);
}
