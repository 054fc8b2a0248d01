// The external scheduler: `zephlon scheduler` and `zephlon tasks` as the real
// command-line program on a temporary home, engines on a loopback HTTP peer,
// the e-mailed log on a loopback SMTP peer.
#include "../support/http_peer.h"
#include "peers/ftp_server_peer.h"
#include "platform/instance_lock.h"
#include "record_store/my_table.h"
#include "record_store/schemas.h"
#include "record_store/tables.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// The loopback SMTP peer (aiosmtpd), requiring AUTH LOGIN as mailer/secret.
class SmtpPeer {
public:
    explicit SmtpPeer(const QString& dir) : m_dir(dir)
    {
        QDir().mkpath(dir);
        m_process.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(ZEPHLON_SOURCE_DIR "/tests/peers/smtp_peer.py"), dir});
        if (m_process.waitForStarted(10000) && m_process.waitForReadyRead(15000))
            m_port = m_process.readLine().trimmed().toInt();
    }
    ~SmtpPeer()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(2000);
    }
    int port() const { return m_port; }
    std::vector<std::string> messages() const
    {
        std::vector<std::string> out;
        for (int n = 1;; ++n) {
            std::ifstream in((m_dir + QStringLiteral("/%1.eml").arg(n)).toStdString(), std::ios::binary);
            if (!in)
                break;
            std::ostringstream text;
            text << in.rdbuf();
            out.push_back(text.str());
        }
        return out;
    }

private:
    QString m_dir;
    QProcess m_process;
    int m_port = 0;
};

struct Result {
    int code = -1;
    QString out, err;
};

class SchedulerCliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_home = m_dir.path() + QStringLiteral("/home");
        QDir().mkpath(m_dir.path() + QStringLiteral("/tmp"));
        auto handler = [this](const httplib::Request&, httplib::Response& res) {
            ++m_hits;
            if (m_slowMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(m_slowMs.load()));
            res.set_content("Thanks", "text/html");
        };
        m_peer.server().Get(".*", handler);
        m_peer.server().Post(".*", handler);
        m_peer.start();
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), m_dir.path() + QStringLiteral("/tmp"));
        env.insert(QStringLiteral("HOME"), m_dir.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.path() + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.path() + QStringLiteral("/data"));
        env.insert(QStringLiteral("ZEPHLON_DATA_DIR"), QStringLiteral(ZEPHLON_BINARY_DIR "/data"));
        env.insert(QStringLiteral("ZEPHLON_SCHEDULER_CHECK_MS"), QStringLiteral("200"));
        env.remove(QStringLiteral("ZEPHLON_HOME"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        return env;
    }

    void start(QProcess& process, const QStringList& args) const
    {
        process.setProcessEnvironment(environment());
        process.start(QStringLiteral(ZEPHLON_BINARY_DIR "/zephlon-cli"), QStringList{QStringLiteral("--home"), m_home} + args);
        ASSERT_TRUE(process.waitForStarted(5000));
    }

    Result run(const QStringList& args) const
    {
        QProcess process;
        start(process, args);
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
        }
        Result r;
        r.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        r.out = QString::fromUtf8(process.readAllStandardOutput());
        r.err = QString::fromUtf8(process.readAllStandardError());
        return r;
    }

    std::string db(const QString& file) const { return (m_home + QStringLiteral("/db/") + file).toStdString(); }

    template <typename F>
    void editTable(const QString& file, F change) const
    {
        TMyTable table;
        ASSERT_TRUE(table.LoadFromFile(db(file)));
        change(table);
        ASSERT_TRUE(table.SaveToFile(db(file)));
    }

    // The project "Shop": one selected URL, one engine on the peer, the
    // scheduler's e-mail on, its report going to the SMTP peer.
    void makeShop(int smtpPort)
    {
        ASSERT_EQ(run({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Shop"), QStringLiteral("--url"),
                       QStringLiteral("http://shop.test/")})
                      .code,
                  0);
        ASSERT_EQ(run({QStringLiteral("urls"), QStringLiteral("Shop"), QStringLiteral("add"), QStringLiteral("http://shop.test/a"),
                       QStringLiteral("http://shop.test/b")})
                      .code,
                  0);
        ASSERT_EQ(run({QStringLiteral("project"), QStringLiteral("set"), QStringLiteral("Shop"),
                       QStringLiteral("SENDEMAILSCHEDULER=TRUE")})
                      .code,
                  0);
        editTable(QStringLiteral("engine.pdb"), [this](TMyTable& engines) {
            engines.EmptyTable();
            engines.Append();
            engines.FieldByName("ENGINE_ID")->SetAsString("one");
            engines.FieldByName("SUBMITURL")->SetAsString(m_peer.url("/add"));
            engines.FieldByName("PARAMS")->SetAsString("u=$url");
            engines.FieldByName("METHOD")->SetAsString("GET");
            engines.FieldByName("SUCCESS")->SetAsString("Thanks");
            engines.FieldByName("REALCOUNT")->SetAsString("1");
            engines.Post();
        });
        editTable(QStringLiteral("projects/proj_shop/links.pdb"), [](TMyTable& links) {
            for (links.First(); !links.Eof(); links.Next())
                links.FieldByName("Selected")->SetAsString("true");
        });
        editTable(QStringLiteral("projects/proj_shop/eassign.pdb"), [](TMyTable& assigned) {
            assigned.EmptyTable();
            assigned.Append();
            assigned.FieldByName("ENGINE_ID")->SetAsString("one");
            assigned.Post();
        });
        editTable(QStringLiteral("project.pdb"), [this](TMyTable& projects) {
            ASSERT_TRUE(projects.Locate("NAME", "Shop"));
            m_shopId = projects.FieldByName("PROJ_ID")->AsString();
        });
        editTable(QStringLiteral("rep_sett.pdb"), [this](TMyTable& reports) {
            if (!reports.Locate("PROJ_ID", m_shopId)) {
                reports.Append();
                reports.FieldByName("PROJ_ID")->SetAsString(m_shopId);
            } else {
                reports.Edit();
            }
            reports.FieldByName("EMAILS")->SetAsString("boss@example.test");
            reports.Post();
        });
        editTable(QStringLiteral("system.pdb"), [smtpPort](TMyTable& system) {
            system.First();
            system.Edit();
            system.FieldByName("SMTPSer")->SetAsString("127.0.0.1");
            system.FieldByName("SMTPPort")->SetAsString(std::to_string(smtpPort));
            system.FieldByName("SMTPUSER")->SetAsString("mailer");
            system.FieldByName("SMTPPASS")->SetAsString("secret");
            system.Post();
        });
        QDir().mkpath(m_dir.path() + QStringLiteral("/config/Velk"));
        QFile settings(m_dir.path() + QStringLiteral("/config/Velk/Zephlon.conf"));
        ASSERT_TRUE(settings.open(QIODevice::Append));
        settings.write("[General]\nFromAddress=scheduler@example.test\n");
    }

    // The task table as saved: "PROJ_NAME|PERIOD|Submited" per row, and LASTTIME of the first.
    std::vector<std::string> tasks(double* firstLastTime = nullptr) const
    {
        TMyTable table(BuiltInSchema("schedul"));
        std::vector<std::string> out;
        EXPECT_TRUE(table.LoadFromFile(db(QStringLiteral("schedul.pdb"))));
        for (table.First(); !table.Eof(); table.Next()) {
            if (firstLastTime && out.empty())
                *firstLastTime = table.FieldByName("LASTTIME")->AsFloat();
            out.push_back(table.FieldByName("PROJ_NAME")->AsString() + "|" + table.FieldByName("PERIOD")->AsString() +
                          "|" + table.FieldByName("Submited")->AsString());
        }
        return out;
    }

    int statusRows() const
    {
        TMyTable table;
        EXPECT_TRUE(table.LoadFromFile(db(QStringLiteral("projects/proj_shop/lnk_stat.pdb"))));
        return table.RecordCount();
    }

    QTemporaryDir m_dir;
    QString m_home;
    HttpPeer m_peer;
    std::atomic<int> m_hits{0};
    std::atomic<int> m_slowMs{0};
    std::string m_shopId;
};

TEST_F(SchedulerCliTest, TasksAddListDueAndRemove)
{
    SmtpPeer smtp(m_dir.path() + QStringLiteral("/mail"));
    makeShop(smtp.port());
    Result r = run({QStringLiteral("tasks"), QStringLiteral("add"), QStringLiteral("Shop"), QStringLiteral("--at"),
                    QStringLiteral("2020-01-06 03:00"), QStringLiteral("--period"), QStringLiteral("1 Week"),
                    QStringLiteral("--notes"), QStringLiteral("weekly")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // A second task for the same project is refused; so is an unknown period.
    r = run({QStringLiteral("tasks"), QStringLiteral("add"), QStringLiteral("Shop")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("This project is already added!")));
    EXPECT_EQ(run({QStringLiteral("tasks"), QStringLiteral("add"), QStringLiteral("Shop"), QStringLiteral("--period"),
                   QStringLiteral("Sometimes")})
                  .code,
              2);
    double next = 0;
    EXPECT_EQ(tasks(&next), std::vector<std::string>{"Shop|1 Week|false"});
    // Past on adding: one week on, which is still past, so due.
    r = run({QStringLiteral("tasks"), QStringLiteral("due"), QStringLiteral("--tsv")});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.contains(QStringLiteral("Shop\t")) && r.out.contains(QStringLiteral("\t1 Week\tweekly\tNo\t")))
        << r.out.toStdString();
    EXPECT_EQ(run({QStringLiteral("tasks"), QStringLiteral("remove"), QStringLiteral("Shop")}).code, 0);
    EXPECT_TRUE(tasks().empty());
}

TEST_F(SchedulerCliTest, OnceRunsTheDueTaskAndMailsItsLog)
{
    SmtpPeer smtp(m_dir.path() + QStringLiteral("/mail"));
    ASSERT_GT(smtp.port(), 0);
    makeShop(smtp.port());
    ASSERT_EQ(run({QStringLiteral("tasks"), QStringLiteral("add"), QStringLiteral("Shop"), QStringLiteral("--at"),
                   QStringLiteral("2020-01-06 03:00"), QStringLiteral("--period"), QStringLiteral("Weekly")})
                  .code,
              0);
    const Result r = run({QStringLiteral("scheduler"), QStringLiteral("--once")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(m_hits.load(), 2);  // both URLs on the one engine
    EXPECT_TRUE(r.out.contains(QStringLiteral("Begin project submit: (") + QString::fromStdString(m_shopId) +
                               QStringLiteral(") Shop [")))
        << r.out.toStdString();
    double next = 0;
    EXPECT_EQ(tasks(&next), std::vector<std::string>{"Shop|Weekly|true"});
    EXPECT_GT(next, 44000.0);  // moved past today in one go
    EXPECT_EQ(statusRows(), 2);

    const std::vector<std::string> mails = smtp.messages();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_NE(mails[0].find("X-Envelope-To: boss@example.test"), std::string::npos);
    EXPECT_NE(mails[0].find("Subject: Report scheduler submit"), std::string::npos);
    // A unique Message-ID in angle brackets, as mail systems expect.
    const size_t id = mails[0].find("\r\nMessage-ID: <");
    ASSERT_NE(id, std::string::npos) << mails[0];
    const std::string idLine = mails[0].substr(id + 2, mails[0].find("\r\n", id + 2) - id - 2);
    EXPECT_NE(idLine.find('@'), std::string::npos) << idLine;
    EXPECT_EQ(idLine.back(), '>') << idLine;
    // The body is the run's log, base64 in the message.
    const size_t blank = mails[0].find("\r\n\r\n");
    ASSERT_NE(blank, std::string::npos);
    const QString body = QString::fromUtf8(QByteArray::fromBase64(QByteArray::fromStdString(mails[0].substr(blank + 4))));
    EXPECT_TRUE(body.startsWith(QStringLiteral("Begin project submit: (") + QString::fromStdString(m_shopId))) << body.toStdString();
    EXPECT_TRUE(body.contains(QStringLiteral("[  one  ]   http://shop.test/a  -  Registered\r\n")));
    EXPECT_TRUE(body.contains(QStringLiteral("\r\nEnd project submit: (")));
    EXPECT_TRUE(body.contains(QStringLiteral("\r\nSubmitted 2, failed 0\r\n"))) << body.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Submitted 2, failed 0\n"))) << r.out.toStdString();

    // Nothing is due now: another run neither submits nor mails.
    EXPECT_EQ(run({QStringLiteral("scheduler"), QStringLiteral("--once")}).code, 0);
    EXPECT_EQ(m_hits.load(), 2);
    EXPECT_EQ(smtp.messages().size(), 1u);
}

// A task whose run would send nothing is not marked submitted: its log says
// why and it stays due. A project whose URLs were never checked submits them all.
TEST_F(SchedulerCliTest, ATaskWithNothingToSubmitStaysDueAndSaysWhy)
{
    SmtpPeer smtp(m_dir.path() + QStringLiteral("/mail"));
    makeShop(smtp.port());
    editTable(QStringLiteral("projects/proj_shop/eassign.pdb"), [](TMyTable& assigned) { assigned.EmptyTable(); });
    ASSERT_EQ(run({QStringLiteral("tasks"), QStringLiteral("add"), QStringLiteral("Shop"), QStringLiteral("--at"),
                   QStringLiteral("2020-01-06 03:00"), QStringLiteral("--period"), QStringLiteral("Weekly")})
                  .code,
              0);
    double before = 0, after = 0;
    tasks(&before);
    Result r = run({QStringLiteral("scheduler"), QStringLiteral("--once")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(m_hits.load(), 0);
    EXPECT_TRUE(r.out.contains(QStringLiteral("Nothing submitted: no engines are assigned to the project")))
        << r.out.toStdString();
    EXPECT_EQ(tasks(&after), std::vector<std::string>{"Shop|Weekly|false"});
    EXPECT_DOUBLE_EQ(after, before);
    r = run({QStringLiteral("tasks"), QStringLiteral("due"), QStringLiteral("--tsv")});
    EXPECT_TRUE(r.out.contains(QStringLiteral("Shop\t"))) << r.out.toStdString();

    editTable(QStringLiteral("projects/proj_shop/eassign.pdb"), [](TMyTable& assigned) {
        assigned.Append();
        assigned.FieldByName("ENGINE_ID")->SetAsString("one");
        assigned.Post();
    });
    editTable(QStringLiteral("projects/proj_shop/links.pdb"), [](TMyTable& links) {
        for (links.First(); !links.Eof(); links.Next())
            links.FieldByName("Selected")->SetAsString("false");
    });
    r = run({QStringLiteral("scheduler"), QStringLiteral("--once")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(m_hits.load(), 2);
    EXPECT_EQ(tasks(), std::vector<std::string>{"Shop|Weekly|true"});
    EXPECT_TRUE(r.out.contains(QStringLiteral("Submitted 2, failed 0"))) << r.out.toStdString();
}

// A report that cannot be mailed (nothing listens on the SMTP port) leaves its
// line in the log; the run itself still counts.
TEST_F(SchedulerCliTest, AReportThatCannotBeMailedSaysSoInTheLog)
{
    makeShop(1);
    ASSERT_EQ(run({QStringLiteral("tasks"), QStringLiteral("add"), QStringLiteral("Shop"), QStringLiteral("--at"),
                   QStringLiteral("2020-01-06 03:00"), QStringLiteral("--period"), QStringLiteral("Weekly")})
                  .code,
              0);
    const Result r = run({QStringLiteral("scheduler"), QStringLiteral("--once")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("An error occured while sending report via E-mail."))) << r.out.toStdString();
    EXPECT_EQ(tasks(), std::vector<std::string>{"Shop|Weekly|true"});
    EXPECT_EQ(statusRows(), 2);
}

TEST_F(SchedulerCliTest, RefusesToRunTasksWhileTheProgramHoldsTheLock)
{
    SmtpPeer smtp(m_dir.path() + QStringLiteral("/mail"));
    makeShop(smtp.port());
    ASSERT_EQ(run({QStringLiteral("tasks"), QStringLiteral("add"), QStringLiteral("Shop"), QStringLiteral("--at"),
                   QStringLiteral("2020-01-06 03:00")})
                  .code,
              0);
    InstanceLock lock(InstanceLock::pathInHome(m_home));
    ASSERT_EQ(lock.tryLock(), InstanceLock::Result::Acquired);
    const Result r = run({QStringLiteral("scheduler"), QStringLiteral("--once")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("internal scheduler runs the tasks"))) << r.err.toStdString();
    EXPECT_EQ(m_hits.load(), 0);
    EXPECT_EQ(tasks(), std::vector<std::string>{"Shop|Once|false"});
    lock.unlock();
    EXPECT_EQ(run({QStringLiteral("scheduler"), QStringLiteral("--once")}).code, 0);
    EXPECT_EQ(tasks(), std::vector<std::string>{"Shop|Once|true"});
}

TEST_F(SchedulerCliTest, SigtermDuringARunEndsAfterItWithTheTablesWhole)
{
    SmtpPeer smtp(m_dir.path() + QStringLiteral("/mail"));
    makeShop(smtp.port());
    ASSERT_EQ(run({QStringLiteral("tasks"), QStringLiteral("add"), QStringLiteral("Shop"), QStringLiteral("--at"),
                   QStringLiteral("2020-01-06 03:00"), QStringLiteral("--period"), QStringLiteral("Daily")})
                  .code,
              0);
    m_slowMs = 700;
    QProcess service;
    start(service, {QStringLiteral("scheduler")});
    for (int i = 0; i < 300 && m_hits.load() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(m_hits.load(), 1) << "the run never began";
    ::kill(static_cast<pid_t>(service.processId()), SIGTERM);
    ASSERT_TRUE(service.waitForFinished(30000));
    EXPECT_EQ(service.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(service.exitCode(), 0) << service.readAllStandardError().toStdString();
    // The run in hand finished: both results kept, the task completed, every file readable.
    EXPECT_EQ(m_hits.load(), 2);
    EXPECT_EQ(statusRows(), 2);
    EXPECT_EQ(tasks(), std::vector<std::string>{"Shop|Daily|true"});
    for (const char* file : {"project.pdb", "system.pdb", "rep_sett.pdb", "schedul.pdb"}) {
        TMyTable table;
        EXPECT_TRUE(table.LoadFromFile(db(QString::fromLatin1(file)))) << file;
    }
}

} // namespace

// "Crawl and submit changes": the task crawls the site, sends the engines only
// what is new, changed or removed since the last submission, puts the sitemap
// on the project's FTP server and mails a summary.
TEST_F(SchedulerCliTest, CrawlAndSubmitChangesCrawlsSubmitsUploadsTheSitemapAndMails)
{
    SmtpPeer smtp(m_dir.path() + QStringLiteral("/mail"));
    ASSERT_GT(smtp.port(), 0);
    makeShop(smtp.port());
    std::atomic<int> edition{1};
    HttpPeer site;
    site.server().Get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html><body><a href=\"a.html\">a</a> <a href=\"b.html\">b</a></body></html>", "text/html");
    });
    site.server().Get("/a.html", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html><body>A</body></html>", "text/html");
    });
    site.server().Get("/b.html", [&edition](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html><body>B, edition " + std::to_string(edition.load()) + "</body></html>", "text/html");
    });
    site.start();
    const std::string root = site.url("/");
    const QString served = m_dir.path() + QStringLiteral("/served");
    QDir().mkpath(served + QStringLiteral("/www"));
    FtpServerPeer ftp(served);
    editTable(QStringLiteral("project.pdb"), [&](TMyTable& projects) {
        ASSERT_TRUE(projects.Locate("NAME", "Shop"));
        projects.Edit();
        for (const auto& [field, value] : std::vector<std::pair<const char*, std::string>>{
                 {"URL", root}, {"SPSURL", root}, {"SPMAXLINK", "100"}, {"SPLEVEL", "5"}, {"FTPURL", "127.0.0.1"},
                 {"FTPPORT", std::to_string(ftp.port())}, {"FTPUSER", ftp.user().toStdString()},
                 {"FTPPASSWD", ftp.password().toStdString()}, {"FTPPATH", "/www"}, {"FTPTLS", "0"}})
            projects.FieldByName(field)->SetAsString(value);
        projects.Post();
    });
    Result r = run({QStringLiteral("tasks"), QStringLiteral("add"), QStringLiteral("Shop"), QStringLiteral("--at"),
                    QStringLiteral("2020-01-06 03:00"), QStringLiteral("--period"), QStringLiteral("Daily"),
                    QStringLiteral("--kind"), QStringLiteral("crawl-submit")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    r = run({QStringLiteral("tasks")});
    EXPECT_TRUE(r.out.contains(QStringLiteral("Crawl and submit changes"))) << r.out.toStdString();

    r = run({QStringLiteral("scheduler"), QStringLiteral("--once")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(m_hits.load(), 3) << r.out.toStdString();  // the site's three pages, not the project's old list
    EXPECT_EQ(tasks(), std::vector<std::string>{"Shop|Daily|true"});
    TMyTable submitted;
    ASSERT_TRUE(submitted.LoadFromFile(db(QStringLiteral("projects/proj_shop/submitted.pdb"))));
    EXPECT_EQ(submitted.RecordCount(), 3);
    QFile map(served + QStringLiteral("/www/sitemap.xml"));
    ASSERT_TRUE(map.open(QIODevice::ReadOnly));
    const QByteArray xml = map.readAll();
    EXPECT_TRUE(xml.contains(QByteArray::fromStdString("<loc>" + root + "b.html</loc>"))) << xml.toStdString();

    std::vector<std::string> mails = smtp.messages();
    ASSERT_EQ(mails.size(), 1u);
    auto bodyOf = [](const std::string& mail) {
        const size_t blank = mail.find("\r\n\r\n");
        return QString::fromUtf8(QByteArray::fromBase64(QByteArray::fromStdString(mail.substr(blank + 4))));
    };
    QString body = bodyOf(mails[0]);
    EXPECT_TRUE(body.contains(QStringLiteral("Engine one: 3 registered, 0 failed"))) << body.toStdString();
    EXPECT_TRUE(body.contains(QStringLiteral("Sitemap uploaded: 3 page(s) in 1 file(s)"))) << body.toStdString();
    EXPECT_TRUE(body.contains(QStringLiteral("Pages new: 3, changed: 0, removed: 0; broken links found: 0")))
        << body.toStdString();

    // The next day one page has changed: only it goes to the engine.
    ++edition;
    editTable(QStringLiteral("schedul.pdb"), [](TMyTable& table) {
        table.First();
        table.Edit();
        table.FieldByName("LASTTIME")->SetAsFloat(43836.0);
        table.Post();
    });
    r = run({QStringLiteral("scheduler"), QStringLiteral("--once")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(m_hits.load(), 4) << r.out.toStdString();
    mails = smtp.messages();
    ASSERT_EQ(mails.size(), 2u);
    body = bodyOf(mails[1]);
    EXPECT_TRUE(body.contains(QStringLiteral("[  one  ]   ") + QString::fromStdString(root) +
                              QStringLiteral("b.html  -  Registered")))
        << body.toStdString();
    EXPECT_TRUE(body.contains(QStringLiteral("Pages new: 0, changed: 1, removed: 0"))) << body.toStdString();
}
