#pragma once

#include "app/modal_flag.h"

#include <QDialog>
#include <QStringList>
#include <optional>

class QAbstractItemView;
class QComboBox;
class QListView;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class QTreeView;

// "Choose projects": the projects a bulk submission schedules, every project
// but the Default one. Several may be chosen; "Submit now!" returns them.
class TFormBulkChoose : public QDialog {
    Q_OBJECT
public:
    // View styles as kept in the registry value ViewType ("1" to "4").
    enum ViewType { LargeIcons = 1, SmallIcons = 2, List = 3, Details = 4 };

    explicit TFormBulkChoose(QWidget* parent = nullptr);

    // The chosen projects, in list order; empty unless "Submit now!" was pressed.
    const QStringList& projectIds() const { return m_ids; }
    const QStringList& projectNames() const { return m_names; }

    void setViewType(int type);
    int viewType() const { return m_viewType; }
    QAbstractItemView* currentView() const;
    QStandardItemModel* model() const { return m_model; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void fill();
    void submitNow();
    void selectionChanged();

    QStandardItemModel* m_model;
    QListView* m_icons;
    QTreeView* m_details;
    QStackedWidget* m_views;
    QComboBox* m_viewChoice;
    QPushButton* m_submit;
    int m_viewType = Details;
    QStringList m_ids;
    QStringList m_names;
    std::optional<ModalFlag::Guard> m_modal;
};
