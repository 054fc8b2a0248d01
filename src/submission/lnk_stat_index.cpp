#include "submission/lnk_stat_index.h"

#include "record_store/my_field.h"
#include "record_store/my_simple_table.h"

#include <algorithm>

namespace {

int intValue(std::string_view text)
{
    int value = 0;
    return TMyField::ParseInteger(text, value) ? value : 0;
}

std::string pairKey(std::string_view engineId, std::string_view linkId)
{
    std::string key;
    key.reserve(engineId.size() + linkId.size() + 1);
    key.append(engineId).push_back('\0');
    key.append(linkId);
    return key;
}

} // namespace

TLnkStatIndex::TLnkStatIndex(TMySimpleTable* engines, TMySimpleTable* status) : m_engines(engines), m_status(status) {}

void TLnkStatIndex::Reset()
{
    m_enginesRead = false;
    m_limits.clear();
    m_seen = 0;
    m_firstRow = nullptr;
    m_byEngine.clear();
    m_byEngineLink.clear();
}

double TLnkStatIndex::Cutoff(double now, int hours)
{
    return now - (static_cast<double>(hours / 24) + static_cast<double>(hours % 24) / 24.0);
}

const TLnkStatIndex::Limits* TLnkStatIndex::EngineLimits(const std::string& engineId)
{
    if (!m_enginesRead) {
        m_enginesRead = true;
        if (m_engines && m_engines->RecordCount() > 0) {
            const TMetaRecord& meta = m_engines->MetaRecord();
            const int id = meta.IndexOf("ENGINE_ID");
            const int cnt = meta.IndexOf("RCURLCNT"), per = meta.IndexOf("RCURLPER");
            const int scnt = meta.IndexOf("RCURLSCNT"), sper = meta.IndexOf("RCURLSPER");
            for (int i = 0; id >= 0 && i < m_engines->RecordCount(); ++i) {
                TMyRecord* r = m_engines->Records(i);
                auto value = [r](int index) { return index < 0 ? 0 : intValue(r->Value(index)); };
                // The first row of an id wins, as a search from the top finds it.
                m_limits.try_emplace(std::string(r->Value(id)), Limits{value(cnt), value(per), value(scnt), value(sper)});
            }
        }
    }
    const auto it = m_limits.find(engineId);
    return it == m_limits.end() ? nullptr : &it->second;
}

void TLnkStatIndex::addDate(std::vector<double>& dates, double date)
{
    if (dates.empty() || dates.back() <= date)
        dates.push_back(date);
    else
        dates.insert(std::upper_bound(dates.begin(), dates.end(), date), date);
}

int TLnkStatIndex::countAfter(const std::vector<double>& dates, double cutoff)
{
    return static_cast<int>(dates.end() - std::upper_bound(dates.begin(), dates.end(), cutoff));
}

void TLnkStatIndex::sync()
{
    if (!m_status)
        return;
    const int count = m_status->RecordCount();
    const void* first = count > 0 ? static_cast<const void*>(m_status->Records(0)) : nullptr;
    if (count < m_seen || (m_seen > 0 && first != m_firstRow)) {
        // Rows went away or the table was refilled: read it again.
        m_seen = 0;
        m_byEngine.clear();
        m_byEngineLink.clear();
    }
    m_firstRow = first;
    if (m_seen == count)
        return;
    const TMetaRecord& meta = m_status->MetaRecord();
    const int engine = meta.IndexOf("ENGINE_ID"), link = meta.IndexOf("LINK_ID");
    const int status = meta.IndexOf("STATUS"), date = meta.IndexOf("EVDATE");
    if (engine < 0 || link < 0 || status < 0 || date < 0) {
        m_seen = count;
        return;
    }
    for (; m_seen < count; ++m_seen) {
        TMyRecord* r = m_status->Records(m_seen);
        if (r->Value(status) != "Registered")
            continue;
        double when = 0;
        if (!TMyField::ParseFloat(r->Value(date), when))
            when = 0;
        const std::string_view engineId = r->Value(engine);
        addDate(m_byEngine[std::string(engineId)], when);
        addDate(m_byEngineLink[pairKey(engineId, r->Value(link))], when);
    }
}

int TLnkStatIndex::CountRegistered(const std::string& engineId, double cutoff)
{
    sync();
    const auto it = m_byEngine.find(engineId);
    return it == m_byEngine.end() ? 0 : countAfter(it->second, cutoff);
}

int TLnkStatIndex::CountRegistered(const std::string& engineId, const std::string& linkId, double cutoff)
{
    sync();
    const auto it = m_byEngineLink.find(pairKey(engineId, linkId));
    return it == m_byEngineLink.end() ? 0 : countAfter(it->second, cutoff);
}

void TLnkStatIndex::SetHistory(TMySimpleTable* history)
{
    m_status = history;
    m_seen = 0;
    m_firstRow = nullptr;
    m_byEngine.clear();
    m_byEngineLink.clear();
}

std::string TLnkStatIndex::Refusal(const std::string& engineId, const std::string& linkId, double now)
{
    const Limits* limits = EngineLimits(engineId);
    if (!limits)
        return "engine not in the engine table";
    if (limits->urlCount != 0 && CountRegistered(engineId, linkId, Cutoff(now, limits->urlHours)) >= limits->urlCount)
        return "limit reached: " + std::to_string(limits->urlCount) + " registration(s) of this URL in " +
               std::to_string(limits->urlHours) + " hour(s)";
    if (limits->siteCount != 0 && CountRegistered(engineId, Cutoff(now, limits->siteHours)) >= limits->siteCount)
        return "limit reached: " + std::to_string(limits->siteCount) + " registration(s) of the site in " +
               std::to_string(limits->siteHours) + " hour(s)";
    return {};
}

bool TLnkStatIndex::Admits(const std::string& engineId, const std::string& linkId, double now)
{
    return Refusal(engineId, linkId, now).empty();
}
