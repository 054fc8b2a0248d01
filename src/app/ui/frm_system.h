#pragma once

#include "app/modal_flag.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The "System options" dialog: proxy, connection and mail settings on the
// first page, start-up and tool behaviour on the second. Registry values are
// written on Close (two check boxes at once on click); the proxy and mail
// server settings go into the system row, saved when the program ends.
class TfrmSystem : public QDialog {
    Q_OBJECT

public:
    explicit TfrmSystem(QWidget* parent = nullptr);
    ~TfrmSystem() override;

    // The "Transfer rate" items; the first stands for an unknown rate.
    static const QStringList& speedItems();
    // Pages that tools add (the ranking tools' "Accounts"), shown after the
    // program's own in the order added.
    struct ExtraPage {
        QString title;
        std::function<QWidget*()> create;
    };
    static void addPage(ExtraPage page);
    static void clearPages();
    QTabWidget* pages() const { return m_pages; }

    // Called with the new state whenever "Always show wizards" is clicked, so
    // the main window's wizard flag follows at once (the window installs it).
    static void setWizardFlagHook(std::function<void(bool)> hook);

    // Checks the From address and writes every setting; false (dialog kept
    // open, address field focused) when the address is not valid.
    bool applyAndClose();

signals:
    void showWizardsChanged(bool on);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* buildInternetPage();
    QWidget* buildGeneralPage();
    void loadSettings();
    void saveSettings();
    void updateProxyEnabled();
    void onUseProxyClicked(bool checked);
    void onShowWizardsClicked();
    void onQuickSubmitClicked();

    QTabWidget* m_pages = nullptr;
    QCheckBox* m_useProxy = nullptr;
    QLineEdit* m_proxyHost = nullptr;
    QLineEdit* m_proxyPort = nullptr;
    QLineEdit* m_proxyUser = nullptr;
    QLineEdit* m_proxyPassword = nullptr;
    QLineEdit* m_ftpPort = nullptr;
    QList<QLabel*> m_proxyLabels;
    QComboBox* m_speed = nullptr;
    QCheckBox* m_runDialer = nullptr;
    QCheckBox* m_showDialer = nullptr;
    QCheckBox* m_schedulerDial = nullptr;
    QComboBox* m_schedulerDialEntry = nullptr;
    QCheckBox* m_schedulerDialSync = nullptr;
    bool m_dialEntriesFilled = false;
    void fillDialEntries();
    QLineEdit* m_smtpServer = nullptr;
    QLineEdit* m_smtpPort = nullptr;
    QLineEdit* m_smtpUser = nullptr;
    QLineEdit* m_smtpPassword = nullptr;
    QLineEdit* m_fromAddress = nullptr;
    QLineEdit* m_fromName = nullptr;
    QCheckBox* m_showWizards = nullptr;
    QCheckBox* m_quickSubmit = nullptr;
    QCheckBox* m_startUpWizard = nullptr;
    QCheckBox* m_runTips = nullptr;
    QCheckBox* m_runNews = nullptr;
    QCheckBox* m_dontAskScheduler = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_help = nullptr;
    std::optional<ModalFlag::Guard> m_modal;
};
