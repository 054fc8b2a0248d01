#include "app/ui/picture_button.h"

PictureButton::PictureButton(const QString& caption, const QIcon& normal, const QIcon& highlighted,
                             QWidget* parent)
    : QToolButton(parent), m_normal(normal), m_highlighted(highlighted)
{
    setText(caption);
    setIcon(m_normal);
    setIconSize(QSize(40, 40));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setAutoRaise(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumWidth(96);
}

void PictureButton::setCompact(bool compact)
{
    if (compact == m_compact)
        return;
    m_compact = compact;
    setIconSize(compact ? QSize(24, 24) : QSize(40, 40));
    setToolButtonStyle(compact ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonTextUnderIcon);
}

void PictureButton::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    setHighlighted(true);
    QToolButton::enterEvent(event);
}

void PictureButton::leaveEvent(QEvent* event)
{
    m_hovered = false;
    setHighlighted(hasFocus());
    QToolButton::leaveEvent(event);
}

void PictureButton::focusInEvent(QFocusEvent* event)
{
    setHighlighted(true);
    QToolButton::focusInEvent(event);
}

void PictureButton::focusOutEvent(QFocusEvent* event)
{
    setHighlighted(m_hovered);
    QToolButton::focusOutEvent(event);
}

void PictureButton::setHighlighted(bool on)
{
    setIcon(on ? m_highlighted : m_normal);
}
