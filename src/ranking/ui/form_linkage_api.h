#pragma once

#include "app/modal_flag.h"
#include "platform/http.h"

#include <QDialog>
#include <memory>
#include <optional>

class QLabel;
class QTreeWidget;

// The inbound links of the user's verified site from Bing Webmaster Tools:
// one row per page of the site with its count, then all pages together with
// the verdict, which says it judges inbound links. A refusal or no answer is
// shown as such, never as a count.
class TFormLinkageApi : public QDialog {
    Q_OBJECT
public:
    TFormLinkageApi(const QString& site, QWidget* parent = nullptr);

    QTreeWidget* list() const { return m_list; }
    QLabel* status() const { return m_status; }
    bool checkDone() const { return m_done; }
    void exportToExcel();
    // Closing during the check aborts it.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void runCheck();

    QString m_site;
    QTreeWidget* m_list = nullptr;
    QLabel* m_status = nullptr;
    bool m_started = false;
    bool m_done = false;
    std::shared_ptr<Http::Abort> m_abort = std::make_shared<Http::Abort>();
    std::optional<ModalFlag::Guard> m_modal;
};
