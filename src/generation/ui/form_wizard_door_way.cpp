#include "generation/ui/form_wizard_door_way.h"

#include "app/modal_flag.h"
#include "generation/ui/form_door_way.h"
#include "platform/file_dialogs.h"
#include "platform/prompt.h"
#include "platform/text.h"

#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString kHelp = QStringLiteral("Door_way_wizard.html");

QWidget* page(const QString& heading, QLayout* body)
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    auto* h = new QLabel(heading);
    h->setWordWrap(true);
    h->setStyleSheet(QStringLiteral("font-weight: bold; color: #1f3a5f;"));
    v->addWidget(h);
    v->addLayout(body);
    v->addStretch(1);
    return w;
}

} // namespace

TFormWizardDoorWay::TFormWizardDoorWay(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormWizardDoorWay"));
    setMinimumSize(520, 360);
    m_steps = new QStackedWidget;

    auto* f1 = new QFormLayout;
    m_title = new QLineEdit;
    m_title->setObjectName(QStringLiteral("edTitle"));
    m_author = new QLineEdit;
    m_author->setObjectName(QStringLiteral("edAuthor"));
    m_company = new QLineEdit;
    m_company->setObjectName(QStringLiteral("edCompany"));
    f1->addRow(tr("Site title:"), m_title);
    f1->addRow(tr("Author:"), m_author);
    f1->addRow(tr("Company:"), m_company);
    m_steps->addWidget(page(tr("Who the pages are about"), f1));

    auto* f2 = new QFormLayout;
    m_description = new QPlainTextEdit;
    m_description->setObjectName(QStringLiteral("mmDescription"));
    m_phrases = new QPlainTextEdit;
    m_phrases->setObjectName(QStringLiteral("mmPhrases"));
    f2->addRow(tr("Description:"), m_description);
    f2->addRow(tr("Key phrases (one per line):"), m_phrases);
    m_steps->addWidget(page(tr("What the pages say"), f2));

    auto* f3 = new QGridLayout;
    m_keyword = new QLineEdit;
    m_keyword->setObjectName(QStringLiteral("edKeyword"));
    m_add = new QPushButton(tr("Add"));
    m_add->setObjectName(QStringLiteral("btAdd"));
    m_add->setEnabled(false);
    m_delete = new QPushButton(tr("Delete"));
    m_delete->setObjectName(QStringLiteral("btDelete"));
    m_keywords = new QListWidget;
    m_keywords->setObjectName(QStringLiteral("lbKeywords"));
    m_keywords->setSelectionMode(QAbstractItemView::ExtendedSelection);
    f3->addWidget(m_keyword, 0, 0);
    f3->addWidget(m_add, 0, 1);
    f3->addWidget(m_keywords, 1, 0);
    f3->addWidget(m_delete, 1, 1, Qt::AlignTop);
    m_steps->addWidget(page(tr("Keywords the pages are built around"), f3));

    auto* f4 = new QFormLayout;
    m_beforeUrl = new QLineEdit;
    m_beforeUrl->setObjectName(QStringLiteral("edBeforeSiteURL"));
    m_siteUrl = new QLineEdit;
    m_siteUrl->setObjectName(QStringLiteral("edSiteURL"));
    m_dwUrl = new QLineEdit;
    m_dwUrl->setObjectName(QStringLiteral("edDWURL"));
    f4->addRow(tr("Text before site URL:"), m_beforeUrl);
    f4->addRow(tr("Site URL:"), m_siteUrl);
    f4->addRow(tr("Doorway pages URL:"), m_dwUrl);
    m_steps->addWidget(page(tr("Where the pages point and where they will live"), f4));

    auto* f5 = new QFormLayout;
    m_count = new QSpinBox;
    m_count->setObjectName(QStringLiteral("edCount"));
    m_count->setRange(0, DoorwayGenerator::kMaxCount);
    m_upload = new QRadioButton(tr("Upload"));
    m_upload->setObjectName(QStringLiteral("rbUpload"));
    m_dir = new QRadioButton(tr("To local directory"));
    m_dir->setObjectName(QStringLiteral("rbDir"));
    m_path = new QLineEdit;
    m_path->setObjectName(QStringLiteral("edPath"));
    auto* browse = new QPushButton(tr("Browse..."));
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(m_path);
    pathRow->addWidget(browse);
    m_addToSubmission = new QCheckBox(tr("Add generated pages to the submission URLs"));
    m_addToSubmission->setObjectName(QStringLiteral("chAddGenPageToSubURL"));
    f5->addRow(tr("Doorway pages count:"), m_count);
    f5->addRow(m_upload);
    f5->addRow(m_dir);
    f5->addRow(tr("Save to local directory:"), pathRow);
    f5->addRow(m_addToSubmission);
    m_steps->addWidget(page(tr("How many pages and where to put them"), f5));

    auto* f6 = new QVBoxLayout;
    auto* policy = new QLabel(QCoreApplication::translate(DoorwayGenerator::kSpamPolicyContext,
                                                          DoorwayGenerator::kSpamPolicyNote));
    policy->setObjectName(QStringLiteral("lbSpamPolicy"));
    policy->setWordWrap(true);
    f6->addWidget(policy);
    m_run = new QCheckBox(tr("Run Dooway Page Generator"));
    m_run->setObjectName(QStringLiteral("chRun"));
    m_run->setChecked(true);
    f6->addWidget(m_run);
    m_steps->addWidget(page(tr("Ready"), f6));

    m_back = new QPushButton(tr("Back"));
    m_back->setObjectName(QStringLiteral("btBack"));
    m_next = new QPushButton(tr("Next"));
    m_next->setObjectName(QStringLiteral("btNext"));
    m_next->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_back);
    buttons->addWidget(m_next);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_steps, 1);
    layout->addLayout(buttons);

    connect(m_keyword, &QLineEdit::textChanged, this, [this](const QString& t) { m_add->setEnabled(!t.trimmed().isEmpty()); });
    connect(m_keyword, &QLineEdit::returnPressed, this, [this] { DoorwayKeywords::add(m_keyword, m_keywords); });
    connect(m_add, &QPushButton::clicked, this, [this] { DoorwayKeywords::add(m_keyword, m_keywords); });
    connect(m_delete, &QPushButton::clicked, this, [this] { deleteKeywords(); });
    connect(m_upload, &QRadioButton::toggled, this, [this, browse](bool up) {
        m_path->setEnabled(!up);
        browse->setEnabled(!up);
    });
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString folder = FileDialogs::folder(this, tr("Select Folder"), m_path->text());
        if (!folder.isEmpty())
            m_path->setText(folder);
    });
    connect(m_back, &QPushButton::clicked, this, [this] { back(); });
    connect(m_next, &QPushButton::clicked, this, [this] { next(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    showStep(1);
}

int TFormWizardDoorWay::step() const
{
    return m_steps->currentIndex() + 1;
}

void TFormWizardDoorWay::showStep(int step)
{
    m_steps->setCurrentIndex(step - 1);
    setWindowTitle(tr("Wizard: DoorWay Pages Generator.  Step %1 of 6").arg(step));
    m_back->setEnabled(step > 1);
    m_next->setText(step == 6 ? tr("Finish") : tr("Next"));
}

bool TFormWizardDoorWay::checkStep()
{
    auto warn = [](const QString& text, QWidget* focus) {
        Prompt::message(text, Prompt::Kind::Warning, Prompt::Ok, kHelp);
        focus->setFocus();
        return false;
    };
    switch (step()) {
    case 1:
        if (m_title->text().isEmpty())
            return warn(tr("Please fill in site title."), m_title);
        break;
    case 2:
        if (m_phrases->toPlainText().isEmpty())
            return warn(tr("Please fill in at least one phrase."), m_phrases);
        break;
    case 3:
        if (m_keywords->count() == 0)
            return warn(tr("Please fill in at least one keyword."), m_keyword);
        break;
    case 4:
        if (m_siteUrl->text().isEmpty() || m_dwUrl->text().isEmpty())
            return warn(tr("Please fill in URL(s)."), m_siteUrl->text().isEmpty() ? m_siteUrl : m_dwUrl);
        break;
    case 5:
        if (m_dir->isChecked() && (m_path->text().trimmed().isEmpty() || !QDir(m_path->text()).exists()))
            return warn(tr("Directory does not exist. Check the 'Save to local directory' field."), m_path);
        break;
    default: break;
    }
    return true;
}

void TFormWizardDoorWay::next()
{
    if (step() == 6) {
        accept();
        return;
    }
    if (checkStep())
        showStep(step() + 1);
}

void TFormWizardDoorWay::back()
{
    if (step() > 1)
        showStep(step() - 1);
}

void TFormWizardDoorWay::deleteKeywords()
{
    qDeleteAll(m_keywords->selectedItems());
    if (m_keywords->count() > 0)
        m_keywords->setCurrentRow(0);
    else
        m_delete->setEnabled(false);
}

void TFormWizardDoorWay::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete && m_keywords->hasFocus()) {
        deleteKeywords();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormWizardDoorWay::setInputs(const DoorwayInputs& in)
{
    m_title->setText(toQ(in.title));
    m_author->setText(toQ(in.author));
    m_company->setText(toQ(in.company));
    m_description->setPlainText(toQ(in.description));
    QString phrases;
    for (const std::string& p : in.phrases)
        phrases += toQ(p) + QLatin1Char('\n');
    m_phrases->setPlainText(phrases);
    m_keywords->clear();
    for (const std::string& k : in.keywords)
        m_keywords->addItem(toQ(k));
    m_keyword->clear();
    m_beforeUrl->setText(toQ(in.textBeforeUrl));
    m_siteUrl->setText(toQ(in.siteUrl));
    m_dwUrl->setText(toQ(in.doorwayUrl));
    m_count->setValue(in.count);
    (in.upload ? m_upload : m_dir)->setChecked(true);
    m_path->setText(toQ(in.localPath));
    m_addToSubmission->setChecked(in.addToSubmission);
}

DoorwayInputs TFormWizardDoorWay::inputs() const
{
    DoorwayInputs in;
    in.title = fromQ(m_title->text());
    in.author = fromQ(m_author->text());
    in.company = fromQ(m_company->text());
    in.description = fromQ(m_description->toPlainText());
    for (const QString& p : m_phrases->toPlainText().split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        if (!p.isEmpty())
            in.phrases.push_back(fromQ(p));
    }
    for (int k = 0; k < m_keywords->count(); ++k)
        in.keywords.push_back(fromQ(m_keywords->item(k)->text()));
    in.textBeforeUrl = fromQ(m_beforeUrl->text());
    in.siteUrl = fromQ(m_siteUrl->text());
    in.doorwayUrl = fromQ(m_dwUrl->text());
    in.count = m_count->value();
    in.upload = m_upload->isChecked();
    in.localPath = fromQ(m_path->text());
    in.addToSubmission = m_addToSubmission->isChecked();
    return in;
}

bool TFormWizardDoorWay::runGenerator() const
{
    return m_run->isChecked();
}
