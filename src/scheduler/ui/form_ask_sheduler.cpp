#include "scheduler/ui/form_ask_sheduler.h"

#include "platform/registry.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

std::function<std::pair<bool, bool>()> TFormAskSheduler::answerHook;

TFormAskSheduler::TFormAskSheduler(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormAskSheduler"));
    setWindowTitle(tr("Information"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(tr("Do you wish to activate internal scheduler. This may cause program slowdown."), this));
    m_remember = new QCheckBox(tr("Remember answer and do not show me this dialog again."), this);
    m_remember->setObjectName(QStringLiteral("cbRemember"));
    layout->addWidget(m_remember);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Yes | QDialogButtonBox::No, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

bool TFormAskSheduler::remember() const
{
    return m_remember->isChecked();
}

void TFormAskSheduler::showEvent(QShowEvent* event)
{
    if (!m_modal)
        m_modal.emplace();
    QDialog::showEvent(event);
}

void TFormAskSheduler::hideEvent(QHideEvent* event)
{
    m_modal.reset();
    QDialog::hideEvent(event);
}

bool TFormAskSheduler::ask(QWidget* parent)
{
    bool yes = false, remember = false;
    if (answerHook) {
        std::tie(yes, remember) = answerHook();
    } else {
        TFormAskSheduler dialog(parent);
        yes = dialog.exec() == QDialog::Accepted;
        remember = dialog.remember();
    }
    const QString flag = yes ? QStringLiteral("1") : QStringLiteral("0");
    Registry::setValue(QStringLiteral("AskActivateInternalScheduler"), remember ? QStringLiteral("1") : QStringLiteral("0"));
    if (remember)
        Registry::setValue(QStringLiteral("ActivateInternalScheduler"), flag);
    return yes;
}
