#include "submission/ui/submiter_pr.h"

#include "platform/text.h"
#include "submission/submiter.h"

#include <cmath>
#include <utility>

TSubmiterPr::TSubmiterPr(int rowNo, std::string engineId, TSubmiter* submiter)
    : m_rowNo(rowNo), m_engineId(std::move(engineId)), m_submiter(submiter)
{
    if (m_submiter)
        m_queue = m_submiter->Total();
}

void TSubmiterPr::Start()
{
    m_started = true;
    m_running = !m_ended;
}

void TSubmiterPr::UpdateCounters()
{
    if (!m_submiter)
        return;
    const int total = m_submiter->Total();
    const int remaining = m_submiter->Remaining();
    // An ended row keeps "100%": a late answer of a cancelled engine must not
    // bring its cancel button back.
    if (!m_ended)
        m_percent = total > 0 ? static_cast<int>(std::lround((total - remaining) * 100.0 / total)) : 0;
    m_queue = remaining;
    m_done = m_submiter->Done();
    m_failed = m_submiter->Errors() + m_submiter->Failures();
    if (m_percent >= 100)
        m_running = false;
}

void TSubmiterPr::Finish()
{
    m_ended = true;
    m_percent = 100;
    m_running = false;
}

QString TSubmiterPr::Cell(int column) const
{
    switch (column) {
    case EngineColumn:
        return toQ(m_engineId);
    case ProgressColumn:
        return QString::number(m_percent) + u'%';
    case QueueColumn:
        return QString::number(m_queue);
    case SubmitedColumn:
        return QString::number(m_done);
    case FailedColumn:
        return QString::number(m_failed);
    default:
        return {};
    }
}

int TSubmiterPr::StatePicture() const
{
    if (Finished()) {
        if (m_failed == 0)
            return m_done != 0 ? 3 : 4;
        if (m_done == 0)
            return 4;
        return m_failed < m_done ? 6 : 5;
    }
    return m_started ? 7 : 8;
}

int TSubmiterPr::CancelPicture() const
{
    if (!m_started)
        return -1;
    return Finished() ? 2 : 1;
}
