#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

class TMySimpleTable;

// What one submission run sends: the rules that the run window, `zephlon
// submit` and the scheduler's unattended run share. Each front end only reads
// its own choices, hands them here and presents the outcome.
//
// URLs: the project's checked URLs (links' Selected). When no URL is checked,
// every URL of the project is taken: a project whose URLs were never checked
// (a crawl adds them unchecked) still submits them all.
//
// Engines: the ids named (the window's checked engines, `--engines`) and the
// engines of the classes named (`--classes`); when none is named, the
// project's assigned engines; in re-submit mode, when none is named, the
// engines of the last run. Always in the engine table's order, each once.
//
// IndexNow: every IndexNow endpoint hands what it gets to the others, so a run
// keeps one of them ("indexnow" when it is among them, else the first).
class TSubmissionPlan {
public:
    enum class Resubmit { None, Failed, All };
    enum class Outcome {
        Ready,
        DefaultProject,    // the scratch project is never submitted
        NoUrls,            // the project has no URL at all
        NoEngines,         // nothing named and nothing assigned
        UnknownEngine,     // `detail` names it
        UnknownClass,      // `detail` names it
        NothingToResubmit, // the last run has no such results on these engines
        NothingChanged,    // only changed pages were asked for, and none changed
    };

    struct Sources {
        TMySimpleTable* links = nullptr;    // the project's links
        TMySimpleTable* assigned = nullptr; // its eassign
        TMySimpleTable* engines = nullptr;  // the engine recipes
        TMySimpleTable* classes = nullptr;  // the engine classes (for class names)
        TMySimpleTable* status = nullptr;   // its lnk_stat: the last run
        std::string projectId;              // "0" is the default project
    };
    struct Choice {
        std::optional<std::vector<std::string>> engineIds; // named engines
        std::vector<std::string> classNames;
        Resubmit resubmit = Resubmit::None;
        // Only these pages (what changed since the last submission), in
        // place of the checked URLs. A page no longer in the project's list
        // (one removed from the site) goes with a link id below 0.
        std::optional<std::vector<std::string>> onlyUrls;
    };

    static TSubmissionPlan Make(const Sources& sources, const Choice& choice);
    // The open project's tables (the data module's).
    static Sources OpenProject();

    // True when the engine's recipe carries the IndexNow key.
    static bool UsesIndexNowKey(TMySimpleTable& engines, const std::string& engineId);

    Outcome outcome = Outcome::Ready;
    std::string detail;
    bool ready() const { return outcome == Outcome::Ready; }
    // The outcome in the program's words (English; the window has its own).
    std::string Message(const std::string& projectName) const;

    std::vector<std::string> urls, linkIds;
    bool allUrls = false; // none was checked: every URL is taken
    std::vector<std::string> engineIds, weights; // weights: each engine's REALCOUNT as text
    Resubmit resubmit = Resubmit::None;
    // The IndexNow endpoint kept and those left out (empty when at most one was chosen).
    std::string keptIndexNow;
    std::vector<std::string> droppedIndexNow;
    bool usesIndexNow = false;

    // The key file a run with an IndexNow engine needs, and why the site does
    // not prove the key: empty when it does (or no IndexNow engine runs).
    // `system` gives the proxy (its first row).
    std::string KeyFileUrl(const std::string& siteUrl, const std::string& key) const;
    std::string KeyFileProblem(const std::string& siteUrl, const std::string& key, TMySimpleTable* system) const;
    // Where the key file goes, for a front end that stops: names the file, its
    // content and the address it must answer at.
    static std::string KeyFileAdvice(const std::string& fileUrl, const std::string& key);

    // The address a key file is fetched from; tests point it at a peer.
    static std::function<std::string(const std::string& site, const std::string& key)> keyFileUrl;
};
