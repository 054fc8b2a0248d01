#pragma once

#include <QDialog>

class QAbstractItemView;
class QListView;
class QModelIndex;
class QPushButton;
class QStackedWidget;
class QStandardItem;
class QStandardItemModel;
class QTreeView;

// "Choose project": every project but the default one, in one of four views.
// Opens, renames (in place), deletes and creates projects.
class TFormChoose : public QDialog {
    Q_OBJECT
public:
    // The list styles, as stored in the ViewType setting.
    enum ViewType { ViewLarge = 1, ViewSmall = 2, ViewList = 3, ViewDetails = 4 };
    // Columns of every entry; the number sits in "Last Submit" and the hidden "ID".
    enum Column { ColName, ColAuthor, ColTitle, ColLastSubmit, ColId };

    explicit TFormChoose(QWidget* parent = nullptr);

    int viewType() const { return m_viewType; }
    QStandardItemModel* model() const { return m_model; }
    // The view showing the list in the current style.
    QAbstractItemView* currentView() const;
    // The number of the selected entry, -1 without one.
    int selectedProjectId() const;
    // Selects the entry of a project; false when it is not listed.
    bool selectProject(int id);

    int exec() override;
    void done(int result) override;

public slots:
    void setViewType(int type);
    void rebuildList();
    void chooseProject();
    void renameProject();
    void deleteProject();
    void newProject();
    void showHelp();

private:
    void updateButtons();
    void captionEdited(QStandardItem* item);
    QStandardItem* selectedItem() const;

    QStandardItemModel* m_model;
    QListView* m_list;
    QTreeView* m_details;
    QStackedWidget* m_stack;
    QPushButton* m_choose;
    QPushButton* m_rename;
    QPushButton* m_delete;
    int m_viewType = ViewLarge;
    bool m_filling = false;
};
