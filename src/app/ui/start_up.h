#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QApplication;
#include <QTranslator>
class InstanceLock;
class TfmSpider;

// The program's entry and exit in their fixed order: language texts, the
// single-instance lock, the resources check, the data module, splash, dial-up,
// the start-up wizard, the main window and the message loop; then shutdown.
class StartUp {
public:
    explicit StartUp(QApplication& application);
    ~StartUp();

    // Steps up to the creation of the main window. False when the program must
    // end now; exitCode() then tells with what.
    bool prepare();
    // Shows the main window and runs the message loop; then shuts down.
    int run();
    int exitCode() const { return m_exitCode; }
    // The program ends only through the main window's close sequence (Exit, or
    // closing the main window). A tool's run hides the main window; a wait or
    // progress window closing then is not the end of the program.
    static void applyQuitRules(QApplication& application);
    TfmSpider* mainWindow() const { return m_main.get(); }

    // Language marker: reads "ENGLISH" unless a language module replaced it.
    // A module that leaves it alone carries the start-up wizard's texts too,
    // so the wizard is shown; one that changes it hides the wizard.
    static QString languageMarker();
    // Installs the language modules <base>.esn and <base>.deu that exist; they
    // stay in force while the returned translators live.
    static std::vector<std::unique_ptr<QTranslator>> installLanguageModules(const QString& base);
    // Replaces the program file with a waiting update after the process ends.
    // The updater installs a verifier; without one nothing is replaced.
    static std::function<bool(const QString& file)> updateVerifier;
    // Asks the user which start-up choice to make; tests replace the wizard.
    static std::function<int(const QString& appName)> startUpWizardHook;

private:
    void loadLanguageModules();
    bool takeInstanceLock();
    bool checkStartResources();
    bool createDataModule();
    bool dialUp();
    int runStartUpWizard();
    void shutdown();
    void replaceProgramIfUpdated();

    QApplication& m_app;
    int m_exitCode = 0;
    std::unique_ptr<InstanceLock> m_lock;
    std::vector<std::unique_ptr<QTranslator>> m_translators;
    std::unique_ptr<TfmSpider> m_main;
    std::unique_ptr<class TAutoDialer> m_dialer;
    int m_startAction = 0;
    bool m_runTips = false;
    bool m_runNews = false;
};

// main(): builds the application and runs start-up.
int runZephlon(QApplication& application);
