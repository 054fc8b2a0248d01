#include "analysis/ui/form_wizard_analizer.h"

#include "analysis/ui/frame_analiz_main.h"
#include "app/data.h"
#include "app/modal_flag.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString kTopic = QStringLiteral("Keyword_density_analyzer_wizard.html");

// One step page showing only the named group boxes of the settings copy
// (by object name: the titles are translated).
QWidget* StepOf(TfmAnalizMain* copy, const QStringList& names, QWidget* extra = nullptr)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    for (QGroupBox* box : copy->findChildren<QGroupBox*>(QString(), Qt::FindDirectChildrenOnly))
        if (names.contains(box->objectName())) {
            box->setParent(page);
            layout->addWidget(box);
        }
    if (extra)
        layout->addWidget(extra);
    layout->addStretch();
    return page;
}

} // namespace

TfmWizardAnalizer::TfmWizardAnalizer(TfmAnalizMain* page, QWidget* parent) : QDialog(parent), m_page(page)
{
    setObjectName(QStringLiteral("fmWizardAnalizer"));
    auto* layout = new QVBoxLayout(this);
    m_steps = new QStackedWidget(this);
    layout->addWidget(m_steps);

    // Step 1: the addresses.
    auto* first = new QWidget;
    auto* form = new QFormLayout(first);
    m_url = new QRadioButton(tr("URL"), first);
    m_local = new QRadioButton(tr("Local File"), first);
    auto* kind = new QButtonGroup(this);
    kind->addButton(m_url);
    kind->addButton(m_local);
    m_analyzeUrl = new QLineEdit(first);
    m_analyzeUrl->setObjectName(QStringLiteral("edAnalyzeURL"));
    m_file = new QLineEdit(first);
    m_file->setObjectName(QStringLiteral("edFile"));
    m_compareUrlChoice = new QRadioButton(tr("URL"), first);
    m_compareLocalChoice = new QRadioButton(tr("Local File"), first);
    auto* compareKind = new QButtonGroup(this);
    compareKind->addButton(m_compareUrlChoice);
    compareKind->addButton(m_compareLocalChoice);
    m_urlCompare = new QLineEdit(first);
    m_urlCompare->setObjectName(QStringLiteral("edURLCompare"));
    m_fileCompare = new QLineEdit(first);
    m_fileCompare->setObjectName(QStringLiteral("edFileCompare"));
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(m_url);
    kinds->addWidget(m_local);
    form->addRow(tr("Analyze a page by:"), kinds);
    form->addRow(tr("URL:"), m_analyzeUrl);
    form->addRow(tr("Local file:"), m_file);
    auto* compareKinds = new QHBoxLayout;
    compareKinds->addWidget(m_compareUrlChoice);
    compareKinds->addWidget(m_compareLocalChoice);
    form->addRow(tr("Compare with (optional):"), compareKinds);
    form->addRow(tr("URL:"), m_urlCompare);
    form->addRow(tr("Local file:"), m_fileCompare);
    const auto choose = [](QRadioButton* urlChoice, QLineEdit* url, QLineEdit* file) {
        url->clear();
        file->clear();
        url->setEnabled(urlChoice->isChecked());
        file->setEnabled(!urlChoice->isChecked());
    };
    connect(m_url, &QRadioButton::toggled, this, [=, this] { choose(m_url, m_analyzeUrl, m_file); });
    connect(m_compareUrlChoice, &QRadioButton::toggled, this,
            [=, this] { choose(m_compareUrlChoice, m_urlCompare, m_fileCompare); });
    m_steps->addWidget(first);

    // Steps 2 to 4 edit a hidden copy of the page's settings.
    m_copy = new TfmAnalizMain(nullptr, this);
    m_copy->hide();
    m_copy->setSettings(page->settings());
    m_steps->addWidget(StepOf(m_copy, {QStringLiteral("gbAnalyze")}));
    auto* defaults = new QPushButton(tr("Default"));
    defaults->setObjectName(QStringLiteral("buttonDefault"));
    connect(defaults, &QPushButton::clicked, this, [this] {
        TAnalyzerSettings s = m_copy->settings();
        s.onlyRepeated = s.singleWordOnly = s.hyphen = s.underscore = s.slash = s.ignoreNumeric = s.ignoreEmbedded =
            s.stopWords = true;
        s.length = 2;
        m_copy->setSettings(s);
    });
    m_steps->addWidget(StepOf(m_copy, {QStringLiteral("gbFilters")}, defaults));
    m_steps->addWidget(StepOf(m_copy, {QStringLiteral("gbListedWords")}));
    auto* last = new QWidget;
    auto* lastLayout = new QVBoxLayout(last);
    m_run = new QCheckBox(tr("Run Density Analyzer"), last);
    m_run->setObjectName(QStringLiteral("cbRun"));
    m_run->setChecked(true);
    lastLayout->addWidget(m_run);
    lastLayout->addStretch();
    m_steps->addWidget(last);

    auto* buttons = new QHBoxLayout;
    auto* help = new QPushButton(tr("Help"), this);
    m_back = new QPushButton(tr("Back"), this);
    m_back->setObjectName(QStringLiteral("buttonBack"));
    m_next = new QPushButton(tr("Next"), this);
    m_next->setObjectName(QStringLiteral("buttonNext"));
    auto* cancel = new QPushButton(tr("Cancel"), this);
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(m_back);
    buttons->addWidget(m_next);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(help, &QPushButton::clicked, this, [] { ShowHelp(kTopic); });
    connect(m_back, &QPushButton::clicked, this, &TfmWizardAnalizer::back);
    connect(m_next, &QPushButton::clicked, this, &TfmWizardAnalizer::next);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    (page->analyzedIsUrl() ? m_url : m_local)->setChecked(true);
    choose(m_url, m_analyzeUrl, m_file);
    (page->analyzedIsUrl() ? m_analyzeUrl : m_file)->setText(page->analyzedAddress());
    (page->compareIsUrl() ? m_compareUrlChoice : m_compareLocalChoice)->setChecked(true);
    choose(m_compareUrlChoice, m_urlCompare, m_fileCompare);
    (page->compareIsUrl() ? m_urlCompare : m_fileCompare)->setText(page->compareAddress());
    updateCaption();
}

int TfmWizardAnalizer::step() const
{
    return m_steps->currentIndex() + 1;
}

void TfmWizardAnalizer::updateCaption()
{
    setWindowTitle(tr("Wizard: Density analyzer - Step %1 of 5").arg(step()));
    m_back->setEnabled(step() > 1);
    m_next->setText(step() == 5 ? tr("Finish") : tr("Next"));
}

bool TfmWizardAnalizer::checkAddresses()
{
    const QLineEdit* chosen = m_url->isChecked() ? m_analyzeUrl : m_file;
    if (chosen->text().trimmed().isEmpty()) {
        MessageWithHelp(m_url->isChecked() ? tr("Please fill URL.") : tr("Please fill local file."),
                        Prompt::Kind::Warning, Prompt::Ok, kTopic);
        return false;
    }
    return true;
}

void TfmWizardAnalizer::next()
{
    if (step() == 1 && !checkAddresses())
        return;
    if (step() == 5) {
        finish();
        return;
    }
    m_steps->setCurrentIndex(m_steps->currentIndex() + 1);
    updateCaption();
}

void TfmWizardAnalizer::back()
{
    if (step() > 1)
        m_steps->setCurrentIndex(m_steps->currentIndex() - 1);
    updateCaption();
}

void TfmWizardAnalizer::finish()
{
    m_page->setSettings(m_copy->settings());
    m_page->setAnalyzed(m_url->isChecked() ? m_analyzeUrl->text() : m_file->text(), m_url->isChecked());
    m_page->setCompare(m_compareUrlChoice->isChecked() ? m_urlCompare->text() : m_fileCompare->text(),
                       m_compareUrlChoice->isChecked());
    if (m_run->isChecked())
        accept();
    else
        reject();
}
