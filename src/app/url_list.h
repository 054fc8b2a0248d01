#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVector>

// The project's URL list as the pages show it: each entry is the address, its
// Link_ID (0 until stored) and whether it is checked. Look-up by text is a hash,
// so adding to a list of many thousand addresses stays cheap; the hash is made
// at the first look-up, so a list only shown never pays for it. Addresses are
// held as UTF-8: a site's URL list is mostly ASCII, and both pages hold it.
class UrlList : public QObject {
    Q_OBJECT
public:
    struct Entry {
        QByteArray urlUtf8;
        QString url() const { return QString::fromUtf8(urlUtf8); }
        void setUrl(const QString& url) { urlUtf8 = url.toUtf8(); }
        int linkId = 0;
        bool checked = false;
        double lastSubmit = 0;  // the last submission's time; 0: never
        // As the pages show it: a date and time, or "--".
        QString lastSubmitText() const;
    };

    explicit UrlList(QObject* parent = nullptr) : QObject(parent) {}

    int size() const { return static_cast<int>(m_entries.size()); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    const Entry& at(int index) const { return m_entries.at(index); }
    bool contains(const QString& url) const { return index().contains(url.toUtf8()); }
    int indexOf(const QString& url) const { return index().value(url.toUtf8(), -1); }

    void clear();
    // Room for this many entries, for a list filled in one go.
    void reserve(int count) { m_entries.reserve(count); }
    void append(const Entry& entry);
    void setChecked(int index, bool checked);
    void setLinkId(int index, int linkId);
    void setLastSubmit(int index, double when);
    // Removes the entries at the given indexes (any order).
    void removeAt(QVector<int> indexes);
    int checkedCount() const;

signals:
    void reset();
    void appended(int index);
    void changed(int index);

private:
    const QHash<QByteArray, int>& index() const;

    QVector<Entry> m_entries;
    mutable QHash<QByteArray, int> m_index;  // first entry with each text, once made
    mutable bool m_indexed = false;
};
