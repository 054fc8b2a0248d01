#include "generation/ui/form_generation_progress.h"

#include "app/modal_flag.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

int TFormGenerationProgress::startDelayMs = 100;
std::function<void(TFormGenerationProgress*)> TFormGenerationProgress::onStarted;

TFormGenerationProgress::TFormGenerationProgress(const QString& caption, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormGenerationProgress"));
    setWindowTitle(caption);
    setModal(true);
    setMinimumWidth(380);
    m_caption = new QLabel(caption);
    m_caption->setObjectName(QStringLiteral("labelCaption"));
    m_gauge = new QProgressBar;
    m_gauge->setObjectName(QStringLiteral("gauge"));
    m_gauge->setRange(0, 1);
    m_gauge->setValue(0);
    m_button = new QPushButton(tr("Cancel"));
    m_button->setObjectName(QStringLiteral("btCancel"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_caption);
    layout->addWidget(m_gauge);
    layout->addWidget(m_button, 0, Qt::AlignCenter);
    connect(m_button, &QPushButton::clicked, this, [this] {
        if (!m_closing) {
            showCloseButton();
            emit cancelRequested();
        } else {
            reject();
        }
    });
}

int TFormGenerationProgress::runWork(std::function<void()> work)
{
    ModalFlag::Guard modal;
    QTimer::singleShot(startDelayMs, this, [this, work = std::move(work)] {
        if (onStarted)
            onStarted(this);
        work();
        accept();
    });
    return exec();
}

bool TFormGenerationProgress::cancelled() const
{
    return m_closing;
}

void TFormGenerationProgress::setMaximum(int maximum)
{
    m_gauge->setRange(0, maximum > 0 ? maximum : 1);
}

void TFormGenerationProgress::advance(int by)
{
    m_gauge->setValue(std::min(m_gauge->value() + by, m_gauge->maximum()));
    pump();
}

void TFormGenerationProgress::setValue(int value)
{
    m_gauge->setValue(std::min(value, m_gauge->maximum()));
}

int TFormGenerationProgress::value() const
{
    return m_gauge->value();
}

int TFormGenerationProgress::maximum() const
{
    return m_gauge->maximum();
}

void TFormGenerationProgress::setCaptionText(const QString& text)
{
    m_caption->setText(text);
    setWindowTitle(text);
}

void TFormGenerationProgress::showCloseButton()
{
    m_closing = true;
    m_button->setText(tr("Close"));
}

QString TFormGenerationProgress::buttonText() const
{
    return m_button->text();
}

void TFormGenerationProgress::pump()
{
    QApplication::processEvents();
}
