// The shipped engine database against loopback peers that behave as the
// protocols say: an IndexNow receiver that checks the key file on the site,
// and the recipes' own rules.
#include "../app/data_home.h"
#include "../support/http_peer.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "record_store/my_table.h"
#include "record_store/schemas.h"
#include "platform/paths.h"
#include "submission/indexnow_key.h"
#include "submission/lnk_stat_index.h"
#include "submission/submission_plan.h"
#include "submission/submission_run.h"
#include "submission/submiter.h"
#include "submission/subdmoz.h"
#include "submission/subyahoo.h"
#include "support/language_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QTranslator>
#include <gtest/gtest.h>
#include <atomic>
#include <map>
#include <mutex>
#include <regex>
#include <set>
#include <thread>

namespace {

using Recipe = std::map<std::string, std::string>;

// The rows of a shipped table source (data/db/<name>.tsv): a header of
// NAME:type, one line of table data, then the records.
std::vector<Recipe> shippedRows(const char* table)
{
    QFile file(QStringLiteral(ZEPHLON_SOURCE_DIR "/data/db/") + QLatin1String(table) + QStringLiteral(".tsv"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << table;
    const QList<QByteArray> lines = file.readAll().split('\n');
    std::vector<std::string> names;
    for (const QByteArray& column : lines.value(0).split('\t'))
        names.push_back(column.left(column.indexOf(':')).toUpper().toStdString());
    std::vector<Recipe> rows;
    for (int i = 2; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        const QList<QByteArray> values = lines[i].split('\t');
        Recipe row;
        for (size_t c = 0; c < names.size(); ++c)
            row[names[c]] = values.value(static_cast<int>(c)).toStdString();
        rows.push_back(row);
    }
    return rows;
}

bool isDirectory(const Recipe& r)
{
    return r.at("ENGINE_ID") == "dmoz" || r.at("ENGINE_ID") == "yahoo";
}

std::vector<std::string> placeholdersIn(const std::string& text)
{
    std::vector<std::string> found;
    static const std::regex placeholder(R"(\$[a-z0-9]+)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    return found;
}

TEST(ShippedEngines, EveryAutomaticRecipeIsJudgedAndReachesADistinctHttpsAddress)
{
    const auto engines = shippedRows("engine");
    ASSERT_FALSE(engines.empty());
    const auto& filled = TSubmiter::Placeholders();
    std::set<std::string> addresses, ids, classes;
    for (const auto& c : shippedRows("class"))
        classes.insert(c.at("CLASS_ID"));
    int sharedIndexNow = 0;
    for (const Recipe& r : engines) {
        const std::string& id = r.at("ENGINE_ID");
        SCOPED_TRACE(id);
        EXPECT_TRUE(ids.insert(id).second) << "one row per engine";
        EXPECT_TRUE(classes.count(r.at("CLASS_ID"))) << "its class is shipped";
        EXPECT_FALSE(r.at("DESC").empty());
        if (isDirectory(r))
            continue;
        const std::string recipe = r.at("SUBMITURL") + " " + r.at("PARAMS");
        EXPECT_NE(recipe.find("$url"), std::string::npos) << "carries the URL";
        EXPECT_EQ(r.at("SUBMITURL").rfind("https://", 0), 0u);
        EXPECT_TRUE(addresses.insert(r.at("SUBMITURL")).second) << "no two engines share a submit address";
        // A judged rule: a status list, or a text that only an acceptance holds.
        EXPECT_FALSE(r.at("SUCCESS").empty());
        if (r.at("SUCCESS").rfind("HTTP:", 0) == 0) {
            EXPECT_FALSE(TSubmiter::StatusRule(r.at("SUCCESS")).empty());
        }
        for (const std::string& p : placeholdersIn(recipe))
            EXPECT_NE(std::find(filled.begin(), filled.end(), p), filled.end()) << p;
        if (r.at("SUBMITURL") == "https://api.indexnow.org/indexnow") {
            ++sharedIndexNow;
            EXPECT_EQ(r.at("REALCOUNT"), "1") << "one call is one submission";
            EXPECT_NE(r.at("DESC").find("key file"), std::string::npos) << "says what to do first";
        }
    }
    EXPECT_EQ(sharedIndexNow, 1);
}

// The directories' pattern files: a suggest page laid out as each file says
// gives parameters that carry the site's values to the form.
TEST(ShippedEngines, DirectoryPatternsCarryTheSiteToTheSuggestForm)
{
    HttpPeer peer;
    const std::string dmozFile = ZEPHLON_SOURCE_DIR "/data/db/d001d.pdb";
    const std::string yahooFile = ZEPHLON_SOURCE_DIR "/data/db/d001y_new.pdb";
    const TPatternFile dmoz(dmozFile), yahoo(yahooFile);
    auto quoted = [](const std::string& marker, const std::string& value) { return marker + value + "\""; };
    std::string dmozSuggest = "<form method=post>";
    for (int n = 1; n <= 5; ++n)
        dmozSuggest += quoted(dmoz.Line("param:", n), "v" + std::to_string(n));
    std::string yahooSuggest = yahoo.Line("issubmit:", 3) + " action=/add>";
    for (int n = 1; n <= 2; ++n)
        yahooSuggest += quoted(yahoo.Line("param:", n), "y" + std::to_string(n));
    peer.server().Get("/cat/Shops", [&](const httplib::Request&, httplib::Response& res) {
        // The suggest link as the category page carries it: the marker, up to its closing quote.
        const std::string marker = dmoz.Line("issubmit:", 1);
        res.set_content("<a href=" + marker + "cat=Shops\">Suggest</a>", "text/html");
    });
    peer.server().Get("/public/suggest", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(dmozSuggest, "text/html");
    });
    peer.server().Get("/Shops/", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content("<a href=\"" + peer.url("/suggest") + "\"" + yahoo.Line("issubmit:", 1) + "</a>", "text/html");
    });
    peer.server().Get("/suggest", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(yahooSuggest, "text/html");
    });
    peer.start();
    while (!peer.server().is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    TSubdmoz dmozReader(dmozFile, peer.url("/"));
    dmozReader.Open(peer.url("/cat/Shops"), peer.url("/"));
    ASSERT_TRUE(dmozReader.Submittable);
    TSubyahoo yahooReader(yahooFile, peer.url("/"));
    yahooReader.Open(peer.url("/Shops/"), peer.url("/"));
    ASSERT_TRUE(yahooReader.Submittable);

    // As the category chooser stores them: every entry and "&", then SecPathUrl.
    for (const auto& [params, secPath] : {std::pair{dmozReader.Params, dmoz.Line("SecPathUrl:", 1)},
                                          std::pair{yahooReader.Params, yahoo.Line("SecPathUrl:", 1)}}) {
        std::string stored;
        for (const std::string& entry : params)
            stored += entry + "&";
        stored += secPath;
        TSubmiter sub;
        sub.SetEngine("dir", "https://dir.test/add", stored, "", "POST", "", "");
        sub.SetJob({"https://shop.test/"}, {"1"}, "Business", "Shop", "me@shop.test", "1", "shoes", "Shoes", "Ann");
        SCOPED_TRACE(stored);
        for (const std::string& p : placeholdersIn(stored))
            EXPECT_NE(std::find(TSubmiter::Placeholders().begin(), TSubmiter::Placeholders().end(), p),
                      TSubmiter::Placeholders().end());
        for (const char* field : {"$url", "$title", "$description", "$email"})
            EXPECT_NE(secPath.find(field), std::string::npos) << field;
        const std::string built = sub.BuildParams();
        EXPECT_NE(built.find("title=Shop"), std::string::npos) << built;
        EXPECT_NE(built.find("description=Shoes"), std::string::npos) << built;
        EXPECT_NE(built.find("email=me%40shop%2Etest"), std::string::npos) << built;
    }
    EXPECT_NE(std::find(dmozReader.Params.begin(), dmozReader.Params.end(), "cat=v2"), dmozReader.Params.end());
    peer.stop();
}

TEST(IndexNowKeyTest, KeysAreHexFromARandomSourceAndKeptInTheProject)
{
    const std::string a = IndexNowKey::Generate(), b = IndexNowKey::Generate();
    EXPECT_EQ(a.size(), 32u);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_TRUE(IndexNowKey::IsValid(a));
    for (const char* bad : {"", "short", "has space 1234", "under_score_123"})
        EXPECT_FALSE(IndexNowKey::IsValid(bad)) << bad;
    // The key file lives at the site's own scheme: http sites serve it over http.
    const std::pair<const char*, const char*> fileUrls[] = {
        {"http://user@shop.test:8080/a/b?c", "http://shop.test:8080/k1.txt"},
        {"HTTP://shop.test", "http://shop.test/k1.txt"},
        {"https://shop.test/x#y", "https://shop.test/k1.txt"},
        {"shop.test/page.htm", "https://shop.test/k1.txt"},
        {"ftp://shop.test/", "https://shop.test/k1.txt"},
    };
    for (const auto& [site, expected] : fileUrls)
        EXPECT_EQ(IndexNowKey::FileUrl(site, "k1"), expected) << site;
    EXPECT_TRUE(IndexNowKey::FileHolds("\xEF\xBB\xBFk1\r\n", "k1"));
    EXPECT_FALSE(IndexNowKey::FileHolds("k12", "k1"));

    TMyTable project(BuiltInSchema("project"));
    project.Append();
    project.FieldByName("Name")->SetAsString("Shop");
    project.Post();
    const std::string made = IndexNowKey::Ensure(project);
    EXPECT_TRUE(IndexNowKey::IsValid(made));
    EXPECT_EQ(IndexNowKey::Ensure(project), made) << "made once, then kept";
    EXPECT_EQ(project.FieldByName("INDEXNOWKEY")->AsString(), made);
}

// A site on loopback and an IndexNow receiver that checks it: the key file is
// fetched from the URL's own host; 202 the first time a key is proved, 200
// after; 403 without the key file, 422 for a key out of the protocol's
// schema or a malformed URL, 429 past the rate.
class IndexNowRun : public DataHome {
protected:
    void SetUp() override
    {
        DataHome::SetUp();
        TSubmiter::SetRequestTimeoutMs(5000);
        m_site.server().Get(R"(/([^/]+)\.txt)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_mutex);
            if (m_keyOnSite.empty() || req.matches[1] != m_keyOnSite) {
                res.status = 404;
                return;
            }
            res.set_content(m_keyOnSite, "text/plain");
        });
        m_engine.server().Get("/indexnow", [this](const httplib::Request& req, httplib::Response& res) {
            if (++m_calls > m_rate) {
                res.status = 429;
                return;
            }
            const std::string url = req.get_param_value("url"), key = req.get_param_value("key");
            static const std::regex site(R"(^https?://([^/]+)(/.*)?$)");
            std::smatch host;
            if (!IndexNowKey::IsValid(key) || !std::regex_match(url, host, site)) {
                res.status = 422;
                return;
            }
            httplib::Client client("http://" + host[1].str());
            const auto file = client.Get("/" + key + ".txt");
            if (!file || file->status != 200 || !IndexNowKey::FileHolds(file->body, key)) {
                res.status = 403;
                return;
            }
            std::lock_guard lock(m_mutex);
            res.status = m_proved.insert(key).second ? 202 : 200;
        });
        // The bulk form: one JSON body for many URLs of one host, judged as one.
        m_engine.server().Post("/indexnow", [this](const httplib::Request& req, httplib::Response& res) {
            const QJsonObject body = QJsonDocument::fromJson(QByteArray::fromStdString(req.body)).object();
            const std::string key = body.value(QStringLiteral("key")).toString().toStdString();
            const std::string host = body.value(QStringLiteral("host")).toString().toStdString();
            std::vector<std::string> list;
            for (const QJsonValue& url : body.value(QStringLiteral("urlList")).toArray())
                list.push_back(url.toString().toStdString());
            {
                std::lock_guard lock(m_mutex);
                m_bodies.push_back({req.get_header_value("Content-Type"), body.value(QStringLiteral("keyLocation")).toString().toStdString(), list});
            }
            if (++m_calls > m_rate) {
                res.status = 429;
                return;
            }
            static const std::regex site(R"(^https?://(([^/:]+)(:\d+)?)(/.*)?$)");
            std::smatch first;
            if (!IndexNowKey::IsValid(key) || list.empty() || list.size() > 10000 || !std::regex_match(list[0], first, site)) {
                res.status = 422;
                return;
            }
            for (const std::string& url : list) {
                std::smatch parts;
                if (!std::regex_match(url, parts, site) || parts[2].str() != host) {
                    res.status = 422;
                    return;
                }
            }
            httplib::Client client("http://" + first[1].str());
            const auto file = client.Get("/" + key + ".txt");
            if (!file || file->status != 200 || !IndexNowKey::FileHolds(file->body, key)) {
                res.status = 403;
                return;
            }
            std::lock_guard lock(m_mutex);
            res.status = m_proved.insert(key).second ? 202 : 200;
        });
        for (HttpPeer* peer : {&m_site, &m_engine}) {
            peer->start();
            while (!peer->server().is_running())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Clock::setNow(45000.5);
    }

    void TearDown() override
    {
        m_engine.stop();
        m_site.stop();
        Clock::resetNow();
        TSubmiter::SetRequestTimeoutMs(0);
        DataHome::TearDown();
    }

    // The shipped recipe with only its scheme and host pointed at the receiver.
    void addShippedRecipe(const std::string& id)
    {
        for (Recipe r : shippedRows("engine")) {
            if (r.at("ENGINE_ID") != id)
                continue;
            const std::string& address = r.at("SUBMITURL");
            const auto path = address.find('/', address.find("://") + 3);
            r["SUBMITURL"] = "http://127.0.0.1:" + std::to_string(m_engine.port()) + address.substr(path);
            Row row;
            for (const auto& [name, value] : r)
                if (m_engines.MetaRecord().IndexOf(name) >= 0)
                    row[name] = value;
            appendRow(m_engines, row);
            return;
        }
        FAIL() << id << " is not shipped";
    }

    // Runs the project's URLs (and any others given) and returns
    // engine/link -> status as stored.
    std::map<std::string, std::string> run(const std::vector<std::string>& engineIds, int urls,
                                           const std::vector<std::string>& others = {})
    {
        std::vector<std::string> list, links;
        for (int i = 1; i <= urls + static_cast<int>(others.size()); ++i) {
            list.push_back(i <= urls ? m_site.url("/page" + std::to_string(i)) : others[static_cast<size_t>(i - urls - 1)]);
            links.push_back(std::to_string(i));
            appendRow(m_links, {{"Link_ID", links.back()}, {"Url", list.back()}});
        }
        TSubmissionRun run(TSubmissionRun::Mode::Interactive, {&m_engines, nullptr, &m_status, &m_links, {}, &m_project});
        run.SetTiming({10, 50, 5});
        run.SetLists(list, links, engineIds);
        run.Prepare(TSubmissionRun::ProjectValuesFrom(m_project));
        QEventLoop loop;
        run.OnCompleted = [&] { loop.quit(); };
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        run.Start();
        if (!run.Completed())
            loop.exec();
        EXPECT_TRUE(run.Completed());
        std::map<std::string, std::string> stored;
        for (m_status.First(); !m_status.Eof(); m_status.Next())
            stored[m_status.FieldByName("ENGINE_ID")->AsString() + "/" + m_status.FieldByName("LINK_ID")->AsString()] =
                m_status.FieldByName("STATUS")->AsString();
        return stored;
    }

    struct Body {
        std::string contentType, keyLocation;
        std::vector<std::string> urls;
    };
    std::vector<Body> m_bodies;
    HttpPeer m_site, m_engine;
    std::mutex m_mutex;
    std::string m_keyOnSite;
    std::set<std::string> m_proved;
    std::atomic<int> m_calls{0};
    int m_rate = 1000;
    TMyTable m_engines{BuiltInSchema("engine")};
    TMyTable m_status{BuiltInSchema("lnk_stat")};
    TMyTable m_links{BuiltInSchema("links")};
    TMyTable m_project{BuiltInSchema("project")};
};

TEST_F(IndexNowRun, ShippedRecipeRegistersOnlyWhenTheSiteHoldsTheKeyFile)
{
    addShippedRecipe("indexnow");
    appendRow(m_project, {{"Name", "Shop"}});
    const std::string key = IndexNowKey::Ensure(m_project);
    ASSERT_FALSE(key.empty());

    // No key file: the receiver answers 403 to every URL.
    auto stored = run({"indexnow"}, 2);
    EXPECT_EQ(stored, (std::map<std::string, std::string>{{"indexnow/1", "Failed Registration"},
                                                          {"indexnow/2", "Failed Registration"}}));
    EXPECT_EQ(IndexNowKey::CheckFile(m_site.url("/" + key + ".txt"), key).empty(), false);

    // With the file: 202 for the first URL (key just proved), 200 after; both register.
    {
        std::lock_guard lock(m_mutex);
        m_keyOnSite = key;
    }
    // The check finds it where the http-only site serves it.
    EXPECT_EQ(IndexNowKey::CheckFile(IndexNowKey::FileUrl(m_site.url("/shop/index.htm"), key), key), "");
    m_links.EmptyTable();
    stored = run({"indexnow"}, 3);
    EXPECT_EQ(stored, (std::map<std::string, std::string>{{"indexnow/1", "Registered"},
                                                          {"indexnow/2", "Registered"},
                                                          {"indexnow/3", "Registered"}}));
    EXPECT_EQ(m_proved.size(), 1u);
}

// The shipped recipe posts the protocol's JSON body: one request per 10,000
// URLs of the site's host, each URL getting that request's answer; a URL of
// another host is never sent.
TEST_F(IndexNowRun, BulkRecipeSendsTheSitesUrlsTenThousandPerRequest)
{
    addShippedRecipe("indexnow");
    appendRow(m_project, {{"Name", "Shop"}, {"URL", m_site.url("/")}});
    const std::string key = IndexNowKey::Ensure(m_project);
    const auto keepUrl = TSubmissionPlan::keyFileUrl;
    TSubmissionPlan::keyFileUrl = [this](const std::string&, const std::string& k) { return m_site.url("/" + k + ".txt"); };

    // No key file: one request, refused with 403; both URLs of the site fail
    // with that reason, the foreign one is skipped unsent.
    auto stored = run({"indexnow"}, 2, {"http://elsewhere.test/x"});
    EXPECT_EQ(stored, (std::map<std::string, std::string>{{"indexnow/1", "Failed Registration"},
                                                          {"indexnow/2", "Failed Registration"},
                                                          {"indexnow/3", "Skipped"}}));
    ASSERT_EQ(m_bodies.size(), 1u);
    EXPECT_EQ(m_bodies[0].contentType, "application/json; charset=utf-8");
    EXPECT_EQ(m_bodies[0].keyLocation, m_site.url("/" + key + ".txt"));
    EXPECT_EQ(m_bodies[0].urls, (std::vector<std::string>{m_site.url("/page1"), m_site.url("/page2")}));
    std::map<std::string, std::string> reasons;
    for (m_status.First(); !m_status.Eof(); m_status.Next())
        reasons[m_status.FieldByName("LINK_ID")->AsString()] = m_status.FieldByName("REASON")->AsString();
    EXPECT_EQ(reasons["1"], "403 key not valid");
    EXPECT_EQ(reasons["2"], "403 key not valid");
    EXPECT_NE(reasons["3"].find("not of the site's host"), std::string::npos) << reasons["3"];

    // With the key file: 10,001 URLs go in two requests and all register
    // (the site's limit raised past them).
    {
        std::lock_guard lock(m_mutex);
        m_keyOnSite = key;
    }
    m_engines.First();
    m_engines.Edit();
    m_engines.FieldByName("RCURLSCNT")->SetAsInteger(20000);
    m_engines.Post();
    m_bodies.clear();
    m_links.EmptyTable();
    stored = run({"indexnow"}, 10001);
    TSubmissionPlan::keyFileUrl = keepUrl;
    ASSERT_EQ(m_bodies.size(), 2u);
    EXPECT_EQ(m_bodies[0].urls.size(), 10000u);
    EXPECT_EQ(m_bodies[1].urls, std::vector<std::string>{m_site.url("/page10001")});
    EXPECT_EQ(stored.size(), 10001u);
    EXPECT_TRUE(std::all_of(stored.begin(), stored.end(), [](const auto& s) { return s.second == "Registered"; }));
}

TEST_F(IndexNowRun, RefusalsAreFailuresWithTheirReasonInTheDebugLog)
{
    const QString log = QDir(Paths::home()).filePath(QStringLiteral("debug.txt"));
    DebugLog::setFile(log);
    DebugLog::setEnabled(true);
    TSubmiter sub;
    sub.SetEngine("indexnow", m_engine.url("/indexnow"), "url=$url&key=$indexnowkey", "HTTP:200,202", "GET", "", "");
    sub.SetIndexNowKey("bad_key");
    std::vector<int> statuses;
    sub.OnResult = [&](TSubmiter*, int status, const std::string&, const std::string&) { statuses.push_back(status); };
    TMyTable engines(BuiltInSchema("engine")), status(BuiltInSchema("lnk_stat"));
    appendRow(engines, {{"ENGINE_ID", "indexnow"}});
    TLnkStatIndex index(&engines, &status);
    sub.SetStatusIndex(&index);
    m_rate = 2;
    sub.SetJob({m_site.url("/a"), m_site.url("/b"), m_site.url("/c")}, {"1", "2", "3"}, "", "", "", "", "", "", "");
    QEventLoop loop;
    sub.OnFinished = [&](TSubmiter*) { loop.quit(); };
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    sub.Start();
    loop.exec();
    DebugLog::setEnabled(false);
    // 422 (key out of schema), 422 again, then 429 past the rate: all three failed registrations.
    EXPECT_EQ(statuses, (std::vector<int>{ssFailedRegistration, ssFailedRegistration, ssFailedRegistration}));
    EXPECT_EQ(sub.Failures(), 3);
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("422 URL not of this host")) << text.toStdString();
    EXPECT_TRUE(text.contains("429 too many requests")) << text.toStdString();
}

// The key file check says what is wrong in the language of the installed
// module; with none it is English.
TEST_F(IndexNowRun, KeyFileProblemSpeaksTheModulesLanguage)
{
    const std::string key = "0123456789abcdef0123456789abcdef";
    const std::string fileUrl = m_site.url("/" + key + ".txt");
    struct Case {
        const char* extension; // empty: no module
        const char* answered;
    };
    const Case cases[] = {
        {"", "%1 answered 404 instead of the key file."},
        {".deu", "%1 antwortete mit 404 statt mit der Schlüsseldatei."},
        {".esn", "%1 respondió 404 en lugar de devolver el archivo de clave."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        const LanguageModuleInForce module(c.extension);
        ASSERT_TRUE(module.ok());
        EXPECT_EQ(IndexNowKey::CheckFile(fileUrl, key),
                  QString::fromUtf8(c.answered).arg(QString::fromStdString(fileUrl)).toStdString());
    }
}

} // namespace
