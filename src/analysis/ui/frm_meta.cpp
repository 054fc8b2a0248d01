#include "analysis/ui/frm_meta.h"

#include "analysis/ui/form_meta_uploader.h"
#include "analysis/ui/form_project_chooser.h"
#include "analysis/ui/form_wizard_mtu.h"
#include "analysis/ui/tool_panels.h"
#include "app/modal_flag.h"
#include "platform/file_dialogs.h"
#include "platform/prompt.h"
#include "platform/text.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTemporaryDir>
#include <QVBoxLayout>

std::function<void(const QString&, QWidget*)> TfrmMeta::openUploader = [](const QString& path, QWidget* parent) {
    TFormMetaUploader uploader(path, parent);
    ModalFlag::Guard modal;
    uploader.exec();
};

namespace {

QPushButton* Button(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

QStringList Lines(const QString& text)
{
    return text.split(QLatin1Char('\n'), Qt::KeepEmptyParts);
}

} // namespace

TfrmMeta::TfrmMeta(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMeta"));
    auto* layout = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    auto* load = Button(tr("Load original HTML file"), QStringLiteral("buttonLoad"), this);
    left->addWidget(load);
    m_fill = new QCheckBox(tr("Fill Meta Tag Attributes with existing values"), this);
    m_fill->setObjectName(QStringLiteral("cbFill"));
    m_fill->setChecked(true);
    left->addWidget(m_fill);
    auto* keywordsBox = new QGroupBox(tr("Keywords"), this);
    auto* kw = new QVBoxLayout(keywordsBox);
    auto* addRow = new QHBoxLayout;
    m_keyword = new QLineEdit(keywordsBox);
    m_keyword->setObjectName(QStringLiteral("edKeyword"));
    m_add = Button(tr("Add"), QStringLiteral("buttonAdd"), keywordsBox);
    m_add->setEnabled(false);
    addRow->addWidget(m_keyword, 1);
    addRow->addWidget(m_add);
    kw->addLayout(addRow);
    m_keywords = new QListWidget(keywordsBox);
    m_keywords->setObjectName(QStringLiteral("lbKeywords"));
    m_keywords->setSelectionMode(QAbstractItemView::ExtendedSelection);
    kw->addWidget(m_keywords);
    auto* kwButtons = new QHBoxLayout;
    m_delete = Button(tr("Delete"), QStringLiteral("buttonDelete"), keywordsBox);
    m_delete->setEnabled(false);
    auto* populate = Button(tr("Populate from Projects"), QStringLiteral("buttonPopulate"), keywordsBox);
    kwButtons->addWidget(m_delete);
    kwButtons->addWidget(populate);
    kw->addLayout(kwButtons);
    left->addWidget(keywordsBox);
    auto* form = new QFormLayout;
    m_description = new QPlainTextEdit(this);
    m_description->setObjectName(QStringLiteral("meDescription"));
    m_description->setMaximumHeight(70);
    m_author = new QLineEdit(this);
    m_author->setObjectName(QStringLiteral("edAuthor"));
    form->addRow(tr("Description:"), m_description);
    form->addRow(tr("Author:"), m_author);
    left->addLayout(form);
    m_robots = new QCheckBox(tr("Insert robots Meta Tags"), this);
    m_robots->setObjectName(QStringLiteral("cbRobots"));
    m_robots->setChecked(true);
    left->addWidget(m_robots);
    auto* saveRow = new QHBoxLayout;
    m_save = Button(tr("Save"), QStringLiteral("buttonSave"), this);
    m_saveAs = Button(tr("Save As..."), QStringLiteral("buttonSaveAs"), this);
    m_ftp = Button(tr("FTP Upload"), QStringLiteral("buttonFtpUpload"), this);
    saveRow->addWidget(m_save);
    saveRow->addWidget(m_saveAs);
    saveRow->addWidget(m_ftp);
    left->addLayout(saveRow);
    layout->addLayout(left, 2);

    auto* previews = new QSplitter(Qt::Vertical, this);
    auto* originalBox = new QGroupBox(tr("Original HTML"), previews);
    auto* o = new QVBoxLayout(originalBox);
    m_original = new QPlainTextEdit(originalBox);
    m_original->setObjectName(QStringLiteral("meOriginal"));
    m_original->setReadOnly(true);
    o->addWidget(m_original);
    auto* modifiedBox = new QGroupBox(tr("Modified HTML"), previews);
    auto* m = new QVBoxLayout(modifiedBox);
    m_modified = new QPlainTextEdit(modifiedBox);
    m_modified->setObjectName(QStringLiteral("meModified"));
    m_modified->setReadOnly(true);
    m->addWidget(m_modified);
    layout->addWidget(previews, 3);

    connect(load, &QPushButton::clicked, this, &TfrmMeta::loadOriginal);
    connect(m_keyword, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_add->setEnabled(!t.trimmed().isEmpty()); });
    connect(m_keyword, &QLineEdit::returnPressed, this, [this] {
        if (m_add->isEnabled())
            addKeyword();
    });
    connect(m_add, &QPushButton::clicked, this, &TfrmMeta::addKeyword);
    connect(m_keywords, &QListWidget::itemSelectionChanged, this,
            [this] { m_delete->setEnabled(!m_keywords->selectedItems().isEmpty()); });
    connect(m_delete, &QPushButton::clicked, this, &TfrmMeta::deleteKeywords);
    connect(populate, &QPushButton::clicked, this, &TfrmMeta::populateFromProjects);
    connect(m_save, &QPushButton::clicked, this, &TfrmMeta::save);
    connect(m_saveAs, &QPushButton::clicked, this, &TfrmMeta::saveAs);
    connect(m_ftp, &QPushButton::clicked, this, &TfrmMeta::ftpUpload);
    setSaveEnabled(false);
}

void TfrmMeta::setPanel(TpnMetaTag* panel)
{
    m_panel = panel;
    if (!panel)
        return;
    // The panel is handed over again each time the page is stepped to.
    connect(panel, &TpnMetaTag::insertRequested, this, &TfrmMeta::insertTags, Qt::UniqueConnection);
    connect(panel, &TpnMetaTag::ftpRequested, this, &TfrmMeta::ftpUpload, Qt::UniqueConnection);
    connect(panel, &TpnMetaTag::wizardRequested, this, &TfrmMeta::runWizard, Qt::UniqueConnection);
    panel->insertButton()->setEnabled(!m_fileName.isEmpty());
    panel->ftpButton()->setEnabled(m_ftp->isEnabled());
}

void TfrmMeta::setInsertEnabled(bool on)
{
    if (m_panel)
        m_panel->insertButton()->setEnabled(on);
}

void TfrmMeta::setSaveEnabled(bool on)
{
    m_save->setEnabled(on);
    m_saveAs->setEnabled(on);
    m_ftp->setEnabled(on);
    if (m_panel)
        m_panel->ftpButton()->setEnabled(on);
}

void TfrmMeta::showProject()
{
    m_keywords->clear();
    for (const QString& line : Lines(CurrentProjectField("KeyWords")))
        if (!line.trimmed().isEmpty())
            m_keywords->addItem(line.trimmed());
    m_description->setPlainText(CurrentProjectField("Desc"));
    m_author->setText(CurrentProjectField("Author"));
}

bool TfrmMeta::loadFile(const QString& path)
{
    if (!m_meta.LoadFromFile(fromQ(path))) {
        Prompt::message(tr("Cannot open file \"%1\".").arg(path), Prompt::Kind::Error);
        return false;
    }
    m_fileName = path;
    m_loaded = m_meta.Text();
    m_original->setPlainText(toQ(m_loaded));
    m_modified->clear();
    setSaveEnabled(false);
    setInsertEnabled(true);
    if (m_fill->isChecked()) {
        // The values in the page's own code page, so that they go back unchanged.
        const std::string& page = m_meta.Text();
        m_author->setText(toQForPage(m_meta.GetAuthor(), page));
        m_description->setPlainText(toQForPage(m_meta.GetDescription(), page));
        m_keywords->clear();
        for (const std::string& k : m_meta.GetKeywords())
            m_keywords->addItem(toQForPage(k, page));
    }
    return true;
}

void TfrmMeta::loadOriginal()
{
    const QString path = FileDialogs::openFile(this, tr("Open"), QString(),
                                               tr("HTML, HTM, XHTML files (*.html *.htm *.xhtml);;All files (*)"));
    if (!path.isEmpty())
        loadFile(path);
}

QStringList TfrmMeta::keywords() const
{
    QStringList list;
    for (int i = 0; i < m_keywords->count(); ++i)
        list << m_keywords->item(i)->text();
    return list;
}

QString TfrmMeta::modifiedText() const
{
    return m_modified->toPlainText();
}

void TfrmMeta::insertTags()
{
    if (m_fileName.isEmpty() || !m_meta.LoadFromFile(fromQ(m_fileName))) {
        Prompt::message(tr("Cannot open file \"%1\".").arg(m_fileName), Prompt::Kind::Error);
        return;
    }
    m_meta.SetAddRobots(m_robots->isChecked());
    const std::string page = m_meta.Text();
    std::vector<std::string> kw;
    for (const QString& k : keywords())
        kw.push_back(fromQForPage(k, page));
    m_meta.Apply(kw, fromQForPage(m_description->toPlainText(), page), fromQForPage(m_author->text(), page));
    m_modified->setPlainText(toQ(m_meta.Text()));
    setSaveEnabled(true);
}

void TfrmMeta::save()
{
    QFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        Prompt::message(tr("Cannot create file \"%1\".").arg(m_fileName), Prompt::Kind::Error);
        return;
    }
    file.write(m_meta.Text().data(), static_cast<qint64>(m_meta.Text().size()));
}

void TfrmMeta::saveAs()
{
    const QString path = FileDialogs::saveFile(this, tr("Save As"), m_fileName, tr("HTM files (*.htm);;All files (*)"),
                                               QStringLiteral("htm"));
    if (path.isEmpty())
        return;
    m_fileName = path;
    save();
}

void TfrmMeta::ftpUpload()
{
    // A private folder per upload, removed with everything in it afterwards.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        Prompt::message(tr("Cannot create a temporary folder."), Prompt::Kind::Error);
        return;
    }
    const QString path = dir.filePath(QFileInfo(m_fileName).fileName());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        Prompt::message(tr("Cannot create file \"%1\".").arg(path), Prompt::Kind::Error);
        return;
    }
    file.write(m_meta.Text().data(), static_cast<qint64>(m_meta.Text().size()));
    file.close();
    openUploader(path, this);
}

void TfrmMeta::addKeyword()
{
    const QString text = m_keyword->text();
    for (const QString& k : keywords())
        if (k.toLower() == text.trimmed().toLower()) {
            Prompt::message(tr("Duplicated keyword."), Prompt::Kind::Warning, Prompt::Ok);
            return;
        }
    m_keywords->addItem(text);
    m_keyword->clear();
}

void TfrmMeta::deleteKeywords()
{
    qDeleteAll(m_keywords->selectedItems());
    m_delete->setEnabled(false);
}

void TfrmMeta::populateFromProjects()
{
    const QString id = ChooseProject(this);
    if (id == QLatin1String("-1"))
        return;
    m_keywords->clear();
    for (const QString& line : Lines(ProjectField(id, "KeyWords")))
        if (!line.trimmed().isEmpty())
            m_keywords->addItem(line.trimmed());
    m_description->setPlainText(ProjectField(id, "Desc"));
    m_author->setText(ProjectField(id, "Author"));
}

void TfrmMeta::runWizard()
{
    ModalFlag::Guard modal;
    TFormWizardMTU wizard(this, this);
    takeWizard(wizard, wizard.exec());
}

void TfrmMeta::takeWizard(const TFormWizardMTU& wizard, int result)
{
    if (result != QDialog::Accepted) {
        // The wizard loaded its own file into the shared TMetaTag.
        m_meta.SetText(m_loaded);
        return;
    }
    m_fileName = wizard.fileName();
    m_loaded = wizard.loadedText();
    m_original->setPlainText(wizard.originalText());
    m_fill->setChecked(wizard.fillFromFile());
    m_keywords->clear();
    m_keywords->addItems(wizard.keywords());
    m_author->setText(wizard.author());
    m_description->setPlainText(wizard.description());
    m_robots->setChecked(wizard.addRobots());
    m_modified->setPlainText(wizard.modifiedText());
    setSaveEnabled(true);
    setInsertEnabled(true);
    switch (wizard.choice()) {
    case TFormWizardMTU::Choice::SaveToDisk:
        saveAs();
        break;
    case TFormWizardMTU::Choice::Upload:
        ftpUpload();
        break;
    case TFormWizardMTU::Choice::FillOnly:
        break;
    }
}
