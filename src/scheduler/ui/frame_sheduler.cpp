#include "scheduler/ui/frame_sheduler.h"

#include "app/data.h"
#include "app/project.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/prompt.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "record_store/my_simple_table.h"
#include "scheduler/schedule_period.h"
#include "scheduler/sheduler_core.h"
#include "scheduler/sheduler_module.h"
#include "scheduler/ui/form_task.h"
#include "scheduler/ui/form_wizard_sheduler.h"
#include "submission/ui/form_choose_category.h"
#include "submission/ui/form_junk_warning.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

std::function<SchedulerService::Environment()> TFrameSheduler::serviceEnvironment = [] {
    return SchedulerService::systemEnvironment();
};

namespace {

QString text(TMySimpleTable& table, int row, const char* name)
{
    return toQ(table.Records(row)->FieldByName(name)->AsString());
}

// A period is stored in English; the list shows a known one in the window's language.
QString shownPeriod(const std::string& period)
{
    return SchedulePeriods::indexOf(period) >= 0 ? QCoreApplication::translate("SchedulePeriods", period.c_str())
                                                 : toQ(period);
}

} // namespace

TFrameSheduler::TFrameSheduler(TShedulerCore& core, QWidget* parent) : QWidget(parent), m_core(core)
{
    setObjectName(QStringLiteral("FrameSheduler"));
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("gridTasks"));
    m_grid->setColumnCount(6);
    m_grid->setHorizontalHeaderLabels(
        {tr("Project"), tr("Time"), tr("Period"), tr("Description"), tr("Submited"), tr("Next Submission Date")});
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->verticalHeader()->setVisible(false);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { EditTask(); });

    m_log = new QListWidget(this);
    m_log->setObjectName(QStringLiteral("lbLog"));
    m_standDown = new QLabel(this);
    m_standDown->setObjectName(QStringLiteral("lbStandDown"));
    m_standDown->setWordWrap(true);
    m_standDown->setStyleSheet(QStringLiteral("color: #a04000;"));
    m_standDown->setVisible(false);

    m_activate = new QCheckBox(tr("Activate internal Scheduler"), this);
    m_activate->setObjectName(QStringLiteral("cbActivateInternal"));
    m_startup = new QCheckBox(tr("Run scheduler at startup"), this);
    m_startup->setObjectName(QStringLiteral("cbRunAtStartup"));
    auto* external = new QPushButton(tr("Run external scheduler"), this);
    external->setObjectName(QStringLiteral("btRunExternal"));
    connect(external, &QPushButton::clicked, this, &TFrameSheduler::RunExternal);

    if (TShedulerModule* module = TShedulerModule::instance())
        m_activate->setChecked(module->activateInternal);
    // The box shows the entry as it is, so opening the page never removes it.
    m_startup->setChecked(SchedulerService::installed(serviceEnvironment()));
    connect(m_startup, &QCheckBox::toggled, this, &TFrameSheduler::startupToggled);

    auto* boxes = new QHBoxLayout;
    boxes->addWidget(m_activate);
    boxes->addWidget(m_startup);
    boxes->addStretch();
    boxes->addWidget(external);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Tasks"), this));
    layout->addWidget(m_grid, 3);
    layout->addWidget(m_standDown);
    layout->addLayout(boxes);
    layout->addWidget(new QLabel(tr("Log"), this));
    layout->addWidget(m_log, 2);

    m_core.TasksChanged = [this] { Refresh(); };
    m_core.LogChanged = [this] { refreshLog(); };
    Refresh();
    refreshLog();
}

TFrameSheduler::~TFrameSheduler()
{
    m_core.TasksChanged = nullptr;
    m_core.LogChanged = nullptr;
}

void TFrameSheduler::Refresh()
{
    TMySimpleTable& tasks = m_core.Tasks();
    const int selected = m_grid->currentRow();
    m_grid->setRowCount(std::max(1, tasks.RecordCount()));
    m_grid->clearContents();
    for (int i = 0; i < tasks.RecordCount(); ++i) {
        const QStringList cells = {text(tasks, i, "PROJ_NAME"),
                                   Clock::toText(tasks.Records(i)->FieldByName("TIME")->AsFloat()),
                                   shownPeriod(tasks.Records(i)->FieldByName("PERIOD")->AsString()),
                                   text(tasks, i, "Notes"),
                                   tasks.Records(i)->FieldByName("Submited")->AsBoolean() ? tr("Yes") : tr("No"),
                                   Clock::toText(tasks.Records(i)->FieldByName("LASTTIME")->AsFloat())};
        for (int c = 0; c < cells.size(); ++c)
            m_grid->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
    if (selected >= 0 && selected < tasks.RecordCount())
        m_grid->selectRow(selected);
    m_grid->resizeColumnsToContents();
    const QString why = m_core.StandDown();
    m_standDown->setText(why.isEmpty() ? QString() : tr("The internal scheduler stands down: %1").arg(why));
    m_standDown->setVisible(!why.isEmpty());
}

void TFrameSheduler::refreshLog()
{
    const QStringList& lines = m_core.Log();
    // The last line may have grown; the rest only gain lines at the end.
    while (m_log->count() > lines.size())
        delete m_log->takeItem(m_log->count() - 1);
    for (int i = 0; i < lines.size(); ++i) {
        if (i < m_log->count()) {
            if (m_log->item(i)->text() != lines[i])
                m_log->item(i)->setText(lines[i]);
        } else {
            m_log->addItem(lines[i]);
        }
    }
    if (m_log->count() > 0)
        m_log->setCurrentRow(m_log->count() - 1);
}

bool TFrameSheduler::locateSelected(int* row)
{
    TMySimpleTable& tasks = m_core.Tasks();
    *row = -1;
    if (tasks.RecordCount() == 0)
        return true;
    const int selected = std::max(0, m_grid->currentRow());
    if (selected < tasks.RecordCount())
        *row = m_core.FindTask(tasks.Records(selected)->FieldByName("PROJ_ID")->AsString());
    if (*row < 0) {
        Prompt::message(tr("Sorry - can't locate. Try again."), Prompt::Kind::Warning);
        return false;
    }
    return true;
}

void TFrameSheduler::AddTask()
{
    int row = -1;
    if (!locateSelected(&row))
        return;
    TFormTask dialog(m_core, TFormTask::Mode::Add, -1, {}, {}, window());
    dialog.exec();
    Refresh();
}

void TFrameSheduler::EditTask()
{
    int row = -1;
    if (!locateSelected(&row) || row < 0)
        return;
    TFormTask dialog(m_core, TFormTask::Mode::Modify, row, {}, {}, window());
    dialog.exec();
    Refresh();
}

void TFrameSheduler::RemoveTask()
{
    TMySimpleTable& tasks = m_core.Tasks();
    if (tasks.RecordCount() == 0)
        return;
    if (Prompt::message(tr("Do you want to delete task?"), Prompt::Kind::Confirmation, Prompt::Yes | Prompt::No) ==
        Prompt::Yes)
        m_core.RemoveTask(std::max(0, m_grid->currentRow()));
    Refresh();
    m_grid->selectRow(0);
}

void TFrameSheduler::RunWizard()
{
    if (!CheckResources(5, true))
        return;
    TFormWizardSheduler wizard(m_core, window());
    wizard.exec();
    Refresh();
}

void TFrameSheduler::BulkAdd(const QStringList& ids, const QStringList& names)
{
    if (!Data || !Data->Project)
        return;
    TMySimpleTable& projects = *Data->Project;
    QString junk;  // a junk address entered during this bulk add
    bool same = false;
    double sameTime = 0;
    QString samePeriod, sameNotes;
    for (int i = 0; i < ids.size(); ++i) {
        const std::string id = fromQ(ids[i]);
        const int existing = m_core.FindTask(id);
        if (existing >= 0) {
            Prompt::message(tr("Project \"%1\" is already scheduled for submission!")
                                .arg(text(m_core.Tasks(), existing, "PROJ_NAME")),
                            Prompt::Kind::Warning);
            continue;
        }
        if (!projects.Locate("PROJ_ID", id))
            continue;
        const QString name = i < names.size() ? names[i] : toQ(projects.FieldByName("NAME")->AsString());
        if (projects.FieldByName("DEF_CAT_ID")->AsInteger() < 1) {
            if (Prompt::message(tr("You did not select a Category for \"%1\", please select one now").arg(name),
                                Prompt::Kind::Warning, Prompt::Ok | Prompt::Cancel) != Prompt::Ok)
                continue;
            TFormChooseCategory chooser(0, window());
            chooser.exec();
            if (chooser.categoryId() <= 0)
                continue;
            projects.Locate("PROJ_ID", id);
            projects.Edit();
            projects.FieldByName("DEF_CAT_ID")->SetAsInteger(chooser.categoryId());
            projects.Post();
        }
        if (projects.FieldByName("JUNKEMAIL")->AsString().empty()) {
            if (junk.isEmpty()) {
                TFormJunkWarning warning(window());
                warning.exec();
                if (warning.choice() == TFormJunkWarning::EnterAddress) {
                    QString address;
                    if (Prompt::input(tr("Junk e-mail"), tr("Junk e-mail address"), address))
                        junk = address.trimmed();
                }
            }
            if (!junk.isEmpty()) {
                projects.Locate("PROJ_ID", id);
                projects.Edit();
                projects.FieldByName("JUNKEMAIL")->SetAsString(fromQ(junk));
                projects.Post();
            }
        }
        if (same) {
            m_core.AddTask(id, fromQ(name), sameTime, fromQ(samePeriod), fromQ(sameNotes), false);
            continue;
        }
        TFormTask dialog(m_core, TFormTask::Mode::Bulk, -1, id, fromQ(name), window());
        dialog.setLastProject(i == ids.size() - 1);
        if (dialog.exec() == QDialog::Accepted && dialog.sameForAll()) {
            same = true;
            sameTime = dialog.chosenTime();
            samePeriod = dialog.chosenPeriod();
            sameNotes = dialog.notes();
        }
    }
    Refresh();
    m_core.DueCheck();
}

void TFrameSheduler::Abort()
{
    if (m_core.Abort())
        Prompt::message(tr("Aborted"), Prompt::Kind::Information);
}

void TFrameSheduler::RunExternal()
{
    // The external scheduler is this program's `scheduler` verb.
    Shell::startDetached(QCoreApplication::applicationFilePath(),
                         {QStringLiteral("--home"), Paths::home(), QStringLiteral("scheduler")});
}

void TFrameSheduler::startupToggled(bool on)
{
    const SchedulerService::Environment env = serviceEnvironment();
    QString error;
    const bool ok = on ? SchedulerService::install(env, &error) : SchedulerService::uninstall(env, &error);
    if (!ok)
        Prompt::message(error, Prompt::Kind::Error, Prompt::Ok, QStringLiteral("SchedulerExternal.html"));
}
