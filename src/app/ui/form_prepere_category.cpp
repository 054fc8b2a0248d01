#include "app/ui/form_prepere_category.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

int TFormPrepereCategory::dotInterval = 300;

TFormPrepereCategory::TFormPrepereCategory(const QString& text, bool withProgress, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint), m_text(text)
{
    setObjectName(QStringLiteral("FormPrepereCategory"));
    setWindowTitle(tr("Information"));

    m_textLabel = new QLabel(this);
    m_textLabel->setObjectName(QStringLiteral("lbText"));
    m_waitLabel = new QLabel(tr("Please wait."), this);
    m_waitLabel->setObjectName(QStringLiteral("lbWait"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_textLabel);
    layout->addWidget(m_waitLabel);
    if (withProgress) {
        m_progress = new QProgressBar(this);
        m_progress->setObjectName(QStringLiteral("pbProgress"));
        m_progress->setRange(0, 100);
        m_progress->setValue(0);
        layout->addWidget(m_progress);
    }
    // Room for the longest text with all three dots, so the window does not jump.
    m_textLabel->setMinimumWidth(m_textLabel->fontMetrics().horizontalAdvance(text + QStringLiteral("...")) + 40);

    m_timer = new QTimer(this);
    m_timer->setInterval(dotInterval);
    connect(m_timer, &QTimer::timeout, this, &TFormPrepereCategory::nextDots);
    m_textLabel->setText(shownText());
}

TFormPrepereCategory::~TFormPrepereCategory() = default;

void TFormPrepereCategory::setText(const QString& text)
{
    m_text = text;
    m_textLabel->setText(shownText());
}

QString TFormPrepereCategory::shownText() const
{
    return m_text + QString(m_dots, QLatin1Char('.'));
}

void TFormPrepereCategory::setProgressRange(int maximum)
{
    if (m_progress)
        m_progress->setRange(0, maximum);
}

void TFormPrepereCategory::setProgress(int value)
{
    if (m_progress)
        m_progress->setValue(value);
}

void TFormPrepereCategory::stepProgress()
{
    if (m_progress && m_progress->value() < m_progress->maximum())
        m_progress->setValue(m_progress->value() + 1);
}

void TFormPrepereCategory::nextDots()
{
    m_dots = (m_dots + 1) % 4;
    m_textLabel->setText(shownText());
}

void TFormPrepereCategory::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_modal)
        m_modal.emplace();
    m_timer->setInterval(dotInterval);
    m_timer->start();
}

void TFormPrepereCategory::hideEvent(QHideEvent* event)
{
    m_timer->stop();
    m_modal.reset();
    QWidget::hideEvent(event);
}
