#include "ranking/pop_pr.h"

#include "ranking/popular_thread.h"
#include "ranking/source_scan.h"

#include <cctype>
#include <cmath>

namespace {

bool isWholeNumber(const std::string& text, int& out)
{
    size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ')
        ++b;
    while (e > b && text[e - 1] == ' ')
        --e;
    const std::string t = text.substr(b, e - b);
    if (t.empty() || t.size() > 9)
        return false;
    for (size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0; i < t.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(t[i])))
            return false;
    if (t == "-" || t == "+")
        return false;
    out = std::stoi(t);
    return true;
}

} // namespace

TPopPr::TPopPr(int engineIndex) : m_row(engineIndex + 1), m_cells(kColumns)
{
    m_cells[2] = QStringLiteral("0%");
    m_cells[3] = m_cells[4] = m_cells[5] = QStringLiteral("0");
}

TPopPr::~TPopPr()
{
    if (m_scanner) {
        m_scanner->OnDone = nullptr;
        m_scanner->Stop();
        m_scanner->deleteLater();
    }
    if (m_sourceScan) {
        m_sourceScan->OnDone = nullptr;
        m_sourceScan->Stop();
        m_sourceScan->deleteLater();
    }
}

void TPopPr::SetProxy(const std::string& host, const std::string& port, const std::string& user,
                      const std::string& password)
{
    m_proxyHost = host;
    m_proxyPort = port;
    m_proxyUser = user;
    m_proxyPassword = password;
}

void TPopPr::SetEngine(int popId, const std::string& name, const std::string& searchUrl,
                       const std::string& nextParam, const std::string& initialVal, const std::string& step,
                       const std::string& separator, const std::string& beforeLink, const std::string& afterLink,
                       const std::string& head, const std::string& tail)
{
    m_popId = popId;
    m_name = name;
    m_searchUrl = searchUrl;
    m_nextParam = nextParam;
    m_initialVal = initialVal;
    m_step = step;
    m_separator = separator;
    m_beforeLink = beforeLink;
    m_afterLink = afterLink;
    m_head = head;
    m_tail = tail;
}

void TPopPr::SetJob(const std::string& site, int depth, const std::vector<std::string>& keywordNames,
                    const std::vector<int>& keywordIds)
{
    m_site = site;
    m_depth = depth;
    m_keywordNames = keywordNames;
    m_keywordIds = keywordIds;
    m_remaining = static_cast<int>(keywordNames.size());
    m_found = m_notFound = m_failed = m_keywordIndex = 0;
}

void TPopPr::Prepare()
{
    m_running = true;
    m_cells[1] = QString::fromUtf8(m_name.data(), static_cast<qsizetype>(m_name.size()));
    m_cells[3] = QString::number(m_remaining);
}

void TPopPr::Start()
{
    m_started = true;
    if (m_keywordIndex >= static_cast<int>(m_keywordNames.size())) {
        // An engine with no keywords has nothing to scan.
        m_running = false;
        m_cells[2] = QStringLiteral("100%");
        if (OnChanged)
            OnChanged();
        if (OnFinished)
            OnFinished(m_popId);
        return;
    }
    if (m_source) {
        RankQuery query;
        query.site = m_site;
        query.keyword = m_keywordNames[static_cast<size_t>(m_keywordIndex)];
        query.depth = m_depth;
        query.proxyHost = m_proxyHost;
        query.proxyPort = m_proxyPort;
        query.proxyUser = m_proxyUser;
        query.proxyPassword = m_proxyPassword;
        m_sourceScan = new TSourceScan(m_source, query);
        m_sourceScan->OnDone = [this](TSourceScan* scan, int rank, const std::string& status) {
            m_sourceScan = nullptr; // it releases itself after this returns
            scanDone(rank, status, scan->Detail());
        };
        m_sourceScan->Start();
        if (OnChanged)
            OnChanged();
        return;
    }
    int step = 0;
    const bool stepValid = isWholeNumber(m_step, step);
    m_scanner = new TPopularThread(m_name, m_searchUrl, m_nextParam, m_initialVal, m_separator, m_beforeLink,
                                   m_afterLink, m_keywordNames[static_cast<size_t>(m_keywordIndex)], m_site,
                                   m_proxyHost, m_proxyPort, m_proxyUser, m_proxyPassword, m_head, m_tail, step,
                                   m_depth);
    if (!stepValid)
        m_scanner->MarkStepInvalid();
    m_scanner->OnDone = [this](TPopularThread* scanner, int rank, const std::string& status) {
        m_scanner = nullptr; // it releases itself after this returns
        scanDone(rank, status, scanner->Detail());
    };
    m_scanner->Start();
    if (OnChanged)
        OnChanged();
}

void TPopPr::Stop(bool withSender)
{
    if (!m_running)
        return;
    m_running = false;
    if (m_scanner)
        m_scanner->Stop();
    if (m_sourceScan)
        m_sourceScan->Stop();
    if (!withSender) {
        // Counted as started, so the row shows its finished picture.
        m_started = true;
        m_cells[2] = QStringLiteral("100%");
        if (OnChanged)
            OnChanged();
        if (OnFinished)
            OnFinished(m_popId);
    }
}

int TPopPr::Percent(int done, int total)
{
    if (total <= 0)
        return 100;
    return static_cast<int>(std::nearbyint(static_cast<double>(done) * 100.0 / total));
}

void TPopPr::scanDone(int rank, const std::string& status, const std::string& detail)
{
    m_lastDetail = detail;
    --m_remaining;
    if (rank > 0)
        ++m_found;
    else if (rank == 0)
        ++m_notFound;
    else
        ++m_failed;
    const int keywords = static_cast<int>(m_keywordNames.size());
    m_cells[2] = QStringLiteral("%1%").arg(Percent(keywords - m_remaining, keywords));
    m_cells[3] = QString::number(m_remaining);
    m_cells[4] = QString::number(m_found);
    m_cells[5] = QString::number(m_notFound);
    if (m_remaining == 0 || !m_running) {
        m_running = false;
        m_remaining = 0;
        m_cells[2] = QStringLiteral("100%");
    }
    if (OnChanged)
        OnChanged();
    if (OnResult)
        OnResult(m_keywordIds[static_cast<size_t>(m_keywordIndex)], m_popId, status, rank);
    if (m_running) {
        ++m_keywordIndex;
        Start();
    } else if (OnFinished) {
        OnFinished(m_popId);
    }
}

int TPopPr::StatePicture() const
{
    if (!m_started)
        return 8;
    if (!Finished())
        return 7;
    if (m_found == 0)
        return 4;
    if (m_notFound == 0)
        return 3;
    return m_found > m_notFound ? 6 : 5;
}

int TPopPr::CancelPicture() const
{
    if (!m_started)
        return -1;
    return Finished() ? 2 : 1;
}
