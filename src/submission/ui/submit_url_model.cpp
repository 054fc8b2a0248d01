#include "submission/ui/submit_url_model.h"

#include "app/url_list.h"

#include <algorithm>
#include <numeric>

SubmitUrlModel::SubmitUrlModel(UrlList* list, QObject* parent) : QAbstractTableModel(parent), m_list(list)
{
    connect(m_list, &UrlList::reset, this, &SubmitUrlModel::rebuild);
    connect(m_list, &UrlList::appended, this, &SubmitUrlModel::insertEntry);
    connect(m_list, &UrlList::changed, this, [this](int entry) {
        const int row = static_cast<int>(m_order.indexOf(entry));
        if (row >= 0)
            emit dataChanged(index(row, 0), index(row, 1));
    });
    rebuild();
}

void SubmitUrlModel::rebuild()
{
    beginResetModel();
    m_order.resize(m_list->size());
    std::iota(m_order.begin(), m_order.end(), 0);
    std::stable_sort(m_order.begin(), m_order.end(),
                     [this](int a, int b) { return m_list->at(a).urlUtf8 < m_list->at(b).urlUtf8; });
    endResetModel();
}

void SubmitUrlModel::insertEntry(int entry)
{
    const QByteArray& url = m_list->at(entry).urlUtf8;
    const auto at = std::upper_bound(m_order.begin(), m_order.end(), url,
                                     [this](const QByteArray& text, int e) { return text < m_list->at(e).urlUtf8; });
    const int row = static_cast<int>(at - m_order.begin());
    beginInsertRows({}, row, row);
    m_order.insert(row, entry);
    endInsertRows();
}

int SubmitUrlModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_order.size());
}

int SubmitUrlModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant SubmitUrlModel::data(const QModelIndex& index, int role) const
{
    const int entry = entryAt(index.row());
    if (entry < 0)
        return {};
    const auto& e = m_list->at(entry);
    if (role == LinkIdRole)
        return e.linkId;
    if (index.column() == 0) {
        if (role == Qt::DisplayRole)
            return e.url();
        if (role == Qt::CheckStateRole)
            return e.checked ? Qt::Checked : Qt::Unchecked;
    } else if (role == Qt::DisplayRole) {
        return e.lastSubmitText();
    }
    return {};
}

bool SubmitUrlModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int entry = entryAt(index.row());
    if (entry < 0 || index.column() != 0 || role != Qt::CheckStateRole)
        return false;
    m_list->setChecked(entry, value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags SubmitUrlModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant SubmitUrlModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? tr("URL") : tr("Last Submit");
}
