#include "spider/ui/frame_site_audit.h"

#include "app/data.h"
#include "app/ui/result_list_export.h"
#include "platform/text.h"
#include "record_store/project_table.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace {

enum Column {
    cUrl, cStatus, cFindings, cRedirect, cType, cBytes, cMs, cTitle, cTitleLen, cDescLen, cH1, cCanonical, cRobots,
    cDepth, cInlinks, cLastModified, cColumns
};

} // namespace

class SiteAuditModel : public QAbstractTableModel {
public:
    explicit SiteAuditModel(const SiteAudit& audit, QObject* parent) : QAbstractTableModel(parent), m_audit(audit) {}
    void refresh()
    {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_audit.rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : cColumns; }
    static QString caption(int column)
    {
        static const char* const captions[cColumns] = {
            QT_TRANSLATE_NOOP("TFrameSiteAudit", "URL"),          QT_TRANSLATE_NOOP("TFrameSiteAudit", "Status"),
            QT_TRANSLATE_NOOP("TFrameSiteAudit", "Findings"),     QT_TRANSLATE_NOOP("TFrameSiteAudit", "Redirect"),
            QT_TRANSLATE_NOOP("TFrameSiteAudit", "Content type"), QT_TRANSLATE_NOOP("TFrameSiteAudit", "Bytes"),
            QT_TRANSLATE_NOOP("TFrameSiteAudit", "Time (ms)"),    QT_TRANSLATE_NOOP("TFrameSiteAudit", "Title"),
            QT_TRANSLATE_NOOP("TFrameSiteAudit", "Title length"), QT_TRANSLATE_NOOP("TFrameSiteAudit", "Description length"),
            QT_TRANSLATE_NOOP("TFrameSiteAudit", "H1"),           QT_TRANSLATE_NOOP("TFrameSiteAudit", "Canonical"),
            QT_TRANSLATE_NOOP("TFrameSiteAudit", "Robots"),       QT_TRANSLATE_NOOP("TFrameSiteAudit", "Depth"),
            QT_TRANSLATE_NOOP("TFrameSiteAudit", "Inlinks"),      QT_TRANSLATE_NOOP("TFrameSiteAudit", "Last-Modified")};
        return QCoreApplication::translate("TFrameSiteAudit", captions[column]);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < cColumns)
            return caption(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || role != Qt::DisplayRole)
            return {};
        const auto row = static_cast<size_t>(index.row());
        const SiteAudit::Row& r = m_audit.rows[row];
        switch (index.column()) {
        case cUrl: return toQ(r.url);
        case cStatus: return r.status;
        case cFindings: return toQ(m_audit.findingText(row));
        case cRedirect: return toQ(r.redirect);
        case cType: return toQ(r.contentType);
        case cBytes: return r.bytes;
        case cMs: return r.responseMs;
        case cTitle: return toQ(r.title);
        case cTitleLen: return r.titleLength;
        case cDescLen: return r.descriptionLength;
        case cH1: return r.h1Count;
        case cCanonical: return toQ(r.canonical);
        case cRobots: return toQ(r.robots);
        case cDepth: return r.depth;
        case cInlinks: return r.inlinks;
        case cLastModified: return toQ(r.lastModified);
        default: return {};
        }
    }

private:
    const SiteAudit& m_audit;
};

class SiteAuditFilter : public QSortFilterProxyModel {
public:
    SiteAuditFilter(const SiteAudit& audit, QObject* parent) : QSortFilterProxyModel(parent), m_audit(audit) {}
    void setFindings(uint32_t mask)
    {
        m_mask = mask;
        invalidateFilter();
    }
    void setText(const QString& text)
    {
        m_text = text;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex&) const override
    {
        const auto i = static_cast<size_t>(row);
        if (m_mask && !(m_audit.findings[i] & m_mask))
            return false;
        return m_text.isEmpty() || toQ(m_audit.rows[i].url).contains(m_text, Qt::CaseInsensitive);
    }

private:
    const SiteAudit& m_audit;
    uint32_t m_mask = 0;
    QString m_text;
};

TFrameSiteAudit::TFrameSiteAudit(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TFrameSiteAudit"));
    m_model = new SiteAuditModel(m_audit, this);
    m_filter = new SiteAuditFilter(m_audit, this);
    m_filter->setSourceModel(m_model);

    m_finding = new QComboBox;
    m_finding->setObjectName(QStringLiteral("cbFinding"));
    m_text = new QLineEdit;
    m_text->setObjectName(QStringLiteral("edFilter"));
    m_text->setPlaceholderText(tr("Filter addresses"));
    auto* exportButton = new QPushButton(tr("Export"));
    exportButton->setObjectName(QStringLiteral("btExport"));
    auto* reloadButton = new QPushButton(tr("Reload"));
    reloadButton->setObjectName(QStringLiteral("btReload"));
    m_summary = new QLabel;
    m_summary->setObjectName(QStringLiteral("lbSummary"));
    m_summary->setWordWrap(true);

    m_table = new QTableView;
    m_table->setObjectName(QStringLiteral("tvAudit"));
    m_table->setModel(m_filter);
    m_table->setSortingEnabled(true);
    m_table->sortByColumn(-1, Qt::AscendingOrder);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_referrers = new QListWidget;
    m_referrers->setObjectName(QStringLiteral("lwReferrers"));

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(tr("Show")));
    top->addWidget(m_finding, 1);
    top->addWidget(m_text, 2);
    top->addWidget(reloadButton);
    top->addWidget(exportButton);
    auto* referrersBox = new QWidget;
    auto* referrersLayout = new QVBoxLayout(referrersBox);
    referrersLayout->setContentsMargins(0, 0, 0, 0);
    referrersLayout->addWidget(new QLabel(tr("Pages that link here")));
    referrersLayout->addWidget(m_referrers);
    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(m_table);
    split->addWidget(referrersBox);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_summary);
    layout->addWidget(split, 1);

    connect(m_finding, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        m_filter->setFindings(m_finding->currentData().toUInt());
        showReferrers();
    });
    connect(m_text, &QLineEdit::textChanged, this, [this](const QString& text) { m_filter->setText(text); });
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TFrameSiteAudit::showReferrers);
    connect(reloadButton, &QPushButton::clicked, this, &TFrameSiteAudit::reload);
    connect(exportButton, &QPushButton::clicked, this, [this] { SaveResultList(this, exportText()); });
    updateCounts();
}

TFrameSiteAudit::~TFrameSiteAudit() = default;

void TFrameSiteAudit::reload()
{
    m_audit = SiteAudit();
    if (Data && Data->Project && Data->Project->RecordCount() > 0) {
        const std::string dir = Data->Project->ProjectTablesDir();
        if (!dir.empty())
            m_audit.load(dir + SiteAudit::kFileName);
    }
    m_model->refresh();
    updateCounts();
    showReferrers();
}

void TFrameSiteAudit::updateCounts()
{
    const std::vector<int> counts = m_audit.counts();
    const uint32_t chosen = m_finding->currentData().toUInt();
    m_finding->blockSignals(true);
    m_finding->clear();
    m_finding->addItem(tr("All addresses (%1)").arg(m_audit.rows.size()), 0u);
    QStringList summary;
    for (int bit = 0; bit < SiteAudit::kFindingCount; ++bit) {
        const QString name = QCoreApplication::translate("SiteAudit", SiteAudit::findingName(bit));
        m_finding->addItem(QStringLiteral("%1 (%2)").arg(name).arg(counts[static_cast<size_t>(bit)]), 1u << bit);
        if (counts[static_cast<size_t>(bit)] > 0)
            summary << QStringLiteral("%1: %2").arg(name).arg(counts[static_cast<size_t>(bit)]);
    }
    const int again = m_finding->findData(chosen);
    m_finding->setCurrentIndex(again < 0 ? 0 : again);
    m_finding->blockSignals(false);
    m_filter->setFindings(m_finding->currentData().toUInt());
    m_summary->setText(m_audit.rows.empty() ? tr("No audit yet: the next crawl of the Spider page makes one.")
                                            : summary.isEmpty() ? tr("No findings.") : summary.join(QStringLiteral("   ")));
}

void TFrameSiteAudit::showReferrers()
{
    m_referrers->clear();
    const QModelIndex current = m_table->selectionModel()->currentIndex();
    if (!current.isValid())
        return;
    const QModelIndex source = m_filter->mapToSource(current);
    if (!source.isValid())
        return;
    for (const std::string& from : m_audit.rows[static_cast<size_t>(source.row())].referrers)
        m_referrers->addItem(toQ(from));
}

QStringList TFrameSiteAudit::shownUrls() const
{
    QStringList urls;
    for (int row = 0; row < m_filter->rowCount(); ++row)
        urls << m_filter->index(row, cUrl).data().toString();
    return urls;
}

QStringList TFrameSiteAudit::referrerLines() const
{
    QStringList lines;
    for (int i = 0; i < m_referrers->count(); ++i)
        lines << m_referrers->item(i)->text();
    return lines;
}

std::string TFrameSiteAudit::exportText() const
{
    // The captions stay English in the file, as the result lists' exports do.
    static const char* const english[cColumns] = {"URL",   "Status",       "Findings",           "Redirect",
                                                  "Content type", "Bytes", "Time (ms)",          "Title",
                                                  "Title length", "Description length", "H1", "Canonical",
                                                  "Robots", "Depth", "Inlinks", "Last-Modified"};
    std::string text;
    for (int c = 0; c < cColumns; ++c)
        text += std::string(c ? ";" : "") + english[c];
    text += "\r\n";
    for (int row = 0; row < m_filter->rowCount(); ++row) {
        const auto i = static_cast<size_t>(m_filter->mapToSource(m_filter->index(row, 0)).row());
        for (int c = 0; c < cColumns; ++c) {
            std::string cell = c == cFindings ? m_audit.findingText(i) : fromQ(m_model->data(m_model->index(static_cast<int>(i), c), Qt::DisplayRole).toString());
            for (char& ch : cell)
                if (ch == ';' || ch == '\r' || ch == '\n')
                    ch = ' ';
            text += (c ? ";" : "") + cell;
        }
        text += "\r\n";
    }
    return text;
}
