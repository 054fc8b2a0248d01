#include "ranking/rank_run.h"

#include "platform/clock.h"
#include "platform/debug_log.h"
#include "ranking/rank_source.h"
#include "record_store/my_simple_table.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <algorithm>
#include <cmath>

namespace {

std::string fieldText(TMySimpleTable* table, int row, const char* name)
{
    const int index = table->MetaRecord().IndexOf(name);
    return index < 0 ? std::string() : std::string(table->Records(row)->Value(index));
}

std::string replaceAll(std::string text, char from, char to)
{
    std::replace(text.begin(), text.end(), from, to);
    return text;
}

} // namespace

int RankDepthFromChoice(const QString& choice)
{
    static const int depths[] = {10, 20, 50, 100, 200};
    for (int d : depths)
        if (choice == QString::number(d))
            return d;
    return 1;
}

TRankRun::TRankRun(const Tables& tables) : TRankRun(tables, Timing()) {}

TRankRun::TRankRun(const Tables& tables, Timing timing) : m_tables(tables), m_timing(timing)
{
    m_starter.setInterval(m_timing.starterMs);
    connect(&m_starter, &QTimer::timeout, this, &TRankRun::StarterTick);
}

TRankRun::~TRankRun()
{
    m_starter.stop();
    for (auto& row : m_rows) {
        row->OnResult = nullptr;
        row->OnFinished = nullptr;
        row->OnChanged = nullptr;
    }
}

void TRankRun::SetLists(const std::vector<Engine>& engines, const std::vector<Keyword>& keywords, int depth,
                        const std::string& site)
{
    m_engines = engines;
    m_keywords = keywords;
    m_depth = depth;
    m_site = site;
}

TRankRun::Engine TRankRun::SourceEngine(const std::string& sourceId)
{
    Engine e;
    e.source = sourceId;
    if (const RankSources::Info* info = RankSources::Find(sourceId)) {
        e.popId = info->popId;
        e.name = info->name;
    }
    return e;
}

void TRankRun::Prepare()
{
    m_total = static_cast<int>(m_engines.size() * m_keywords.size());
    if (TMySimpleTable* stat = m_tables.rankStat) {
        const int last = stat->MetaRecord().IndexOf("LastPop");
        for (int i = 0; last >= 0 && i < stat->RecordCount(); ++i)
            if (stat->Records(i)->Value(last) != "false")
                stat->Records(i)->SetValue(last, "false");
    }
    std::string proxyHost, proxyPort, proxyUser, proxyPassword;
    if (m_tables.system && m_tables.system->RecordCount() > 0) {
        proxyHost = fieldText(m_tables.system, 0, "Proxy");
        proxyPort = fieldText(m_tables.system, 0, "ProxyPort");
        proxyUser = fieldText(m_tables.system, 0, "ProxyUser");
        proxyPassword = fieldText(m_tables.system, 0, "ProxyPassw");
    }
    // One pass over popul for every engine of the run.
    std::vector<int> engineRow(m_engines.size(), -1);
    if (TMySimpleTable* popul = m_tables.popul) {
        const int id = popul->MetaRecord().IndexOf("POP_ID");
        for (int r = 0; id >= 0 && r < popul->RecordCount(); ++r) {
            const std::string value(popul->Records(r)->Value(id));
            for (size_t e = 0; e < m_engines.size(); ++e)
                if (engineRow[e] < 0 && value == std::to_string(m_engines[e].popId))
                    engineRow[e] = r;
        }
    }
    std::vector<std::string> names;
    std::vector<int> ids;
    for (const Keyword& k : m_keywords) {
        names.push_back(k.name);
        ids.push_back(k.id);
    }
    for (size_t e = 0; e < m_engines.size(); ++e) {
        auto row = std::make_unique<TPopPr>(static_cast<int>(e));
        row->SetProxy(proxyHost, proxyPort, proxyUser, proxyPassword);
        const Engine& engine = m_engines[e];
        const bool scanned = engine.source.empty() || engine.source == RankSources::kScan;
        if (!scanned)
            row->SetSource(std::shared_ptr<RankSource>(RankSources::Create(engine.source)));
        const int r = scanned ? engineRow[e] : -1;
        auto value = [&](const char* name) { return r < 0 ? std::string() : fieldText(m_tables.popul, r, name); };
        row->SetEngine(m_engines[e].popId, r < 0 ? m_engines[e].name : value("Name"), value("SEARCHURL"),
                       value("NEXTPARAM"), value("INITIALVAL"), value("Step"), value("SEPARATOR"),
                       replaceAll(value("BEFORELINK"), '^', ' '), replaceAll(value("AFTERLINK"), '^', ' '),
                       value("HEAD"), value("TAIL"));
        row->SetJob(m_site, m_depth, names, ids);
        row->Prepare();
        const int index = static_cast<int>(e);
        row->OnChanged = [this, index] {
            if (OnRowChanged)
                OnRowChanged(index);
        };
        row->OnResult = [this, index](int keywordId, int, const std::string& status, int rank) {
            storeResult(index, keywordId, status, rank);
        };
        row->OnFinished = [this](int) { engineFinished(); };
        m_rows.push_back(std::move(row));
    }
}

void TRankRun::Start()
{
    if (m_started < RowCount()) {
        m_starter.start();
        StarterTick();
    }
}

void TRankRun::StarterTick()
{
    if (m_started >= RowCount()) {
        m_starter.stop();
        return;
    }
    int inProgress = 0;
    for (int r = 0; r < m_started; ++r)
        if (!m_rows[static_cast<size_t>(r)]->Finished())
            ++inProgress;
    if (inProgress >= kMaxRunning)
        return;
    const int count = std::min(kMaxRunning - inProgress, RowCount() - m_started);
    const int first = m_started;
    // Counted before the starts: a start that ends at once must see itself started.
    m_started += count;
    for (int r = first; r < first + count; ++r) {
        if (m_cancelAll)
            break;
        m_rows[static_cast<size_t>(r)]->Start();
        pause(m_timing.startPauseMs);
    }
}

void TRankRun::CancelAll()
{
    m_cancelAll = true;
    m_starter.stop();
    for (int r = 0; r < RowCount(); ++r) {
        TPopPr& row = *m_rows[static_cast<size_t>(r)];
        if (r >= m_started) {
            ++m_started;
            row.Stop(false);
        } else {
            row.Stop(true);
            pause(m_timing.cancelPauseMs);
        }
        QCoreApplication::processEvents();
    }
}

void TRankRun::CancelEngine(int row)
{
    if (row < 0 || row >= m_started || row >= RowCount())
        return;
    TPopPr& pr = *m_rows[static_cast<size_t>(row)];
    if (!pr.Finished())
        pr.Stop(true);
}

int TRankRun::QueueSum() const
{
    int sum = 0;
    for (const auto& r : m_rows)
        sum += r->Remaining();
    return sum;
}

int TRankRun::FoundSum() const
{
    int sum = 0;
    for (const auto& r : m_rows)
        sum += r->FoundCount();
    return sum;
}

int TRankRun::NotFoundSum() const
{
    int sum = 0;
    for (const auto& r : m_rows)
        sum += r->NotFoundCount();
    return sum;
}

int TRankRun::FailedSum() const
{
    int sum = 0;
    for (const auto& r : m_rows)
        sum += r->FailedCount();
    return sum;
}

int TRankRun::Gauge() const
{
    if (m_total <= 0)
        return 100;
    return static_cast<int>(std::nearbyint(static_cast<double>(m_total - QueueSum()) * 100.0 / m_total));
}

void TRankRun::storeResult(int row, int keywordId, const std::string& status, int rank)
{
    Keyword keyword{keywordId, {}};
    for (const Keyword& k : m_keywords)
        if (k.id == keywordId)
            keyword = k;
    const Engine& engine = m_engines[static_cast<size_t>(row)];
    const int popId = engine.popId;
    try {
        if (TMySimpleTable* stat = m_tables.rankStat) {
            stat->Append();
            stat->FieldByName("POP_ID")->SetAsInteger(popId);
            stat->FieldByName("KWRD_ID")->SetAsInteger(keywordId);
            stat->FieldByName("RANK")->SetAsInteger(rank);
            stat->FieldByName("KeywordName")->SetAsString(keyword.name);
            stat->FieldByName("POPURL")->SetAsString(engine.url);
            stat->FieldByName("POPName")->SetAsString(engine.name);
            stat->FieldByName("Status")->SetAsString(status);
            stat->FieldByName("EvDate")->SetAsFloat(Clock::now());
            stat->FieldByName("LastPop")->SetAsString("true");
            if (stat->MetaRecord().IndexOf("SOURCE") >= 0)
                stat->FieldByName("SOURCE")->SetAsString(engine.source.empty() ? std::string(RankSources::kScan)
                                                                               : engine.source);
            stat->Post();
            const std::string rankId = stat->FieldByName("RANK_ID")->AsString();
            if (m_firstResult && m_tables.project && m_tables.project->RecordCount() > 0) {
                m_firstResult = false;
                m_tables.project->FieldByName("LASTPOP")->SetAsString(rankId);
            }
        }
    } catch (const std::exception& e) {
        // A result that cannot be stored does not stop the run. The row it left
        // half made is dropped: the next Append would wait for it for ever.
        if (m_tables.rankStat)
            m_tables.rankStat->Cancel();
        DebugLog::write("Ranking result not stored (" + engine.name + ", " + keyword.name + "): " + e.what());
    }
    if (OnResult)
        OnResult(row, keyword, status, rank, m_rows[static_cast<size_t>(row)]->LastDetail());
}

void TRankRun::engineFinished()
{
    ++m_finished;
    if (m_finished == RowCount()) {
        m_starter.stop();
        if (OnCompleted)
            OnCompleted();
    }
}

void TRankRun::pause(int ms)
{
    if (ms <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
}
