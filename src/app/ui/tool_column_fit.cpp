#include "app/ui/tool_column_fit.h"

#include "app/ui/picture_button.h"

#include <QEvent>
#include <QLayout>
#include <QScrollArea>
#include <QTimer>

ToolColumnFit::ToolColumnFit(QScrollArea* area) : QObject(area), m_area(area)
{
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->viewport()->installEventFilter(this);
}

void ToolColumnFit::fit()
{
    QWidget* column = m_area->widget();
    if (!column || !column->layout())
        return;
    const QList<PictureButton*> buttons = column->findChildren<PictureButton*>();
    // Measure at full size: the choice must not depend on the size now shown.
    for (PictureButton* b : buttons)
        b->setCompact(false);
    column->layout()->activate();
    const bool compact = column->layout()->sizeHint().height() > m_area->viewport()->height();
    for (PictureButton* b : buttons)
        b->setCompact(compact);
    column->layout()->activate();
}

bool ToolColumnFit::eventFilter(QObject* watched, QEvent* event)
{
    // The column's space changed: fit again once the layout has settled. Only
    // the height decides, so the scroll bar coming or going changes nothing.
    if (watched == m_area->viewport() && event->type() == QEvent::Resize && !m_pending) {
        m_pending = true;
        QTimer::singleShot(0, this, [this] {
            m_pending = false;
            fit();
        });
    }
    return QObject::eventFilter(watched, event);
}
