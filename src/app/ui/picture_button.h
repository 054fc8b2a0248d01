#pragma once

#include <QIcon>
#include <QToolButton>

// A left-column tool button: a picture above its caption, with a highlighted
// picture while the pointer is over it (or it has the keyboard focus).
class PictureButton : public QToolButton {
    Q_OBJECT
public:
    PictureButton(const QString& caption, const QIcon& normal, const QIcon& highlighted, QWidget* parent = nullptr);

    // Compact: a small picture beside the caption, for a column that would
    // not hold every tool at full size.
    void setCompact(bool compact);
    bool compact() const { return m_compact; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void setHighlighted(bool on);

    QIcon m_normal;
    QIcon m_highlighted;
    bool m_hovered = false;
    bool m_compact = false;
};
