#pragma once

#include "app/modal_flag.h"
#include "app/url_list.h"

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
class QTreeView;
class SubmitUrlModel;
class TFrameSubmiter;

// "Wizard: Submit": the URLs, then the classes and engines, then whether to
// start at once. Works on copies and writes them back to the page and the
// project only on "Finish". A page without URLs gets the way to the spider.
class TFormWizardSubmitter : public QDialog {
    Q_OBJECT
public:
    explicit TFormWizardSubmitter(TFrameSubmiter* page, QWidget* parent = nullptr);

    // 1 to 3, or 4 for the page that leads to the spider.
    int step() const { return m_step; }
    QString titleText() const;
    bool finished() const { return m_finished; }
    bool startSubmitting() const;
    bool spiderWizardRequested() const { return m_spiderWizard; }

    QTreeView* urlView() const { return m_urlView; }
    QListWidget* classList() const { return m_classes; }
    QListWidget* engineList() const { return m_engines; }

public slots:
    void next();
    void back();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showStep(int step);
    void classChanged(QListWidgetItem* item);
    void finish();

    TFrameSubmiter* m_page;
    UrlList m_urls;
    SubmitUrlModel* m_urlModel;
    QTreeView* m_urlView;
    QListWidget* m_classes;
    QListWidget* m_engines;
    std::vector<std::string> m_weights;
    QString m_builtFor;
    QStackedWidget* m_stack;
    QLabel* m_title;
    QCheckBox* m_start;
    QPushButton* m_back;
    QPushButton* m_next;
    QPushButton* m_close;
    int m_step = 1;
    bool m_finished = false;
    bool m_spiderWizard = false;
    std::optional<ModalFlag::Guard> m_modal;
};
