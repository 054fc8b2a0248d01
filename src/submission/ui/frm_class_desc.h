#pragma once

#include "app/modal_flag.h"

#include <QDialog>
#include <optional>

class QLabel;

// The warning a class carries when it is chosen with several URLs (FFA link
// sites and the like). Accepted: "OK, don't submit to FFA engines now ".
class TfrmClassDesc : public QDialog {
    Q_OBJECT
public:
    explicit TfrmClassDesc(const QString& text, QWidget* parent = nullptr);
    QString text() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QLabel* m_text;
    std::optional<ModalFlag::Guard> m_modal;
};
