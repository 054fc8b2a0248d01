#include "analysis/ui/form_wait.h"

#include "app/modal_flag.h"
#include "platform/pump.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

int TFormWait::startDelayMs = 100;

TFormWait::TFormWait(const QString& text, std::function<void(TFormWait*)> work, QWidget* parent)
    : QDialog(parent), m_work(std::move(work))
{
    setObjectName(QStringLiteral("FormWait"));
    setWindowTitle(tr("Information"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    m_text = new QLabel(text, this);
    m_text->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_text);
    m_button = new QPushButton(tr("Cancel"), this);
    m_button->setObjectName(QStringLiteral("buttonCancel"));
    layout->addWidget(m_button, 0, Qt::AlignCenter);
    connect(m_button, &QPushButton::clicked, this, &TFormWait::cancel);
    setMinimumWidth(260);
}

void TFormWait::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    QTimer::singleShot(startDelayMs, this, [this] {
        ModalFlag::Guard modal;
        if (m_work)
            m_work(this);
        // Closed by the work's end, or already by Cancel.
        if (isVisible())
            accept();
    });
}

bool TFormWait::cancelled() const
{
    return !m_button->isEnabled();
}

bool TFormWait::poll()
{
    Pump::processEvents();
    return cancelled();
}

void TFormWait::cancel()
{
    m_button->setEnabled(false);
    reject();
}
