// Change-driven submission from the command line: a site edited between two
// crawls, `zephlon changes` and `zephlon submit --changed` against a loopback
// IndexNow receiver, and the submitted pages kept on disk.
#include "record_store/my_table.h"
#include "record_store/tables.h"
#include "support/http_peer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <set>

namespace {

struct Result {
    int code = -1;
    QString out;
    QString err;
};

class CliChangesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_home = m_dir.path() + QStringLiteral("/home");
        m_peer.server().Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_mutex);
            const auto it = m_pages.find(req.path);
            if (it == m_pages.end())
                res.status = 404;
            else if (req.get_header_value("If-None-Match") == it->second.second)
                res.status = 304;
            else
                res.set_content(it->second.first, "text/html");
            if (it != m_pages.end())
                res.set_header("ETag", it->second.second);
            if (req.path != "/robots.txt")
                m_served[req.path] = res.status < 0 ? 200 : res.status;  // set_content leaves it to the server
        });
        m_peer.server().Post("/indexnow", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_mutex);
            m_posts.push_back(req.body);
            res.status = m_refuse ? 500 : 202;
        });
        m_peer.start();
        while (!m_peer.server().is_running())
            QThread::msleep(1);
        m_site = QString::fromStdString(m_peer.url("/"));
    }

    Result run(const QStringList& args) const
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_dir.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.path() + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.path() + QStringLiteral("/data"));
        env.insert(QStringLiteral("ZEPHLON_DATA_DIR"), QStringLiteral(ZEPHLON_BINARY_DIR "/data"));
        env.remove(QStringLiteral("ZEPHLON_HOME"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(ZEPHLON_BINARY_DIR "/zephlon"), QStringList{QStringLiteral("--home"), m_home} + args);
        Result r;
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
        }
        r.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        r.out = QString::fromUtf8(process.readAllStandardOutput());
        r.err = QString::fromUtf8(process.readAllStandardError());
        return r;
    }

    void put(const std::string& path, const std::string& text, std::initializer_list<const char*> links)
    {
        std::string body = "<html><head><title>" + text + "</title></head><body>";
        for (const char* l : links)
            body += std::string("<a href=\"") + l + "\">x</a>";
        body += "</body></html>";
        std::lock_guard lock(m_mutex);
        m_pages[path] = {body, "\"" + std::to_string(std::hash<std::string>{}(body)) + "\""};
    }
    void remove(const std::string& path)
    {
        std::lock_guard lock(m_mutex);
        m_pages.erase(path);
    }
    std::map<std::string, int> served()
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_served, {});
    }
    // The URL lists of the IndexNow POSTs since the last call.
    std::vector<std::set<std::string>> posts()
    {
        std::lock_guard lock(m_mutex);
        std::vector<std::set<std::string>> out;
        for (const std::string& body : std::exchange(m_posts, {})) {
            std::set<std::string> urls;
            for (const QJsonValue& v : QJsonDocument::fromJson(QByteArray::fromStdString(body))
                                           .object()[QStringLiteral("urlList")]
                                           .toArray())
                urls.insert(v.toString().toStdString());
            out.push_back(urls);
        }
        return out;
    }

    std::string db(const QString& file) const { return (m_home + QStringLiteral("/db/") + file).toStdString(); }
    std::string u(const char* path) const { return m_peer.url(path); }

    // URL -> field of each row of a project table file.
    std::map<std::string, std::string> rows(const char* file, const char* urlField, const char* field) const
    {
        TMyTable table;
        std::map<std::string, std::string> out;
        if (table.LoadFromFile(db(QStringLiteral("projects/proj_shop/") + QLatin1String(file))))
            for (int i = 0; i < table.RecordCount(); ++i)
                out[table.Records(i)->FieldByName(urlField)->AsString()] = table.Records(i)->FieldByName(field)->AsString();
        return out;
    }

    // url -> change, from `zephlon changes Shop --json`.
    std::map<std::string, std::string> changes() const
    {
        const Result r = run({QStringLiteral("changes"), QStringLiteral("Shop"), QStringLiteral("--json")});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        std::map<std::string, std::string> out;
        for (const QJsonValue& v : QJsonDocument::fromJson(r.out.toUtf8()).array())
            out[v.toObject()[QStringLiteral("url")].toString().toStdString()] =
                v.toObject()[QStringLiteral("change")].toString().toStdString();
        return out;
    }

    QTemporaryDir m_dir;
    QString m_home, m_site;
    HttpPeer m_peer;
    std::mutex m_mutex;
    std::map<std::string, std::pair<std::string, std::string>> m_pages;
    std::map<std::string, int> m_served;
    std::vector<std::string> m_posts;
    bool m_refuse = false;
};

TEST_F(CliChangesTest, TheSecondChangedRunSendsOnlyWhatChangedInOnePost)
{
    put("/", "Home", {"a.html", "b.html", "c.html"});
    put("/a.html", "A", {});
    put("/b.html", "B", {});
    put("/c.html", "C", {});
    ASSERT_EQ(run({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Shop"), QStringLiteral("--url"), m_site}).code, 0);
    {
        TEngineTable engines;
        ASSERT_TRUE(engines.LoadFromFile(db(QStringLiteral("engine.pdb"))));
        engines.EmptyTable();
        engines.Append();
        engines.FieldByName("ENGINE_ID")->SetAsString("indexnow");
        engines.FieldByName("SUBMITURL")->SetAsString(m_peer.url("/indexnow"));
        engines.FieldByName("PARAMS")->SetAsString(R"({"host":$host,"key":$indexnowkey,"urlList":$urllist})");
        engines.FieldByName("METHOD")->SetAsString("JSON");
        engines.FieldByName("SUCCESS")->SetAsString("HTTP:200,202");
        engines.FieldByName("REALCOUNT")->SetAsString("1");
        engines.Post();
        ASSERT_TRUE(engines.SaveToFile(db(QStringLiteral("engine.pdb"))));
    }
    const QStringList spider = {QStringLiteral("spider"), QStringLiteral("Shop"), QStringLiteral("--yes")};
    const QStringList submit = {QStringLiteral("submit"),  QStringLiteral("Shop"),          QStringLiteral("--changed"),
                                QStringLiteral("--engines"), QStringLiteral("indexnow"), QStringLiteral("--no-key-check")};
    Result r = run(spider);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Never submitted: every page is new, and all go in one POST.
    EXPECT_EQ(changes(), (std::map<std::string, std::string>{
                             {u("/"), "new"}, {u("/a.html"), "new"}, {u("/b.html"), "new"}, {u("/c.html"), "new"}}));
    r = run(submit);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(posts(), (std::vector<std::set<std::string>>{{u("/"), u("/a.html"), u("/b.html"), u("/c.html")}}));
    EXPECT_TRUE(changes().empty());
    r = run(submit);
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Nothing changed"))) << r.err.toStdString();
    EXPECT_TRUE(posts().empty());

    // One page changed (and links to an added one), one removed, one untouched.
    put("/a.html", "A again", {"d.html"});
    put("/d.html", "D", {});
    remove("/c.html");
    served();
    r = run(spider);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(served(), (std::map<std::string, int>{
                            {"/", 304}, {"/a.html", 200}, {"/b.html", 304}, {"/c.html", 404}, {"/d.html", 200}}));
    r = run(submit);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(posts(), (std::vector<std::set<std::string>>{{u("/a.html"), u("/d.html"), u("/c.html")}}));
    EXPECT_EQ(rows("lnk_stat.pdb", "LinkUrl", "Status"),
              (std::map<std::string, std::string>{
                  {u("/a.html"), "Registered"}, {u("/d.html"), "Registered"}, {u("/c.html"), "Registered"}}));
    const std::map<std::string, std::string> submitted = rows("submitted.pdb", "URL", "HASH");
    EXPECT_EQ(submitted.size(), 4u);
    EXPECT_FALSE(submitted.count(u("/c.html")));
    EXPECT_EQ(submitted.at(u("/a.html")), rows("audit.pdb", "URL", "HASH").at(u("/a.html")));

    // A refused submission leaves the base where it was: the page goes again next time.
    put("/b.html", "B again", {});
    ASSERT_EQ(run(spider).code, 0);
    m_refuse = true;
    r = run(submit);
    EXPECT_EQ(r.code, 3) << r.err.toStdString();
    EXPECT_EQ(posts(), (std::vector<std::set<std::string>>{{u("/b.html")}}));
    EXPECT_EQ(rows("submitted.pdb", "URL", "HASH"), submitted);
    EXPECT_EQ(changes(), (std::map<std::string, std::string>{{u("/b.html"), "changed"}}));
}

} // namespace
