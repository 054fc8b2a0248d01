#include "submission/submitter_without_ui.h"

#include "app/data.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "record_store/my_table.h"
#include "record_store/schemas.h"
#include "submission/indexnow_key.h"
#include "submission/submission_plan.h"

#include <QFile>
#include <algorithm>
#include <cctype>

namespace {

std::string lowerAscii(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Reads a table file without asking anyone: an unattended run has nobody to ask.
bool readTable(TMyTable& table, const std::string& path)
{
    if (!QFile::exists(toQ(path)) || table.CheckFile(path) != TMyTable::kCheckOk) {
        DebugLog(QStringLiteral("Can't read ") + toQ(path));
        return false;
    }
    try {
        return table.LoadFromFile(path);
    } catch (const std::exception& e) {
        DebugLog(QString::fromUtf8(e.what()) + QStringLiteral(" - ") + toQ(path));
        return false;
    }
}

} // namespace

TSubmitterWithoutUI::TSubmitterWithoutUI(QObject* parent) : QObject(parent)
{
    if (Data && Data->Project)
        m_projects = Data->Project->Clone();
}

TSubmitterWithoutUI::~TSubmitterWithoutUI() = default;

void TSubmitterWithoutUI::addLine(const QString& line)
{
    if (AddLine)
        AddLine(line);
}

int TSubmitterWithoutUI::Load(const std::string& projectId, const std::string& signature)
{
    addLine(QStringLiteral("Loading sites... "));
    m_projectId = projectId;
    m_signature = signature;
    if (!m_projects || !m_projects->Locate("PROJ_ID", projectId)) {
        m_reason = "the project is unknown";
        return -1;
    }
    const std::string name = m_projects->FieldByName("NAME")->AsString();
    const std::string dir = fromQ(Paths::projects()) + "proj_" + lowerAscii(name) + "/";

    m_urls.clear();
    m_linkIds.clear();
    m_engineIds.clear();
    m_engineWeights.clear();
    m_reason.clear();
    TMyTable links(BuiltInSchema("links"));
    TMyTable assigned(BuiltInSchema("eassign"));
    TMyTable engines(BuiltInSchema("engine"));
    if (!readTable(links, dir + "links.pdb") || !readTable(assigned, dir + "eassign.pdb") ||
        !readTable(engines, fromQ(Paths::db()) + "engine.pdb")) {
        m_reason = "a project file could not be read (see the debug log)";
        return -1;
    }
    TSubmissionPlan::Sources sources;
    sources.links = &links;
    sources.assigned = &assigned;
    sources.engines = &engines;
    sources.projectId = projectId;
    TSubmissionPlan::Choice choice;
    choice.onlyUrls = OnlyUrls;
    const TSubmissionPlan plan = TSubmissionPlan::Make(sources, choice);
    if (!plan.ready()) {
        switch (plan.outcome) {
        case TSubmissionPlan::Outcome::NoUrls: m_reason = "the project has no URLs"; break;
        case TSubmissionPlan::Outcome::NoEngines: m_reason = "no engines are assigned to the project"; break;
        default: m_reason = plan.Message(name); break;
        }
        return -1;
    }
    for (const std::string& id : plan.droppedIndexNow)
        addLine(QStringLiteral("Left out ") + toQ(id) + QStringLiteral(": IndexNow engines share every URL, ") +
                toQ(plan.keptIndexNow) + QStringLiteral(" takes them"));
    m_urls = plan.urls;
    m_linkIds = plan.linkIds;
    m_engineIds = plan.engineIds;
    m_engineWeights = plan.weights;
    const std::string key = m_projects->MetaRecord().IndexOf(IndexNowKey::kField) >= 0
                                ? m_projects->FieldByName(IndexNowKey::kField)->AsString()
                                : std::string();
    if (plan.usesIndexNow && CheckKeyFile) {
        if (key.empty()) {
            m_reason = "the project has no IndexNow key yet: open it in the program or run zephlon submit once";
            return -1;
        }
        const std::string site = m_projects->FieldByName("URL")->AsString();
        if (const std::string problem = plan.KeyFileProblem(site, key, Data->System.get()); !problem.empty()) {
            m_reason = problem + " " + TSubmissionPlan::KeyFileAdvice(plan.KeyFileUrl(site, key), key);
            return -1;
        }
    }

    TSubmissionRun::Tables tables;
    tables.engines = Data->EngineCopy.get();
    tables.system = Data->System.get();
    tables.status = Data->RunStat.get();
    // The open project's links are in memory; any other project's are in its file.
    const bool open = Data->Project && Data->Project->RecNo() >= 0 && Data->Links &&
                      Data->Project->FieldByName("PROJ_ID")->AsString() == projectId;
    if (open)
        tables.links = Data->Links;
    else
        tables.linksFile = dir + "links.pdb";

    m_run = std::make_unique<TSubmissionRun>(TSubmissionRun::Mode::Unattended, tables);
    if (m_haveTiming)
        m_run->SetTiming(m_timing);
    m_run->SetLists(m_urls, m_linkIds, m_engineIds);
    m_run->SetEngineWeights(m_engineWeights);
    m_run->SetQuickMode(IsQuickSubmit());
    m_run->OnRowResult = [this](int row, int status, const std::string&, const std::string& url) {
        if (!AddLine)
            return;
        const char* text = status == ssFailedRegistration ? "Registration Failed" : SubmitStatusText(status);
        AddLine(QStringLiteral("[  ") + toQ(m_run->Row(row).engineId) + QStringLiteral("  ]   ") + toQ(url) +
                QStringLiteral("  -  ") + QString::fromLatin1(text));
    };
    m_run->OnCompleted = [this] {
        if (OnCompleted)
            OnCompleted(m_projectId, m_signature);
    };
    m_run->Prepare(TSubmissionRun::ProjectValuesFrom(*m_projects));
    if (AppendToLastLine)
        AppendToLastLine(QStringLiteral("Done"));
    m_run->Start();
    return 0;
}

void TSubmitterWithoutUI::AbortAll()
{
    m_aborted = true;
    if (m_run)
        m_run->AbortAll();
}
