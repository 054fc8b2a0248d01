#include "app/url_list.h"

#include "platform/clock.h"

#include <algorithm>

void UrlList::clear()
{
    m_entries.clear();
    m_index.clear();
    m_indexed = false;
    emit reset();
}

void UrlList::append(const Entry& entry)
{
    const int index = static_cast<int>(m_entries.size());
    m_entries.append(entry);
    if (m_indexed && !m_index.contains(entry.urlUtf8))
        m_index.insert(entry.urlUtf8, index);
    emit appended(index);
}

void UrlList::setChecked(int index, bool checked)
{
    if (index < 0 || index >= size() || m_entries[index].checked == checked)
        return;
    m_entries[index].checked = checked;
    emit changed(index);
}

void UrlList::setLinkId(int index, int linkId)
{
    if (index < 0 || index >= size())
        return;
    m_entries[index].linkId = linkId;
    emit changed(index);
}

QString UrlList::Entry::lastSubmitText() const
{
    return lastSubmit != 0.0 ? Clock::toText(lastSubmit) : QStringLiteral("--");
}

void UrlList::setLastSubmit(int index, double when)
{
    if (index < 0 || index >= size() || m_entries[index].lastSubmit == when)
        return;
    m_entries[index].lastSubmit = when;
    emit changed(index);
}

void UrlList::removeAt(QVector<int> indexes)
{
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) {
        if (*it >= 0 && *it < size())
            m_entries.remove(*it);
    }
    m_index.clear();
    m_indexed = false;
    emit reset();
}

int UrlList::checkedCount() const
{
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.checked; }));
}

const QHash<QByteArray, int>& UrlList::index() const
{
    if (!m_indexed) {
        m_index.clear();
        m_index.reserve(size());
        for (int i = 0; i < size(); ++i) {
            if (!m_index.contains(m_entries[i].urlUtf8))
                m_index.insert(m_entries[i].urlUtf8, i);
        }
        m_indexed = true;
    }
    return m_index;
}
