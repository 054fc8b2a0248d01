#pragma once

#include <QWidget>

// The project functions panel in the main window's title area: new, open,
// rename, save, save as and help. The "Projects" menu calls the same slots.
class TpnProjectFunction : public QWidget {
    Q_OBJECT
public:
    explicit TpnProjectFunction(QWidget* parent = nullptr);

public slots:
    // "Create new project"
    void createNewProject();
    // "Open a previous project"
    void openPreviousProject();
    // "Re-name current project"
    void renameProject();
    // "Save current project"
    void saveProject();
    // "Save the project under another name"
    void saveProjectAs();
    void showHelp();

signals:
    // The project page should show its first tab.
    void firstTabRequested();
};
