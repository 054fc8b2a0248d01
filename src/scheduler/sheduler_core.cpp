#include "scheduler/sheduler_core.h"

#include "app/data.h"
#include "app/modal_flag.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/smtp.h"
#include "platform/text.h"
#include "record_store/migrations.h"
#include "record_store/my_table.h"
#include "record_store/schemas.h"
#include "record_store/tables.h"
#include "scheduler/crawl_submit_job.h"
#include "scheduler/schedule_period.h"
#include "submission/submitter_without_ui.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <cctype>

int TShedulerCore::FirstCheckMs = 10000;
int TShedulerCore::CheckMs = 60000;
int TShedulerCore::StatusFileWaitMs = 1000;

namespace {

std::string field(TMySimpleTable& table, const char* name)
{
    const int index = table.MetaRecord().IndexOf(name);
    return index < 0 || table.Current() == nullptr ? std::string() : table.Fields(index)->AsString();
}

QString stamp()
{
    return Clock::toText(Clock::now());
}

void pause(int ms)
{
    if (ms <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

TShedulerCore::TShedulerCore(TMySimpleTable& tasks, std::string tasksFile, QObject* parent)
    : QObject(parent), m_tasks(tasks), m_tasksFile(std::move(tasksFile))
{
    m_timer.setSingleShot(false);
    connect(&m_timer, &QTimer::timeout, this, &TShedulerCore::onTimer);
}

TShedulerCore::~TShedulerCore()
{
    m_job.reset();
    if (m_run) {
        m_run->OnCompleted = nullptr;
        m_run->AbortAll();
    }
    WaitForMail();
}

void TShedulerCore::Start()
{
    m_stopped = false;
    m_timer.start(FirstCheckMs);
}

void TShedulerCore::Stop()
{
    m_timer.stop();
    m_stopped = true;
    Abort();
}

bool TShedulerCore::Abort()
{
    if (!m_run && !m_job)
        return false;
    m_job.reset();
    if (m_run) {
        m_run->OnCompleted = nullptr;
        m_run->AbortAll();
    }
    m_run.reset();
    m_runningProject.clear();
    afterRun();
    return true;
}

void TShedulerCore::afterRun()
{
    if (!AfterRun)
        return;
    // Hanging up waits a few seconds in an event loop: no due check may start
    // a task meanwhile.
    const bool wasBusy = m_busy;
    m_busy = true;
    AfterRun();
    m_busy = wasBusy;
}

void TShedulerCore::onTimer()
{
    DueCheck();
}

std::string TShedulerCore::openProjectId() const
{
    return OpenProjectId ? OpenProjectId() : std::string();
}

std::string TShedulerCore::statusFileOf(const std::string& projectName) const
{
    std::string lower = projectName;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return fromQ(Paths::projects()) + "proj_" + lower + "/lnk_stat.pdb";
}

void TShedulerCore::changed()
{
    SaveTasks();
    if (TasksChanged)
        TasksChanged();
}

bool TShedulerCore::SaveTasks()
{
    if (m_tasksFile.empty())
        return true;
    auto* table = dynamic_cast<TMyTable*>(&m_tasks);
    return table == nullptr || table->SaveToFile(m_tasksFile);
}

void TShedulerCore::AddLogLine(const QString& line)
{
    m_log << line;
    if (LogChanged)
        LogChanged();
}

void TShedulerCore::DueCheck()
{
    if (m_stopped || m_run || m_job || m_busy || ModalFlag::isSet() || (TaskDialogOpen && TaskDialogOpen()))
        return;
    QString why;
    if (MayRunTasks && !MayRunTasks(&why)) {
        m_standDown = why;
        if (TasksChanged)
            TasksChanged();
        return;
    }
    const bool wasStoodDown = !m_standDown.isEmpty();
    m_standDown.clear();
    if (wasStoodDown && TasksChanged)
        TasksChanged();
    m_busy = true;
    std::unique_ptr<TMySimpleTable> projects;
    const int idField = m_tasks.MetaRecord().IndexOf("PROJ_ID");
    const int lastField = m_tasks.MetaRecord().IndexOf("LASTTIME");
    const int periodField = m_tasks.MetaRecord().IndexOf("PERIOD");
    const int submitedField = m_tasks.MetaRecord().IndexOf("Submited");
    const double now = Clock::now();
    for (int row = 0; row < m_tasks.RecordCount() && !m_stopped;) {
        TMyRecord* record = m_tasks.Records(row);
        if (!(now > record->Fields(lastField)->AsFloat())) {
            ++row;
            continue;
        }
        if (record->Fields(submitedField)->AsBoolean() &&
            SchedulePeriods::runsOnce(record->Fields(periodField)->View())) {
            ++row;
            continue;
        }
        (void)idField;
        if (!projects && Data && Data->Project)
            projects = Data->Project->Clone();
        if (!projects)
            break;
        const StartResult result = startTask(row, *projects);
        if (result == StartResult::Started || result == StartResult::Deleted || result == StartResult::Refused)
            break;
        ++row;  // completed at once: on with the next due task
    }
    m_busy = false;
}

TShedulerCore::StartResult TShedulerCore::startTask(int row, TMySimpleTable& projects)
{
    m_tasks.MoveTo(row);
    const std::string projectId = field(m_tasks, "PROJ_ID");
    const long long signature = TaskSignature(projectId, field(m_tasks, "Notes"), field(m_tasks, "TIME"),
                                              m_tasks.FieldByName("Submited")->AsBoolean());
    if (!projects.Locate("PROJ_ID", projectId)) {
        // The project was deleted: its task goes with it.
        m_tasks.Delete();
        changed();
        return StartResult::Deleted;
    }
    const std::string name = field(projects, "NAME");
    m_tasks.Edit();
    m_tasks.FieldByName("PROJ_NAME")->SetAsString(name);
    m_tasks.Post();
    changed();

    if (ConnectBeforeRun && !ConnectBeforeRun()) {
        afterRun();
        return StartResult::Refused;
    }
    m_runningProject = projectId;

    // Directory engines of the unattended runs take the project's categories.
    if (Data && Data->EngineCopy) {
        TMySimpleTable& engines = *Data->EngineCopy;
        if (engines.Locate("ENGINE_ID", "dmoz")) {
            engines.Edit();
            engines.FieldByName("PARAMS")->SetAsString(field(projects, "DMOZ_PARAM"));
            engines.FieldByName("ADDURL")->SetAsString(field(projects, "DMOZ_ADD_URL"));
            engines.Post();
        }
        if (engines.Locate("ENGINE_ID", "yahoo")) {
            engines.Edit();
            engines.FieldByName("PARAMS")->SetAsString(field(projects, "YAHOO_PARAM"));
            engines.Post();
        }
    }
    prepareStatusTable(projectId, statusFileOf(name));

    AddLogLine(QStringLiteral("Begin project submit:") + QStringLiteral(" (") + toQ(projectId) + QStringLiteral(") ") +
               toQ(name) + QStringLiteral(" [") + stamp() + QStringLiteral("]"));

    if (TCrawlSubmitJob::isCrawlSubmit(TaskKind(row))) {
        m_job = std::make_unique<TCrawlSubmitJob>(projects);
        m_job->AddLine = [this](const QString& line) { AddLogLine(line); };
        m_job->OnCrawled = [this, projectId, signature] {
            QMetaObject::invokeMethod(this, [this, projectId, signature] { crawlEnded(projectId, signature); },
                                      Qt::QueuedConnection);
        };
        if (m_job->StartCrawl())
            return StartResult::Started;
        endWithoutRun(projectId);
        return StartResult::Completed;
    }
    if (startRun(projectId, signature, nullptr))
        return StartResult::Started;
    // Nothing was sent: the task is not submitted and stays due; the log says why.
    AddLogLine(QStringLiteral("End project submit:") + QStringLiteral(" (") + toQ(projectId) + QStringLiteral(") ") +
               toQ(name) + QStringLiteral(" [") + stamp() + QStringLiteral("]"));
    AddLogLine(QString());
    // The status file keeps the last run's results: nothing is written back.
    afterRun();
    sendLog(projectId);
    return StartResult::Completed;
}

bool TShedulerCore::startRun(const std::string& projectId, long long signature,
                             const std::vector<std::string>* onlyUrls)
{
    m_run = std::make_unique<TSubmitterWithoutUI>();
    m_run->AddLine = [this](const QString& line) { AddLogLine(line); };
    m_run->AppendToLastLine = [this](const QString& text) {
        if (m_log.isEmpty())
            m_log << QString();
        m_log.last() += text;
        if (LogChanged)
            LogChanged();
    };
    m_run->OnCompleted = [this](const std::string& id, const std::string& sig) {
        // Leave the run's own call stack before it is freed.
        QMetaObject::invokeMethod(this, [this, id, sig] { endHandler(id, sig); }, Qt::QueuedConnection);
    };
    if (ConfigureRun)
        ConfigureRun(*m_run);
    if (onlyUrls)
        m_run->OnlyUrls = *onlyUrls;
    if (m_run->Load(projectId, std::to_string(signature)) == 0)
        return true;
    const std::string reason = m_run->Reason();
    m_run.reset();
    m_runningProject.clear();
    AddLogLine(QStringLiteral("Nothing submitted: ") + toQ(reason.empty() ? std::string("nothing to submit") : reason));
    return false;
}

void TShedulerCore::crawlEnded(const std::string& projectId, long long signature)
{
    if (!m_job)
        return;
    if (m_stopped) {
        m_job.reset();
        m_runningProject.clear();
        return;
    }
    if (!m_job->CrawlComplete()) {
        endWithoutRun(projectId);
        return;
    }
    const std::vector<std::string> urls = m_job->ChangedUrls();
    if (urls.empty()) {
        AddLogLine(QStringLiteral("No page changed since the last submission"));
        m_job->Finish(nullptr, nullptr);
        endWithoutRun(projectId);
        return;
    }
    m_runningProject = projectId;
    if (!startRun(projectId, signature, &urls)) {
        m_job->Finish(nullptr, nullptr);
        endWithoutRun(projectId);
    }
}

void TShedulerCore::endWithoutRun(const std::string& projectId)
{
    // The crawl was the task's work: a periodic task moves on to its next date.
    m_job.reset();
    m_runningProject.clear();
    const int row = FindTask(projectId);
    if (row >= 0)
        completeTask(row);
    afterRun();
    sendLog(projectId);
    if (RunEnded)
        RunEnded();
}

void TShedulerCore::prepareStatusTable(const std::string& projectId, const std::string& statusFile)
{
    if (!Data)
        return;
    const QString path = toQ(statusFile);
    if (!projectId.empty() && projectId == openProjectId() && Data->Lnk_Stat) {
        DebugLog(QStringLiteral("Graba ") + path);
        Data->Lnk_Stat->SaveToFile(statusFile);
        pause(StatusFileWaitMs);
    }
    if (!QFileInfo::exists(path)) {
        if (!Data->RunStat)
            Data->RunStat = std::make_unique<TLnk_StatTable>(BuiltInSchema("lnk_stat"));
        Data->RunStat->EmptyTable();
        return;
    }
    DebugLog(QStringLiteral("Freeing... "));
    Data->RunStat.reset();
    DebugLog(QStringLiteral("Free completed "));
    DebugLog(QStringLiteral("Creating... "));
    Data->RunStat = std::make_unique<TLnk_StatTable>(BuiltInSchema("lnk_stat"));
    DebugLog(QStringLiteral("Create completed "));
    DebugLog(QStringLiteral("Carga ") + path);
    try {
        if (Data->RunStat->LoadFromFile(statusFile))
            MigrateLnkStatTable(*Data->RunStat);
    } catch (const std::exception& e) {
        DebugLog(QString::fromUtf8(e.what()));
    }
    DebugLog(QStringLiteral("Limpia ") + path);
    Data->RunStat->EmptyTable();
}

void TShedulerCore::statusTableBack(const std::string& projectId, const std::string& statusFile)
{
    if (!Data || !Data->RunStat)
        return;
    const bool exists = QFileInfo::exists(toQ(statusFile));
    if (!exists)
        return;
    Data->RunStat->SaveToFile(statusFile);
    if (!projectId.empty() && projectId == openProjectId() && Data->Lnk_Stat) {
        Data->RunStat->EmptyTable();
        try {
            Data->Lnk_Stat->LoadFromFile(statusFile);
        } catch (const std::exception& e) {
            DebugLog(QString::fromUtf8(e.what()));
        }
    }
}

void TShedulerCore::completeTask(int row)
{
    m_tasks.MoveTo(row);
    AddLogLine(QStringLiteral("End project submit:") + QStringLiteral(" (") + toQ(field(m_tasks, "PROJ_ID")) +
               QStringLiteral(") ") + toQ(field(m_tasks, "PROJ_NAME")) + QStringLiteral(" [") + stamp() +
               QStringLiteral("]"));
    AddLogLine(QString());
    m_tasks.Edit();
    m_tasks.FieldByName("Submited")->SetAsBoolean(true);
    const std::string period = field(m_tasks, "PERIOD");
    if (!SchedulePeriods::runsOnce(period))
        m_tasks.FieldByName("LASTTIME")->SetAsFloat(
            NextDueTime(m_tasks.FieldByName("LASTTIME")->AsFloat(), period, Clock::now()));
    m_tasks.Post();
    changed();
}

void TShedulerCore::endHandler(const std::string& projectId, const std::string&)
{
    m_timer.stop();
    if (m_run && m_run->Run() && !m_stopped) {
        TSubmissionRun& run = *m_run->Run();
        AddLogLine(QStringLiteral("Submitted %1, failed %2").arg(run.SubmittedSum()).arg(run.FailedSum()));
        if (m_job)
            m_job->Finish(&run, Data ? Data->RunStat.get() : nullptr);
    }
    m_job.reset();
    m_run.reset();
    if (m_stopped) {
        m_runningProject.clear();
        m_timer.start(CheckMs);
        return;
    }
    const int row = FindTask(projectId);
    std::string name;
    if (Data && Data->Project) {
        auto projects = Data->Project->Clone();
        if (projects->Locate("PROJ_ID", projectId))
            name = field(*projects, "NAME");
    }
    if (row >= 0 && !name.empty()) {
        m_tasks.MoveTo(row);
        m_tasks.Edit();
        m_tasks.FieldByName("PROJ_NAME")->SetAsString(name);
        m_tasks.Post();
    }
    if (!name.empty())
        statusTableBack(projectId, statusFileOf(name));
    m_runningProject.clear();
    if (row >= 0)
        completeTask(row);
    afterRun();
    sendLog(projectId);
    m_timer.setInterval(CheckMs);
    m_timer.start(CheckMs);
    if (RunEnded)
        RunEnded();
}

QString TShedulerCore::MailBody(const QStringList& log)
{
    const qsizetype cut = log.lastIndexOf(QStringLiteral("--"));
    return log.mid(cut + 1).join(QStringLiteral("\r\n"));
}

void TShedulerCore::sendLog(const std::string& projectId)
{
    if (!Data || !Data->Project)
        return;
    auto projects = Data->Project->Clone();
    if (!projects->Locate("PROJ_ID", projectId) || projects->MetaRecord().IndexOf("SENDEMAILSCHEDULER") < 0 ||
        !projects->FieldByName("SENDEMAILSCHEDULER")->AsBoolean())
        return;
    const QString body = MailBody(m_log);
    AddLogLine(QStringLiteral("--"));

    std::vector<std::string> recipients;
    if (Data->Rep_Sett && Data->Rep_Sett->MetaRecord().IndexOf("PROJ_ID") >= 0 &&
        Data->Rep_Sett->MetaRecord().IndexOf("EMAILS") >= 0 && Data->Rep_Sett->Locate("PROJ_ID", projectId)) {
        // "Name <address>" lines and comma lists give their addresses; a line
        // without one is left out and noted, the others still get the log.
        const QString emails = toQ(Data->Rep_Sett->FieldByName("EMAILS")->AsString());
        for (const QString& line : emails.split(QRegularExpression(QStringLiteral("[\\r\\n]")), Qt::SkipEmptyParts)) {
            std::vector<std::string> found;
            if (Smtp::parseAddressList(fromQ(line), found))
                recipients.insert(recipients.end(), found.begin(), found.end());
            else
                DebugLog(QStringLiteral("Scheduler e-mail: no address in the recipient line ") + line);
        }
    }
    if (recipients.empty())
        return;
    Smtp::Server server;
    if (Data->System && Data->System->RecordCount() > 0) {
        Data->System->First();
        server.host = field(*Data->System, "SMTPSer");
        bool ok = false;
        const int port = toQ(field(*Data->System, "SMTPPort")).trimmed().toInt(&ok);
        server.port = ok ? port : 25;
        server.user = field(*Data->System, "SMTPUSER");
        server.password = field(*Data->System, "SMTPPASS");
    }
    Smtp::Message message;
    message.fromAddress = fromQ(Registry::value(QStringLiteral("FromAddress")));
    message.fromName = "Report scheduler submit";
    message.subject = "Report scheduler submit";
    message.to = recipients;
    message.text = fromQ(body);
    // Sent off the main thread: a slow server must not freeze the page.
    QThread* mailer = QThread::create([this, server, message] {
        Smtp smtp;
        if (!smtp.send(server, message)) {
            DebugLog(QStringLiteral("Scheduler e-mail: ") + toQ(smtp.error()));
            QMetaObject::invokeMethod(
                this, [this] { AddLogLine(QStringLiteral("An error occured while sending report via E-mail.")); },
                Qt::QueuedConnection);
        }
    });
    m_mailers.push_back(mailer);
    mailer->start();
}

void TShedulerCore::WaitForMail()
{
    for (QThread* mailer : m_mailers) {
        mailer->wait();
        delete mailer;
    }
    m_mailers.clear();
    // Deliver the error lines they may have queued.
    QCoreApplication::sendPostedEvents(this);
}

std::string TShedulerCore::TasksFile()
{
    return fromQ(Paths::db()) + "schedul.pdb";
}

bool TShedulerCore::LoadTasks(TMyTable& table, const std::string& path)
{
    if (!QFileInfo::exists(toQ(path)))
        return true;
    try {
        if (!table.LoadFromFile(path))
            return false;
        if (AddMissingField(table, "KIND", 1)) {
            for (int i = 0; i < table.RecordCount(); ++i) {
                table.MoveTo(i);
                table.Edit();
                table.FieldByName("KIND")->SetAsString(TCrawlSubmitJob::kSubmit);
                table.Post();
            }
            table.SaveToFile(path);
        }
        return true;
    } catch (const std::exception& e) {
        DebugLog(QString::fromUtf8(e.what()));
        return false;
    }
}

bool TShedulerCore::PendingTasks() const
{
    auto& tasks = const_cast<TMySimpleTable&>(m_tasks);
    const int submited = tasks.MetaRecord().IndexOf("Submited");
    const int period = tasks.MetaRecord().IndexOf("PERIOD");
    for (int i = 0; i < tasks.RecordCount(); ++i) {
        TMyRecord* record = tasks.Records(i);
        if (!record->Fields(submited)->AsBoolean() || record->Fields(period)->AsString() != "Once")
            return true;
    }
    return false;
}

int TShedulerCore::FindTask(const std::string& projectId) const
{
    auto& tasks = const_cast<TMySimpleTable&>(m_tasks);
    const int id = tasks.MetaRecord().IndexOf("PROJ_ID");
    for (int i = 0; i < tasks.RecordCount(); ++i)
        if (tasks.Records(i)->Fields(id)->View() == projectId)
            return i;
    return -1;
}

std::string TShedulerCore::TaskKind(int row) const
{
    auto& tasks = const_cast<TMySimpleTable&>(m_tasks);
    const int kind = tasks.MetaRecord().IndexOf("KIND");
    if (kind < 0 || row < 0 || row >= tasks.RecordCount())
        return TCrawlSubmitJob::kSubmit;
    const std::string value(tasks.Records(row)->Value(kind));
    return TCrawlSubmitJob::isCrawlSubmit(value) ? value : std::string(TCrawlSubmitJob::kSubmit);
}

bool TShedulerCore::AddTask(const std::string& projectId, const std::string& projectName, double time,
                            const std::string& period, const std::string& notes, bool submited, const std::string& kind)
{
    if (FindTask(projectId) >= 0)
        return false;
    m_tasks.Append();
    m_tasks.FieldByName("PROJ_ID")->SetAsString(projectId);
    m_tasks.FieldByName("PROJ_NAME")->SetAsString(projectName);
    m_tasks.FieldByName("TIME")->SetAsFloat(time);
    m_tasks.FieldByName("PERIOD")->SetAsString(period);
    m_tasks.FieldByName("Notes")->SetAsString(notes);
    m_tasks.FieldByName("Submited")->SetAsBoolean(submited);
    m_tasks.FieldByName("LASTTIME")->SetAsFloat(FirstDueTime(time, period, Clock::now()));
    if (m_tasks.MetaRecord().IndexOf("KIND") >= 0)
        m_tasks.FieldByName("KIND")->SetAsString(kind.empty() ? std::string(TCrawlSubmitJob::kSubmit) : kind);
    m_tasks.Post();
    changed();
    return true;
}

void TShedulerCore::ModifyTask(int row, double time, const std::string& period, const std::string& notes,
                               bool submited, const std::string& kind)
{
    m_tasks.MoveTo(row);
    m_tasks.Edit();
    m_tasks.FieldByName("TIME")->SetAsFloat(time);
    m_tasks.FieldByName("PERIOD")->SetAsString(period);
    m_tasks.FieldByName("Notes")->SetAsString(notes);
    m_tasks.FieldByName("Submited")->SetAsBoolean(submited);
    m_tasks.FieldByName("LASTTIME")->SetAsFloat(FirstDueTime(time, period, Clock::now()));
    if (!kind.empty() && m_tasks.MetaRecord().IndexOf("KIND") >= 0)
        m_tasks.FieldByName("KIND")->SetAsString(kind);
    m_tasks.Post();
    changed();
}

void TShedulerCore::RemoveTask(int row)
{
    if (row < 0 || row >= m_tasks.RecordCount())
        return;
    m_tasks.MoveTo(row);
    m_tasks.Delete();
    changed();
}
