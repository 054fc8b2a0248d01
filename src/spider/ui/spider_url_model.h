#pragma once

#include <QAbstractListModel>
#include <QVector>

class UrlList;

// The spider page's view of a URL list, sorted by text. Keeps a sorted index
// of the list's entries and inserts each new entry by binary search, so a
// crawl adding thousands of URLs never re-sorts or rebuilds the view.
class SpiderUrlModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int LinkIdRole = Qt::UserRole + 1;

    explicit SpiderUrlModel(UrlList* list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The list entry shown at a row.
    int entryAt(int row) const { return m_order.value(row, -1); }

private:
    void rebuild();
    void insertEntry(int entry);
    bool before(int a, int b) const;

    UrlList* m_list;
    QVector<int> m_order;  // entries of m_list, sorted by their text
};
