#include "scheduler/ui/form_task.h"

#include "app/data.h"
#include "platform/clock.h"
#include "platform/prompt.h"
#include "platform/text.h"
#include "record_store/my_simple_table.h"
#include "scheduler/crawl_submit_job.h"
#include "scheduler/schedule_period.h"
#include "scheduler/sheduler_core.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

int openDialogs = 0;

QString field(TMySimpleTable& table, int row, const char* name)
{
    return toQ(table.Records(row)->FieldByName(name)->AsString());
}

} // namespace

bool TFormTask::isOpen()
{
    return openDialogs > 0;
}

TFormTask::TFormTask(TShedulerCore& core, Mode mode, int row, const std::string& projectId,
                     const std::string& projectName, QWidget* parent)
    : QDialog(parent), m_core(core), m_mode(mode), m_row(row), m_projectId(projectId), m_projectName(projectName)
{
    setObjectName(QStringLiteral("FormTask"));
    setWindowTitle(mode == Mode::Add ? tr("Add") : mode == Mode::Modify ? tr("Modify") : tr("Add new task"));
    auto* form = new QFormLayout;
    if (mode == Mode::Add) {
        m_project = new QComboBox(this);
        m_project->setObjectName(QStringLiteral("cbProject"));
        if (Data && Data->Project) {
            TMySimpleTable& projects = *Data->Project;
            for (int i = 0; i < projects.RecordCount(); ++i)
                if (field(projects, i, "PROJ_ID") != QLatin1String("0"))
                    m_project->addItem(field(projects, i, "NAME"), field(projects, i, "PROJ_ID"));
        }
        form->addRow(tr("Project"), m_project);
    } else {
        QString name = toQ(projectName);
        if (mode == Mode::Modify)
            name = field(core.Tasks(), row, "PROJ_NAME");
        m_projectLabel = new QLabel(name, this);
        m_projectLabel->setObjectName(QStringLiteral("lbProject"));
        form->addRow(tr("Project"), m_projectLabel);
    }
    m_date = new QDateEdit(this);
    m_date->setObjectName(QStringLiteral("dtDate"));
    m_date->setCalendarPopup(true);
    m_time = new QTimeEdit(this);
    m_time->setObjectName(QStringLiteral("dtTime"));
    m_period = new QComboBox(this);
    m_period->setObjectName(QStringLiteral("cbPeriod"));
    // The list shows the periods translated; the task table keeps the English name (the item's data).
    if (mode == Mode::Bulk) {
        for (const std::string& name : SchedulePeriods::bulkNames())
            m_period->addItem(QCoreApplication::translate("SchedulePeriods", name.c_str()), toQ(name));
    } else {
        for (const SchedulePeriod& period : SchedulePeriods::all())
            m_period->addItem(QCoreApplication::translate("SchedulePeriods", period.name), QLatin1String(period.name));
    }
    m_notes = new QLineEdit(this);
    m_notes->setObjectName(QStringLiteral("edNotes"));
    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("cbKind"));
    m_kind->addItem(tr("Submit"), QLatin1String(TCrawlSubmitJob::kSubmit));
    m_kind->addItem(tr("Crawl and submit changes"), QLatin1String(TCrawlSubmitJob::kCrawlSubmit));
    form->addRow(tr("Task"), m_kind);
    form->addRow(tr("Date"), m_date);
    form->addRow(tr("Time"), m_time);
    form->addRow(tr("Submission Frequency"), m_period);
    form->addRow(tr("Notes"), m_notes);
    if (mode != Mode::Bulk) {
        m_submited = new QCheckBox(tr("Submited"), this);
        m_submited->setObjectName(QStringLiteral("cbSubmited"));
        form->addRow(QString(), m_submited);
    } else {
        m_same = new QCheckBox(tr("Use same settings for all projects"), this);
        m_same->setObjectName(QStringLiteral("cbSameSettings"));
        form->addRow(QString(), m_same);
    }

    // Add: today, an hour from now, "Once"; bulk: today, now; Modify: the task's values.
    double start = Clock::now() + (mode == Mode::Add ? 1.0 / 24 : 0.0);
    if (mode == Mode::Modify) {
        TMySimpleTable& tasks = core.Tasks();
        start = tasks.Records(row)->FieldByName("TIME")->AsFloat();
        const int index = SchedulePeriods::indexOf(tasks.Records(row)->FieldByName("PERIOD")->AsString());
        m_period->setCurrentIndex(index < 0 ? 0 : index);
        m_notes->setText(field(tasks, row, "Notes"));
        m_submited->setChecked(tasks.Records(row)->FieldByName("Submited")->AsBoolean());
        m_kind->setCurrentIndex(TCrawlSubmitJob::isCrawlSubmit(core.TaskKind(row)) ? 1 : 0);
    }
    const QDateTime when = Clock::toDateTime(start);
    m_date->setDate(when.date());
    m_time->setTime(when.time());

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* saveButton = buttons->addButton(tr("Save"), QDialogButtonBox::AcceptRole);
    saveButton->setObjectName(QStringLiteral("btSave"));
    buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btCancel"));
    QPushButton* help = buttons->addButton(QDialogButtonBox::Help);
    help->setObjectName(QStringLiteral("btHelp"));
    connect(saveButton, &QPushButton::clicked, this, &TFormTask::save);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] {
        ShowHelp(m_mode == Mode::Bulk     ? QStringLiteral("Bulk_add.html")
                 : m_mode == Mode::Modify ? QStringLiteral("SchedulerModify.html")
                                          : QStringLiteral("SchedulerAdd.html"));
    });
    // Cancelling the bulk dialog unchecks the box, so the rest are asked one by one.
    connect(this, &QDialog::rejected, this, [this] {
        if (m_same)
            m_same->setChecked(false);
    });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

TFormTask::~TFormTask() = default;

void TFormTask::showEvent(QShowEvent* event)
{
    if (!m_modal) {
        m_modal.emplace();
        ++openDialogs;
    }
    QDialog::showEvent(event);
}

void TFormTask::hideEvent(QHideEvent* event)
{
    if (m_modal) {
        m_modal.reset();
        --openDialogs;
    }
    QDialog::hideEvent(event);
}

void TFormTask::setLastProject(bool last)
{
    if (m_same)
        m_same->setVisible(!last);
}

bool TFormTask::sameForAll() const
{
    return m_same && !m_same->isHidden() && m_same->isChecked();
}

double TFormTask::chosenTime() const
{
    return Clock::fromDateTime(QDateTime(m_date->date(), m_time->time()));
}

QString TFormTask::chosenPeriod() const
{
    return m_period->currentData().toString();
}

QString TFormTask::notes() const
{
    return m_notes->text();
}

void TFormTask::setValues(double time, const QString& period, const QString& notes)
{
    const QDateTime when = Clock::toDateTime(time);
    m_date->setDate(when.date());
    m_time->setTime(when.time());
    if (const int index = m_period->findData(period); index >= 0)
        m_period->setCurrentIndex(index);
    m_notes->setText(notes);
}

void TFormTask::save()
{
    const bool submited = m_submited && m_submited->isChecked();
    const std::string kind = fromQ(m_kind->currentData().toString());
    if (m_mode == Mode::Add) {
        if (m_project->currentIndex() < 0) {
            Prompt::message(tr("Select Project."), Prompt::Kind::Warning, Prompt::Ok,
                            QStringLiteral("SchedulerAdd.html"));
            return;
        }
        const QString name = m_project->currentText();
        TMySimpleTable& tasks = m_core.Tasks();
        for (int i = 0; i < tasks.RecordCount(); ++i)
            if (field(tasks, i, "PROJ_NAME") == name) {
                Prompt::message(tr("This project is already added!"), Prompt::Kind::Warning);
                return;
            }
        if (!m_core.AddTask(fromQ(m_project->currentData().toString()), fromQ(name), chosenTime(),
                            fromQ(chosenPeriod()), fromQ(notes()), submited, kind)) {
            Prompt::message(tr("This project is already added!"), Prompt::Kind::Warning);
            return;
        }
    } else if (m_mode == Mode::Modify) {
        m_core.ModifyTask(m_row, chosenTime(), fromQ(chosenPeriod()), fromQ(notes()), submited, kind);
    } else {
        m_core.AddTask(m_projectId, m_projectName, chosenTime(), fromQ(chosenPeriod()), fromQ(notes()), false, kind);
    }
    accept();
}
