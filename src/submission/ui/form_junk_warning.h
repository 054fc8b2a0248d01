#pragma once

#include "app/modal_flag.h"

#include <QDialog>
#include <optional>

// Shown before a run when the project has no junk e-mail address.
class TFormJunkWarning : public QDialog {
    Q_OBJECT
public:
    enum Choice { SubmitAsIs, EnterAddress };
    static const char* const kFreeMailUrl;

    explicit TFormJunkWarning(QWidget* parent = nullptr);
    // Closing the window counts as "Submit As Is".
    Choice choice() const { return m_choice; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    Choice m_choice = SubmitAsIs;
    std::optional<ModalFlag::Guard> m_modal;
};
