#include "ranking/source_scan.h"

#include "platform/debug_log.h"
#include "platform/text.h"
#include "ranking/popular_thread.h"

#include <QMetaObject>
#include <QThreadPool>
#include <mutex>

namespace {

// Questions to services wait on the network: a pool of their own, apart
// from the program's general one.
QThreadPool* sourcePool()
{
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(16);
        p->setExpiryTimeout(10000);
        return p;
    }();
    return pool;
}

} // namespace

struct TSourceScan::Shared {
    std::mutex mutex;
    TSourceScan* owner = nullptr; // cleared when the scan goes away
    Http::Abort abort;
};

TSourceScan::TSourceScan(std::shared_ptr<RankSource> source, RankQuery query)
    : m_source(std::move(source)), m_query(std::move(query)), m_shared(std::make_shared<Shared>())
{
    m_shared->owner = this;
}

TSourceScan::~TSourceScan()
{
    std::lock_guard lock(m_shared->mutex);
    m_shared->owner = nullptr;
    m_shared->abort.abort();
}

void TSourceScan::Start()
{
    if (m_started)
        return;
    m_started = true;
    if (!m_source) {
        // Reported from the event loop, like every other answer.
        QMetaObject::invokeMethod(this, [this] { answered(RankAnswer::failed("no such source")); }, Qt::QueuedConnection);
        return;
    }
    sourcePool()->start([shared = m_shared, source = m_source, query = m_query] {
        RankAnswer answer;
        try {
            answer = source->Rank(query, shared->abort);
        } catch (const std::exception& e) {
            answer = RankAnswer::failed(e.what());
        }
        std::lock_guard lock(shared->mutex);
        if (TSourceScan* owner = shared->owner)
            QMetaObject::invokeMethod(owner, [owner, answer] { owner->answered(answer); }, Qt::QueuedConnection);
    });
}

void TSourceScan::Stop()
{
    m_cancelled = true;
    m_shared->abort.abort();
}

void TSourceScan::answered(const RankAnswer& answer)
{
    if (m_done)
        return;
    m_done = true;
    int rank = 0;
    std::string status;
    if (m_cancelled) {
        status = TPopularThread::FillDepth(TPopularThread::kNotFound, m_query.depth);
    } else {
        switch (answer.outcome) {
        case RankAnswer::Outcome::Found:
            if (answer.rank >= 1 && answer.rank <= m_query.depth) {
                rank = answer.rank;
                status = TPopularThread::kFound;
            } else {
                status = TPopularThread::FillDepth(TPopularThread::kNotInTop, m_query.depth);
            }
            break;
        case RankAnswer::Outcome::NotFound:
            status = TPopularThread::FillDepth(TPopularThread::kNotInTop, m_query.depth);
            break;
        case RankAnswer::Outcome::Refused:
            rank = -1;
            status = TPopularThread::kRefused;
            m_detail = answer.detail;
            break;
        case RankAnswer::Outcome::Failed:
            rank = -1;
            status = TPopularThread::kFailed;
            m_detail = answer.detail;
            break;
        }
    }
    if (!m_detail.empty())
        DebugLog::write(QStringLiteral("Ranking: %1 for \"%2\": %3")
                            .arg(toQ(m_source ? m_source->Name() : std::string()), toQ(m_query.keyword), toQ(m_detail)));
    if (OnDone)
        OnDone(this, rank, status);
    deleteLater();
}
