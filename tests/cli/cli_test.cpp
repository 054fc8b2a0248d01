// The program run as `zephlon VERB` in a subprocess, on a temporary home.
#include "platform/instance_lock.h"
#include "record_store/tables.h"
#include "support/http_peer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <mutex>
#include <set>

namespace {

struct Result {
    int code = -1;
    QString out;
    QString err;
};

class CliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_home = m_dir.path() + QStringLiteral("/home");
        QDir().mkpath(m_dir.path() + QStringLiteral("/tmp"));
    }

    // The lock, the settings and the home all live in the test's folder.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), m_dir.path() + QStringLiteral("/tmp"));
        env.insert(QStringLiteral("HOME"), m_dir.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.path() + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.path() + QStringLiteral("/data"));
        env.insert(QStringLiteral("ZEPHLON_DATA_DIR"), QStringLiteral(ZEPHLON_BINARY_DIR "/data"));
        env.remove(QStringLiteral("ZEPHLON_HOME"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        return env;
    }

    void start(QProcess& process, const QStringList& args, const QString& home = {}) const
    {
        process.setProcessEnvironment(environment());
        process.start(QStringLiteral(ZEPHLON_BINARY_DIR "/zephlon"),
                      QStringList{QStringLiteral("--home"), home.isEmpty() ? m_home : home} + args);
        ASSERT_TRUE(process.waitForStarted(5000));
    }

    Result run(const QStringList& args, int timeoutMs = 60000, const QString& home = {}) const
    {
        QProcess process;
        start(process, args, home);
        Result r;
        if (!process.waitForFinished(timeoutMs)) {
            process.kill();
            process.waitForFinished();
        }
        r.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        r.out = QString::fromUtf8(process.readAllStandardOutput());
        r.err = QString::fromUtf8(process.readAllStandardError());
        return r;
    }

    std::string db(const QString& file) const { return (m_home + QStringLiteral("/db/") + file).toStdString(); }

    // Replaces the engine database with engines that submit to the peer.
    void loopbackEngines(const std::vector<std::pair<std::string, std::string>>& idAndPath)
    {
        TEngineTable engines;
        ASSERT_TRUE(engines.LoadFromFile(db(QStringLiteral("engine.pdb"))));
        engines.EmptyTable();
        for (const auto& [id, path] : idAndPath) {
            engines.Append();
            engines.FieldByName("ENGINE_ID")->SetAsString(id);
            engines.FieldByName("SUBMITURL")->SetAsString(m_peer.url(path));
            engines.FieldByName("PARAMS")->SetAsString("u=$url");
            engines.FieldByName("METHOD")->SetAsString("GET");
            engines.FieldByName("SUCCESS")->SetAsString("Thanks");
            engines.FieldByName("REALCOUNT")->SetAsString("1");
            engines.FieldByName("CLASS_ID")->SetAsString("1");
            engines.Post();
        }
        ASSERT_TRUE(engines.SaveToFile(db(QStringLiteral("engine.pdb"))));
    }

    // Rows of a project table file as "field1|field2|...".
    std::vector<std::string> rows(const QString& file, const std::vector<const char*>& fields) const
    {
        TMyTable table;
        std::vector<std::string> out;
        if (!table.LoadFromFile(db(QStringLiteral("projects/") + file)))
            return out;
        for (int i = 0; i < table.RecordCount(); ++i) {
            std::string line;
            for (const char* f : fields)
                line += (line.empty() ? "" : "|") + table.Records(i)->FieldByName(f)->AsString();
            out.push_back(line);
        }
        return out;
    }

    // Every file under the home with its modification time and contents.
    std::map<QString, QByteArray> snapshot() const
    {
        std::map<QString, QByteArray> files;
        QDirIterator it(m_home, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            files[path] = it.fileInfo().lastModified().toString(Qt::ISODateWithMs).toUtf8() + f.readAll();
        }
        return files;
    }

    QString page(const QStringList& links) const
    {
        QString html = QStringLiteral("<html><body>");
        for (const QString& l : links)
            html += QStringLiteral("<a href=\"%1\">x</a>").arg(l);
        return html + QStringLiteral("</body></html>");
    }

    void servePage(const std::string& path, const QStringList& links)
    {
        const std::string html = page(links).toStdString();
        m_peer.server().Get(path, [html](const httplib::Request&, httplib::Response& res) {
            res.set_content(html, "text/html");
        });
    }

    QTemporaryDir m_dir;
    QString m_home;
    HttpPeer m_peer;
};

TEST_F(CliTest, TourFromNewProjectThroughCrawlAndRunToStatistics)
{
    servePage("/", {QStringLiteral("a.html"), QStringLiteral("b.html"), QStringLiteral("mailto:x@example.org")});
    servePage("/a.html", {QStringLiteral("c.html"), QStringLiteral("/")});
    servePage("/b.html", {});
    servePage("/c.html", {});
    m_peer.server().Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("Thanks!", "text/html"); });
    m_peer.server().Get("/no", [](const httplib::Request&, httplib::Response& res) { res.set_content("Sorry", "text/html"); });
    m_peer.start();
    const QString site = QString::fromStdString(m_peer.url("/"));

    Result r = run({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("My Shop"), QStringLiteral("--url"),
                    site, QStringLiteral("--keywords"), QStringLiteral("shoes, boots")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    loopbackEngines({{"good", "/ok"}, {"bad", "/no"}});

    r = run({QStringLiteral("spider"), QStringLiteral("my shop"), QStringLiteral("--levels"), QStringLiteral("3")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList pages = {site, site + QStringLiteral("a.html"), site + QStringLiteral("b.html"),
                               site + QStringLiteral("c.html")};
    for (const QString& p : pages)
        EXPECT_TRUE(r.out.contains(p)) << r.out.toStdString();
    EXPECT_EQ(rows(QStringLiteral("proj_my shop/links.pdb"), {"Url"}).size(), 4u);

    // A mistyped start address finds nothing and leaves the list alone.
    r = run({QStringLiteral("spider"), QStringLiteral("my shop"), QStringLiteral("--url"), QStringLiteral("http://127.0.0.1:1/"),
             QStringLiteral("--yes")});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(rows(QStringLiteral("proj_my shop/links.pdb"), {"Url"}).size(), 4u);
    // A limit that stops the crawl says so.
    r = run({QStringLiteral("spider"), QStringLiteral("my shop"), QStringLiteral("--url"), site, QStringLiteral("--max-links"),
             QStringLiteral("2"), QStringLiteral("--yes")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Stopped: limit of 2 pages reached."))) << r.err.toStdString();
    EXPECT_EQ(rows(QStringLiteral("proj_my shop/links.pdb"), {"Url"}).size(), 2u);
    r = run({QStringLiteral("spider"), QStringLiteral("my shop"), QStringLiteral("--max-links"), QStringLiteral("100"),
             QStringLiteral("--yes")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(rows(QStringLiteral("proj_my shop/links.pdb"), {"Url"}).size(), 4u);
    // A site without broken links audits clean.
    EXPECT_EQ(run({QStringLiteral("audit"), QStringLiteral("My Shop")}).code, 0);
    const Result spiderHelp = run({QStringLiteral("spider"), QStringLiteral("--help")});
    EXPECT_TRUE(spiderHelp.out.contains(QStringLiteral("100 in a project made with project new"))) << spiderHelp.out.toStdString();

    r = run({QStringLiteral("submit"), QStringLiteral("My Shop"), QStringLiteral("--engines"), QStringLiteral("good,bad"),
             QStringLiteral("--json")});
    EXPECT_EQ(r.code, 3) << r.err.toStdString();  // the run finished, with failed results
    EXPECT_EQ(r.out.count(QLatin1Char('\n')), 8) << r.out.toStdString();

    // What the run left on disk: one row per URL and engine of the latest run.
    std::map<std::string, int> stored;
    for (const std::string& row : rows(QStringLiteral("proj_my shop/lnk_stat.pdb"), {"Engine_id", "Status", "LastSub"}))
        ++stored[row];
    EXPECT_EQ(stored, (std::map<std::string, int>{{"bad|Failed Registration|true", 4}, {"good|Registered|true", 4}}));

    r = run({QStringLiteral("stats"), QStringLiteral("My Shop"), QStringLiteral("--json")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonArray lines = QJsonDocument::fromJson(r.out.toUtf8()).array();
    ASSERT_EQ(lines.size(), 8) << r.out.toStdString();
    std::map<std::string, int> shown;
    for (const QJsonValue& line : lines) {
        const QJsonObject o = line.toObject();
        EXPECT_TRUE(pages.contains(o[QStringLiteral("url")].toString()));
        ++shown[(o[QStringLiteral("engine")].toString() + QLatin1Char('|') + o[QStringLiteral("status")].toString()).toStdString()];
        // A failure keeps its reason; a registration has none.
        EXPECT_EQ(o[QStringLiteral("reason")].toString(),
                  o[QStringLiteral("engine")].toString() == QLatin1String("bad") ? QStringLiteral("answer without the success text")
                                                                                  : QString());
    }
    EXPECT_EQ(shown, (std::map<std::string, int>{{"bad|Failed Registration", 4}, {"good|Registered", 4}}));

    r = run({QStringLiteral("stats"), QStringLiteral("My Shop"), QStringLiteral("--summary"), QStringLiteral("--tsv")});
    ASSERT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("URL\tStatus\tCount\n")));
    EXPECT_TRUE(r.out.contains(site + QStringLiteral("b.html\tRegistered\t1\n"))) << r.out.toStdString();
    // It ends with the totals per status.
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("Total\tRegistered\t4\nTotal\tFailed Registration\t4\n")))
        << r.out.toStdString();

    // A re-submission of the failures goes to the failing engine only, with
    // no engine named (the project has none assigned): the last run's.
    r = run({QStringLiteral("submit"), QStringLiteral("My Shop"), QStringLiteral("--resubmit"), QStringLiteral("failed"),
             QStringLiteral("--tsv")});
    EXPECT_EQ(r.code, 3) << r.err.toStdString();
    EXPECT_EQ(rows(QStringLiteral("proj_my shop/lnk_stat.pdb"), {"Engine_id"}),
              std::vector<std::string>(4, "bad"));

    // Verbs that only read leave every file of the home as it was.
    const std::map<QString, QByteArray> before = snapshot();
    for (const QStringList& reading :
         {QStringList{QStringLiteral("stats"), QStringLiteral("My Shop"), QStringLiteral("--summary")},
          QStringList{QStringLiteral("urls"), QStringLiteral("My Shop")},
          QStringList{QStringLiteral("project"), QStringLiteral("show"), QStringLiteral("My Shop")},
          QStringList{QStringLiteral("engines")}, QStringList{QStringLiteral("projects")}})
        EXPECT_EQ(run(reading).code, 0) << reading.join(u' ').toStdString();
    EXPECT_TRUE(before == snapshot());

    r = run({QStringLiteral("projects"), QStringLiteral("--json")});
    ASSERT_EQ(r.code, 0);
    const QJsonObject listed = QJsonDocument::fromJson(r.out.toUtf8()).array().at(0).toObject();
    EXPECT_EQ(listed[QStringLiteral("name")].toString(), QStringLiteral("My Shop"));
    // JSON keeps the kinds: numbers, booleans and ISO 8601 dates with their offset.
    EXPECT_EQ(listed[QStringLiteral("urls")], QJsonValue(4));
    EXPECT_TRUE(listed[QStringLiteral("id")].isDouble());
    const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d[+-]\\d\\d:\\d\\d$"));
    const QString lastRun = listed[QStringLiteral("last_run")].toString();
    EXPECT_TRUE(iso.match(lastRun).hasMatch()) << lastRun.toStdString();
    EXPECT_LT(std::abs(QDateTime::fromString(lastRun, Qt::ISODate).secsTo(QDateTime::currentDateTime())), 600)
        << lastRun.toStdString();
    r = run({QStringLiteral("urls"), QStringLiteral("My Shop"), QStringLiteral("--json")});
    const QJsonObject url = QJsonDocument::fromJson(r.out.toUtf8()).array().at(0).toObject();
    EXPECT_TRUE(url[QStringLiteral("id")].isDouble()) << r.out.toStdString();
    EXPECT_TRUE(url[QStringLiteral("selected")].isBool()) << r.out.toStdString();
    EXPECT_TRUE(iso.match(url[QStringLiteral("last_submit")].toString()).hasMatch()) << r.out.toStdString();
    r = run({QStringLiteral("stats"), QStringLiteral("My Shop"), QStringLiteral("--summary"), QStringLiteral("--json")});
    const QJsonArray summary = QJsonDocument::fromJson(r.out.toUtf8()).array();
    ASSERT_FALSE(summary.isEmpty());
    EXPECT_EQ(summary.last().toObject()[QStringLiteral("count")], QJsonValue(4)) << r.out.toStdString();
    // Text keeps the program's own date form.
    r = run({QStringLiteral("projects")});
    EXPECT_FALSE(r.out.contains(lastRun.left(10))) << r.out.toStdString();
}

// A site with a disallowed page, a noindex page, a canonical duplicate, a
// redirect loop and pages that are missing or fail, linked from several pages.
TEST_F(CliTest, AuditAndSitemapOfASiteWithPlantedFaults)
{
    m_peer.server().Get("/robots.txt", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("User-agent: *\nDisallow: /private/\n", "text/plain");
    });
    servePage("/", {QStringLiteral("a.html"), QStringLiteral("private/p.html"), QStringLiteral("hidden.html"),
                    QStringLiteral("copy.html"), QStringLiteral("loop.html"), QStringLiteral("missing.html"),
                    QStringLiteral("fail.html")});
    servePage("/a.html", {QStringLiteral("missing.html"), QStringLiteral("fail.html")});
    servePage("/private/p.html", {});
    m_peer.server().Get("/hidden.html", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<meta name=robots content=noindex>", "text/html");
    });
    m_peer.server().Get("/copy.html", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<link rel=canonical href=a.html>", "text/html");
    });
    m_peer.server().Get("/loop.html", [](const httplib::Request&, httplib::Response& res) {
        res.status = 302;
        res.set_header("Location", "/loop.html?again=1");
    });
    m_peer.server().Get("/fail.html", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    m_peer.start();
    const QString site = QString::fromStdString(m_peer.url("/"));
    ASSERT_EQ(run({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Faults"), QStringLiteral("--url"), site})
                  .code,
              0);
    // No crawl yet: no audit to show.
    Result r = run({QStringLiteral("audit"), QStringLiteral("Faults")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("has no audit yet"))) << r.err.toStdString();

    r = run({QStringLiteral("spider"), QStringLiteral("Faults")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(rows(QStringLiteral("proj_faults/links.pdb"), {"Url"}),
              (std::vector<std::string>{m_peer.url("/"), m_peer.url("/a.html")}));

    r = run({QStringLiteral("audit"), QStringLiteral("Faults"), QStringLiteral("--json")});
    EXPECT_EQ(r.code, 3) << r.err.toStdString();
    std::map<QString, QJsonObject> byUrl;
    for (const QJsonValue& v : QJsonDocument::fromJson(r.out.toUtf8()).array())
        byUrl[v.toObject()[QStringLiteral("url")].toString()] = v.toObject();
    auto verdict = [&](const char* path) { return byUrl[QString::fromStdString(m_peer.url(path))][QStringLiteral("verdict")].toString(); };
    EXPECT_EQ(verdict("/private/p.html"), QStringLiteral("disallowed by robots.txt"));
    EXPECT_EQ(verdict("/hidden.html"), QStringLiteral("noindex"));
    EXPECT_EQ(verdict("/copy.html"), QStringLiteral("not canonical"));
    EXPECT_EQ(verdict("/loop.html"), QStringLiteral("redirect loop"));
    EXPECT_EQ(verdict("/missing.html"), QStringLiteral("client error"));
    EXPECT_EQ(verdict("/fail.html"), QStringLiteral("server error"));
    const QJsonObject missing = byUrl[QString::fromStdString(m_peer.url("/missing.html"))];
    EXPECT_EQ(missing[QStringLiteral("status")].toInt(), 404);
    EXPECT_EQ(missing[QStringLiteral("referrers")].toArray(), (QJsonArray{site, site + QStringLiteral("a.html")}));
    EXPECT_EQ(byUrl[site][QStringLiteral("content_type")].toString(), QStringLiteral("text/html"));

    r = run({QStringLiteral("audit"), QStringLiteral("Faults"), QStringLiteral("--only"), QStringLiteral("broken"),
             QStringLiteral("--tsv")});
    EXPECT_EQ(r.code, 3);
    QStringList broken = r.out.split(u'\n', Qt::SkipEmptyParts);
    broken.removeFirst();
    for (QString& line : broken)
        line = line.section(u'\t', 0, 0);
    broken.sort();
    EXPECT_EQ(broken, (QStringList{site + QStringLiteral("fail.html"), site + QStringLiteral("loop.html"),
                                   site + QStringLiteral("missing.html")}));
    EXPECT_TRUE(r.err.contains(QStringLiteral("broken link: 3"))) << r.err.toStdString();
    EXPECT_EQ(run({QStringLiteral("audit"), QStringLiteral("Faults"), QStringLiteral("--only"), QStringLiteral("nonsense")}).code, 2);

    const QString out = m_dir.path() + QStringLiteral("/maps");
    QDir().mkpath(out);
    r = run({QStringLiteral("sitemap"), QStringLiteral("Faults"), QStringLiteral("--out"), out});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Sitemap: %1sitemap.xml").arg(site))) << r.err.toStdString();
    QFile map(out + QStringLiteral("/sitemap.xml"));
    ASSERT_TRUE(map.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(map.readAll());
    EXPECT_EQ(xml.count(QStringLiteral("<loc>")), 2);
    EXPECT_TRUE(xml.contains(QStringLiteral("<loc>%1a.html</loc>").arg(site)));

}

// An IndexNow run checks the site's key file first and stops, naming the
// file, its content and its place; --no-key-check sends anyway, one request
// for every URL of the site.
TEST_F(CliTest, SubmitChecksTheKeyFileBeforeAnIndexNowRun)
{
    std::vector<std::string> bodies;
    std::mutex mutex;
    m_peer.server().Post("/indexnow", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex);
        bodies.push_back(req.body);
        res.status = 202;
    });
    m_peer.start();
    const QString site = QString::fromStdString(m_peer.url("/"));
    ASSERT_EQ(run({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Keyed"), QStringLiteral("--url"), site}).code, 0);
    ASSERT_EQ(run({QStringLiteral("urls"), QStringLiteral("Keyed"), QStringLiteral("add"), site + QStringLiteral("a"),
                   site + QStringLiteral("b")})
                  .code,
              0);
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
    const QStringList submit = {QStringLiteral("submit"), QStringLiteral("Keyed"), QStringLiteral("--engines"),
                                QStringLiteral("indexnow")};
    Result r = run(submit);
    EXPECT_EQ(r.code, 1) << r.err.toStdString();
    const std::vector<std::string> keys = [&] {
        TMyTable projects;
        std::vector<std::string> out;
        if (projects.LoadFromFile(db(QStringLiteral("project.pdb"))))
            for (int i = 0; i < projects.RecordCount(); ++i)
                if (projects.Records(i)->FieldByName("Name")->AsString() == "Keyed")
                    out.push_back(projects.Records(i)->FieldByName("INDEXNOWKEY")->AsString());
        return out;
    }();
    ASSERT_EQ(keys.size(), 1u);
    ASSERT_FALSE(keys[0].empty()) << "the key named is kept for the next run";
    const QString key = QString::fromStdString(keys[0]);
    EXPECT_TRUE(r.err.contains(key + QStringLiteral(".txt"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("root folder"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("--no-key-check"))) << r.err.toStdString();
    EXPECT_TRUE(bodies.empty());

    r = run(submit + QStringList{QStringLiteral("--no-key-check")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    ASSERT_EQ(bodies.size(), 1u);
    const QJsonObject body = QJsonDocument::fromJson(QByteArray::fromStdString(bodies[0])).object();
    EXPECT_EQ(body[QStringLiteral("key")].toString(), key);
    EXPECT_EQ(body[QStringLiteral("host")].toString(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(body[QStringLiteral("urlList")].toArray().size(), 2);
}

TEST_F(CliTest, BadInputGivesOneLineAndItsExitCode)
{
    ASSERT_EQ(run({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Kept"), QStringLiteral("--url"),
                   QStringLiteral("http://127.0.0.1:1/")})
                  .code,
              0);
    const auto words = [](const char* line) { return QString::fromLatin1(line).split(u' ', Qt::SkipEmptyParts); };
    const struct {
        const char* args;
        int code;
        const char* says;
    } cases[] = {
        {"frobnicate", 2, "Unknown verb 'frobnicate'"},
        {"spider", 2, "missing arguments"},
        {"projects extra", 2, "unexpected argument 'extra'"},
        {"projects --frob", 2, "Unknown option '--frob'"},
        {"projects --json --tsv", 2, "exclude each other"},
        {"spider Kept --max-links", 2, "--max-links needs a value"},
        {"spider Kept --max-links ten", 2, "'ten' is not a whole number"},
        {"spider Kept --max-links 0", 2, "--max-links: '0' is not a whole number from 1 to 1000000."},
        {"spider Kept --max-links 1000001", 2, "from 1 to 1000000"},
        {"spider Kept --levels 1000001", 2, "--levels: '1000001' is not a whole number from 0 to 1000000."},
        {"spider Kept --local /nowhere/index.html --base http://127.0.0.1:1/", 2, "Directory does not exist."},
        {"spider Kept --url http://127.0.0.1:1/", 1, "The crawl found no page; the project's URLs are as they were"},
        {"submit Kept --resubmit some", 2, "--resubmit takes failed or all"},
        {"submit Kept --engines nosuch", 1, "No engine 'nosuch'"},
        {"project new default --url http://127.0.0.1:1/", 2, "Project name 'default' not allowed."},
        {"project new kept --url http://127.0.0.1:1/", 2, "Project with name 'kept' aready exist."},
        {"project new a/b --url http://127.0.0.1:1/", 2, "Incorect project name."},
        {"project new Other", 2, "needs --url"},
        {"project new Other --url ftp://x", 2, "not an http:// or https:// address"},
        {"project set Kept Nonsense=1", 2, "No setting 'Nonsense'"},
        {"project delete Kept", 1, "Give --yes"},
        {"stats Missing", 1, "No project named 'Missing'"},
        {"urls Kept delete http://127.0.0.1:1/nope", 1, "has no URL"},
        {"engines --class Nope", 1, "No engine class 'Nope'"},
    };
    for (const auto& c : cases) {
        const Result r = run(words(c.args));
        EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << c.args << "\n" << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(QLatin1String("\n\n"))) << c.args;
    }
    // Nothing above changed the project; a confirmed delete does.
    EXPECT_EQ(run({QStringLiteral("project"), QStringLiteral("show"), QStringLiteral("Kept")}).code, 0);
    EXPECT_EQ(run({QStringLiteral("project"), QStringLiteral("delete"), QStringLiteral("Kept"), QStringLiteral("--yes")}).code, 0);
    EXPECT_FALSE(QDir(m_home + QStringLiteral("/db/projects/proj_kept")).exists());
    EXPECT_EQ(run({QStringLiteral("stats"), QStringLiteral("Kept")}).code, 1);

    const Result version = run({QStringLiteral("--version")});
    EXPECT_EQ(version.code, 0);
    EXPECT_TRUE(version.out.startsWith(QStringLiteral("zephlon 6.")));
    const Result help = run({QStringLiteral("submit"), QStringLiteral("--help")});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("--resubmit failed|all")));
}

TEST_F(CliTest, WritingVerbRefusedWhileAnotherProcessHoldsTheLock)
{
    ASSERT_EQ(run({QStringLiteral("projects")}).code, 0);  // fills the home
    InstanceLock held(InstanceLock::pathInHome(m_home));
    ASSERT_EQ(held.tryLock(), InstanceLock::Result::Acquired);

    const Result refused = run({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Blocked"),
                                QStringLiteral("--url"), QStringLiteral("http://127.0.0.1:1/")});
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("is in use by process"))) << refused.err.toStdString();
    EXPECT_FALSE(QDir(m_home + QStringLiteral("/db/projects/proj_blocked")).exists());
    // Reading needs no lock.
    EXPECT_EQ(run({QStringLiteral("projects")}).code, 0);

    held.unlock();
    EXPECT_EQ(run({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Blocked"), QStringLiteral("--url"),
                   QStringLiteral("http://127.0.0.1:1/")})
                  .code,
              0);
}

TEST_F(CliTest, ProgramOptionsBeforeTheVerbStillRunTheVerb)
{
    ASSERT_EQ(run({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Front"), QStringLiteral("--url"),
                   QStringLiteral("http://127.0.0.1:1/")})
                  .code,
              0);
    // run() puts --home first; these put more before the verb, as a script would.
    const QStringList orders[] = {
        {QStringLiteral("--json"), QStringLiteral("projects")},
        {QStringLiteral("--json"), QStringLiteral("--yes"), QStringLiteral("-DEBUG"), QStringLiteral("projects")},
        {QStringLiteral("projects"), QStringLiteral("--json")},
    };
    for (const QStringList& args : orders) {
        const Result r = run(args);
        EXPECT_EQ(r.code, 0) << args.join(u' ').toStdString() << "\n" << r.err.toStdString();
        const QJsonArray listed = QJsonDocument::fromJson(r.out.toUtf8()).array();
        ASSERT_EQ(listed.size(), 1) << args.join(u' ').toStdString() << "\n" << r.out.toStdString();
        EXPECT_EQ(listed.at(0).toObject()[QStringLiteral("name")].toString(), QStringLiteral("Front"));
    }
    const Result tsv = run({QStringLiteral("--tsv"), QStringLiteral("urls"), QStringLiteral("Front")});
    EXPECT_EQ(tsv.code, 0) << tsv.err.toStdString();
    EXPECT_TRUE(tsv.out.startsWith(QStringLiteral("ID\tURL\t"))) << tsv.out.toStdString();

    // The debug switch needs its dash: a bare word is a verb, and the message says how to write it.
    const Result bare = run({QStringLiteral("DEBUG")});
    EXPECT_EQ(bare.code, 2);
    EXPECT_TRUE(bare.err.contains(QStringLiteral("-DEBUG"))) << bare.err.toStdString();
}

TEST_F(CliTest, WindowProgramWithoutADisplaySaysSoAndNamesTheWaysOut)
{
    const QStringList displays[] = {{}, {QStringLiteral("DISPLAY"), QStringLiteral(":97")}};
    for (const QStringList& display : displays) {
        QProcess process;
        QProcessEnvironment env = environment();
        if (!display.isEmpty())
            env.insert(display[0], display[1]);  // named, but no server there
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(ZEPHLON_BINARY_DIR "/zephlon"), {QStringLiteral("--home"), m_home});
        ASSERT_TRUE(process.waitForFinished(60000));
        const QString err = QString::fromUtf8(process.readAllStandardError());
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << err.toStdString();
        EXPECT_EQ(process.exitCode(), 1) << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("No display"))) << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("zephlon VERB"))) << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("xvfb-run"))) << err.toStdString();
        EXPECT_FALSE(err.contains(QStringLiteral("Reinstalling"))) << err.toStdString();
    }
}

TEST_F(CliTest, EachHomeHasItsOwnLockAndARefusalNamesWhoHoldsIt)
{
    const QString other = m_dir.path() + QStringLiteral("/other-home");
    const auto newProject = [this](const QString& home, const QString& name) {
        return run({QStringLiteral("project"), QStringLiteral("new"), name, QStringLiteral("--url"),
                    QStringLiteral("http://127.0.0.1:1/")},
                   60000, home);
    };
    ASSERT_EQ(newProject(m_home, QStringLiteral("Mine")).code, 0);
    ASSERT_EQ(newProject(other, QStringLiteral("Theirs")).code, 0);

    // This process holds the first home, as the window program would.
    InstanceLock held(InstanceLock::pathInHome(m_home));
    ASSERT_EQ(held.tryLock(), InstanceLock::Result::Acquired);
    const Result refused = run({QStringLiteral("urls"), QStringLiteral("Mine"), QStringLiteral("add"),
                                QStringLiteral("http://127.0.0.1:1/a")});
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("process %1").arg(QCoreApplication::applicationPid())))
        << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(QDir::toNativeSeparators(m_home))) << refused.err.toStdString();
    EXPECT_TRUE(rows(QStringLiteral("proj_mine/links.pdb"), {"Url"}).empty());

    // The other home is not held: its writer goes ahead meanwhile.
    const Result beside = run({QStringLiteral("urls"), QStringLiteral("Theirs"), QStringLiteral("add"),
                               QStringLiteral("http://127.0.0.1:1/b")},
                              60000, other);
    EXPECT_EQ(beside.code, 0) << beside.err.toStdString();
    TLinksTable links;
    ASSERT_TRUE(links.LoadFromFile((other + QStringLiteral("/db/projects/proj_theirs/links.pdb")).toStdString()));
    EXPECT_EQ(links.RecordCount(), 1);
    held.unlock();

    // A lock that cannot be taken at all refuses the writer; nothing runs unguarded.
    ASSERT_TRUE(QDir().mkpath(InstanceLock::pathInHome(m_home)));
    const Result blocked = run({QStringLiteral("urls"), QStringLiteral("Mine"), QStringLiteral("add"),
                                QStringLiteral("http://127.0.0.1:1/c")});
    EXPECT_EQ(blocked.code, 1);
    EXPECT_TRUE(blocked.err.contains(QStringLiteral("Cannot take the lock"))) << blocked.err.toStdString();
    EXPECT_TRUE(rows(QStringLiteral("proj_mine/links.pdb"), {"Url"}).empty());
}

TEST_F(CliTest, ManyParallelWritersOnOneHomeKeepEveryRow)
{
    for (const char* name : {"Left", "Right"})
        ASSERT_EQ(run({QStringLiteral("project"), QStringLiteral("new"), QString::fromLatin1(name), QStringLiteral("--url"),
                       QStringLiteral("http://127.0.0.1:1/")})
                      .code,
                  0);
    // 2 x 200 writers at once, each waiting its turn; each writes its exit code when it ends.
    const QString script = QStringLiteral(
        "for i in $(seq 1 200); do\n"
        "  ( \"$Z\" --home \"$H\" --wait 600 urls Left add \"http://left.example/$i\" >/dev/null 2>>\"$LOG\";"
        " echo \"$?\" >>\"$CODES\" ) &\n"
        "  ( \"$Z\" --home \"$H\" urls Right add \"http://right.example/$i\" --wait 600 >/dev/null 2>>\"$LOG\";"
        " echo \"$?\" >>\"$CODES\" ) &\n"
        "done\n"
        "wait\n"
        "grep -c . \"$CODES\"; grep -vc '^0$' \"$CODES\"\n");
    QProcess shell;
    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("Z"), QStringLiteral(ZEPHLON_BINARY_DIR "/zephlon"));
    env.insert(QStringLiteral("H"), m_home);
    env.insert(QStringLiteral("LOG"), m_dir.path() + QStringLiteral("/writers.log"));
    env.insert(QStringLiteral("CODES"), m_dir.path() + QStringLiteral("/codes"));
    shell.setProcessEnvironment(env);
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
    ASSERT_TRUE(shell.waitForFinished(900000));
    QFile log(m_dir.path() + QStringLiteral("/writers.log"));
    log.open(QIODevice::ReadOnly);
    // Every writer ended, and every one with success.
    EXPECT_EQ(QString::fromUtf8(shell.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("400"), QStringLiteral("0")}))
        << log.readAll().left(2000).toStdString();
    for (const char* side : {"left", "right"}) {
        std::set<std::string> urls;
        for (const std::string& url : rows(QStringLiteral("proj_%1/links.pdb").arg(QLatin1String(side)), {"Url"}))
            urls.insert(url);
        EXPECT_EQ(urls.size(), 200u) << side;
        EXPECT_EQ(rows(QStringLiteral("proj_%1/links.pdb").arg(QLatin1String(side)), {"Url"}).size(), 200u) << side;
    }
}

TEST_F(CliTest, UrlsAndEnginesChosenOnTheCommandLineAreWhatASubmissionTakes)
{
    std::mutex mutex;
    std::vector<std::string> received;
    m_peer.server().Get("/ok", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex);
        received.push_back("good " + req.get_param_value("u"));
        res.set_content("Thanks", "text/html");
    });
    m_peer.server().Get("/no", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex);
        received.push_back("bad " + req.get_param_value("u"));
        res.set_content("Thanks", "text/html");
    });
    m_peer.start();
    const QString site = QString::fromStdString(m_peer.url("/"));
    const QString a = site + QStringLiteral("a"), b = site + QStringLiteral("b"), c = site + QStringLiteral("c");
    ASSERT_EQ(run({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Pick"), QStringLiteral("--url"), site}).code, 0);
    loopbackEngines({{"good", "/ok"}, {"bad", "/no"}});
    ASSERT_EQ(run({QStringLiteral("urls"), QStringLiteral("Pick"), QStringLiteral("add"), a, b, c}).code, 0);
    const auto selection = [this] { return rows(QStringLiteral("proj_pick/links.pdb"), {"Url", "Selected"}); };
    const std::string sa = a.toStdString(), sb = b.toStdString(), sc = c.toStdString();

    const struct {
        QStringList args;
        int code;
        std::vector<std::string> selected;
    } steps[] = {
        {{QStringLiteral("select"), a, c}, 0, {sa + "|true", sb + "|false", sc + "|true"}},
        {{QStringLiteral("unselect"), c}, 0, {sa + "|true", sb + "|false", sc + "|false"}},
        {{QStringLiteral("select"), b, site + QStringLiteral("nope")}, 1, {sa + "|true", sb + "|false", sc + "|false"}},
        {{QStringLiteral("select")}, 2, {sa + "|true", sb + "|false", sc + "|false"}},
        {{QStringLiteral("select"), a, QStringLiteral("--all")}, 2, {sa + "|true", sb + "|false", sc + "|false"}},
        {{QStringLiteral("select"), QStringLiteral("--all")}, 0, {sa + "|true", sb + "|true", sc + "|true"}},
        {{QStringLiteral("unselect"), QStringLiteral("--all")}, 0, {sa + "|false", sb + "|false", sc + "|false"}},
        {{QStringLiteral("select"), a}, 0, {sa + "|true", sb + "|false", sc + "|false"}},
    };
    for (const auto& step : steps) {
        const Result r = run(QStringList{QStringLiteral("urls"), QStringLiteral("Pick")} + step.args);
        EXPECT_EQ(r.code, step.code) << step.args.join(u' ').toStdString() << "\n" << r.err.toStdString();
        EXPECT_EQ(selection(), step.selected) << step.args.join(u' ').toStdString();
    }

    // Engines as the submission page stores them: eassign, and the class they belong to in cassign.
    const Result unknown = run({QStringLiteral("project"), QStringLiteral("engines"), QStringLiteral("Pick"),
                                QStringLiteral("--assign"), QStringLiteral("good,nosuch")});
    EXPECT_EQ(unknown.code, 2);
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("No engine 'nosuch'"))) << unknown.err.toStdString();
    EXPECT_TRUE(rows(QStringLiteral("proj_pick/eassign.pdb"), {"ENGINE_ID"}).empty());
    Result r = run({QStringLiteral("project"), QStringLiteral("engines"), QStringLiteral("Pick"), QStringLiteral("--assign"),
                    QStringLiteral("good")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(rows(QStringLiteral("proj_pick/eassign.pdb"), {"ENGINE_ID"}), std::vector<std::string>{"good"});
    EXPECT_EQ(rows(QStringLiteral("proj_pick/cassign.pdb"), {"CLASS_ID"}), std::vector<std::string>{"1"});
    r = run({QStringLiteral("project"), QStringLiteral("engines"), QStringLiteral("Pick"), QStringLiteral("--json")});
    std::map<std::string, bool> listed;
    for (const QJsonValue& v : QJsonDocument::fromJson(r.out.toUtf8()).array())
        if (v[QStringLiteral("type")].toString() == QLatin1String("engine"))
            listed[v[QStringLiteral("id")].toString().toStdString()] = v[QStringLiteral("assigned")].toBool();
    EXPECT_EQ(listed, (std::map<std::string, bool>{{"bad", false}, {"good", true}})) << r.out.toStdString();

    // A run with nothing named takes the checked URL and the assigned engine only.
    r = run({QStringLiteral("submit"), QStringLiteral("Pick")});
    EXPECT_NE(r.code, 1) << r.err.toStdString();
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(received, std::vector<std::string>{"good " + sa});
    }

    // --assign all: every engine of the checked classes; --classes none empties both.
    ASSERT_EQ(run({QStringLiteral("project"), QStringLiteral("engines"), QStringLiteral("Pick"), QStringLiteral("--assign"),
                   QStringLiteral("all")})
                  .code,
              0);
    EXPECT_EQ(rows(QStringLiteral("proj_pick/eassign.pdb"), {"ENGINE_ID"}), (std::vector<std::string>{"good", "bad"}));
    ASSERT_EQ(run({QStringLiteral("project"), QStringLiteral("engines"), QStringLiteral("Pick"), QStringLiteral("--classes"),
                   QStringLiteral("none")})
                  .code,
              0);
    EXPECT_TRUE(rows(QStringLiteral("proj_pick/eassign.pdb"), {"ENGINE_ID"}).empty());
    EXPECT_TRUE(rows(QStringLiteral("proj_pick/cassign.pdb"), {"CLASS_ID"}).empty());
}

TEST_F(CliTest, SettingsByTheirNamesAndPasswordsNeverOnTheCommandLineNorShown)
{
    ASSERT_EQ(run({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Mail"), QStringLiteral("--url"),
                   QStringLiteral("http://127.0.0.1:1/")})
                  .code,
              0);
    // Runs with the given standard input and environment.
    const auto runWith = [this](const QStringList& args, const QByteArray& input, const QString& password = {}) {
        QProcess process;
        QProcessEnvironment env = environment();
        if (!password.isNull())
            env.insert(QStringLiteral("ZEPHLON_PASSWORD"), password);
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(ZEPHLON_BINARY_DIR "/zephlon"), QStringList{QStringLiteral("--home"), m_home} + args);
        process.write(input);
        process.closeWriteChannel();
        process.waitForFinished(60000);
        return Result{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                      QString::fromUtf8(process.readAllStandardError())};
    };
    const QStringList set = {QStringLiteral("project"), QStringLiteral("set"), QStringLiteral("Mail")};
    Result r = run(set + QStringList{QStringLiteral("ftp-host=ftp.example"), QStringLiteral("ftp-user=ann"),
                                     QStringLiteral("ftp-folder=/www"), QStringLiteral("ftp-port=2121"),
                                     QStringLiteral("report-recipients=a@x.example, b@x.example"),
                                     QStringLiteral("report-after-scheduled-run=yes")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();

    // Refused, and nothing changed: a password in argv (friendly or stored name), a bad number, an unknown name.
    const struct {
        QStringList args;
        const char* says;
    } refusals[] = {
        {set + QStringList{QStringLiteral("ftp-password=secret")}, "standard input"},
        {set + QStringList{QStringLiteral("FTPPasswd=secret")}, "never taken from the command line"},
        {set + QStringList{QStringLiteral("ftp-user=bob"), QStringLiteral("ftp-port=twenty")}, "not a whole number"},
        {set + QStringList{QStringLiteral("ftp-hots=x")}, "No setting 'ftp-hots'"},
        {{QStringLiteral("settings"), QStringLiteral("set"), QStringLiteral("smtp-password=secret")}, "standard input"},
    };
    for (const auto& refusal : refusals) {
        r = run(refusal.args);
        EXPECT_EQ(r.code, 2) << refusal.args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(refusal.says))) << r.err.toStdString();
    }
    // A password typed on standard input, another from the environment.
    r = runWith(set + QStringList{QStringLiteral("ftp-password")}, "pw-one\n");
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    r = runWith({QStringLiteral("settings"), QStringLiteral("set"), QStringLiteral("smtp-server=127.0.0.1"),
                 QStringLiteral("smtp-port=2525"), QStringLiteral("smtp-user=u"), QStringLiteral("smtp-password"),
                 QStringLiteral("proxy=proxy.example"), QStringLiteral("mail-from=me@x.example")},
                {}, QStringLiteral("pw-two"));
    ASSERT_EQ(r.code, 0) << r.err.toStdString();

    // What the reports, uploads and mail read: the stored fields.
    EXPECT_EQ(rows(QStringLiteral("../project.pdb"), {"Name", "FTPUrl", "FtpUser", "FTPPath", "FTPPORT", "FTPPasswd",
                                                      "SENDEMAILSCHEDULER"})
                  .back(),
              "Mail|ftp.example|ann|/www|2121|pw-one|true");
    bool recipientsKept = false;
    for (const std::string& row : rows(QStringLiteral("../rep_sett.pdb"), {"EMAILS"}))
        recipientsKept = recipientsKept || row == "a@x.example\r\nb@x.example";
    EXPECT_TRUE(recipientsKept);
    EXPECT_EQ(rows(QStringLiteral("../system.pdb"), {"SMTPSer", "SMTPPort", "SMTPUSER", "SMTPPASS", "Proxy"}),
              std::vector<std::string>{"127.0.0.1|2525|u|pw-two|proxy.example"});

    // Shown by name, passwords as set or not set, in every form.
    r = run({QStringLiteral("project"), QStringLiteral("show"), QStringLiteral("Mail"), QStringLiteral("--json")});
    const QJsonObject shown = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_EQ(shown[QStringLiteral("ftp-host")].toString(), QStringLiteral("ftp.example"));
    EXPECT_EQ(shown[QStringLiteral("ftp-port")], QJsonValue(2121));
    EXPECT_EQ(shown[QStringLiteral("ftp-password")].toString(), QStringLiteral("set"));
    EXPECT_EQ(shown[QStringLiteral("report-recipients")].toString(), QStringLiteral("a@x.example, b@x.example"));
    EXPECT_EQ(shown[QStringLiteral("report-after-scheduled-run")], QJsonValue(true));
    const QString key = shown[QStringLiteral("indexnow-key")].toString();
    EXPECT_GE(key.size(), 8);
    EXPECT_TRUE(shown[QStringLiteral("indexnow-key-file")].toString().contains(key + QStringLiteral(".txt")));
    const QList<QStringList> shows = {
        {QStringLiteral("project"), QStringLiteral("show"), QStringLiteral("Mail")},
        {QStringLiteral("project"), QStringLiteral("show"), QStringLiteral("Mail"), QStringLiteral("--raw")},
        {QStringLiteral("project"), QStringLiteral("show"), QStringLiteral("Mail"), QStringLiteral("--tsv")},
        {QStringLiteral("settings")},
        {QStringLiteral("settings"), QStringLiteral("--json")},
    };
    for (const QStringList& args : shows) {
        r = run(args);
        EXPECT_EQ(r.code, 0) << args.join(u' ').toStdString() << r.err.toStdString();
        EXPECT_FALSE(r.out.contains(QStringLiteral("pw-one")) || r.out.contains(QStringLiteral("pw-two")))
            << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(QStringLiteral("set"))) << r.out.toStdString();
    }
    EXPECT_TRUE(run(shows[1]).out.contains(QStringLiteral("FTPUrl")));
    EXPECT_TRUE(run(shows[0]).out.contains(QStringLiteral("ftp-folder")));
    EXPECT_EQ(QJsonDocument::fromJson(run(shows[4]).out.toUtf8()).object()[QStringLiteral("smtp-password")].toString(),
              QStringLiteral("set"));
}

TEST_F(CliTest, InterruptDuringCrawlKeepsWhatWasFound)
{
    servePage("/", {QStringLiteral("a.html"), QStringLiteral("slow.html")});
    servePage("/a.html", {});
    HttpPeer* peer = &m_peer;
    m_peer.server().Get("/slow.html", [peer](const httplib::Request&, httplib::Response& res) {
        peer->stall();
        res.set_content("<html></html>", "text/html");
    });
    m_peer.start();
    const QString site = QString::fromStdString(m_peer.url("/"));
    ASSERT_EQ(run({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Slow"), QStringLiteral("--url"), site})
                  .code,
              0);

    QProcess crawl;
    start(crawl, {QStringLiteral("spider"), QStringLiteral("Slow"), QStringLiteral("--levels"), QStringLiteral("2")});
    // The progress on stderr names the page the crawl waits for.
    QString err;
    for (int i = 0; i < 200 && !err.contains(QStringLiteral("slow.html")); ++i) {
        crawl.waitForReadyRead(100);
        err += QString::fromUtf8(crawl.readAllStandardError());
    }
    ASSERT_TRUE(err.contains(QStringLiteral("slow.html"))) << err.toStdString();
    QThread::msleep(300);  // the crawl is now waiting for the stalled page
    ::kill(static_cast<pid_t>(crawl.processId()), SIGINT);
    ASSERT_TRUE(crawl.waitForFinished(15000));
    EXPECT_EQ(crawl.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(crawl.exitCode(), 130) << crawl.readAllStandardError().toStdString();
    // The pages read before the stop are the list.
    EXPECT_EQ(rows(QStringLiteral("proj_slow/links.pdb"), {"Url"}),
              (std::vector<std::string>{site.toStdString(), m_peer.url("/a.html")}));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
