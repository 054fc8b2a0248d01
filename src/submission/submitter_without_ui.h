#pragma once

#include "submission/submission_run.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TMySimpleTable;

// The scheduler's unattended run of one project: reads the project's selected
// URLs and assigned engines from its files, submits them with the recipes of
// Data->EngineCopy, appends the results to Data->RunStat and reports its end.
// One engine of an unattended run: its submitter, whether it is idle and whether
// its end is still to be reported. The run core keeps the same state for both runs.
using TSubmiterPrWithoutUI = TSubmissionRow;

class TSubmitterWithoutUI : public QObject {
public:
    // Takes a copy of Data->Project.
    explicit TSubmitterWithoutUI(QObject* parent = nullptr);
    ~TSubmitterWithoutUI() override;

    // (project id, task signature) once every engine has finished.
    std::function<void(const std::string& projectId, const std::string& signature)> OnCompleted;
    // The progress list box (optional): add a line / add text to the last line.
    std::function<void(const QString& line)> AddLine;
    std::function<void(const QString& text)> AppendToLastLine;

    // 0 when the run was started; -1 when the project is unknown, a file could
    // not be read or there is nothing to submit (Reason says which).
    int Load(const std::string& projectId, const std::string& signature);
    // Why the last Load started nothing.
    const std::string& Reason() const { return m_reason; }
    // Only these pages (the changes a crawl found) in place of the selected URLs.
    std::optional<std::vector<std::string>> OnlyUrls;
    // Whether a run with an IndexNow engine checks the site's key file first.
    bool CheckKeyFile = true;
    // Stops every running engine without reporting their ends.
    void AbortAll();

    // Tests shorten the starter.
    void SetTiming(const TSubmissionRun::Timing& timing) { m_timing = timing; m_haveTiming = true; }

    const std::vector<std::string>& Urls() const { return m_urls; }
    const std::vector<std::string>& LinkIds() const { return m_linkIds; }
    const std::vector<std::string>& EngineIds() const { return m_engineIds; }
    const std::vector<std::string>& EngineWeights() const { return m_engineWeights; }
    bool Aborted() const { return m_aborted; }
    TSubmissionRun* Run() { return m_run.get(); }

private:
    void addLine(const QString& line);

    std::unique_ptr<TMySimpleTable> m_projects;
    std::string m_projectId, m_signature, m_reason;
    std::vector<std::string> m_urls, m_linkIds, m_engineIds, m_engineWeights;
    std::unique_ptr<TSubmissionRun> m_run;
    TSubmissionRun::Timing m_timing{};
    bool m_haveTiming = false;
    bool m_aborted = false;
};
