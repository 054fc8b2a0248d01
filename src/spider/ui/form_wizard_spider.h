#pragma once

#include "app/modal_flag.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class TFrameSpiderSubmiter;

// "Wizard: Spider": five steps that fill the spider page's settings and may
// start the crawl when it finishes.
class TFormWizardSpider : public QDialog {
    Q_OBJECT
public:
    enum Page { IntroPage = 0, StartUrlPage, LocalFilePage, ExtensionsPage, PropertiesPage, StartPage };

    TFormWizardSpider(TFrameSpiderSubmiter* frame, QWidget* parent = nullptr);

    int currentPage() const;
    bool startSpiderChecked() const;

    void next();
    void back();

private:
    QWidget* buildIntro();
    QWidget* buildStartUrl();
    QWidget* buildLocalFile();
    QWidget* buildExtensions();
    QWidget* buildProperties();
    QWidget* buildStart();
    void goTo(int page);
    void finish();
    bool refuse(const QString& text);

    ModalFlag::Guard m_modal;
    TFrameSpiderSubmiter* m_frame;
    QStackedWidget* m_pages = nullptr;
    QRadioButton* m_remote = nullptr;
    QRadioButton* m_local = nullptr;
    QLineEdit* m_startUrl = nullptr;
    QLineEdit* m_baseUrl = nullptr;
    QLineEdit* m_fileName = nullptr;
    QListWidget* m_extensions = nullptr;
    QSpinBox* m_maxLinks = nullptr;
    QSpinBox* m_level = nullptr;
    QCheckBox* m_foreign = nullptr;
    QCheckBox* m_startSpider = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_close = nullptr;
};
