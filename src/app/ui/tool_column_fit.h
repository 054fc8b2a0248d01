#pragma once

#include <QObject>

class QScrollArea;

// Keeps every tool of the main window's left column in sight: when the
// column's buttons at full size are taller than the space it has, they turn
// compact (small picture beside the caption); when even that does not fit,
// the column scrolls with its scroll bar showing.
class ToolColumnFit : public QObject {
    Q_OBJECT
public:
    explicit ToolColumnFit(QScrollArea* area);

    // Chooses the buttons' size for the space the column has now; the window
    // calls it again after it rebuilt the buttons.
    void fit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QScrollArea* m_area;
    bool m_pending = false;
};
