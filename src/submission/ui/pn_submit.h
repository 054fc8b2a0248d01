#pragma once

#include <QWidget>

// The submission tool's header panel: "Wizard", "Submit", "Bulk Submit", "Help".
class TpnSubmit : public QWidget {
    Q_OBJECT
public:
    explicit TpnSubmit(QWidget* parent = nullptr);

public slots:
    void wizard();
    void submit();
    void bulkSubmit();
    void showHelp();

signals:
    void wizardRequested();
    void submitRequested();
    void bulkSubmitRequested();
};
