#pragma once

#include <QAbstractTableModel>
#include <QVector>

class UrlList;

// The submission page's checkable view of a URL list, sorted by text: "URL"
// and "Last Submit" columns, the Link_ID under LinkIdRole. New entries are put
// in place by binary search, so a list of thousands never re-sorts.
class SubmitUrlModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int LinkIdRole = Qt::UserRole + 1;

    explicit SubmitUrlModel(UrlList* list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The list entry shown at a row.
    int entryAt(int row) const { return m_order.value(row, -1); }
    UrlList* list() const { return m_list; }

private:
    void rebuild();
    void insertEntry(int entry);

    UrlList* m_list;
    QVector<int> m_order;
};
