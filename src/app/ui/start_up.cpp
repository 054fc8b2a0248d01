#include "app/ui/start_up.h"

#include "app/command_line.h"
#include "app/data.h"
#include "app/project.h"
#include "app/store_bridge.h"
#include "app/ui/app_resources.h"
#include "app/ui/desktop_help.h"
#include "app/ui/fm_spider.h"
#include "app/ui/fm_splash.h"
#include "app/ui/form_support.h"
#include "app/ui/form_tips.h"
#include "app/ui/frm_rename_close_project.h"
#include "app/ui/frm_start_up_wiz.h"
#include "platform/debug_log.h"
#include "platform/http.h"
#include "platform/instance_lock.h"
#include "platform/paths.h"
#include "platform/prompt.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "record_store/program_dir.h"
#include "record_store/store_hooks.h"
#include "scheduler/auto_dialer.h"
#include "scheduler/dial_up_decision.h"
#include "scheduler/ui/dial_up_warning_dialog.h"
#include "scheduler/ui/frm_dialer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QTranslator>
#include <exception>

std::function<bool(const QString&)> StartUp::updateVerifier;
std::function<int(const QString&)> StartUp::startUpWizardHook;

namespace {
constexpr int kMinimumStartResources = 30;
}

StartUp::StartUp(QApplication& application) : m_app(application) {}

StartUp::~StartUp()
{
    // Start-up that ended before the main window existed (the dial-up step
    // refused, say) has changed nothing worth keeping: save nothing then.
    if (Data && !m_main)
        Data->MarkNotLoaded();
    m_main.reset();
    delete Data;
    Data = nullptr;
}

QString StartUp::languageMarker()
{
    return QCoreApplication::translate("StartUp", "ENGLISH");
}

void StartUp::loadLanguageModules()
{
    // Translations lie beside the program, named after it: zephlon.esn (Spanish), zephlon.deu (German).
    const QString base = QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                         QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    m_translators = installLanguageModules(base);
}

std::vector<std::unique_ptr<QTranslator>> StartUp::installLanguageModules(const QString& base)
{
    std::vector<std::unique_ptr<QTranslator>> installed;
    for (const QString& extension : {QStringLiteral(".esn"), QStringLiteral(".deu")}) {
        const QString file = base + extension;
        if (!QFileInfo::exists(file))
            continue;
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(file) && QCoreApplication::installTranslator(translator.get()))
            installed.push_back(std::move(translator));
        else
            DebugLog(QStringLiteral("Language module not loaded: ") + file);
    }
    return installed;
}

bool StartUp::takeInstanceLock()
{
    m_lock = std::make_unique<InstanceLock>();
    const InstanceLock::Result result = m_lock->tryLock();
    if (result == InstanceLock::Result::AlreadyHeld) {
        // Who holds which home: a verb or the scheduler may be what holds it.
        const QString holder = m_lock->holder();
        const QString who = QCoreApplication::translate("StartUp", "The program home %1 is in use by %2.")
                                .arg(QDir::toNativeSeparators(QDir::cleanPath(Paths::home())),
                                     holder.isEmpty() ? QCoreApplication::translate("StartUp", "another process")
                                                      : holder);
        if (Registry::value(QStringLiteral("CurentPrg")) == QLatin1String("Sheduler"))
            Prompt::message(QCoreApplication::translate(
                                "StartUp", "The scheduler for this program is already running.\n\r"
                                           "You can close scheduler and use internal scheduler of the program.") +
                                QStringLiteral("\n\n") + who,
                            Prompt::Kind::Warning);
        else
            Prompt::message(QCoreApplication::translate("StartUp", "One copy of this program already running.") +
                                QStringLiteral("\n\n") + who,
                            Prompt::Kind::Error);
        m_lock.reset();
        return false;
    }
    // Without the guard a verb or the scheduler could write the same tables: no start then.
    if (result == InstanceLock::Result::Failed) {
        Prompt::message(QCoreApplication::translate("StartUp", "The program cannot start: %1").arg(m_lock->errorText()),
                        Prompt::Kind::Error);
        m_lock.reset();
        return false;
    }
    Registry::setValue(QStringLiteral("CurentPrg"), QStringLiteral("Program"));
    return true;
}

bool StartUp::checkStartResources()
{
    const int free = FreeSystemResources();
    if (free >= kMinimumStartResources)
        return true;
    QString text = QCoreApplication::translate(
        "StartUp", "Please close some programs and re-open this program again.\n\r"
                   "You do not have enough available resources on this computer to run this program.\n\r"
                   "You have <res>% free System resources\n\r"
                   "You need at least 30% System resources");
    text.replace(QStringLiteral("<res>"), QString::number(free));
    Prompt::message(text, Prompt::Kind::Information);
    return false;
}

bool StartUp::createDataModule()
{
    try {
        Data = new TData();
    } catch (const std::exception& e) {
        // The data module stays marked as loading, so nothing is saved over the tables.
        Prompt::message(QCoreApplication::translate("StartUp", "The program cannot start: %1").arg(toQ(e.what())),
                        Prompt::Kind::Error);
        return false;
    }
    return true;
}

bool StartUp::dialUp()
{
    TfrmDialer::registerWindowFactory();
    DialUpStart start = DecideDialUpAtStart([] { return DialUpWarningDialog::ask(); });
    if (start.endProgram)
        return false;
    m_dialer = std::move(start.dialer);
    return true;
}

int StartUp::runStartUpWizard()
{
    const QString again = QStringLiteral("ShowStartUpWizardAgain");
    if (!Registry::contains(again))
        Registry::setValue(again, QStringLiteral("true"));
    if (languageMarker() != QLatin1String("ENGLISH")) {
        // A language module without the wizard's texts marks itself: no English wizard then.
        Registry::setValue(again, QStringLiteral("false"));
        return 0;
    }
    const QString value = Registry::value(again).toLower();
    if (value != QLatin1String("true") && value != QLatin1String("1"))
        return 0;
    const QString appName = DecodedAppName();
    int choice = TfrmStartUpWiz::kCloseChoice;
    if (startUpWizardHook) {
        choice = startUpWizardHook(appName);
    } else {
        TfrmStartUpWiz wizard(appName);
        choice = wizard.run();
    }
    return TfrmStartUpWiz::startActionForChoice(choice);
}

bool StartUp::prepare()
{
    initAppResources();
    CommandLine::setArguments(QCoreApplication::arguments());
    DebugLog::setEnabled(CommandLine::hasSwitch(QStringLiteral("DEBUG")));
    QString error;
    if (!Paths::init(QCoreApplication::arguments(), &error)) {
        Prompt::message(error, Prompt::Kind::Error);
        m_exitCode = 1;
        return false;
    }
    SetProgramDir(fromQ(Paths::home()));
    installStoreBridge();
    // A table error's report goes into the support form; the user decides whether to send it.
    storeHooks().reportToSupport = [](const std::string& text) { ReportToSupport(toQ(text)); };
    DesktopHelp::install();
    Prompt::setHelpHandler([](const QString& topic) { ShowHelp(topic); });

    loadLanguageModules();                               // 1
    if (!takeInstanceLock() || !checkStartResources()) { // 2, 3
        m_exitCode = 1;
        return false;
    }
    const QString icon = Paths::home() + QStringLiteral("program.ico"); // 4
    if (QFileInfo::exists(icon))
        QApplication::setWindowIcon(QIcon(icon));
    else
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/MN_24")));
    if (!createDataModule()) { // 5
        m_exitCode = 1;
        return false;
    }
    auto splash = std::make_unique<TfmSplash>(DecodedAppName(), Paths::home()); // 6
    QCoreApplication::processEvents();
    m_runTips = Registry::value(QStringLiteral("RunTips")) == QLatin1String("1"); // 7
    m_runNews = Registry::value(QStringLiteral("RunNews")) == QLatin1String("1");
    if (!dialUp()) { // 8
        m_exitCode = 1;
        return false;
    }
    if (m_runTips || m_runNews) { // 9
        TFormTips tips(m_runNews);
        tips.run(splash.get());
    }
    splash->setStatus(QCoreApplication::translate("StartUp", "Done.")); // 10
    splash.reset();
    m_startAction = runStartUpWizard(); // 11

    m_main = std::make_unique<TfmSpider>(); // 12
    Prompt::setParentWindow(m_main.get());
    TfrmRenameCloseProject::installAsNameDialog();
    m_main->setStartAction(m_startAction); // 13
    SetStartUpChoice(m_startAction);
    if (m_dialer && m_dialer->Status() != DialerStatus::ConnectedCloseWithoutRunDialer)
        m_main->setDialer(std::move(m_dialer));
    m_dialer.reset();
    return true;
}

void StartUp::applyQuitRules(QApplication& application)
{
    application.setQuitOnLastWindowClosed(false);
}

int StartUp::run()
{
    // The close query has been answered yes: leave the message loop for shutdown().
    QObject::connect(m_main.get(), &TfmSpider::closed, &m_app, &QCoreApplication::quit, Qt::QueuedConnection);
    m_main->show();
    const int code = m_app.exec(); // 14
    shutdown();
    return code;
}

void StartUp::shutdown()
{
    // The close query has run; now the closing steps of the main window.
    bool startScheduler = false;
    const QString programName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (m_main && m_main->pendingSchedule() &&
        programName.compare(QLatin1String("SCHEDULER.EXE"), Qt::CaseInsensitive) != 0) {
        if (Prompt::message(QCoreApplication::translate("StartUp", "Do you want to start external scheduler now?"),
                            Prompt::Kind::Confirmation, Prompt::Yes | Prompt::No) == Prompt::Yes) {
            startScheduler = true;
            // The external scheduler is this program's `scheduler` verb.
            if (!QFileInfo::exists(QCoreApplication::applicationFilePath()))
                Prompt::message(
                    QCoreApplication::translate(
                        "StartUp", "You need download scheduler program\r\nPlease go to Updater and click on button"),
                    Prompt::Kind::Warning);
        }
    }
    m_main.reset();
    if (startScheduler) {
        const QString scheduler = QCoreApplication::applicationFilePath();
        if (QFileInfo::exists(scheduler))
            Shell::startDetached(scheduler, {QStringLiteral("--home"), Paths::home(), QStringLiteral("scheduler")});
        else
            Prompt::message(QCoreApplication::translate("StartUp", "File Scheduler.exe not found."),
                            Prompt::Kind::Error);
    }
    delete Data; // saves rep_sett and system unless still loading
    Data = nullptr;
    replaceProgramIfUpdated();
    CloseHelpViewer();
    if (m_lock)
        m_lock->unlock();
}

void StartUp::replaceProgramIfUpdated()
{
    const QString waiting = Paths::home() + QStringLiteral("pl.temp");
    if (!QFileInfo::exists(waiting))
        return;
    // Only a file the updater has verified may replace the program.
    if (!updateVerifier || !updateVerifier(waiting))
        return;
    const QString program = QCoreApplication::applicationFilePath();
#ifdef Q_OS_WIN
    // A running program file cannot be replaced on Windows: a batch file waits for the process to end.
    const QString batch = Paths::home() + QStringLiteral("$$pl.bat");
    QFile f(batch);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        const QString prog = QDir::toNativeSeparators(program);
        const QString temp = QDir::toNativeSeparators(waiting);
        f.write(QStringLiteral(":try\r\ndel \"%1\"\r\nif exist \"%1\" goto try\r\nmove \"%2\" \"%1\"\r\ndel \"%3\"\r\n")
                    .arg(prog, temp, QDir::toNativeSeparators(batch))
                    .toLocal8Bit());
        f.close();
        Shell::startDetached(QStringLiteral("cmd.exe"), {QStringLiteral("/c"), QDir::toNativeSeparators(batch)});
    }
#else
    // Elsewhere a running program file can be renamed over at once; the new one runs next time.
    QFile::setPermissions(waiting, QFile::permissions(program));
    QFile::remove(program + QStringLiteral(".old"));
    if (QFile::rename(program, program + QStringLiteral(".old"))) {
        if (QFile::rename(waiting, program)) {
            QFile::remove(program + QStringLiteral(".old"));
            // The signed list that came with it has served its purpose.
            for (const char* companion : {".manifest", ".manifest.sig", ".sig"})
                QFile::remove(waiting + QLatin1String(companion));
        }
        else
            QFile::rename(program + QStringLiteral(".old"), program);
    }
#endif
}

int runZephlon(QApplication& application)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Velk"));
    QCoreApplication::setApplicationName(QStringLiteral("Zephlon"));
    QCoreApplication::setApplicationVersion(QLatin1String(kProgramVersion));
    Http::readLimitSettings();
    StartUp::applyQuitRules(application);
    try {
        StartUp startUp(application);
        if (!startUp.prepare())
            return startUp.exitCode();
        return startUp.run();
    } catch (const std::exception& e) {
        // A table whose contents nothing foresaw: said, never a crash.
        Prompt::message(QCoreApplication::translate("StartUp", "A table file is damaged: %1").arg(toQ(e.what())),
                        Prompt::Kind::Error, Prompt::Ok);
        return 1;
    }
}
