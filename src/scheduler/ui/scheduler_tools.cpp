#include "app/data.h"
#include "app/project.h"
#include "app/ui/fm_spider.h"
#include "app/ui/subsystem_tools.h"
#include "platform/clock.h"
#include "platform/instance_lock.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "scheduler/shed_dialer.h"
#include "scheduler/sheduler_module.h"
#include "scheduler/ui/form_ask_sheduler.h"
#include "scheduler/ui/form_task.h"
#include "scheduler/ui/frame_sheduler.h"
#include "scheduler/ui/frm_shed_dialer.h"
#include "scheduler/ui/pn_sheduler.h"
#include "submission/ui/pn_submit.h"

#include <memory>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QLockFile>
#include <QPointer>
#include <QTimer>

namespace {

// Pause after aborting a run at close, so its threads can wind down; tests shorten it.
int closeWaitMs = 3000;

// How long due tasks wait after the user stopped the scheduler's dialing.
constexpr int kDialPauseMinutes = 15;

TFrameSheduler* schedulerPage(TfmSpider* window)
{
    return qobject_cast<TFrameSheduler*>(window->page(TfmSpider::Tool::Scheduler));
}

// Starts the due check's timer when the window is first shown.
class FirstShowStarter : public QObject {
public:
    FirstShowStarter(TShedulerCore& core, QObject* parent) : QObject(parent), m_core(core) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !m_started) {
            m_started = true;
            m_core.Start();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TShedulerCore& m_core;
    bool m_started = false;
};

// Whether the window program may run tasks: not while another process (the
// external scheduler) holds the single-instance lock.
bool mayRunTasks(QString* why)
{
    QLockFile probe(InstanceLock::defaultPath());
    qint64 pid = 0;
    QString host, application;
    if (!probe.getLockInfo(&pid, &host, &application) || pid == QCoreApplication::applicationPid() || pid <= 0)
        return true;
    if (probe.tryLock(0)) { // a lock left by a process that has ended
        probe.unlock();
        return true;
    }
    *why = QCoreApplication::translate("TFrameSheduler",
                                       "the external scheduler (process %1) holds the task table and runs the tasks.")
               .arg(pid);
    return false;
}

} // namespace

TfmSpider::ToolEntry SchedulerToolEntry()
{
    TfmSpider::ToolEntry entry;
    entry.tool = TfmSpider::Tool::Scheduler;
    entry.buttonCaption = QCoreApplication::translate("TfmSpider", "Scheduler");
    entry.picture = 16;
    entry.title = QCoreApplication::translate("TfmSpider", "Scheduler");
    entry.toolsMenuText = QCoreApplication::translate("TfmSpider", "Scheduler");
    entry.wizardsMenuText = QCoreApplication::translate("TfmSpider", "Scheduler wizard");
    entry.createPage = [](TfmSpider* w) -> QWidget* {
        TShedulerModule* module = TShedulerModule::instance();
        return module ? new TFrameSheduler(module->core(), w) : nullptr;
    };
    entry.createPanel = [](TfmSpider* w) -> QWidget* {
        auto* panel = new TpnSheduler;
        QPointer<TfmSpider> guarded(w);
        auto onPage = [guarded](void (TFrameSheduler::*action)()) {
            return [guarded, action] {
                if (guarded)
                    if (TFrameSheduler* page = schedulerPage(guarded))
                        (page->*action)();
            };
        };
        QObject::connect(panel, &TpnSheduler::wizardRequested, panel, onPage(&TFrameSheduler::RunWizard));
        QObject::connect(panel, &TpnSheduler::addRequested, panel, onPage(&TFrameSheduler::AddTask));
        QObject::connect(panel, &TpnSheduler::editRequested, panel, onPage(&TFrameSheduler::EditTask));
        QObject::connect(panel, &TpnSheduler::removeRequested, panel, onPage(&TFrameSheduler::RemoveTask));
        QObject::connect(panel, &TpnSheduler::abortRequested, panel, onPage(&TFrameSheduler::Abort));
        QObject::connect(panel, &TpnSheduler::externalRequested, panel, onPage(&TFrameSheduler::RunExternal));
        return panel;
    };
    entry.step = [](TfmSpider* w, TfmSpider::Origin) {
        if (Data && Data->Project && Data->Project->RecordCount() > 0)
            SaveProject();
        if (TFrameSheduler* page = schedulerPage(w))
            page->Refresh();
        if (auto* panel = qobject_cast<TpnSheduler*>(w->panel()))
            panel->runAfterExitBox()->setChecked(w->pendingSchedule());
    };
    entry.wizard = [](TfmSpider* w) {
        if (TFrameSheduler* page = schedulerPage(w))
            page->RunWizard();
    };
    return entry;
}

void RegisterSchedulerTools(TfmSpider* window)
{
    if (!Data)
        return;
    auto* module = new TShedulerModule(window);
    TShedulerCore& core = module->core();
    core.TaskDialogOpen = [] { return TFormTask::isOpen(); };
    core.MayRunTasks = mayRunTasks;
    // Dialing before each run, when the scheduler's dial-up settings ask for it:
    // the "Dial-Up" window shows the attempts; "Connected AUTO" is never hung up.
    struct Dialing {
        std::unique_ptr<TShedDialer> dialer;
        double pausedUntil = 0;  // after "Stop dialing": no window until then
    };
    auto dialing = std::make_shared<Dialing>();
    QPointer<TfmSpider> dialParent(window);
    TShedulerCore* coreOfDialing = &core;
    core.ConnectBeforeRun = [dialing, dialParent, coreOfDialing] {
        std::unique_ptr<TShedDialer> dialer = TShedDialer::FromSettings();
        if (!dialer)
            return true;
        // The user stopped dialing: the due tasks wait a while instead of the
        // window coming back at every check.
        if (Clock::now() < dialing->pausedUntil)
            return false;
        dialing->dialer = std::move(dialer);
        const bool connected = TfrmShedDialer::ConnectBeforeRun(*dialing->dialer, dialParent);
        if (!connected && dialing->dialer && dialing->dialer->StopRequested()) {
            dialing->pausedUntil = Clock::now() + kDialPauseMinutes / (24.0 * 60.0);
            // The log is e-mailed with the run reports: it stays English.
            coreOfDialing->AddLogLine(
                QStringLiteral("Dialing stopped: due tasks wait %1 minutes.").arg(kDialPauseMinutes));
        }
        return connected;
    };
    core.AfterRun = [dialing] {
        // Taken out first: nothing that runs while it hangs up can free it.
        if (std::unique_ptr<TShedDialer> finishing = std::move(dialing->dialer))
            finishing->Finish();
    };
    core.OpenProjectId = [] {
        return Data && Data->Project && Data->Project->Current() ? Data->Project->FieldByName("PROJ_ID")->AsString()
                                                                 : std::string();
    };

    // The internal-scheduler question; the box only records the answer.
    if (Registry::value(QStringLiteral("AskActivateInternalScheduler")) == QLatin1String("0"))
        module->activateInternal = TFormAskSheduler::ask(window);
    else
        module->activateInternal = Registry::value(QStringLiteral("ActivateInternalScheduler")) == QLatin1String("1");

    window->installEventFilter(new FirstShowStarter(core, module));
    QPointer<TShedulerModule> guardedModule(module);
    auto stoppedByClose = std::make_shared<bool>(false);
    window->stopInternalScheduler = [guardedModule, stoppedByClose] {
        if (!guardedModule)
            return;
        const bool active = guardedModule->core().RunActive();
        *stoppedByClose = !guardedModule->core().Stopped();
        guardedModule->core().Stop();
        if (active) {
            QEventLoop loop;
            QTimer::singleShot(closeWaitMs, &loop, &QEventLoop::quit);
            loop.exec();
        }
    };
    window->resumeInternalScheduler = [guardedModule, stoppedByClose] {
        if (guardedModule && *stoppedByClose)
            guardedModule->core().Start();
        *stoppedByClose = false;
    };
    window->computePendingSchedule = [guardedModule] { return guardedModule && guardedModule->core().PendingTasks(); };

    // "Bulk Submit" hands its projects to the scheduler's bulk add.
    QPointer<TfmSpider> guarded(window);
    TpnSubmit::bulkHandOver = [guarded](const QStringList& ids, const QStringList& names) {
        if (!guarded || ids.isEmpty())
            return;
        if (Data && Data->Project && Data->Project->RecordCount() > 0)
            SaveProject();
        QTimer::singleShot(100, guarded, [guarded, ids, names] {
            if (!guarded || !Data || !Data->Project)
                return;
            const int before = Data->Project->RecNo();
            guarded->openTool(TfmSpider::Tool::Scheduler, TfmSpider::Origin::Program);
            if (TFrameSheduler* page = schedulerPage(guarded))
                page->BulkAdd(ids, names);
            if (before >= 0 && before < Data->Project->RecordCount())
                Data->Project->MoveTo(before);
        });
    };
    QObject::connect(module, &QObject::destroyed, [] { TpnSubmit::bulkHandOver = nullptr; });
}
