#include "analysis/ui/form_wizard_mtu.h"

#include "analysis/ui/form_project_chooser.h"
#include "analysis/ui/frm_meta.h"
#include "app/data.h"
#include "platform/file_dialogs.h"
#include "platform/prompt.h"
#include "platform/text.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString kTopic = QStringLiteral("Meta_tag_wizard.html");
constexpr int kSteps = 6;

QPushButton* Button(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

QPlainTextEdit* Preview(const QString& name, QWidget* parent)
{
    auto* view = new QPlainTextEdit(parent);
    view->setObjectName(name);
    view->setReadOnly(true);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    return view;
}

QStringList ProjectLines(const QString& text)
{
    QStringList list;
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            list << line.trimmed();
    return list;
}

QWidget* Step(const QString& heading, QVBoxLayout*& layout)
{
    auto* page = new QWidget;
    layout = new QVBoxLayout(page);
    auto* label = new QLabel(heading, page);
    label->setWordWrap(true);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    layout->addWidget(label);
    return page;
}

} // namespace

TFormWizardMTU::TFormWizardMTU(TfrmMeta* page, QWidget* parent) : QDialog(parent), m_page(page)
{
    setObjectName(QStringLiteral("FormWizardMTU"));
    resize(620, 460);
    auto* layout = new QVBoxLayout(this);
    m_steps = new QStackedWidget(this);
    layout->addWidget(m_steps, 1);
    QVBoxLayout* l = nullptr;

    // 1: the file.
    QWidget* first = Step(tr("Choose the HTML file whose meta tags you want to rewrite."), l);
    auto* fileRow = new QHBoxLayout;
    m_file = new QLineEdit(first);
    m_file->setObjectName(QStringLiteral("edFile"));
    auto* browse = Button(tr("Browse..."), QStringLiteral("buttonBrowse"), first);
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(browse);
    l->addLayout(fileRow);
    m_fill = new QCheckBox(tr("Fill Meta Tag Attributes with existing values"), first);
    m_fill->setObjectName(QStringLiteral("cbFill"));
    m_showOriginal = new QCheckBox(tr("Show me a preview of the revised page."), first);
    m_showOriginal->setObjectName(QStringLiteral("cbShowOriginal"));
    l->addWidget(m_fill);
    l->addWidget(m_showOriginal);
    l->addStretch();
    m_steps->addWidget(first);

    // 2: the loaded file.
    QWidget* second = Step(tr("The HTML file as loaded."), l);
    m_original = Preview(QStringLiteral("meOriginal"), second);
    l->addWidget(m_original, 1);
    m_steps->addWidget(second);

    // 3: keywords.
    QWidget* third = Step(tr("Enter the keywords of the page, one at a time."), l);
    auto* addRow = new QHBoxLayout;
    m_keyword = new QLineEdit(third);
    m_keyword->setObjectName(QStringLiteral("edKeyword"));
    m_add = Button(tr("Add"), QStringLiteral("buttonAdd"), third);
    m_add->setEnabled(false);
    addRow->addWidget(m_keyword, 1);
    addRow->addWidget(m_add);
    l->addLayout(addRow);
    m_keywords = new QListWidget(third);
    m_keywords->setObjectName(QStringLiteral("lbKeywords"));
    m_keywords->setSelectionMode(QAbstractItemView::ExtendedSelection);
    l->addWidget(m_keywords, 1);
    auto* kwButtons = new QHBoxLayout;
    m_delete = Button(tr("Delete"), QStringLiteral("buttonDelete"), third);
    m_delete->setEnabled(false);
    auto* populateKeywords = Button(tr("Populate from Projects"), QStringLiteral("buttonPopulateKeywords"), third);
    kwButtons->addWidget(m_delete);
    kwButtons->addWidget(populateKeywords);
    kwButtons->addStretch();
    l->addLayout(kwButtons);
    m_steps->addWidget(third);

    // 4: author, description, options.
    QWidget* fourth = Step(tr("Enter the author and the description of the page."), l);
    auto* form = new QFormLayout;
    m_author = new QLineEdit(fourth);
    m_author->setObjectName(QStringLiteral("edAuthor"));
    m_description = new QPlainTextEdit(fourth);
    m_description->setObjectName(QStringLiteral("meDescription"));
    m_description->setMaximumHeight(90);
    form->addRow(tr("Author:"), m_author);
    form->addRow(tr("Description:"), m_description);
    l->addLayout(form);
    auto* populateRest = Button(tr("Populate from Projects"), QStringLiteral("buttonPopulate"), fourth);
    auto* populateRow = new QHBoxLayout;
    populateRow->addWidget(populateRest);
    populateRow->addStretch();
    l->addLayout(populateRow);
    m_robots = new QCheckBox(tr("Insert robots Meta Tags"), fourth);
    m_robots->setObjectName(QStringLiteral("cbRobots"));
    m_showModified = new QCheckBox(tr("Preview the HTML after inserting meta tags"), fourth);
    m_showModified->setObjectName(QStringLiteral("cbShowModified"));
    l->addWidget(m_robots);
    l->addWidget(m_showModified);
    l->addStretch();
    m_steps->addWidget(fourth);

    // 5: the result.
    QWidget* fifth = Step(tr("The HTML file with the new meta tags."), l);
    m_modified = Preview(QStringLiteral("meModified"), fifth);
    l->addWidget(m_modified, 1);
    m_steps->addWidget(fifth);

    // 6: what to do with it.
    QWidget* sixth = Step(tr("What would you like to do with the revised page?"), l);
    m_fillOnly = new QRadioButton(tr("Only fill in the Meta Tag Utility fields"), sixth);
    m_fillOnly->setObjectName(QStringLiteral("rbFillOnly"));
    m_save = new QRadioButton(tr("Save them to my Hard Drive, I will upload them later."), sixth);
    m_save->setObjectName(QStringLiteral("rbSave"));
    m_upload = new QRadioButton(tr("Upload them now to my web server.(recommended)"), sixth);
    m_upload->setObjectName(QStringLiteral("rbUpload"));
    l->addWidget(m_fillOnly);
    l->addWidget(m_save);
    l->addWidget(m_upload);
    l->addStretch();
    m_steps->addWidget(sixth);

    auto* buttons = new QHBoxLayout;
    auto* help = Button(tr("Help"), QStringLiteral("buttonHelp"), this);
    m_back = Button(tr("Back"), QStringLiteral("buttonBack"), this);
    m_next = Button(tr("Next"), QStringLiteral("buttonNext"), this);
    m_next->setDefault(true);
    auto* cancel = Button(tr("Cancel"), QStringLiteral("buttonCancel"), this);
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(m_back);
    buttons->addWidget(m_next);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(help, &QPushButton::clicked, this, [] { ShowHelp(kTopic); });
    connect(m_back, &QPushButton::clicked, this, &TFormWizardMTU::back);
    connect(m_next, &QPushButton::clicked, this, &TFormWizardMTU::next);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(browse, &QPushButton::clicked, this, &TFormWizardMTU::browse);
    connect(m_keyword, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_add->setEnabled(!t.trimmed().isEmpty()); });
    connect(m_keyword, &QLineEdit::returnPressed, this, [this] {
        if (m_add->isEnabled())
            addKeyword();
    });
    connect(m_add, &QPushButton::clicked, this, &TFormWizardMTU::addKeyword);
    connect(m_keywords, &QListWidget::itemSelectionChanged, this,
            [this] { m_delete->setEnabled(!m_keywords->selectedItems().isEmpty()); });
    connect(m_delete, &QPushButton::clicked, this, [this] {
        qDeleteAll(m_keywords->selectedItems());
        m_delete->setEnabled(false);
    });
    connect(populateKeywords, &QPushButton::clicked, this, [this] {
        const QString id = ChooseProject(this);
        if (id != QLatin1String("-1"))
            setKeywords(ProjectLines(ProjectField(id, "KeyWords")));
    });
    connect(populateRest, &QPushButton::clicked, this, [this] {
        const QString id = ChooseProject(this);
        if (id == QLatin1String("-1"))
            return;
        m_author->setText(ProjectField(id, "Author"));
        m_description->setPlainText(ProjectField(id, "Desc"));
    });
    reset();
}

void TFormWizardMTU::reset()
{
    m_file->clear();
    m_original->clear();
    m_modified->clear();
    m_fill->setChecked(false);
    m_robots->setChecked(false);
    m_showOriginal->setChecked(false);
    m_showModified->setChecked(false);
    setKeywords(ProjectLines(CurrentProjectField("KeyWords")));
    m_author->setText(CurrentProjectField("Author"));
    m_description->setPlainText(CurrentProjectField("Desc"));
    m_save->setChecked(true);
    m_path = {1};
    m_steps->setCurrentIndex(0);
    updateCaption();
}

int TFormWizardMTU::step() const
{
    return m_steps->currentIndex() + 1;
}

void TFormWizardMTU::updateCaption()
{
    setWindowTitle(tr("Wizard: Meta Tag Utility.  Step %1 of %2").arg(step()).arg(kSteps));
    m_back->setEnabled(step() > 1);
    m_next->setText(step() == kSteps ? tr("Finish") : tr("Next"));
}

void TFormWizardMTU::goTo(int target)
{
    m_path.append(target);
    m_steps->setCurrentIndex(target - 1);
    updateCaption();
}

void TFormWizardMTU::browse()
{
    const QString path = FileDialogs::openFile(this, tr("Open"), m_file->text(),
                                               tr("HTML, HTM, XHTML files (*.html *.htm *.xhtml);;All files (*)"));
    if (!path.isEmpty())
        m_file->setText(path);
}

bool TFormWizardMTU::loadFile()
{
    const QString path = m_file->text().trimmed();
    if (path.isEmpty()) {
        MessageWithHelp(tr("Please indicate the HTML file."), Prompt::Kind::Warning, Prompt::Ok, kTopic);
        return false;
    }
    TMetaTag& meta = m_page->metaTag();
    if (!meta.LoadFromFile(fromQ(path))) {
        Prompt::message(tr("Cannot open file \"%1\".").arg(path), Prompt::Kind::Error);
        return false;
    }
    m_loaded = meta.Text();
    m_original->setPlainText(toQ(m_loaded));
    m_modified->clear();
    if (m_fill->isChecked()) {
        // The values in the page's own code page, so that they go back unchanged.
        const std::string& page = meta.Text();
        m_author->setText(toQForPage(meta.GetAuthor(), page));
        m_description->setPlainText(toQForPage(meta.GetDescription(), page));
        QStringList list;
        for (const std::string& k : meta.GetKeywords())
            list << toQForPage(k, page);
        setKeywords(list);
    }
    return true;
}

void TFormWizardMTU::applyTags()
{
    // Always from the file on disk, as the page's insert button does, so a
    // second pass never stacks tags on an already rewritten text.
    TMetaTag& meta = m_page->metaTag();
    if (!meta.LoadFromFile(fromQ(m_file->text().trimmed()))) {
        Prompt::message(tr("Cannot open file \"%1\".").arg(m_file->text()), Prompt::Kind::Error);
        return;
    }
    meta.SetAddRobots(m_robots->isChecked());
    const std::string page = meta.Text();
    std::vector<std::string> kw;
    for (const QString& k : keywords())
        kw.push_back(fromQForPage(k, page));
    meta.Apply(kw, fromQForPage(description(), page), fromQForPage(author(), page));
    m_modified->setPlainText(toQ(meta.Text()));
}

void TFormWizardMTU::next()
{
    switch (step()) {
    case 1:
        if (!loadFile())
            return;
        goTo(m_showOriginal->isChecked() ? 2 : 3);
        return;
    case 3:
        if (m_keywords->count() == 0) {
            Prompt::message(tr("Please fill in at least one keyword."), Prompt::Kind::Warning, Prompt::Ok);
            return;
        }
        goTo(4);
        return;
    case 4:
        applyTags();
        goTo(m_showModified->isChecked() ? 5 : 6);
        return;
    case kSteps:
        accept();
        return;
    default:
        goTo(step() + 1);
    }
}

void TFormWizardMTU::back()
{
    if (m_path.size() < 2)
        return;
    m_path.removeLast();
    m_steps->setCurrentIndex(m_path.last() - 1);
    updateCaption();
}

void TFormWizardMTU::addKeyword()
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

void TFormWizardMTU::setKeywords(const QStringList& list)
{
    m_keywords->clear();
    m_keywords->addItems(list);
    m_delete->setEnabled(false);
}

QString TFormWizardMTU::fileName() const { return m_file->text().trimmed(); }
bool TFormWizardMTU::fillFromFile() const { return m_fill->isChecked(); }
QString TFormWizardMTU::author() const { return m_author->text(); }
QString TFormWizardMTU::description() const { return m_description->toPlainText(); }
bool TFormWizardMTU::addRobots() const { return m_robots->isChecked(); }
QString TFormWizardMTU::originalText() const { return m_original->toPlainText(); }
QString TFormWizardMTU::modifiedText() const { return m_modified->toPlainText(); }

QStringList TFormWizardMTU::keywords() const
{
    QStringList list;
    for (int i = 0; i < m_keywords->count(); ++i)
        list << m_keywords->item(i)->text();
    return list;
}

TFormWizardMTU::Choice TFormWizardMTU::choice() const
{
    if (m_upload->isChecked())
        return Choice::Upload;
    return m_save->isChecked() ? Choice::SaveToDisk : Choice::FillOnly;
}
