#pragma once

#include "app/modal_flag.h"
#include "ranking/linkage_check.h"

#include <QDialog>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QTimer;
class QTreeWidget;
class QWidget;

// The link-popularity results: each checked engine is asked in turn, 100 ms
// after the window shows, and its count gets a verdict; the explanation panel
// appears when the check is over.
class TFormLinkageSt : public QDialog {
    Q_OBJECT
public:
    // Tests shorten the delay before the check.
    static int startDelayMs;

    TFormLinkageSt(const std::vector<TLinkageEngine>& engines, const QString& site, QWidget* parent = nullptr);

    QTreeWidget* list() const { return m_list; }
    QWidget* explanation() const { return m_explanation; }
    bool checkDone() const { return m_done; }
    std::string exportText() const;
    void exportToExcel();

    // Close (or any way out) during the check cancels it: the request under
    // way is aborted and no further engine is asked.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void runCheck();

    std::vector<TLinkageEngine> m_engines;
    QString m_site;
    QTreeWidget* m_list = nullptr;
    QWidget* m_explanation = nullptr;
    QTimer* m_timer = nullptr;
    bool m_done = false;
    bool m_cancelled = false;
    std::shared_ptr<Http::Abort> m_abort = std::make_shared<Http::Abort>();
    std::optional<ModalFlag::Guard> m_modal;
};
