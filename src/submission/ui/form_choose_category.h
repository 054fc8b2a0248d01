#pragma once

#include "app/modal_flag.h"

#include <QDialog>
#include <optional>

class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// "Choose Category": the project's general category from the default-category
// tree ("General engines" tab), with room for the directories' tabs beside it.
// Created with the caller's category id; categoryId() is read afterwards.
class TFormChooseCategory : public QDialog {
    Q_OBJECT
public:
    explicit TFormChooseCategory(int currentCategoryId, QWidget* parent = nullptr);

    // The caller's id while "Select category" was not used; else the chosen
    // id, or -1 when it was used without a selected category.
    int categoryId() const { return m_selectUsed ? m_chosenId : m_callerId; }
    // Set when the user closed the chooser after choosing, so the caller can
    // carry on with the keywords.
    bool keywordFocusRequested() const { return m_keywordFocus; }

    QTabWidget* tabs() const { return m_tabs; }
    QTreeWidget* generalTree() const { return m_tree; }
    // "Current category:  " and the chosen path.
    QString generalPathText() const;
    // Path of a tree node: parent name, "/", name (or the name of a top node).
    static QString pathOf(const QTreeWidgetItem* item);

public slots:
    void selectGeneralCategory();
    // Switches to the Yahoo! tab when there is one.
    void selectYahooTab();
    void showHelp();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildGeneralTree();
    void showPath(const QString& path);

    QTabWidget* m_tabs;
    QTreeWidget* m_tree;
    QLabel* m_path;
    QPushButton* m_select;
    int m_callerId;
    int m_chosenId = -1;
    bool m_selectUsed = false;
    bool m_keywordFocus = false;
    std::optional<ModalFlag::Guard> m_modal;
};
