#include "submission/ui/form_wizard_submitter.h"

#include "app/assignment.h"
#include "app/data.h"
#include "platform/text.h"
#include "record_store/tables.h"
#include "submission/ui/frame_submiter.h"
#include "submission/ui/submit_url_model.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <set>

namespace {

const QString kHelpTopic = QStringLiteral("Submit_Wizard.html");

QLabel* wrapped(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

TFormWizardSubmitter::TFormWizardSubmitter(TFrameSubmiter* page, QWidget* parent) : QDialog(parent), m_page(page)
{
    setObjectName(QStringLiteral("FormWizardSubmitter"));
    setWindowTitle(tr("Wizard: Submit"));

    // The page's URLs and checks, changed here only until "Finish".
    UrlList* source = page->urls();
    for (int i = 0; i < source->size(); ++i)
        m_urls.append(source->at(i));

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("labelTitle"));
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_stack = new QStackedWidget(this);

    auto* urlsPage = new QWidget(m_stack);
    m_urlModel = new SubmitUrlModel(&m_urls, this);
    m_urlView = new QTreeView(urlsPage);
    m_urlView->setObjectName(QStringLiteral("listUrls"));
    m_urlView->setRootIsDecorated(false);
    m_urlView->setUniformRowHeights(true);
    m_urlView->setModel(m_urlModel);
    m_urlView->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_urlView->header()->setStretchLastSection(false);
    auto* urlsLayout = new QVBoxLayout(urlsPage);
    urlsLayout->addWidget(
        wrapped(tr("Select the URLs on your site you wish to submit to each of the engines. If you have a "
                   "large number of URLs to submit, we recommend using the \"Spider\" utility to quickly "
                   "build your submission list."),
                urlsPage));
    urlsLayout->addWidget(m_urlView, 1);

    auto* enginesPage = new QWidget(m_stack);
    m_classes = new QListWidget(enginesPage);
    m_classes->setObjectName(QStringLiteral("listClasses"));
    m_engines = new QListWidget(enginesPage);
    m_engines->setObjectName(QStringLiteral("listEngines"));
    m_engines->setUniformItemSizes(true);
    auto* classColumn = new QVBoxLayout;
    classColumn->addWidget(new QLabel(tr("Type of Site/Engine"), enginesPage));
    classColumn->addWidget(m_classes, 1);
    auto* engineColumn = new QVBoxLayout;
    engineColumn->addWidget(new QLabel(tr("Specific Site"), enginesPage));
    engineColumn->addWidget(m_engines, 1);
    auto* enginesLayout = new QHBoxLayout(enginesPage);
    enginesLayout->addLayout(classColumn);
    enginesLayout->addLayout(engineColumn);

    auto* startPage = new QWidget(m_stack);
    m_start = new QCheckBox(tr("Start Submitting"), startPage);
    m_start->setObjectName(QStringLiteral("checkStartSubmitting"));
    m_start->setChecked(true);
    auto* startLayout = new QVBoxLayout(startPage);
    startLayout->addWidget(
        wrapped(tr("To start submitting immediately, check the \r\nappropriate place and press the FINISH button."),
                startPage));
    startLayout->addWidget(m_start);
    startLayout->addStretch();

    auto* noUrlPage = new QWidget(m_stack);
    auto* spider = new QPushButton(tr("Start Spider Wizard"), noUrlPage);
    spider->setObjectName(QStringLiteral("buttonStartSpider"));
    auto* noUrlLayout = new QVBoxLayout(noUrlPage);
    auto* noUrlText = wrapped(tr("The submission process for the current project cannot be \r\naccomplished "
                                 "as it does not have any URL(s) that could be submitted.\r\nTo add URL(s) "
                                 "to the project, you should start Spider.\r\n"),
                              noUrlPage);
    noUrlText->setObjectName(QStringLiteral("labelNoUrls"));
    noUrlLayout->addWidget(noUrlText);
    auto* spiderRow = new QHBoxLayout;
    spiderRow->addWidget(spider);
    spiderRow->addStretch();
    noUrlLayout->addLayout(spiderRow);
    noUrlLayout->addStretch();

    m_stack->addWidget(urlsPage);
    m_stack->addWidget(enginesPage);
    m_stack->addWidget(startPage);
    m_stack->addWidget(noUrlPage);

    m_back = new QPushButton(tr("Back"), this);
    m_back->setObjectName(QStringLiteral("buttonBack"));
    m_next = new QPushButton(tr("Next"), this);
    m_next->setObjectName(QStringLiteral("buttonNext"));
    m_next->setDefault(true);
    m_close = new QPushButton(tr("Close"), this);
    m_close->setObjectName(QStringLiteral("buttonClose"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_back);
    buttons->addWidget(m_next);
    buttons->addWidget(m_close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(m_stack, 1);
    layout->addLayout(buttons);
    resize(620, 440);

    connect(m_back, &QPushButton::clicked, this, &TFormWizardSubmitter::back);
    connect(m_next, &QPushButton::clicked, this, &TFormWizardSubmitter::next);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(spider, &QPushButton::clicked, this, [this] {
        m_spiderWizard = true;
        reject();
    });
    connect(m_classes, &QListWidget::itemChanged, this, &TFormWizardSubmitter::classChanged);

    TFrameSubmiter::fillClassList(m_classes);
    m_builtFor = TFrameSubmiter::checkedClassesText(m_classes);
    TFrameSubmiter::fillEngineList(m_engines, m_builtFor, m_weights);

    showStep(m_urls.isEmpty() ? 4 : 1);
}

QString TFormWizardSubmitter::titleText() const
{
    return m_title->text();
}

bool TFormWizardSubmitter::startSubmitting() const
{
    return m_start->isChecked();
}

void TFormWizardSubmitter::showStep(int step)
{
    m_step = step;
    m_stack->setCurrentIndex(step - 1);
    if (step == 4)
        m_title->setText(tr("Wizard: Submitter."));
    else
        m_title->setText(tr("Wizard: Submitter.  Step %1 of 3").arg(step));
    m_back->setEnabled(step == 2 || step == 3);
    m_next->setEnabled(step != 4);
    m_next->setText(step == 3 ? tr("Finish") : tr("Next"));
}

void TFormWizardSubmitter::classChanged(QListWidgetItem* item)
{
    if (!item)
        return;
    TFrameSubmiter::refuseClassWithDescription(item, m_urls.checkedCount(), this);
    const QString wanted = TFrameSubmiter::checkedClassesText(m_classes);
    if (wanted == m_builtFor)
        return;
    m_builtFor = wanted;
    TFrameSubmiter::fillEngineList(m_engines, wanted, m_weights);
}

void TFormWizardSubmitter::next()
{
    switch (m_step) {
    case 1:
        if (m_urls.checkedCount() == 0) {
            MessageWithHelp(tr("Please check at least one URL."), Prompt::Kind::Warning, Prompt::Yes | Prompt::No,
                            kHelpTopic);
            return;
        }
        showStep(2);
        return;
    case 2: {
        bool any = false;
        for (int i = 0; i < m_engines->count() && !any; ++i)
            any = m_engines->item(i)->checkState() == Qt::Checked;
        if (!any) {
            MessageWithHelp(tr("Please check at least one search engine."), Prompt::Kind::Warning,
                            Prompt::Yes | Prompt::No, kHelpTopic);
            return;
        }
        showStep(3);
        return;
    }
    case 3:
        finish();
        return;
    default:
        return;
    }
}

void TFormWizardSubmitter::back()
{
    if (m_step == 2 || m_step == 3)
        showStep(m_step - 1);
}

void TFormWizardSubmitter::finish()
{
    UrlList* target = m_page->urls();
    for (int i = 0; i < m_urls.size() && i < target->size(); ++i)
        target->setChecked(i, m_urls.at(i).checked);

    // Listed classes and engines are added or removed; others keep their rows.
    for (int i = 0; i < m_classes->count(); ++i)
        SetAssigned(*Data->CAssign, "CLASS_ID", fromQ(m_classes->item(i)->data(Qt::UserRole).toString()),
                    m_classes->item(i)->checkState() == Qt::Checked);
    for (int i = 0; i < m_engines->count(); ++i)
        SetAssigned(*Data->EAssign, "ENGINE_ID", fromQ(m_engines->item(i)->text()),
                    m_engines->item(i)->checkState() == Qt::Checked);
    m_page->ShowProject();
    m_finished = true;
    accept();
}

void TFormWizardSubmitter::showEvent(QShowEvent* event)
{
    if (!m_modal)
        m_modal.emplace();
    QDialog::showEvent(event);
}

void TFormWizardSubmitter::hideEvent(QHideEvent* event)
{
    m_modal.reset();
    QDialog::hideEvent(event);
}
