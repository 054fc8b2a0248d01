#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class QProgressBar;
class TFtpReport;
class TUpdater;

// The Updater page: the message list and progress of the updater's
// operations, started from its tool panel.
class TfrmUdater : public QWidget {
    Q_OBJECT
public:
    explicit TfrmUdater(QWidget* parent = nullptr);
    ~TfrmUdater() override;

    void Update();
    void Terminate();
    void DownloadScheduler();
    void DownloadProgram();
    bool busy() const;
    TUpdater* updater() const { return m_updater; }
    // Asks the network state once and shows it: "Online" in green or
    // "Offline" in maroon. The updater asks the same state before it connects.
    bool refreshOnline();
    // The status bar's text for the same state.
    static QString connectionStatus(bool online);
    // The program's version text ("major.minor.release.build").
    static QString programVersion();

    QListWidget* lstMessages;
    QProgressBar* prgUpdate;
    QLabel* lOnline;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void reloadSharedTables();

    TFtpReport* m_report;
    TUpdater* m_updater;
};
