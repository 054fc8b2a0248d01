#pragma once

#include "spider/site_audit.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSortFilterProxyModel;
class QTableView;
class SiteAuditModel;
class SiteAuditFilter;

// The "Audit" tab of the project functions: every address of the last crawl
// in a sortable table, filtered by finding or by text, the counts per
// finding, the pages that link to the selected address, and an export.
class TFrameSiteAudit : public QWidget {
    Q_OBJECT
public:
    explicit TFrameSiteAudit(QWidget* parent = nullptr);
    ~TFrameSiteAudit() override;

    // Reads the current project's audit table.
    void reload();
    const SiteAudit& audit() const { return m_audit; }
    // Rows shown now, as (URL) in view order.
    QStringList shownUrls() const;
    QStringList referrerLines() const;
    // The export's text (what the table shows, ";"-separated, CR LF).
    std::string exportText() const;

private:
    void updateCounts();
    void showReferrers();

    SiteAudit m_audit;
    SiteAuditModel* m_model = nullptr;
    SiteAuditFilter* m_filter = nullptr;
    QComboBox* m_finding = nullptr;
    QLineEdit* m_text = nullptr;
    QLabel* m_summary = nullptr;
    QTableView* m_table = nullptr;
    QListWidget* m_referrers = nullptr;
};
