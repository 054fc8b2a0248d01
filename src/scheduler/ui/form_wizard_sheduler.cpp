#include "scheduler/ui/form_wizard_sheduler.h"

#include "app/data.h"
#include "platform/clock.h"
#include "platform/prompt.h"
#include "platform/text.h"
#include "record_store/my_simple_table.h"
#include "scheduler/crawl_submit_job.h"
#include "scheduler/schedule_period.h"
#include "scheduler/sheduler_core.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

TFormWizardSheduler::TFormWizardSheduler(TShedulerCore& core, QWidget* parent) : QDialog(parent), m_core(core)
{
    setObjectName(QStringLiteral("FormWizardSheduler"));
    m_steps = new QStackedWidget(this);

    auto* first = new QWidget;
    auto* firstLayout = new QVBoxLayout(first);
    firstLayout->addWidget(new QLabel(tr("Choose the projects to submit on a schedule:")));
    m_projects = new QListWidget;
    m_projects->setObjectName(QStringLiteral("lbProjects"));
    m_projects->setSelectionMode(QAbstractItemView::ExtendedSelection);
    if (Data && Data->Project) {
        TMySimpleTable& table = *Data->Project;
        for (int i = 0; i < table.RecordCount(); ++i) {
            const QString id = toQ(table.Records(i)->FieldByName("PROJ_ID")->AsString());
            if (id == QLatin1String("0"))
                continue;
            auto* item = new QListWidgetItem(toQ(table.Records(i)->FieldByName("NAME")->AsString()), m_projects);
            item->setData(Qt::UserRole, id);
        }
    }
    firstLayout->addWidget(m_projects);
    m_steps->addWidget(first);

    auto* second = new QWidget;
    auto* secondLayout = new QFormLayout(second);
    m_date = new QDateEdit;
    m_date->setObjectName(QStringLiteral("dtDate"));
    m_date->setCalendarPopup(true);
    m_time = new QTimeEdit;
    m_time->setObjectName(QStringLiteral("dtTime"));
    const QDateTime start = Clock::toDateTime(Clock::now() + 1.0 / 24);
    m_date->setDate(start.date());
    m_time->setTime(start.time());
    m_period = new QComboBox;
    m_period->setObjectName(QStringLiteral("cbPeriod"));
    for (const SchedulePeriod& period : SchedulePeriods::all())
        m_period->addItem(QCoreApplication::translate("SchedulePeriods", period.name), QLatin1String(period.name));
    secondLayout->addRow(tr("Date"), m_date);
    secondLayout->addRow(tr("Time"), m_time);
    secondLayout->addRow(tr("Submission Frequency"), m_period);
    m_kind = new QComboBox;
    m_kind->setObjectName(QStringLiteral("cbKind"));
    m_kind->addItem(tr("Submit"), QLatin1String(TCrawlSubmitJob::kSubmit));
    m_kind->addItem(tr("Crawl and submit changes"), QLatin1String(TCrawlSubmitJob::kCrawlSubmit));
    secondLayout->addRow(tr("Task"), m_kind);
    m_steps->addWidget(second);

    auto* third = new QWidget;
    auto* thirdLayout = new QFormLayout(third);
    m_notes = new QLineEdit;
    m_notes->setObjectName(QStringLiteral("edNotes"));
    thirdLayout->addRow(tr("Description"), m_notes);
    m_steps->addWidget(third);

    m_back = new QPushButton(tr("Back"));
    m_back->setObjectName(QStringLiteral("btBack"));
    m_next = new QPushButton(tr("Next"));
    m_next->setObjectName(QStringLiteral("btNext"));
    m_next->setEnabled(false);
    auto* cancel = new QPushButton(tr("Cancel"));
    cancel->setObjectName(QStringLiteral("btCancel"));
    auto* help = new QPushButton(tr("Help"));
    help->setObjectName(QStringLiteral("btHelp"));
    connect(m_projects, &QListWidget::itemClicked, this, [this] { m_next->setEnabled(true); });
    connect(m_projects, &QListWidget::itemSelectionChanged, this, [this] { m_next->setEnabled(true); });
    connect(m_next, &QPushButton::clicked, this, &TFormWizardSheduler::next);
    connect(m_back, &QPushButton::clicked, this, &TFormWizardSheduler::back);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [] { ShowHelp(QStringLiteral("SchedulerWizard.html")); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(m_back);
    buttons->addWidget(m_next);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_steps);
    layout->addLayout(buttons);
    resize(460, 320);
    showStep(0);
}

TFormWizardSheduler::~TFormWizardSheduler() = default;

void TFormWizardSheduler::showEvent(QShowEvent* event)
{
    if (!m_modal)
        m_modal.emplace();
    QDialog::showEvent(event);
}

void TFormWizardSheduler::hideEvent(QHideEvent* event)
{
    m_modal.reset();
    QDialog::hideEvent(event);
}

int TFormWizardSheduler::step() const
{
    return m_steps->currentIndex();
}

void TFormWizardSheduler::showStep(int step)
{
    m_steps->setCurrentIndex(step);
    setWindowTitle(tr("Wizard: Scheduler - Step %1 of 3").arg(step + 1));
    m_back->setEnabled(step > 0);
    if (step > 0)
        m_next->setEnabled(true);
    m_next->setText(step == 2 ? tr("Finish") : tr("Next"));
}

void TFormWizardSheduler::next()
{
    const int current = step();
    if (current == 0 && m_projects->selectedItems().isEmpty()) {
        Prompt::message(tr("Select Project"), Prompt::Kind::Warning);
        return;
    }
    if (current == 2) {
        finish();
        return;
    }
    showStep(current + 1);
}

void TFormWizardSheduler::back()
{
    if (step() > 0)
        showStep(step() - 1);
}

void TFormWizardSheduler::finish()
{
    const double time = Clock::fromDateTime(QDateTime(m_date->date(), m_time->time()));
    const std::string period =
        m_period->currentIndex() < 0 ? std::string("Once") : fromQ(m_period->currentData().toString());
    for (int i = 0; i < m_projects->count(); ++i) {
        QListWidgetItem* item = m_projects->item(i);
        if (!item->isSelected())
            continue;
        const std::string id = fromQ(item->data(Qt::UserRole).toString());
        const int existing = m_core.FindTask(id);
        if (existing >= 0) {
            Prompt::message(tr("Project \"%1\" is already scheduled for submission!")
                                .arg(toQ(m_core.Tasks().Records(existing)->FieldByName("PROJ_NAME")->AsString())),
                            Prompt::Kind::Warning);
            continue;
        }
        m_core.AddTask(id, fromQ(item->text()), time, period, fromQ(m_notes->text()), false,
                       fromQ(m_kind->currentData().toString()));
    }
    accept();
}
