#include "submission/submission_plan.h"

#include "app/data.h"
#include "record_store/my_simple_table.h"
#include "record_store/tables.h"
#include "submission/indexnow_key.h"
#include "submission/submission_run.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>

namespace {

int fieldIndex(TMySimpleTable* table, std::string_view name)
{
    return table ? table->MetaRecord().IndexOf(name) : -1;
}

std::string cellText(TMySimpleTable* table, int row, int field)
{
    if (!table || field < 0 || row < 0 || row >= table->RecordCount())
        return {};
    return std::string(table->Records(row)->Value(field));
}

std::string trimmed(std::string_view text)
{
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos)
        return {};
    const auto end = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(begin, end - begin + 1));
}

bool sameText(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

} // namespace

std::function<std::string(const std::string&, const std::string&)> TSubmissionPlan::keyFileUrl =
    [](const std::string& site, const std::string& key) { return IndexNowKey::FileUrl(site, key); };

bool TSubmissionPlan::UsesIndexNowKey(TMySimpleTable& engines, const std::string& engineId)
{
    const int id = fieldIndex(&engines, "ENGINE_ID"), params = fieldIndex(&engines, "PARAMS");
    const int submit = fieldIndex(&engines, "SUBMITURL");
    if (id < 0)
        return false;
    for (int i = 0; i < engines.RecordCount(); ++i) {
        TMyRecord* r = engines.Records(i);
        if (r->Value(id) != engineId)
            continue;
        auto has = [&](int field) { return field >= 0 && r->Value(field).find("$indexnowkey") != std::string_view::npos; };
        return has(params) || has(submit);
    }
    return false;
}

TSubmissionPlan::Sources TSubmissionPlan::OpenProject()
{
    Sources sources;
    if (!Data)
        return sources;
    sources.links = Data->Links;
    sources.assigned = Data->EAssign;
    sources.engines = Data->Engine.get();
    sources.classes = Data->Class.get();
    sources.status = Data->Lnk_Stat;
    if (Data->Project && Data->Project->RecNo() >= 0)
        sources.projectId = Data->Project->FieldByName("PROJ_ID")->AsString();
    return sources;
}

TSubmissionPlan TSubmissionPlan::Make(const Sources& sources, const Choice& choice)
{
    TSubmissionPlan plan;
    plan.resubmit = choice.resubmit;
    if (trimmed(sources.projectId) == "0" || trimmed(sources.projectId).empty()) {
        plan.outcome = Outcome::DefaultProject;
        return plan;
    }

    // The engine table's order and each engine's weight (its first row wins).
    TMySimpleTable* engines = sources.engines;
    const int engineId = fieldIndex(engines, "ENGINE_ID"), realCount = fieldIndex(engines, "REALCOUNT");
    const int engineClass = fieldIndex(engines, "CLASS_ID");
    std::vector<std::string> order;
    std::unordered_map<std::string, std::string> weightOf;
    for (int i = 0; engines && engineId >= 0 && i < engines->RecordCount(); ++i) {
        std::string id = cellText(engines, i, engineId);
        if (weightOf.try_emplace(id, cellText(engines, i, realCount)).second)
            order.push_back(std::move(id));
    }

    // The engines named.
    std::unordered_set<std::string> chosen;
    const bool named = choice.engineIds.has_value() || !choice.classNames.empty();
    if (choice.engineIds)
        for (const std::string& id : *choice.engineIds) {
            const std::string wanted = trimmed(id);
            if (!weightOf.count(wanted)) {
                plan.outcome = Outcome::UnknownEngine;
                plan.detail = wanted;
                return plan;
            }
            chosen.insert(wanted);
        }
    if (!choice.classNames.empty()) {
        TMySimpleTable* classes = sources.classes;
        const int classId = fieldIndex(classes, "CLASS_ID"), className = fieldIndex(classes, "NAME");
        std::unordered_set<std::string> classIds;
        for (const std::string& name : choice.classNames) {
            bool known = false;
            for (int i = 0; classes && i < classes->RecordCount(); ++i)
                if (sameText(trimmed(cellText(classes, i, className)), trimmed(name))) {
                    classIds.insert(cellText(classes, i, classId));
                    known = true;
                }
            if (!known) {
                plan.outcome = Outcome::UnknownClass;
                plan.detail = trimmed(name);
                return plan;
            }
        }
        for (int i = 0; engines && i < engines->RecordCount(); ++i)
            if (classIds.count(cellText(engines, i, engineClass)))
                chosen.insert(cellText(engines, i, engineId));
    }

    // The last run: its rows are those whose LastSub is "true".
    TMySimpleTable* status = sources.status;
    const int stEngine = fieldIndex(status, "ENGINE_ID"), stLast = fieldIndex(status, "LastSub");
    const int stLink = fieldIndex(status, "LINK_ID"), stUrl = fieldIndex(status, "LINKURL");
    const int stState = fieldIndex(status, "STATUS");

    if (!named && choice.resubmit == Resubmit::None) {
        TMySimpleTable* assigned = sources.assigned;
        const int id = fieldIndex(assigned, "ENGINE_ID");
        for (int i = 0; assigned && i < assigned->RecordCount(); ++i)
            chosen.insert(cellText(assigned, i, id));
    } else if (choice.resubmit != Resubmit::None) {
        std::unordered_set<std::string> lastEngines;
        for (int i = 0; status && stEngine >= 0 && stLast >= 0 && i < status->RecordCount(); ++i)
            if (cellText(status, i, stLast) == "true")
                lastEngines.insert(cellText(status, i, stEngine));
        if (named)
            std::erase_if(chosen, [&](const std::string& id) { return !lastEngines.count(id); });
        else
            chosen = std::move(lastEngines);
    }
    for (const std::string& id : order)
        if (chosen.count(id)) {
            plan.engineIds.push_back(id);
            plan.weights.push_back(weightOf[id]);
        }

    // The URLs.
    TMySimpleTable* links = sources.links;
    const int linkUrl = fieldIndex(links, "URL"), linkId = fieldIndex(links, "LINK_ID");
    const int selected = fieldIndex(links, "Selected");
    if (choice.onlyUrls) {
        std::unordered_map<std::string, std::string> idOf;
        for (int i = 0; links && i < links->RecordCount(); ++i)
            idOf.try_emplace(cellText(links, i, linkUrl), cellText(links, i, linkId));
        int gone = 0;
        for (const std::string& url : *choice.onlyUrls) {
            const auto it = idOf.find(url);
            plan.urls.push_back(url);
            plan.linkIds.push_back(it != idOf.end() ? it->second : std::to_string(--gone));
        }
        if (plan.urls.empty()) {
            plan.outcome = Outcome::NothingChanged;
            return plan;
        }
    } else if (choice.resubmit == Resubmit::None) {
        for (int pass = 0; pass < 2 && plan.urls.empty(); ++pass)
            for (int i = 0; links && i < links->RecordCount(); ++i)
                if (pass == 1 || cellText(links, i, selected) == "true") {
                    plan.urls.push_back(cellText(links, i, linkUrl));
                    plan.linkIds.push_back(cellText(links, i, linkId));
                }
        plan.allUrls = true;
        for (int i = 0; links && i < links->RecordCount() && plan.allUrls; ++i)
            plan.allUrls = cellText(links, i, selected) != "true";
        if (plan.urls.empty()) {
            plan.outcome = Outcome::NoUrls;
            return plan;
        }
    } else {
        if (choice.resubmit == Resubmit::Failed && status) {
            plan.engineIds = TSubmissionRun::FilterEngines(plan.engineIds, *status);
            plan.weights.clear();
            for (const std::string& id : plan.engineIds)
                plan.weights.push_back(weightOf[id]);
        }
        // The last run's URLs (the failed ones when only failures go again), once each.
        static const std::string failed = "Server Error,Failed Registration,Skipped";
        const std::unordered_set<std::string> ran(plan.engineIds.begin(), plan.engineIds.end());
        std::unordered_set<std::string> seen;
        for (int i = 0; status && stLast >= 0 && i < status->RecordCount(); ++i) {
            if (cellText(status, i, stLast) != "true" || !ran.count(cellText(status, i, stEngine)))
                continue;
            if (choice.resubmit == Resubmit::Failed && failed.find(cellText(status, i, stState)) == std::string::npos)
                continue;
            std::string link = cellText(status, i, stLink);
            if (seen.insert(link).second) {
                plan.linkIds.push_back(std::move(link));
                plan.urls.push_back(cellText(status, i, stUrl));
            }
        }
        if (plan.engineIds.empty() || plan.urls.empty()) {
            plan.outcome = Outcome::NothingToResubmit;
            return plan;
        }
    }
    if (plan.engineIds.empty()) {
        plan.outcome = Outcome::NoEngines;
        return plan;
    }

    // One IndexNow endpoint per run.
    std::vector<size_t> indexNow;
    for (size_t i = 0; engines && i < plan.engineIds.size(); ++i)
        if (UsesIndexNowKey(*engines, plan.engineIds[i]))
            indexNow.push_back(i);
    plan.usesIndexNow = !indexNow.empty();
    if (indexNow.size() > 1) {
        size_t keep = indexNow.front();
        for (const size_t i : indexNow)
            if (plan.engineIds[i] == "indexnow")
                keep = i;
        plan.keptIndexNow = plan.engineIds[keep];
        for (size_t n = indexNow.size(); n-- > 0;) {
            const size_t i = indexNow[n];
            if (i == keep)
                continue;
            plan.droppedIndexNow.insert(plan.droppedIndexNow.begin(), plan.engineIds[i]);
            plan.engineIds.erase(plan.engineIds.begin() + static_cast<std::ptrdiff_t>(i));
            plan.weights.erase(plan.weights.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return plan;
}

std::string TSubmissionPlan::Message(const std::string& projectName) const
{
    switch (outcome) {
    case Outcome::Ready: return {};
    case Outcome::DefaultProject:
        return "You cannot submit the Default project. It is necessary that you save it first.";
    case Outcome::NoUrls:
        return "Project '" + projectName + "' has no URLs: run zephlon spider or zephlon urls add first.";
    case Outcome::NoEngines:
        return "No engines to submit to: give --engines or --classes, or assign engines to the project.";
    case Outcome::UnknownEngine: return "No engine '" + detail + "' in the engine database (see: zephlon engines).";
    case Outcome::UnknownClass: return "No engine class '" + detail + "' (see: zephlon engines).";
    case Outcome::NothingChanged: return "Nothing changed on the site since the last submission.";
    case Outcome::NothingToResubmit:
        return std::string("Nothing to re-submit: the last run has no ") +
               (resubmit == Resubmit::Failed ? "failed " : "") + "results on these engines.";
    }
    return {};
}

std::string TSubmissionPlan::KeyFileUrl(const std::string& siteUrl, const std::string& key) const
{
    const std::string site = trimmed(siteUrl);
    if (site.empty() && !urls.empty())
        return keyFileUrl(urls.front(), key);
    return keyFileUrl(site, key);
}

std::string TSubmissionPlan::KeyFileProblem(const std::string& siteUrl, const std::string& key,
                                            TMySimpleTable* system) const
{
    if (!usesIndexNow || key.empty())
        return {};
    const std::string fileUrl = KeyFileUrl(siteUrl, key);
    if (fileUrl.empty())
        return {};
    auto proxy = [&](std::string_view name) { return cellText(system, 0, fieldIndex(system, name)); };
    return IndexNowKey::CheckFile(fileUrl, key, proxy("PROXY"), std::atoi(proxy("PROXYPORT").c_str()),
                                  proxy("PROXYUSER"), proxy("PROXYPASSW"));
}

std::string TSubmissionPlan::KeyFileAdvice(const std::string& fileUrl, const std::string& key)
{
    return "IndexNow engines refuse every URL of a site without its key file. Put a file named " +
           IndexNowKey::FileName(key) + " holding the line " + key +
           " in the root folder of the site, so that " + fileUrl + " serves it, and submit again.";
}
