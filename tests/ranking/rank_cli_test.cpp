// `zephlon rank` and `zephlon linkage` run by the windowless program in a subprocess
// on a temporary home, against a loopback result-page peer.
#include "app/encoded_ini.h"
#include "platform/core/base64.h"
#include "platform/core/ini.h"
#include "record_store/tables.h"
#include "scan_peer.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <mutex>
#include <functional>

namespace {

struct Result {
    int code = -1;
    QString out;
    QString err;
};

class RankCliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_home = m_dir.path() + QStringLiteral("/home");
        QDir().mkpath(m_dir.path() + QStringLiteral("/tmp"));
        m_peer = std::make_unique<ScanPeer>([](int offset, const std::string& q) {
            std::vector<std::string> links = ScanPeer::Results(offset + 1, 10);
            // "boots" ranks 13th; other keywords are not found.
            if (q == "boots" && offset == 10)
                links[2] = "https://www.shop.example/";
            return ScanPeer::ResultPage(links);
        });
    }

    Result run(const QStringList& args, const std::function<void(QProcess&)>& whileRunning = {},
               const QByteArray& input = {}) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), m_dir.path() + QStringLiteral("/tmp"));
        env.insert(QStringLiteral("HOME"), m_dir.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.path() + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.path() + QStringLiteral("/data"));
        env.insert(QStringLiteral("ZEPHLON_DATA_DIR"), QStringLiteral(ZEPHLON_BINARY_DIR "/data"));
        env.remove(QStringLiteral("ZEPHLON_HOME"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        // Keys in the private file, never in the keyring of whoever runs the tests.
        env.insert(QStringLiteral("ZEPHLON_KEYRING"), QStringLiteral("off"));
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(ZEPHLON_BINARY_DIR "/zephlon-cli"), QStringList{QStringLiteral("--home"), m_home} + args);
        Result r;
        if (!process.waitForStarted(5000))
            return r;
        process.write(input);
        process.closeWriteChannel();
        if (whileRunning)
            whileRunning(process);
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
        }
        r.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        r.out = QString::fromUtf8(process.readAllStandardOutput());
        r.err = QString::fromUtf8(process.readAllStandardError());
        return r;
    }

    std::string db(const QString& file) const { return (m_home + QStringLiteral("/db/") + file).toStdString(); }

    // A project, and the ranking engines replaced by two loopback engines.
    void projectWithLoopbackEngines(const std::string& extraQuery = "", const QStringList& projectArgs = {})
    {
        const Result made = run(QStringList{QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("My Shop"),
                                            QStringLiteral("--url"), QStringLiteral("https://www.shop.example/")} +
                                projectArgs);
        ASSERT_EQ(made.code, 0) << made.err.toStdString();
        TPopulTable popul;
        ASSERT_TRUE(popul.LoadFromFile(db(QStringLiteral("popul.pdb"))));
        popul.EmptyTable();
        for (int i = 1; i <= 2; ++i) {
            ScanEngine e;
            popul.Append();
            popul.FieldByName("POP_ID")->SetAsInteger(i);
            popul.FieldByName("Name")->SetAsString("Loop " + std::to_string(i));
            popul.FieldByName("URL")->SetAsString("https://loop" + std::to_string(i) + ".example/");
            popul.FieldByName("SEARCHURL")->SetAsString(m_peer->url("q=[search for this]&s=0" + extraQuery));
            popul.FieldByName("NEXTPARAM")->SetAsString(e.nextParam);
            popul.FieldByName("INITIALVAL")->SetAsString(e.initialVal);
            popul.FieldByName("Step")->SetAsString("10");
            popul.FieldByName("SEPARATOR")->SetAsString(e.separator);
            popul.FieldByName("BEFORELINK")->SetAsString(e.beforeLink);
            popul.FieldByName("AFTERLINK")->SetAsString(e.afterLink);
            popul.FieldByName("HEAD")->SetAsString(e.head);
            popul.FieldByName("TAIL")->SetAsString(e.tail);
            popul.Post();
        }
        ASSERT_TRUE(popul.SaveToFile(db(QStringLiteral("popul.pdb"))));
    }

    std::vector<std::string> rankRows() const
    {
        TRankStatTable table;
        std::vector<std::string> out;
        if (!table.LoadFromFile(db(QStringLiteral("projects/proj_my shop/rankstat.pdb"))))
            return out;
        for (int i = 0; i < table.RecordCount(); ++i) {
            std::string line;
            for (const char* f : {"KeywordName", "POPName", "RANK", "Status", "LastPop"})
                line += (line.empty() ? "" : "|") + table.Records(i)->FieldByName(f)->AsString();
            out.push_back(line);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    QTemporaryDir m_dir;
    QString m_home;
    std::unique_ptr<ScanPeer> m_peer;
};

TEST_F(RankCliTest, RankWritesOneLinePerKeywordAndEngineAndKeepsTheRows)
{
    projectWithLoopbackEngines();
    const Result r = run({QStringLiteral("rank"), QStringLiteral("My Shop"), QStringLiteral("--engines"),
                          QStringLiteral("Loop 1,loop 2"), QStringLiteral("--keywords"), QStringLiteral("boots, shoes"),
                          QStringLiteral("--depth"), QStringLiteral("20"), QStringLiteral("--json")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    std::vector<std::string> lines;
    for (const QString& line : r.out.split(u'\n', Qt::SkipEmptyParts)) {
        const QJsonObject o = QJsonDocument::fromJson(line.toUtf8()).object();
        lines.push_back((o.value(QStringLiteral("keyword")).toString() + u'|' + o.value(QStringLiteral("engine")).toString() +
                         u'|' + QString::number(o.value(QStringLiteral("rank")).toInt(-1)) + u'|' + o.value(QStringLiteral("status")).toString())
                            .toStdString());
    }
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{"boots|Loop 1|13|Keywords found", "boots|Loop 2|13|Keywords found",
                                               "shoes|Loop 1|0|Site not found in top 20 records",
                                               "shoes|Loop 2|0|Site not found in top 20 records"}));
    EXPECT_EQ(rankRows(), (std::vector<std::string>{"boots|Loop 1|13|Keywords found|true",
                                                    "boots|Loop 2|13|Keywords found|true",
                                                    "shoes|Loop 1|0|Site not found in top 20 records|true",
                                                    "shoes|Loop 2|0|Site not found in top 20 records|true"}));

    // A second run on one engine: the first run's rows stay, marked older;
    // the history lists both runs of the keyword, oldest first, with the time.
    ASSERT_EQ(run({QStringLiteral("rank"), QStringLiteral("My Shop"), QStringLiteral("--engines"), QStringLiteral("2"),
                   QStringLiteral("--keywords"), QStringLiteral("BOOTS"), QStringLiteral("--depth"), QStringLiteral("10")})
                  .code,
              0);
    const std::vector<std::string> after = rankRows();
    ASSERT_EQ(after.size(), 5u);
    EXPECT_EQ(std::count_if(after.begin(), after.end(), [](const std::string& s) { return s.ends_with("|true"); }), 1);
    EXPECT_NE(std::find(after.begin(), after.end(), "boots|Loop 2|0|Site not found in top 10 records|true"), after.end())
        << "the keyword is matched case-blind and keeps its listed spelling";

    const Result history = run({QStringLiteral("rank"), QStringLiteral("My Shop"), QStringLiteral("--history"),
                                QStringLiteral("--keyword"), QStringLiteral("Boots"), QStringLiteral("--tsv")});
    ASSERT_EQ(history.code, 0) << history.err.toStdString();
    const QStringList rows = history.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 4) << history.out.toStdString();
    EXPECT_EQ(rows[0], QStringLiteral("Date\tKeyword\tSource\tEngine\tRank\tStatus"));
    EXPECT_TRUE(rows[3].endsWith(QStringLiteral("\tboots\tscan\tLoop 2\t0\tSite not found in top 10 records")))
        << rows[3].toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\t")).match(rows[1]).hasMatch())
        << rows[1].toStdString();
}

TEST_F(RankCliTest, CtrlCStopsTheScansInFlightAndKeepsTheirRows)
{
    projectWithLoopbackEngines("&stall=1");
    const Result r = run({QStringLiteral("rank"), QStringLiteral("My Shop"), QStringLiteral("--engines"),
                          QStringLiteral("Loop 1,Loop 2"), QStringLiteral("--keywords"), QStringLiteral("boots,shoes")},
                         [this](QProcess& process) {
                             // Both engines have their first page in flight.
                             EXPECT_TRUE(QTest::qWaitFor([this] { return m_peer->targets().size() == 2; }, 20000));
                             ::kill(static_cast<pid_t>(process.processId()), SIGINT);
                         });
    m_peer->release();
    EXPECT_EQ(r.code, 130) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("cancelled"))) << r.err.toStdString();
    EXPECT_EQ(rankRows(), (std::vector<std::string>{"boots|Loop 1|0|Site not found (less 10 records)|true",
                                                    "boots|Loop 2|0|Site not found (less 10 records)|true"}));
}

TEST_F(RankCliTest, RankRefusesWhatCannotRun)
{
    projectWithLoopbackEngines();
    struct Case {
        QStringList args;
        int code;
        const char* message;
    };
    const Case cases[] = {
        {{QStringLiteral("--engines"), QStringLiteral("Nowhere"), QStringLiteral("--keywords"), QStringLiteral("x")}, 2,
         "No ranking engine 'Nowhere'"},
        {{QStringLiteral("--depth"), QStringLiteral("0"), QStringLiteral("--keywords"), QStringLiteral("x")}, 2, "depth"},
        // The new project has no engines checked and no keywords.
        {{QStringLiteral("--keywords"), QStringLiteral("x")}, 1, "Select Popularities"},
        {{QStringLiteral("--engines"), QStringLiteral("Loop 1")}, 1, "Select Keywords"},
        {{QStringLiteral("--history"), QStringLiteral("--depth"), QStringLiteral("10")}, 2, "--history"},
    };
    for (const Case& c : cases) {
        const Result r = run(QStringList{QStringLiteral("rank"), QStringLiteral("My Shop")} + c.args);
        EXPECT_EQ(r.code, c.code) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.message))) << r.err.toStdString();
    }
    EXPECT_TRUE(rankRows().empty());
    EXPECT_EQ(m_peer->targets().size(), 0u);
}

TEST_F(RankCliTest, RowsNameTheirSourceAndRowsFromBeforeTheFieldReadAsTheScan)
{
    projectWithLoopbackEngines();
    // A ranking table written before rows named their source.
    const std::string file = db(QStringLiteral("projects/proj_my shop/rankstat.pdb"));
    {
        TMetaRecord old;
        for (const auto& [name, type] : std::vector<std::pair<const char*, int>>{
                 {"RANK_ID", 5}, {"KWRD_ID", 4}, {"KeywordName", 1}, {"POP_ID", 4}, {"POPURL", 1}, {"POPName", 1},
                 {"RANK", 4}, {"Status", 1}, {"EvDate", 3}, {"LastPop", 6}})
            old.AddField(name, static_cast<uint8_t>(type));
        TMyTable table(&old);
        table.Append();
        table.FieldByName("KeywordName")->SetAsString("boots");
        table.FieldByName("POPName")->SetAsString("Loop 1");
        table.FieldByName("RANK")->SetAsInteger(4);
        table.FieldByName("Status")->SetAsString("Keywords found");
        table.FieldByName("EvDate")->SetAsFloat(46000.5);
        table.FieldByName("LastPop")->SetAsString("true");
        table.Post();
        ASSERT_TRUE(table.SaveToFile(file));
    }
    const Result before = run({QStringLiteral("rank"), QStringLiteral("My Shop"), QStringLiteral("--history"),
                               QStringLiteral("--tsv")});
    ASSERT_EQ(before.code, 0) << before.err.toStdString();
    EXPECT_TRUE(before.out.contains(QStringLiteral("\tboots\tscan\tLoop 1\t4\tKeywords found"))) << before.out.toStdString();

    ASSERT_EQ(run({QStringLiteral("rank"), QStringLiteral("My Shop"), QStringLiteral("--source"), QStringLiteral("scan"),
                   QStringLiteral("--engines"), QStringLiteral("Loop 2"), QStringLiteral("--keywords"),
                   QStringLiteral("boots")})
                  .code,
              0);
    TRankStatTable stored;
    ASSERT_TRUE(stored.LoadFromFile(file));
    ASSERT_EQ(stored.RecordCount(), 2);
    ASSERT_GE(stored.MetaRecord().IndexOf("SOURCE"), 0) << "the table carries the field from now on";
    EXPECT_EQ(stored.Records(0)->FieldByName("SOURCE")->AsString(), "");
    EXPECT_EQ(stored.Records(1)->FieldByName("SOURCE")->AsString(), "scan");
    EXPECT_EQ(stored.Records(0)->FieldByName("RANK")->AsString(), "4") << "older rows keep their values";

    // Only one source's rows.
    const Result gscOnly = run({QStringLiteral("rank"), QStringLiteral("My Shop"), QStringLiteral("--history"),
                                QStringLiteral("--source"), QStringLiteral("gsc"), QStringLiteral("--tsv")});
    EXPECT_EQ(gscOnly.code, 0);
    EXPECT_EQ(gscOnly.out.count(u'\n'), 1) << gscOnly.out.toStdString();
}

TEST_F(RankCliTest, SourcesThatCannotAnswerAreRefusedBeforeAnythingRuns)
{
    projectWithLoopbackEngines();
    struct Case {
        QStringList args;
        int code;
        const char* message;
    };
    const Case cases[] = {
        {{QStringLiteral("--source"), QStringLiteral("altavista")}, 2,
         "No rank source 'altavista'; the sources are: gsc, bing, mojeek-api, brave, scan."},
        {{QStringLiteral("--source"), QStringLiteral("gsc"), QStringLiteral("--engines"), QStringLiteral("Loop 1")}, 2,
         "--engines names result-page engines"},
        {{QStringLiteral("--source"), QStringLiteral("scan,gsc"), QStringLiteral("--keywords"), QStringLiteral("x")}, 1,
         "Source 'gsc' cannot answer"},
    };
    for (const Case& c : cases) {
        const Result r = run(QStringList{QStringLiteral("rank"), QStringLiteral("My Shop")} + c.args);
        EXPECT_EQ(r.code, c.code) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.message))) << r.err.toStdString();
    }
    EXPECT_TRUE(rankRows().empty());
    EXPECT_EQ(m_peer->targets().size(), 0u);
}

TEST_F(RankCliTest, TheProjectsKeywordsAreRankedWhenNoneIsListed)
{
    projectWithLoopbackEngines("", {QStringLiteral("--keywords"), QStringLiteral("boots, shoes")});
    const Result r = run({QStringLiteral("rank"), QStringLiteral("My Shop"), QStringLiteral("--engines"),
                          QStringLiteral("Loop 1"), QStringLiteral("--depth"), QStringLiteral("20")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(rankRows(), (std::vector<std::string>{"boots|Loop 1|13|Keywords found|true",
                                                    "shoes|Loop 1|0|Site not found in top 20 records|true"}));
}

TEST_F(RankCliTest, BraveAndTheScanRankSideBySideAndTheKeyStaysSecret)
{
    projectWithLoopbackEngines();
    HttpPeer api;
    std::mutex mutex;
    std::vector<std::string> tokens;
    api.server().Get("/res/v1/web/search", [&](const httplib::Request& req, httplib::Response& res) {
        {
            std::lock_guard lock(mutex);
            tokens.push_back(req.get_header_value("X-Subscription-Token"));
        }
        const std::string q = req.get_param_value("q");
        if (q == "socks") {
            res.status = 429;
            res.set_header("X-RateLimit-Reset", "1, 86400");
            res.set_header("X-RateLimit-Remaining", "0, 0");
            return;
        }
        std::string list;
        for (int i = 1; i <= 20; ++i)
            list += std::string(i > 1 ? "," : "") + "{\"url\":\"" +
                    (q == "boots" && i == 7 ? std::string("https://shop.example/boots") : "https://r" + std::to_string(i) + ".example/") +
                    "\"}";
        res.set_content("{\"web\":{\"results\":[" + list + "]},\"query\":{\"more_results_available\":false}}",
                        "application/json");
    });
    api.server().set_keep_alive_max_count(1);
    api.start();
    QDir().mkpath(m_dir.filePath(QStringLiteral("config/Velk")));
    QFile conf(m_dir.filePath(QStringLiteral("config/Velk/Zephlon.conf")));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("[General]\nBraveSearchApiUrl=" + QByteArray::fromStdString(api.url("/res/v1/web/search")) + "\n");
    conf.close();

    const QStringList rank = {QStringLiteral("rank"), QStringLiteral("My Shop"), QStringLiteral("--source"),
                              QStringLiteral("brave,scan"), QStringLiteral("--engines"), QStringLiteral("Loop 1"),
                              QStringLiteral("--keywords"), QStringLiteral("boots,socks"), QStringLiteral("--json")};
    const Result noKey = run(rank);
    EXPECT_EQ(noKey.code, 1);
    EXPECT_TRUE(noKey.err.contains(QStringLiteral("zephlon account add brave"))) << noKey.err.toStdString();
    EXPECT_TRUE(rankRows().empty());

    const QByteArray key = "secret-token-42";
    ASSERT_EQ(run({QStringLiteral("account"), QStringLiteral("add"), QStringLiteral("brave")}, {}, key + "\n").code, 0);
    const Result r = run(rank);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Brave Search API, \"socks\": Brave Search API: rate limit or quota reached")))
        << r.err.toStdString();

    TRankStatTable table;
    ASSERT_TRUE(table.LoadFromFile(db(QStringLiteral("projects/proj_my shop/rankstat.pdb"))));
    std::vector<std::string> rows;
    for (int i = 0; i < table.RecordCount(); ++i) {
        std::string line;
        for (const char* f : {"KeywordName", "POPName", "RANK", "Status", "SOURCE"})
            line += (line.empty() ? "" : "|") + table.Records(i)->FieldByName(f)->AsString();
        rows.push_back(line);
    }
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::string>{"boots|Brave Search API|7|Keywords found|brave",
                                              "boots|Loop 1|0|Site not found in top 10 records|scan",
                                              "socks|Brave Search API|-1|Engine refused the query|brave",
                                              "socks|Loop 1|0|Site not found in top 10 records|scan"}));
    {
        std::lock_guard lock(mutex);
        ASSERT_FALSE(tokens.empty());
        for (const std::string& t : tokens)
            EXPECT_EQ(t, key.toStdString());
    }

    const Result history = run({QStringLiteral("rank"), QStringLiteral("My Shop"), QStringLiteral("--history"),
                                QStringLiteral("--keyword"), QStringLiteral("socks"), QStringLiteral("--tsv")});
    EXPECT_TRUE(history.out.contains(QStringLiteral("\tsocks\tbrave\tBrave Search API\t\tEngine refused the query")))
        << history.out.toStdString();

    // The key is in no output and no table.
    QFile stat(QString::fromStdString(db(QStringLiteral("projects/proj_my shop/rankstat.pdb"))));
    ASSERT_TRUE(stat.open(QIODevice::ReadOnly));
    EXPECT_FALSE(stat.readAll().contains(key));
    for (const Result& out : {noKey, r, history})
        EXPECT_FALSE(out.out.toUtf8().contains(key) || out.err.toUtf8().contains(key));
}

// An engine that fails gives a failure row: no rank 0, no fall in the history.
TEST_F(RankCliTest, AnEngineThatFailsIsStoredAsAFailure)
{
    projectWithLoopbackEngines("&status=503");
    const Result r = run({QStringLiteral("rank"), QStringLiteral("My Shop"), QStringLiteral("--engines"),
                          QStringLiteral("Loop 1"), QStringLiteral("--keywords"), QStringLiteral("boots")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Loop 1, \"boots\": HTTP 503"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("0 found, 0 not found, 1 without an answer."))) << r.err.toStdString();
    EXPECT_EQ(rankRows(), (std::vector<std::string>{"boots|Loop 1|-1|Engine did not answer|true"}));
    const Result history = run({QStringLiteral("rank"), QStringLiteral("My Shop"), QStringLiteral("--history"),
                                QStringLiteral("--json")});
    const QJsonArray rows = QJsonDocument::fromJson(history.out.toUtf8()).array();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].toObject().value(QStringLiteral("rank")).isNull());
    EXPECT_EQ(rows[0].toObject().value(QStringLiteral("status")).toString(), QStringLiteral("Engine did not answer"));
}

// Ctrl+C ends the request under way within a second; an engine that fails
// is shown as a failure, not as a count of 0.
TEST_F(RankCliTest, LinkageShowsFailuresAndStopsAtCtrlC)
{
    ASSERT_EQ(run({QStringLiteral("projects")}).code, 0);  // creates the home
    HttpPeer engines;
    std::atomic<int> stalled{0};
    engines.server().Get("/count", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<b>About 1,234 results</b>", "text/html");
    });
    engines.server().Get("/down", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    engines.server().Get("/stall", [&](const httplib::Request&, httplib::Response& res) {
        ++stalled;
        engines.stall();
        res.set_content("late", "text/html");
    });
    engines.server().set_keep_alive_max_count(1);
    engines.start();
    auto write = [&](const std::vector<std::pair<std::string, std::string>>& list) {
        std::string text;
        for (const auto& [name, path] : list)
            text += "[" + name + "]\nurl=" + engines.url(path) + "\nbef=About \naft= results\n";
        QFile file(QString::fromStdString(db(QStringLiteral("linkage.pdb"))));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray::fromStdString(Base64::encode(text, 76)));
    };
    write({{"Up", "/count?q=[domain]"}, {"Down", "/down?q=[domain]"}});
    const Result r = run({QStringLiteral("linkage"), QStringLiteral("shop.example"), QStringLiteral("--tsv")});
    EXPECT_EQ(r.code, 3) << r.err.toStdString();
    EXPECT_EQ(r.out, QString::fromStdString("Up\t" + engines.url("/count?q=shop.example") + "\t1234\tYou Rule!\n" +
                                            "Down\t" + engines.url("/down?q=shop.example") + "\t\tEngine did not answer\n"));
    EXPECT_TRUE(r.err.contains(QStringLiteral("Down: HTTP 500"))) << r.err.toStdString();

    write({{"Slow", "/stall?q=[domain]"}, {"Up", "/count?q=[domain]"}});
    std::chrono::steady_clock::duration afterSignal{};
    const Result stopped = run({QStringLiteral("linkage"), QStringLiteral("shop.example")}, [&](QProcess& process) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return stalled.load() == 1; }, 20000));
        const auto signalled = std::chrono::steady_clock::now();
        ::kill(static_cast<pid_t>(process.processId()), SIGINT);
        EXPECT_TRUE(process.waitForFinished(5000));
        afterSignal = std::chrono::steady_clock::now() - signalled;
    });
    engines.release();
    EXPECT_EQ(stopped.code, 130);
    EXPECT_LT(afterSignal, std::chrono::seconds(1));
    EXPECT_FALSE(stopped.out.contains(QStringLiteral("Up")));
}

TEST_F(RankCliTest, LinkageReadsTheShippedMarkersFromTheEnginesPage)
{
    ASSERT_EQ(run({QStringLiteral("projects")}).code, 0);  // creates the home
    // The shipped engines with their query sent to the peer: their markers
    // must still read the count out of a page written as they describe it.
    Ini shipped;
    ASSERT_TRUE(ReadEncodedIni(QString::fromStdString(db(QStringLiteral("linkage.pdb"))), shipped));
    ASSERT_FALSE(shipped.sections().empty());
    std::string text;
    std::vector<std::string> expected;
    HttpPeer counts;
    counts.server().Get("/count", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content("<html><body><span class=\"sb_count\">About 1,234 results</span><p>" + req.get_param_value("q") +
                            "</p></body></html>",
                        "text/html");
    });
    counts.start();
    for (const Ini::Section& s : shipped.sections()) {
        text += "[" + s.name + "]\nurl=" + counts.url("/count?q=%22[domain]%22") + "\nini=" + s.value("ini") +
                "\nbef=\"" + s.value("bef") + "\"\naft=\"" + s.value("aft") + "\"\n";
        expected.push_back(s.name + "\t" + counts.url("/count?q=%22shop.example%22") + "\t1234\tYou Rule!");
    }
    QFile file(QString::fromStdString(db(QStringLiteral("linkage.pdb"))));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray::fromStdString(Base64::encode(text, 76)));
    file.close();

    const Result r = run({QStringLiteral("linkage"), QStringLiteral("shop.example"), QStringLiteral("--tsv")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList rows = r.out.split(u'\n', Qt::SkipEmptyParts);
    std::vector<std::string> got;
    for (const QString& row : rows)
        got.push_back(row.toStdString());
    EXPECT_EQ(got, expected);

    const Result unknown = run({QStringLiteral("linkage"), QStringLiteral("shop.example"), QStringLiteral("--engines"),
                                QStringLiteral("Altavista")});
    EXPECT_EQ(unknown.code, 2);
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("No link-count engine 'Altavista'"))) << unknown.err.toStdString();
}

} // namespace
