#include "generation/ui/form_door_way.h"

#include "app/data.h"
#include "app/modal_flag.h"
#include "app/ui/fm_spider.h"
#include "app/ui/frame_project_setting.h"
#include "analysis/ui/form_meta_uploader.h"
#include "generation/ui/form_choose_dw_project.h"
#include "generation/ui/form_generation_progress.h"
#include "generation/ui/form_wizard_door_way.h"
#include "generation/ui/generation_error_text.h"
#include "platform/file_dialogs.h"
#include "platform/paths.h"
#include "platform/prompt.h"
#include "platform/text.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QRegularExpression>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

const QString kHelpUsing = QStringLiteral("Door_way_using.html");

QStringList lines(const QString& text)
{
    QStringList out = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    while (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

std::vector<std::string> bytesList(const QStringList& list)
{
    std::vector<std::string> out;
    for (const QString& s : list)
        out.push_back(fromQ(s));
    return out;
}

QString projectField(const char* name)
{
    if (!Data || !Data->Project || !Data->Project->Current())
        return {};
    TMyField* f = Data->Project->FieldByName(name);
    return f ? toQ(f->AsString()) : QString();
}

} // namespace

bool DoorwayKeywords::add(QLineEdit* box, QListWidget* list)
{
    const QString typed = box->text().trimmed();
    if (typed.isEmpty())
        return false;
    for (int k = 0; k < list->count(); ++k) {
        if (list->item(k)->text().compare(typed, Qt::CaseInsensitive) == 0) {
            Prompt::message(QCoreApplication::translate("DoorwayKeywords", "Duplicated keyword."),
                            Prompt::Kind::Warning, Prompt::Ok);
            return false;
        }
    }
    list->addItem(box->text());
    box->clear();
    box->setFocus();
    return true;
}

std::function<void(const QString&, QWidget*)> TFormDoorWay::openUploader = [](const QString& folder, QWidget* parent) {
    TFormMetaUploader uploader(folder, parent);
    ModalFlag::Guard modal;
    uploader.exec();
};

TFormDoorWay::TFormDoorWay(TfmSpider* window, QWidget* parent)
    : QWidget(parent), m_window(window), m_generator(std::make_unique<DoorwayGenerator>(fromQ(Paths::templates())))
{
    setObjectName(QStringLiteral("FormDoorWay"));
    auto* outer = new QVBoxLayout(this);

    auto* site = new QGroupBox(tr("Site"));
    auto* siteForm = new QFormLayout(site);
    m_author = new QLineEdit;
    m_author->setObjectName(QStringLiteral("edAuthor"));
    m_title = new QLineEdit;
    m_title->setObjectName(QStringLiteral("edTitle"));
    m_company = new QLineEdit;
    m_company->setObjectName(QStringLiteral("edCompany"));
    m_description = new QPlainTextEdit;
    m_description->setObjectName(QStringLiteral("mmDescription"));
    m_description->setMaximumHeight(70);
    siteForm->addRow(tr("Title:"), m_title);
    siteForm->addRow(tr("Author:"), m_author);
    siteForm->addRow(tr("Company:"), m_company);
    siteForm->addRow(tr("Description:"), m_description);

    auto* words = new QGroupBox(tr("Keywords and phrases"));
    auto* wordsLayout = new QGridLayout(words);
    m_keyword = new QLineEdit;
    m_keyword->setObjectName(QStringLiteral("edKeyword"));
    m_add = new QPushButton(tr("Add"));
    m_add->setObjectName(QStringLiteral("btAdd"));
    m_add->setEnabled(false);
    m_delete = new QPushButton(tr("Delete"));
    m_delete->setObjectName(QStringLiteral("btDelete"));
    m_delete->setEnabled(false);
    m_keywords = new QListWidget;
    m_keywords->setObjectName(QStringLiteral("lbKeywords"));
    m_keywords->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_phrases = new QPlainTextEdit;
    m_phrases->setObjectName(QStringLiteral("mmPhrases"));
    m_phrases->setPlaceholderText(tr("One key phrase per line"));
    wordsLayout->addWidget(new QLabel(tr("Keywords:")), 0, 0);
    wordsLayout->addWidget(m_keyword, 1, 0);
    wordsLayout->addWidget(m_add, 1, 1);
    wordsLayout->addWidget(m_keywords, 2, 0);
    wordsLayout->addWidget(m_delete, 2, 1, Qt::AlignTop);
    wordsLayout->addWidget(new QLabel(tr("Key phrases:")), 0, 2);
    wordsLayout->addWidget(m_phrases, 1, 2, 2, 1);

    auto* urls = new QGroupBox(tr("Addresses"));
    auto* urlForm = new QFormLayout(urls);
    m_beforeUrl = new QLineEdit;
    m_beforeUrl->setObjectName(QStringLiteral("edBeforeSiteURL"));
    m_siteUrl = new QLineEdit;
    m_siteUrl->setObjectName(QStringLiteral("edSiteURL"));
    m_dwUrl = new QLineEdit;
    m_dwUrl->setObjectName(QStringLiteral("edDWURL"));
    m_dwUrl->setPlaceholderText(QStringLiteral("http://www.example.com/pages/"));
    urlForm->addRow(tr("Text before site URL:"), m_beforeUrl);
    urlForm->addRow(tr("Site URL:"), m_siteUrl);
    urlForm->addRow(tr("Doorway pages URL:"), m_dwUrl);

    auto* output = new QGroupBox(tr("Output"));
    auto* outLayout = new QGridLayout(output);
    m_count = new QSpinBox;
    m_count->setObjectName(QStringLiteral("edCount"));
    m_count->setRange(0, DoorwayGenerator::kMaxCount);
    m_count->setValue(1);
    m_dir = new QRadioButton(tr("To local directory"));
    m_dir->setObjectName(QStringLiteral("rbDir"));
    m_dir->setChecked(true);
    m_upload = new QRadioButton(tr("Upload"));
    m_upload->setObjectName(QStringLiteral("rbUpload"));
    m_path = new QLineEdit(QDir::tempPath());
    m_path->setObjectName(QStringLiteral("edPath"));
    m_browse = new QPushButton(tr("Browse..."));
    m_browse->setObjectName(QStringLiteral("btBrowse"));
    m_addToSubmission = new QCheckBox(tr("Add generated pages to the submission URLs"));
    m_addToSubmission->setObjectName(QStringLiteral("chAddGenPageToSubURL"));
    m_addToSubmission->setChecked(true);
    m_generate = new QPushButton(tr("Generate"));
    m_generate->setObjectName(QStringLiteral("btGenerate"));
    auto* populate = new QPushButton(tr("Populate from projects"));
    populate->setObjectName(QStringLiteral("btPopulate"));
    outLayout->addWidget(new QLabel(tr("Doorway pages count:")), 0, 0);
    outLayout->addWidget(m_count, 0, 1);
    outLayout->addWidget(m_dir, 1, 0);
    outLayout->addWidget(m_upload, 1, 1);
    outLayout->addWidget(new QLabel(tr("Save to local directory:")), 2, 0);
    outLayout->addWidget(m_path, 2, 1);
    outLayout->addWidget(m_browse, 2, 2);
    outLayout->addWidget(m_addToSubmission, 3, 0, 1, 3);

    auto* top = new QHBoxLayout;
    top->addWidget(site, 1);
    top->addWidget(urls, 1);
    outer->addLayout(top);
    auto* middle = new QHBoxLayout;
    middle->addWidget(words, 1);
    middle->addWidget(output, 1);
    outer->addLayout(middle, 1);
    // Said once, where it is read before Generate is pressed.
    auto* policy = new QLabel(QCoreApplication::translate(DoorwayGenerator::kSpamPolicyContext,
                                                          DoorwayGenerator::kSpamPolicyNote));
    policy->setObjectName(QStringLiteral("lbSpamPolicy"));
    policy->setWordWrap(true);
    outer->addWidget(policy);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(populate);
    buttons->addStretch(1);
    buttons->addWidget(m_generate);
    outer->addLayout(buttons);

    connect(m_keyword, &QLineEdit::textChanged, this, [this](const QString& t) { m_add->setEnabled(!t.trimmed().isEmpty()); });
    connect(m_keyword, &QLineEdit::returnPressed, this, [this] { addKeyword(); });
    connect(m_add, &QPushButton::clicked, this, [this] { addKeyword(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { deleteKeywords(); });
    connect(m_keywords, &QListWidget::itemSelectionChanged, this,
            [this] { m_delete->setEnabled(!m_keywords->selectedItems().isEmpty()); });
    connect(m_dir, &QRadioButton::toggled, this, [this] { saveModeChanged(); });
    connect(m_browse, &QPushButton::clicked, this, [this] {
        const QString folder = FileDialogs::folder(this, tr("Select Folder"), m_path->text());
        if (!folder.isEmpty())
            m_path->setText(folder);
    });
    connect(m_generate, &QPushButton::clicked, this, [this] { Generate(); });
    connect(populate, &QPushButton::clicked, this, [this] { populateFromProjects(); });
    addUrl = [this](const QString& url) {
        if (m_window)
            m_window->AddUrl(url);
    };
}

TFormDoorWay::~TFormDoorWay() = default;

void TFormDoorWay::addKeyword()
{
    DoorwayKeywords::add(m_keyword, m_keywords);
}

void TFormDoorWay::deleteKeywords()
{
    qDeleteAll(m_keywords->selectedItems());
    m_delete->setEnabled(false);
}

void TFormDoorWay::saveModeChanged()
{
    const bool local = m_dir->isChecked();
    m_path->setEnabled(local);
    m_browse->setEnabled(local);
}

void TFormDoorWay::Show()
{
    QStringList keywords = lines(projectField("KeyWords"));
    QString url = projectField("URL");
    if (m_window)
        if (TFrameProjectSetting* settings = m_window->projectSettings()) {
            keywords = settings->keywords();
            url = settings->siteUrl();
        }
    m_keywords->clear();
    m_keywords->addItems(keywords);
    m_description->setPlainText(projectField("Desc"));
    m_author->setText(projectField("Author"));
    m_title->setText(projectField("Title"));
    m_siteUrl->setText(url);
}

DoorwayInputs TFormDoorWay::inputs() const
{
    DoorwayInputs in;
    in.author = fromQ(m_author->text());
    in.title = fromQ(m_title->text());
    in.company = fromQ(m_company->text());
    in.description = fromQ(m_description->toPlainText());
    QStringList keywords;
    for (int k = 0; k < m_keywords->count(); ++k)
        keywords << m_keywords->item(k)->text();
    in.keywords = bytesList(keywords);
    in.phrases = bytesList(lines(m_phrases->toPlainText()));
    in.textBeforeUrl = fromQ(m_beforeUrl->text());
    in.siteUrl = fromQ(m_siteUrl->text());
    in.doorwayUrl = fromQ(m_dwUrl->text());
    in.count = m_count->value();
    in.upload = m_upload->isChecked();
    in.localPath = fromQ(m_path->text());
    in.addToSubmission = m_addToSubmission->isChecked();
    return in;
}

void TFormDoorWay::setInputs(const DoorwayInputs& in)
{
    m_author->setText(toQ(in.author));
    m_title->setText(toQ(in.title));
    m_company->setText(toQ(in.company));
    m_description->setPlainText(toQ(in.description));
    m_keywords->clear();
    for (const std::string& k : in.keywords)
        m_keywords->addItem(toQ(k));
    QString phrases;
    for (const std::string& p : in.phrases)
        phrases += toQ(p) + QLatin1Char('\n');
    m_phrases->setPlainText(phrases);
    m_beforeUrl->setText(toQ(in.textBeforeUrl));
    m_siteUrl->setText(toQ(in.siteUrl));
    m_dwUrl->setText(toQ(in.doorwayUrl));
    m_count->setValue(in.count);
    (in.upload ? m_upload : m_dir)->setChecked(true);
    m_path->setText(toQ(in.localPath));
    m_addToSubmission->setChecked(in.addToSubmission);
    m_keyword->clear();
}

void TFormDoorWay::Generate()
{
    m_generator->inputs() = inputs();
    const DoorwayGenerator::Check check = m_generator->prepare();
    m_siteUrl->setText(toQ(m_generator->inputs().siteUrl));
    m_dwUrl->setText(toQ(m_generator->inputs().doorwayUrl));
    if (check == DoorwayGenerator::Check::NoTemplates) {
        Prompt::message(tr("No templates. Cannot generate doorway pages."), Prompt::Kind::Error, Prompt::Ok,
                        kHelpUsing);
        return;
    }
    if (check == DoorwayGenerator::Check::NoDirectory) {
        Prompt::message(tr("Directory does not exist. Check the 'Save to local directory' field."), Prompt::Kind::Error,
                        Prompt::Ok, kHelpUsing);
        return;
    }
    runGeneration();
}

void TFormDoorWay::runGeneration()
{
    TFormGenerationProgress progress(tr("Generating Doorway Page(s)"), this);
    DoorwayGenerator& g = *m_generator;
    connect(&progress, &TFormGenerationProgress::cancelRequested, this, [&g] { g.host().script().requestCancel(); });
    int statements = 0;
    g.host().script().setStatementCallback([&progress, &statements](TCs2PascalScript&) {
        // Keeps the window live inside long scripts, so Cancel is noticed.
        if ((++statements & 63) == 0)
            progress.pump();
        return 0;
    });
    progress.runWork([&] {
        m_generate->setEnabled(false);
        if (setGenerateEnabled)
            setGenerateEnabled(false);
        DoorwayGenerator::Progress p;
        p.setMaximum = [&progress](int m) { progress.setMaximum(m); };
        p.advance = [&progress](int by) { progress.advance(by); };
        p.cancelled = [&progress] { return progress.cancelled(); };
        const bool done = g.run(p) && !progress.cancelled();
        if (done) {
            const int n = static_cast<int>(g.pages().size());
            progress.setCaptionText(tr("%1 DoorWay Pages have generated").arg(n));
            progress.showCloseButton();
            QString failure;
            if (!g.inputs().upload) {
                if (!g.savePages(g.inputs().localPath))
                    failure = GenerationErrorText(g.failure());
            } else {
                // A private folder per run: nobody else can put files into what
                // gets uploaded, and it goes with everything in it when the
                // upload window closes.
                QTemporaryDir folder;
                if (!folder.isValid()) {
                    failure = tr("Cannot create a temporary folder for the upload.");
                } else if (!g.savePages(fromQ(folder.path()))) {
                    failure = GenerationErrorText(g.failure());
                } else {
                    progress.hide();
                    openUploader(folder.path() + QLatin1Char('/'), this);
                }
            }
            if (!failure.isEmpty()) {
                Prompt::message(failure, Prompt::Kind::Error, Prompt::Ok);
            } else if (g.inputs().addToSubmission) {
                for (const std::string& url : g.pageUrls()) {
                    if (addUrl)
                        addUrl(toQ(url));
                    progress.advance(1);
                }
            }
        } else if (!g.failure().empty()) {
            Prompt::message(GenerationErrorText(g.failure()), Prompt::Kind::Error, Prompt::Ok);
        }
        m_generate->setEnabled(true);
        if (setGenerateEnabled)
            setGenerateEnabled(true);
    });
    g.host().script().setStatementCallback({});
}

void TFormDoorWay::runWizard()
{
    ModalFlag::Guard modal;
    TFormWizardDoorWay wizard(this);
    DoorwayInputs start;
    start.author = fromQ(projectField("Author"));
    start.title = fromQ(projectField("Title"));
    start.description = fromQ(projectField("Desc"));
    start.keywords = bytesList(lines(projectField("KeyWords")));
    start.siteUrl = fromQ(projectField("URL"));
    if (m_window)
        if (TFrameProjectSetting* settings = m_window->projectSettings()) {
            start.keywords = bytesList(settings->keywords());
            start.siteUrl = fromQ(settings->siteUrl());
        }
    start.count = 1;
    start.upload = true;
    start.localPath.clear();
    start.addToSubmission = m_addToSubmission->isChecked();
    wizard.setInputs(start);
    if (wizard.exec() != QDialog::Accepted)
        return;
    setInputs(wizard.inputs());
    if (wizard.runGenerator())
        Generate();
}

void TFormDoorWay::populateFromProjects()
{
    TFormChooseDWProject chooser(this);
    const QString id = chooser.choose();
    if (id == QLatin1String("-1") || !Data || !Data->Project)
        return;
    TMySimpleTable& projects = *Data->Project;
    const int keep = projects.RecNo();
    if (!projects.Locate("PROJ_ID", fromQ(id)))
        return;
    m_keywords->clear();
    m_keywords->addItems(lines(projectField("KeyWords")));
    m_description->setPlainText(projectField("Desc"));
    m_author->setText(projectField("Author"));
    m_title->setText(projectField("Title"));
    m_siteUrl->setText(projectField("URL"));
    if (keep >= 0 && keep < projects.RecordCount())
        projects.MoveTo(keep);
}
