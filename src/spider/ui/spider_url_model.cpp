#include "spider/ui/spider_url_model.h"

#include "app/url_list.h"

#include <QUtf8StringView>

#include <algorithm>

SpiderUrlModel::SpiderUrlModel(UrlList* list, QObject* parent) : QAbstractListModel(parent), m_list(list)
{
    connect(list, &UrlList::reset, this, &SpiderUrlModel::rebuild);
    connect(list, &UrlList::appended, this, &SpiderUrlModel::insertEntry);
    connect(list, &UrlList::changed, this, [this](int entry) {
        const int row = static_cast<int>(m_order.indexOf(entry));
        if (row >= 0)
            emit dataChanged(index(row), index(row));
    });
    rebuild();
}

bool SpiderUrlModel::before(int a, int b) const
{
    const int order = QtPrivate::compareStrings(QUtf8StringView(m_list->at(a).urlUtf8),
                                                QUtf8StringView(m_list->at(b).urlUtf8), Qt::CaseInsensitive);
    return order != 0 ? order < 0 : a < b;
}

void SpiderUrlModel::rebuild()
{
    beginResetModel();
    m_order.resize(m_list->size());
    for (int i = 0; i < m_list->size(); ++i)
        m_order[i] = i;
    std::sort(m_order.begin(), m_order.end(), [this](int a, int b) { return before(a, b); });
    endResetModel();
}

void SpiderUrlModel::insertEntry(int entry)
{
    const auto at = std::upper_bound(m_order.begin(), m_order.end(), entry, [this](int a, int b) { return before(a, b); });
    const int row = static_cast<int>(at - m_order.begin());
    beginInsertRows({}, row, row);
    m_order.insert(row, entry);
    endInsertRows();
}

int SpiderUrlModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_order.size());
}

QVariant SpiderUrlModel::data(const QModelIndex& index, int role) const
{
    const int entry = entryAt(index.row());
    if (entry < 0 || entry >= m_list->size())
        return {};
    const UrlList::Entry& e = m_list->at(entry);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: return e.url();
    case LinkIdRole: return e.linkId;
    default: return {};
    }
}
