#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// Opening addresses and files with their default program, and starting and
// ending outside programs. Tests install a hook that records the requests
// instead, so no test ever starts a browser or a program by accident.
class Shell {
public:
    enum class Action { OpenUrl, OpenPath, Start, Terminate };
    struct Call {
        Action action = Action::OpenUrl;
        QString target; // address, path or program
        QStringList arguments;
        qint64 pid = 0; // for Terminate
    };

    // Only http and https addresses with a host, and mailto addresses with a
    // recipient, are handed to the default handler: page text must not be
    // able to run local programs or open local files through it.
    static bool isOpenableUrl(const QString& url);
    // Returns false for any other text and when no handler takes it.
    static bool openUrl(const QString& url);
    // Opens an existing local file or folder (reports, help pages).
    static bool openPath(const QString& path);

    // Starts a program that outlives this one. Returns its process id, or -1.
    static qint64 startDetached(const QString& program, const QStringList& arguments = {},
                                const QString& workingDirectory = {});
    // Asks a process to end. Returns false for ids that name no single
    // process (0 and below) and when the request fails.
    static bool terminate(qint64 pid);

    // ---- test hook ----------------------------------------------------------
    // While installed, requests are recorded and nothing is opened, started or
    // ended; openUrl still refuses what it would refuse, without recording it.
    // startDetached answers FakePid.
    static constexpr qint64 FakePid = 999999;
    static void installTestHook();
    static void removeTestHook();
    static bool testHookInstalled();
    static const std::vector<Call>& calls();
    static void clearCalls();
};
