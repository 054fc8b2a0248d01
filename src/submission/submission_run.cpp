#include "submission/submission_run.h"

#include "record_store/my_field.h"
#include "record_store/my_simple_table.h"
#include "record_store/my_table.h"
#include "record_store/schemas.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "submission/indexnow_key.h"
#include "submission/submission_plan.h"

#include <QFile>

#include <algorithm>
#include <cmath>

namespace {

std::string fieldText(TMySimpleTable* table, int row, std::string_view name)
{
    if (!table || row < 0 || row >= table->RecordCount())
        return {};
    TMyRecord* r = table->Records(row);
    const int index = r->IndexOf(name);
    return index < 0 ? std::string() : std::string(r->Value(index));
}

int weightOf(std::string_view text)
{
    int value = 0;
    return TMyField::ParseInteger(text, value) ? value : 1;
}

// Both names of a field: the one the schema writes and the one the code uses.
int indexOf(TMySimpleTable* table, std::string_view name)
{
    return table ? table->MetaRecord().IndexOf(name) : -1;
}

} // namespace

int TSubmissionRow::Percent() const
{
    if (finished)
        return 100;
    const int total = submiter ? submiter->Total() : 0;
    if (total <= 0)
        return 0;
    return static_cast<int>(std::lround((total - submiter->Remaining()) * 100.0 / total));
}

TSubmissionRun::Timing TSubmissionRun::DefaultTiming(Mode mode)
{
    if (mode == Mode::Interactive)
        return {kInteractiveFirstTickMs, kTickMs, kInteractiveSpacingMs};
    return {kUnattendedFirstTickMs, kTickMs, kUnattendedSpacingMs};
}

TSubmissionRun::ProjectValues TSubmissionRun::ProjectValuesFrom(TMySimpleTable& project)
{
    ProjectValues values;
    const int row = project.RecNo();
    auto text = [&](std::string_view name) { return fieldText(&project, row, name); };
    values.projectId = text("PROJ_ID");
    values.title = text("TITLE");
    values.email = text("JUNKEMAIL");
    if (values.email.empty())
        values.email = text("EMAIL");
    const std::string keywords = text("KEYWORDS");
    size_t start = 0;
    while (start <= keywords.size()) {
        const auto end = keywords.find('\n', start);
        std::string line = keywords.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            values.keywords += (values.keywords.empty() ? "" : ", ") + line;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    values.description = text("DESC");
    values.author = text("AUTHOR");
    values.indexNowKey = IndexNowKey::Ensure(project);
    values.siteUrl = text("URL");
    if (const std::string name = text("NAME"); !name.empty() && values.projectId != "0")
        values.historyFile = HistoryFileOf(name);
    return values;
}

TSubmissionRun::TSubmissionRun(Mode mode, const Tables& tables, QObject* parent)
    : QObject(parent), m_mode(mode), m_tables(tables), m_timing(DefaultTiming(mode)),
      m_index(tables.engines, tables.status)
{
    connect(&m_starter, &QTimer::timeout, this, [this] {
        m_starter.setInterval(m_timing.tickMs);
        tick();
    });
}

std::string TSubmissionRun::HistoryFileOf(const std::string& projectName)
{
    std::string lower = projectName;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return fromQ(Paths::projects()) + "proj_" + lower + "/submhist.pdb";
}

void TSubmissionRun::SaveHistory()
{
    if (!m_history || !m_historyChanged || m_historyFile.empty())
        return;
    try {
        if (m_history->SaveToFile(m_historyFile))
            m_historyChanged = false;
    } catch (...) {
        // The history is a guard, not the results: a run goes on without it.
    }
}

TSubmissionRun::~TSubmissionRun()
{
    SaveHistory();
    m_starter.stop();
    // Submitters go first: their answers must not arrive at a half-gone run.
    for (auto& row : m_rows)
        row->submiter.reset();
}

void TSubmissionRun::SetLists(const std::vector<std::string>& urls, const std::vector<std::string>& linkIds,
                              const std::vector<std::string>& engineIds)
{
    m_urls = urls;
    m_linkIds = linkIds;
    m_engineIds = engineIds;
    m_urlByLink.clear();
    for (size_t i = 0; i < m_linkIds.size() && i < m_urls.size(); ++i)
        m_urlByLink.try_emplace(m_linkIds[i], i);
}

std::vector<std::string> TSubmissionRun::FilterEngines(const std::vector<std::string>& engineIds,
                                                       TMySimpleTable& status)
{
    static const std::string failed = "Server Error,Failed Registration,Skipped";
    const int engine = indexOf(&status, "ENGINE_ID"), state = indexOf(&status, "STATUS");
    const int last = indexOf(&status, "LastSub");
    if (engine < 0 || state < 0 || last < 0)
        return {};
    // One backward pass over the latest run's rows (they end at the first row
    // whose LastSub is not "true") instead of one pass per engine.
    std::unordered_map<std::string, bool> hasFailure;
    for (int i = status.RecordCount() - 1; i >= 0; --i) {
        TMyRecord* r = status.Records(i);
        if (r->Value(last) != "true")
            break;
        if (failed.find(r->Value(state)) != std::string::npos)
            hasFailure[std::string(r->Value(engine))] = true;
    }
    std::vector<std::string> kept;
    for (const auto& id : engineIds)
        if (hasFailure.count(id))
            kept.push_back(id);
    return kept;
}

void TSubmissionRun::Prepare(const ProjectValues& project, const std::function<void(int row)>& progress)
{
    m_rows.clear();
    m_pending = static_cast<int>(m_engineIds.size());
    m_started = 0;
    m_grandTotal = 0;
    m_cancelRequested = m_aborted = m_completed = false;
    m_firstResult = true;

    TMySimpleTable* engines = m_tables.engines;
    std::unordered_map<std::string, int> engineRow;
    if (const int id = indexOf(engines, "ENGINE_ID"); id >= 0)
        for (int i = 0; i < engines->RecordCount(); ++i)
            engineRow.try_emplace(std::string(engines->Records(i)->Value(id)), i);

    // Re-submit lists come from the previous run's rows, before they are dropped.
    std::unordered_map<std::string, std::pair<std::vector<std::string>, std::vector<std::string>>> failures;
    if (m_resubmit && m_tables.status) {
        static const std::string failed = "Server Error,Failed Registration,Skipped";
        TMySimpleTable* status = m_tables.status;
        const int engine = indexOf(status, "ENGINE_ID"), state = indexOf(status, "STATUS");
        const int last = indexOf(status, "LastSub"), url = indexOf(status, "LINKURL"), link = indexOf(status, "LINK_ID");
        for (int i = 0; engine >= 0 && state >= 0 && last >= 0 && i < status->RecordCount(); ++i) {
            TMyRecord* r = status->Records(i);
            if (r->Value(last) != "true" || failed.find(r->Value(state)) == std::string::npos)
                continue;
            auto& lists = failures[std::string(r->Value(engine))];
            lists.first.emplace_back(url < 0 ? std::string_view() : r->Value(url));
            lists.second.emplace_back(link < 0 ? std::string_view() : r->Value(link));
        }
    }

    const std::string proxy = fieldText(m_tables.system, 0, "PROXY");
    const std::string proxyPort = fieldText(m_tables.system, 0, "PROXYPORT");
    const std::string proxyUser = fieldText(m_tables.system, 0, "PROXYUSER");
    const std::string proxyPassword = fieldText(m_tables.system, 0, "PROXYPASSW");

    for (size_t i = 0; i < m_engineIds.size(); ++i) {
        const int rowNo = static_cast<int>(i);
        auto row = std::make_unique<TSubmissionRow>();
        row->engineId = m_engineIds[i];
        row->submiter = std::make_unique<TSubmiter>();
        TSubmiter* sub = row->submiter.get();
        sub->SetStatusIndex(&m_index);
        sub->OnResult = [this, rowNo](TSubmiter*, int status, const std::string& engineId, const std::string& linkId) {
            StoreResult(rowNo, status, engineId, linkId);
        };
        sub->OnFinished = [this, rowNo](TSubmiter*) { rowFinished(rowNo); };
        sub->SetProxy(proxy, proxyPort, proxyUser, proxyPassword);

        const auto found = engineRow.find(row->engineId);
        const int e = found == engineRow.end() ? -1 : found->second;
        auto recipe = [&](std::string_view name) { return fieldText(engines, e, name); };
        row->weight = e < 0 ? 1 : weightOf(recipe("REALCOUNT"));
        sub->SetWeight(row->weight);
        sub->SetQuickMode(m_quickMode);
        sub->SetEngine(row->engineId, recipe("SUBMITURL"), recipe("PARAMS"), recipe("SUCCESS"), recipe("METHOD"),
                       recipe("CLASSLIMIT"), recipe("ADDURL"));
        std::string category = recipe("DEFCATEGORY");
        if (category.empty())
            category = "Business";
        const std::vector<std::string>* urls = &m_urls;
        const std::vector<std::string>* links = &m_linkIds;
        static const std::vector<std::string> none;
        if (m_resubmit) {
            const auto it = failures.find(row->engineId);
            urls = it == failures.end() ? &none : &it->second.first;
            links = it == failures.end() ? &none : &it->second.second;
        }
        sub->SetIndexNowKey(project.indexNowKey);
        if (sub->UsesJson()) {
            // Without a site address the run's first URL names the host.
            const std::string site = !project.siteUrl.empty() ? project.siteUrl : m_urls.empty() ? std::string() : m_urls.front();
            sub->SetSite(site, project.indexNowKey.empty() || site.empty()
                                   ? std::string()
                                   : TSubmissionPlan::keyFileUrl(site, project.indexNowKey));
        }
        sub->SetJob(*urls, *links, category, project.title, project.email, project.projectId, project.keywords,
                    project.description, project.author);
        m_grandTotal += sub->Total();
        m_rows.push_back(std::move(row));
        if (progress)
            progress(rowNo + 1);
    }
    openHistory(project.historyFile);
    // The unattended run's table was emptied by the scheduler.
    if (m_tables.status && m_mode == Mode::Interactive) {
        m_tables.status->EmptyTable();
        m_index.Reset();
    }
    if (m_history)
        m_index.SetHistory(m_history.get());
}

void TSubmissionRun::openHistory(const std::string& file)
{
    m_history.reset();
    m_historyFile = file;
    m_historyChanged = false;
    if (file.empty())
        return;
    auto history = std::make_unique<TMyTable>(BuiltInSchema("lnk_stat"));
    bool loaded = false;
    if (QFile::exists(toQ(file))) {
        try {
            loaded = history->CheckFile(file) == TMyTable::kCheckOk && history->LoadFromFile(file);
        } catch (...) {
            loaded = false;
        }
        if (!loaded)
            history = std::make_unique<TMyTable>(BuiltInSchema("lnk_stat"));
    }
    TMySimpleTable* status = m_tables.status;
    const int date = indexOf(history.get(), "EVDATE");
    if (!loaded && status) {
        // A project without a history yet starts it from the last run's registrations.
        const int state = indexOf(status, "STATUS");
        for (int i = 0; state >= 0 && i < status->RecordCount(); ++i) {
            TMyRecord* r = status->Records(i);
            if (r->Value(state) != "Registered")
                continue;
            history->Append();
            for (const char* name : {"ENGINE_ID", "LINK_ID", "LINKURL", "STATUS", "EVDATE", "LastSub", "RealCount"})
                if (const int from = indexOf(status, name); from >= 0)
                    history->FieldByName(name)->SetAsString(std::string(r->Value(from)));
            history->Post();
        }
        m_historyChanged = true;
    }
    // Registrations past every limit's reach are dropped.
    const double cutoff = Clock::now() - kHistoryDays;
    for (int i = history->RecordCount() - 1; date >= 0 && i >= 0; --i) {
        double when = 0;
        if (TMyField::ParseFloat(history->Records(i)->Value(date), when) && when < cutoff) {
            history->MoveTo(i);
            history->Delete();
            m_historyChanged = true;
        }
    }
    m_history = std::move(history);
}

void TSubmissionRun::Start()
{
    if (m_rows.empty()) {
        m_completed = true;
        if (OnCompleted)
            OnCompleted();
        return;
    }
    m_starter.setInterval(m_timing.firstTickMs);
    m_starter.start();
}

int TSubmissionRun::Active() const
{
    return static_cast<int>(std::count_if(m_rows.begin(), m_rows.end(), [](const auto& r) { return r->started && !r->finished; }));
}

void TSubmissionRun::tick()
{
    if (m_starting || m_aborted)
        return;
    if (m_started >= RowCount()) {
        m_starter.stop();
        return;
    }
    const int active = Active();
    if (active >= kMaxActive)
        return;
    startNext(std::min(kMaxActive - active, RowCount() - m_started));
}

void TSubmissionRun::startNext(int count)
{
    if (count <= 0 || m_cancelRequested || m_aborted || m_started >= RowCount())
        return;
    const int rowNo = m_started++;
    TSubmissionRow& row = *m_rows[static_cast<size_t>(rowNo)];
    row.started = row.running = true;
    if (m_started >= RowCount())
        m_starter.stop();
    if (OnRowStarted)
        OnRowStarted(rowNo);
    row.submiter->Start();
    if (count > 1 && m_started < RowCount()) {
        // The next start waits its turn without blocking the event loop.
        m_starting = true;
        QTimer::singleShot(m_timing.spacingMs, this, [this, count] {
            m_starting = false;
            startNext(count - 1);
        });
    }
}

void TSubmissionRun::rowFinished(int rowNo)
{
    TSubmissionRow& row = *m_rows[static_cast<size_t>(rowNo)];
    row.finished = true;
    row.running = false;
    if (!row.reportEnd || m_aborted)
        return;
    row.reportEnd = false;
    --m_pending;
    if (OnRowFinished)
        OnRowFinished(rowNo);
    if (m_pending <= 0 && !m_completed) {
        m_pending = 0;
        m_completed = true;
        m_starter.stop();
        SaveHistory();
        if (OnCompleted)
            OnCompleted();
    }
}

void TSubmissionRun::CancelEngine(int rowNo)
{
    if (rowNo < 0 || rowNo >= RowCount())
        return;
    TSubmissionRow& row = *m_rows[static_cast<size_t>(rowNo)];
    TSubmiter* sub = row.submiter.get();
    if (sub->Stopped())
        return;
    sub->Stop();
    row.running = false;
    // With a request in flight the end comes with its answer; otherwise now.
    if (!sub->Busy())
        rowFinished(rowNo);
    else
        row.finished = true;
}

void TSubmissionRun::CancelAll()
{
    m_cancelRequested = true;
    m_starter.stop();
    for (int i = 0; i < RowCount(); ++i) {
        TSubmissionRow& row = *m_rows[static_cast<size_t>(i)];
        if (row.running)
            row.submiter->Stop();
        row.running = false;
        rowFinished(i);
    }
}

void TSubmissionRun::AbortAll()
{
    m_aborted = true;
    m_cancelRequested = true;
    m_starter.stop();
    for (auto& row : m_rows) {
        if (row->started && !row->finished)
            row->submiter->Stop();
        row->reportEnd = false;
        row->running = false;
        row->finished = row->finished || row->started;
    }
}

int TSubmissionRun::QueueSum() const
{
    int sum = 0;
    for (const auto& r : m_rows)
        sum += r->submiter->Remaining();
    return sum;
}

int TSubmissionRun::SubmittedSum() const
{
    int sum = 0;
    for (const auto& r : m_rows)
        sum += r->submiter->Done();
    return sum;
}

int TSubmissionRun::FailedSum() const
{
    int sum = 0;
    for (const auto& r : m_rows)
        sum += r->submiter->Failures() + r->submiter->Errors();
    return sum;
}

int TSubmissionRun::Gauge() const
{
    if (m_grandTotal <= 0)
        return m_completed ? 100 : 0;
    return static_cast<int>(std::lround((m_grandTotal - QueueSum()) * 100.0 / m_grandTotal));
}

int TSubmissionRun::EngineWeightSum() const
{
    int sum = 0;
    for (const auto& r : m_rows)
        sum += r->weight;
    return sum;
}

std::string TSubmissionRun::Caption() const
{
    return "Submitting " + std::to_string(m_urls.size()) + " URL(s) on " + std::to_string(EngineWeightSum()) +
           " engine(s)";
}

std::string TSubmissionRun::urlOf(const std::string& linkId) const
{
    const auto it = m_urlByLink.find(linkId);
    return it == m_urlByLink.end() ? std::string() : m_urls[it->second];
}

void TSubmissionRun::stampLink(const std::string& linkId, const std::string& date)
{
    // A page gone from the site (sent as removed) has no row in the links table.
    if (!linkId.empty() && linkId.front() == '-')
        return;
    TMySimpleTable* links = m_tables.links;
    std::unique_ptr<TMyTable> file;
    if (!links) {
        if (m_tables.linksFile.empty())
            return;
        file = std::make_unique<TMyTable>(BuiltInSchema("links"));
        if (!file->LoadFromFile(m_tables.linksFile))
            return;
        links = file.get();
    }
    const int link = indexOf(links, "LINK_ID");
    const int stamp = indexOf(links, "LASTURLSUBMIT");
    if (link < 0 || stamp < 0)
        return;
    int row = -1;
    if (!file) {
        // The map stays right as long as the row at its index still carries the id.
        auto it = m_linkRow.find(linkId);
        if (it == m_linkRow.end() || it->second >= links->RecordCount() ||
            links->Records(it->second)->Value(link) != linkId) {
            m_linkRow.clear();
            for (int i = 0; i < links->RecordCount(); ++i)
                m_linkRow.try_emplace(std::string(links->Records(i)->Value(link)), i);
            it = m_linkRow.find(linkId);
        }
        row = it == m_linkRow.end() ? -1 : it->second;
    } else {
        for (int i = 0; i < links->RecordCount() && row < 0; ++i)
            if (links->Records(i)->Value(link) == linkId)
                row = i;
    }
    if (row < 0)
        return;
    links->Records(row)->SetValue(stamp, date);
    if (file)
        file->SaveToFile(m_tables.linksFile);
}

void TSubmissionRun::StoreResult(int rowNo, int status, const std::string& engineId, const std::string& linkId)
{
    const std::string url = urlOf(linkId);
    try {
        TMySimpleTable* table = m_tables.status;
        if (table) {
            const int weight = rowNo >= 0 && rowNo < RowCount() ? m_rows[static_cast<size_t>(rowNo)]->weight : 1;
            const double now = Clock::now();
            table->Append();
            table->FieldByName("ENGINE_ID")->SetAsString(engineId);
            table->FieldByName("LINK_ID")->SetAsString(linkId);
            table->FieldByName("LastSub")->SetAsString("true");
            table->FieldByName("RealCount")->SetAsInteger(status == ssRegistered ? weight : 1);
            table->FieldByName("LINKURL")->SetAsString(url);
            table->FieldByName("STATUS")->SetAsString(SubmitStatusText(status));
            table->FieldByName("EVDATE")->SetAsFloat(now);
            // The reason goes with a failed result where the table has the field (older ones have not).
            if (indexOf(table, "REASON") >= 0 && status != ssRegistered && rowNo >= 0 && rowNo < RowCount())
                table->FieldByName("REASON")->SetAsString(m_rows[static_cast<size_t>(rowNo)]->submiter->LastReason());
            const std::string date = table->FieldByName("EVDATE")->AsString();
            table->Post();
            if (m_history && status == ssRegistered) {
                m_history->Append();
                m_history->FieldByName("ENGINE_ID")->SetAsString(engineId);
                m_history->FieldByName("LINK_ID")->SetAsString(linkId);
                m_history->FieldByName("LINKURL")->SetAsString(url);
                m_history->FieldByName("STATUS")->SetAsString(SubmitStatusText(status));
                m_history->FieldByName("EVDATE")->SetAsString(date);
                m_history->Post();
                m_historyChanged = true;
            }
            stampLink(linkId, date);
            if (m_mode == Mode::Interactive && m_firstResult && m_tables.project) {
                m_firstResult = false;
                const std::string subId = table->FieldByName("SUB_ID")->AsString();
                if (TMyField* last = m_tables.project->FieldByName("LASTSUB"))
                    last->SetAsString(subId);
            }
        }
    } catch (const std::exception& e) {
        // A result that cannot be stored does not stop the run. The row it left
        // half made is dropped: the next Append would wait for it for ever.
        for (TMySimpleTable* t : {m_tables.status, static_cast<TMySimpleTable*>(m_history.get())})
            if (t)
                t->Cancel();
        DebugLog::write("Submission result not stored (" + engineId + ", " + url + "): " + e.what());
    }
    if (OnRowResult)
        OnRowResult(rowNo, status, linkId, url);
}
