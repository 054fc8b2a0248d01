#pragma once

// A program home with the default project open, local engines on a loopback
// HTTP peer and the run's intervals shortened, for the run and statistics
// windows.

#include "app/project_home.h"
#include "platform/file_dialogs.h"
#include "platform/shell.h"
#include "submission/submiter.h"
#include "submission/ui/form_submiters.h"
#include "support/http_peer.h"

#include <QDir>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <map>
#include <string>
#include <vector>

class FormRunHome : public ProjectHome {
protected:
    void SetUp() override
    {
        ProjectHome::SetUp();
        FileDialogs::installTestHook();
        Shell::installTestHook();
        TFormSubmiters::timingOverride = TSubmissionRun::Timing{1, 20, 1};
        TSubmiter::SetRequestTimeoutMs(10000);

        // /ok accepts, /fail answers without the success text, /err is a
        // server error, /mixed accepts only URLs ending in "a", /stall never
        // answers until the peer is released.
        for (const char* path : {"/ok", "/fail", "/err", "/mixed", "/stall"})
            hits[path] = 0;
        auto count = [this](const std::string& path) { ++hits.at(path); };
        peer.server().Get("/ok", [count](const httplib::Request&, httplib::Response& res) {
            count("/ok");
            res.set_content("Thanks for adding", "text/html");
        });
        peer.server().Get("/fail", [count](const httplib::Request&, httplib::Response& res) {
            count("/fail");
            res.set_content("Try again", "text/html");
        });
        peer.server().Get("/err", [count](const httplib::Request&, httplib::Response& res) {
            count("/err");
            res.status = 500;
            res.set_content("down", "text/plain");
        });
        peer.server().Get("/mixed", [count](const httplib::Request& req, httplib::Response& res) {
            count("/mixed");
            const std::string url = req.get_param_value("u");
            res.set_content(!url.empty() && url.back() == 'a' ? "Thanks" : "No", "text/html");
        });
        peer.server().Get("/stall", [this, count](const httplib::Request&, httplib::Response& res) {
            count("/stall");
            peer.stall();
            res.set_content("late", "text/html");
        });
        peer.start();
    }

    void TearDown() override
    {
        peer.release();
        TFormSubmiters::timingOverride.reset();
        TSubmiter::SetRequestTimeoutMs(0);
        Shell::removeTestHook();
        FileDialogs::removeTestHook();
        ProjectHome::TearDown();
    }

    // An engine row whose submit address is a path of the peer.
    void addEngine(const std::string& id, const std::string& path, const std::string& realCount,
                   const std::string& homeUrl = {})
    {
        appendRow(*Data->Engine, {{"ENGINE_ID", id},
                                  {"SUBMITURL", peer.url(path)},
                                  {"PARAMS", "u=$url"},
                                  {"METHOD", "GET"},
                                  {"SUCCESS", "Thanks"},
                                  {"REALCOUNT", realCount},
                                  {"HOMEURL", homeUrl}});
        engineIds.push_back(id);
        engineWeights.push_back(realCount);
    }

    // A links row of the open project; returns its Link_ID.
    std::string addLink(const std::string& url)
    {
        appendRow(*Data->Links, {{"Url", url}, {"Selected", "true"}});
        Data->Links->Last();
        const std::string id = Data->Links->FieldByName("Link_ID")->AsString();
        urls.push_back(url);
        linkIds.push_back(id);
        return id;
    }

    // A started run window over the fixture's lists.
    std::unique_ptr<TFormSubmiters> startRun(bool resubmit = false)
    {
        auto window = std::make_unique<TFormSubmiters>();
        window->SetLists(urls, linkIds, engineIds);
        window->SetEngineWeights(engineWeights);
        window->SetResubmit(resubmit);
        if (resubmit)
            window->FilterEngines();
        window->show();
        return window;
    }

    static bool waitForCompletion(TFormSubmiters& window, int ms = 15000)
    {
        return QTest::qWaitFor([&] { return window.completed(); }, ms);
    }

    // Rows of lnk_stat as "engine|url|status|realcount".
    static std::vector<std::string> statRows()
    {
        std::vector<std::string> rows;
        TMySimpleTable& stat = *Data->Lnk_Stat;
        for (int i = 0; i < stat.RecordCount(); ++i) {
            TMyRecord* r = stat.Records(i);
            rows.push_back(r->FieldByName("Engine_id")->AsString() + "|" + r->FieldByName("LinkUrl")->AsString() + "|" +
                           r->FieldByName("Status")->AsString() + "|" + r->FieldByName("RealCount")->AsString());
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    HttpPeer peer;
    std::map<std::string, std::atomic<int>> hits;
    std::vector<std::string> urls, linkIds, engineIds, engineWeights;
};
