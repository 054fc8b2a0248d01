// `zephlon rank --source gsc|bing` and `zephlon linkage --source bing-api`
// run by the windowless program, with the accounts kept by `zephlon account`,
// against loopback peers that speak the services' APIs.

// The peers' JSON answers are written as literals.
#undef QT_NO_CAST_FROM_ASCII

#include "record_store/tables.h"
#include "support/http_peer.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <mutex>

namespace {

struct Result {
    int code = -1;
    QString out;
    QString err;
};

void reply(httplib::Response& res, int status, const QJsonObject& body)
{
    res.status = status;
    res.set_content(QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString(), "application/json");
}

// The services: a token endpoint, the search-console API and the webmaster API.
struct ServicesPeer {
    HttpPeer peer;
    std::mutex mutex;
    std::vector<std::string> seen;
    int queryStatsCalls = 0;
    std::string bingKey = "key-1";

    ServicesPeer()
    {
        peer.server().Post("/token", [](const httplib::Request& req, httplib::Response& res) {
            const QUrlQuery form(QString::fromStdString(req.body));
            if (form.queryItemValue("grant_type", QUrl::FullyDecoded) == "urn:ietf:params:oauth:grant-type:jwt-bearer")
                reply(res, 200, {{"access_token", "at-sa"}, {"expires_in", 3599}});
            else
                reply(res, 400, {{"error", "invalid_grant"}});
        });
        peer.server().Get("/webmasters/v3/sites", [](const httplib::Request& req, httplib::Response& res) {
            if (req.get_header_value("Authorization") != "Bearer at-sa")
                return reply(res, 401, {{"error", QJsonObject{{"code", 401}}}});
            reply(res, 200, {{"siteEntry", QJsonArray{QJsonObject{{"siteUrl", "sc-domain:shop.example"},
                                                                  {"permissionLevel", "siteOwner"}}}}});
        });
        peer.server().Post(R"(/webmasters/v3/sites/([^/]+)/searchAnalytics/query)",
                           [](const httplib::Request& req, httplib::Response& res) {
                               const QJsonObject body = QJsonDocument::fromJson(QByteArray::fromStdString(req.body)).object();
                               const QString keyword = body["dimensionFilterGroups"][0]["filters"][0]["expression"].toString();
                               if (keyword == "busy")
                                   return reply(res, 429, {{"error", QJsonObject{{"code", 429}, {"status", "RESOURCE_EXHAUSTED"}}}});
                               QJsonArray rows;
                               if (keyword.isEmpty() && body["dimensions"] == QJsonArray{"query", "date"})
                                   rows.append(QJsonObject{{"keys", QJsonArray{"garden chairs", "2026-12-01"}}, {"clicks", 3},
                                                           {"impressions", 50}, {"ctr", 0.06}, {"position", 4.25}});
                               if (keyword == "garden chairs")
                                   rows.append(QJsonObject{{"keys", QJsonArray{keyword}}, {"clicks", 31},
                                                           {"impressions", 1204}, {"position", 4.4}});
                               reply(res, 200, {{"rows", rows}});
                           });
        peer.server().Get("/json/GetQueryStats", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(mutex);
                ++queryStatsCalls;
                seen.push_back(req.get_param_value("siteUrl"));
            }
            if (req.get_param_value("apikey") != bingKey)
                return reply(res, 401, {{"ErrorCode", 14}, {"Message", "NotAuthorized"}});
            auto stat = [](const char* query, double position, const char* date) {
                return QJsonObject{{"Query", query}, {"AvgImpressionPosition", position}, {"AvgClickPosition", position},
                                   {"Clicks", 2}, {"Impressions", 40}, {"Date", date}};
            };
            reply(res, 200, {{"d", QJsonArray{stat("garden chairs", 7.6, "/Date(1764489600000-0800)/"),
                                              stat("Garden Chairs", 5.2, "/Date(1765094400000-0800)/"),
                                              stat("teak table", 31, "/Date(1765094400000-0800)/")}}});
        });
        peer.server().Get("/json/GetLinkCounts", [this](const httplib::Request& req, httplib::Response& res) {
            if (req.get_param_value("apikey") != bingKey)
                return reply(res, 401, {{"ErrorCode", 14}, {"Message", "NotAuthorized"}});
            reply(res, 200, {{"d", QJsonObject{{"Links", QJsonArray{QJsonObject{{"Count", 3}, {"Url", "https://www.shop.example/a"}},
                                                                    QJsonObject{{"Count", 12}, {"Url", "https://www.shop.example/"}}}},
                                               {"TotalPages", 1}}}});
        });
        peer.start();
    }
};

class SourceCliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_home = m_dir.path() + QStringLiteral("/home");
        // The services' addresses are settings; the tests point them at the peer.
        QDir().mkpath(m_dir.path() + QStringLiteral("/config/Velk"));
        QFile conf(m_dir.path() + QStringLiteral("/config/Velk/Zephlon.conf"));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write(("[General]\nBingApiBase=" + m_services.peer.url("/json/") +
                    "\nGscApiBase=" + m_services.peer.url("/webmasters/v3/") + "\n")
                       .c_str());
        conf.close();
        const Result made = run({"project", "new", "My Shop", "--url", "https://www.shop.example/", "--keywords",
                                 "garden chairs, teak table, rare words"});
        ASSERT_EQ(made.code, 0) << made.err.toStdString();
    }

    Result run(const QStringList& args, const QByteArray& input = {}) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", m_dir.path());
        env.insert("XDG_CONFIG_HOME", m_dir.path() + "/config");
        env.insert("ZEPHLON_DATA_DIR", ZEPHLON_BINARY_DIR "/data");
        env.insert("ZEPHLON_KEYRING", "off");
        env.remove("ZEPHLON_HOME");
        env.remove("ZEPHLON_PASSWORD");
        env.remove("DISPLAY");
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(ZEPHLON_BINARY_DIR "/zephlon-cli", QStringList{"--home", m_home} + args);
        Result r;
        if (!process.waitForStarted(5000))
            return r;
        process.write(input);
        process.closeWriteChannel();
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
        }
        r.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        r.out = QString::fromUtf8(process.readAllStandardOutput());
        r.err = QString::fromUtf8(process.readAllStandardError());
        return r;
    }

    std::vector<std::string> rankRows() const
    {
        TRankStatTable table;
        std::vector<std::string> out;
        if (!table.LoadFromFile((m_home + "/db/projects/proj_my shop/rankstat.pdb").toStdString()))
            return out;
        for (int i = 0; i < table.RecordCount(); ++i) {
            std::string line;
            for (const char* f : {"KeywordName", "SOURCE", "POPName", "RANK", "Status"})
                line += (line.empty() ? "" : "|") + table.Records(i)->FieldByName(f)->AsString();
            out.push_back(line);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    QTemporaryDir m_dir;
    QString m_home;
    ServicesPeer m_services;
};

TEST_F(SourceCliTest, BingPositionsGoIntoTheHistoryWithTheirSource)
{
    ASSERT_EQ(run({"account", "add", "bing"}, "key-1\n").code, 0);
    const Result r = run({"rank", "My Shop", "--source", "bing", "--depth", "20"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(rankRows(), (std::vector<std::string>{
                              "garden chairs|bing|Bing Webmaster Tools|5|Keywords found",
                              "rare words|bing|Bing Webmaster Tools|0|Site not found in top 20 records",
                              "teak table|bing|Bing Webmaster Tools|0|Site not found in top 20 records",
                          }));
    // One read of the statistics serves every keyword; the site as verified.
    EXPECT_EQ(m_services.queryStatsCalls, 1);
    EXPECT_EQ(m_services.seen.at(0), "https://www.shop.example/");

    // A key the service refuses: stored as a refusal, never as a position.
    m_services.bingKey = "key-2";
    const Result refused = run({"rank", "My Shop", "--source", "bing", "--keywords", "garden chairs"});
    const std::vector<std::string> rows = rankRows();
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "garden chairs|bing|Bing Webmaster Tools|-1|Engine refused the query"), 1)
        << refused.err.toStdString();
    const Result history = run({"--tsv", "rank", "My Shop", "--history", "--keyword", "garden chairs"});
    EXPECT_TRUE(history.out.contains("\tgarden chairs\tbing\tBing Webmaster Tools\t\tEngine refused the query"))
        << history.out.toStdString();
}

TEST_F(SourceCliTest, LinkageFromTheWebmasterApiCountsInboundLinks)
{
    ASSERT_EQ(run({"account", "add", "bing"}, "key-1\n").code, 0);
    const Result r = run({"--json", "linkage", "www.shop.example", "--source", "bing-api"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(r.out.toUtf8()).array();
    ASSERT_EQ(rows.size(), 3) << r.out.toStdString();
    EXPECT_EQ(rows[0]["url"].toString(), "https://www.shop.example/");
    EXPECT_EQ(rows[0]["links"].toInt(), 12);
    EXPECT_EQ(rows[2]["links"].toInt(), 15);
    // The verdict says what it judges.
    EXPECT_EQ(rows[2]["status"].toString(), "You're getting there... (inbound links)");

    // A refusal is a failure, not "0 Get Help Fast!"; the key is never shown.
    m_services.bingKey = "key-2";
    const Result refused = run({"linkage", "www.shop.example", "--source", "bing-api"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.err.contains("Bing Webmaster Tools refused (HTTP 401: NotAuthorized)")) << refused.err.toStdString();
    EXPECT_FALSE(refused.out.contains("Get Help Fast"));
    EXPECT_FALSE(refused.err.contains("key-1"));
    EXPECT_EQ(run({"linkage", "x.example", "--source", "altavista"}).code, 2);
}

TEST_F(SourceCliTest, SearchConsoleWithAServiceAccountKeyFile)
{
    EVP_PKEY* key = EVP_RSA_gen(2048);
    ASSERT_NE(key, nullptr);
    BIO* out = BIO_new(BIO_s_mem());
    ASSERT_EQ(PEM_write_bio_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr), 1);
    char* pem = nullptr;
    const long pemSize = BIO_get_mem_data(out, &pem);
    const QString privateKey = QString::fromLatin1(pem, pemSize);
    BIO_free(out);
    EVP_PKEY_free(key);
    const QString keyFile = m_dir.path() + "/key.json";
    QFile file(keyFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(QJsonObject{{"client_email", "ranker@project.iam.example"},
                                         {"private_key", privateKey},
                                         {"token_uri", QString::fromStdString(m_services.peer.url("/token"))}})
                   .toJson());
    file.close();

    const Result added = run({"account", "add", "gsc", "--key-file", keyFile});
    ASSERT_EQ(added.code, 0) << added.err.toStdString();
    const Result listed = run({"--tsv", "account", "list"});
    EXPECT_TRUE(listed.out.contains("gsc\tGoogle Search Console\tservice-account key file\t" + keyFile)) << listed.out.toStdString();
    EXPECT_FALSE(listed.out.contains("PRIVATE KEY"));

    const Result r = run({"rank", "My Shop", "--source", "gsc", "--keywords", "garden chairs,rare words,busy"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(rankRows(), (std::vector<std::string>{
                              "busy|gsc|Google Search Console|-1|Engine refused the query",
                              "garden chairs|gsc|Google Search Console|4|Keywords found",
                              "rare words|gsc|Google Search Console|0|Site not found in top 10 records",
                          }));

    // The data itself, by query and date.
    const Result data = run({"--json", "search-console", "https://www.shop.example/", "--by", "query,date", "--days", "7"});
    ASSERT_EQ(data.code, 0) << data.err.toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(data.out.toUtf8()).array();
    ASSERT_EQ(rows.size(), 1) << data.out.toStdString();
    EXPECT_EQ(rows[0]["query"].toString(), "garden chairs");
    EXPECT_EQ(rows[0]["date"].toString(), "2026-12-01");
    EXPECT_EQ(rows[0]["impressions"].toInt(), 50);
    EXPECT_DOUBLE_EQ(rows[0]["position"].toDouble(), 4.3);
    EXPECT_TRUE(data.err.contains("sc-domain:shop.example")) << data.err.toStdString();
    EXPECT_EQ(run({"search-console", "shop.example", "--by", "country"}).code, 2);
}

} // namespace
