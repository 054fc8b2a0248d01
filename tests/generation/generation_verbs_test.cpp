// The verbs `doorway` and `report` run as a user would: zephlon-cli on a
// temporary home, the report e-mailed to the loopback SMTP peer.
#include "peers/ftp_server_peer.h"
#include "record_store/my_table.h"
#include "report_fixture.h"
#include "support/http_peer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace fs = std::filesystem;

namespace {

struct CliRun {
    int code = -1;
    QString out, err;
};

class Verbs : public ::testing::Test {
protected:
    CliRun cli(const QStringList& args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZEPHLON_HOME"), m_home.path());
        env.insert(QStringLiteral("ZEPHLON_DATA_DIR"), QStringLiteral(ZEPHLON_BINARY_DIR "/data"));
        // Settings stay inside the test's folder.
        env.insert(QStringLiteral("HOME"), m_home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // So are the program's temporary folders, where a test can see them go.
        QDir().mkpath(tmp());
        env.insert(QStringLiteral("TMPDIR"), tmp());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ZEPHLON_BINARY_DIR "/zephlon-cli"), args);
        p.waitForFinished(120000);
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }
    std::string db(const char* file) const { return m_home.filePath(QStringLiteral("db/")).toStdString() + file; }
    // The home's mail server: the loopback SMTP peer on `port`.
    void useMailServer(const QByteArray& port)
    {
        TMyTable system;
        ASSERT_TRUE(system.LoadFromFile(db("system.pdb")));
        system.First();
        system.Edit();
        system.FieldByName("SMTPSer")->SetAsString("127.0.0.1");
        system.FieldByName("SMTPPort")->SetAsString(port.toStdString());
        system.FieldByName("SMTPUSER")->SetAsString("mailer");
        system.FieldByName("SMTPPASS")->SetAsString("secret");
        system.Post();
        ASSERT_TRUE(system.SaveToFile(db("system.pdb")));
    }
    QString path(const QString& sub) const { return m_home.filePath(sub); }
    QString tmp() const { return m_home.filePath(QStringLiteral("tmp")); }

    QTemporaryDir m_home;
};

} // namespace

TEST_F(Verbs, DoorwayWritesThePagesItLists)
{
    ASSERT_EQ(cli({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Shop"), QStringLiteral("--url"),
                   QStringLiteral("http://127.0.0.1:9/"), QStringLiteral("--keywords"), QStringLiteral("winter boots,rain boots")})
                  .code,
              0);
    const CliRun run = cli({QStringLiteral("doorway"), QStringLiteral("Shop"), QStringLiteral("--template"),
                         QStringLiteral("guide.tst"), QStringLiteral("--count"), QStringLiteral("4"), QStringLiteral("--out"),
                         path(QStringLiteral("dw")), QStringLiteral("--tsv")});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QStringList lines = run.out.trimmed().split(u'\n');
    ASSERT_EQ(lines.size(), 5) << run.out.toStdString(); // header and four pages
    for (const QString& line : lines.mid(1)) {
        const QString file = line.section(u'\t', 0, 0);
        EXPECT_TRUE(file.startsWith(QStringLiteral("guide-"))) << line.toStdString();
        EXPECT_TRUE(QFile::exists(path(QStringLiteral("dw/")) + file)) << file.toStdString();
        EXPECT_EQ(line.section(u'\t', 1, 1), QStringLiteral("http://127.0.0.1:9/") + file);
    }
    // Uploading needs the project's FTP host; --out and --upload exclude each other.
    const CliRun noHost = cli({QStringLiteral("doorway"), QStringLiteral("Shop"), QStringLiteral("--template"),
                               QStringLiteral("guide.tst"), QStringLiteral("--upload")});
    EXPECT_EQ(noHost.code, 1);
    EXPECT_TRUE(noHost.err.contains(QStringLiteral("no FTP host"))) << noHost.err.toStdString();
    EXPECT_EQ(cli({QStringLiteral("doorway"), QStringLiteral("Shop"), QStringLiteral("--template"), QStringLiteral("guide.tst"),
                   QStringLiteral("--upload"), QStringLiteral("--out"), path(QStringLiteral("x"))})
                  .code,
              2);
    EXPECT_EQ(cli({QStringLiteral("doorway"), QStringLiteral("Shop"), QStringLiteral("--out"), path(QStringLiteral("x"))}).code, 2);
    EXPECT_EQ(cli({QStringLiteral("doorway"), QStringLiteral("Nope"), QStringLiteral("--template"), QStringLiteral("guide.tst"),
                   QStringLiteral("--out"), path(QStringLiteral("x"))})
                  .code,
              1);
}

TEST_F(Verbs, DoorwayTellsThePolicyStopsRunawayScriptsAndAddsItsPages)
{
    ASSERT_EQ(cli({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Shop"), QStringLiteral("--url"),
                   QStringLiteral("http://127.0.0.1:9/"), QStringLiteral("--keywords"), QStringLiteral("winter boots")})
                  .code,
              0);
    const CliRun run = cli({QStringLiteral("doorway"), QStringLiteral("Shop"), QStringLiteral("--template"),
                            QStringLiteral("landing.tst"), QStringLiteral("--count"), QStringLiteral("3"), QStringLiteral("--out"),
                            path(QStringLiteral("dw")), QStringLiteral("--add-urls"), QStringLiteral("--tsv")});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    // The policy is said once; stderr is no terminal here, so one line per page.
    EXPECT_EQ(run.err.count(QStringLiteral("Google Search's published spam policies")), 1) << run.err.toStdString();
    EXPECT_EQ(run.err.count(QStringLiteral("Page ")), 3) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Page 3 of 3"))) << run.err.toStdString();
    const CliRun urls = cli({QStringLiteral("urls"), QStringLiteral("Shop"), QStringLiteral("--tsv")});
    ASSERT_EQ(urls.code, 0);
    for (const char* page : {"winterboots.htm", "winterboots1.htm", "winterboots2.htm"})
        EXPECT_TRUE(urls.out.contains(QStringLiteral("http://127.0.0.1:9/") + QLatin1String(page))) << urls.out.toStdString();
    // A second run adds no address twice.
    ASSERT_EQ(cli({QStringLiteral("doorway"), QStringLiteral("Shop"), QStringLiteral("--template"), QStringLiteral("landing.tst"),
                   QStringLiteral("--count"), QStringLiteral("1"), QStringLiteral("--out"), path(QStringLiteral("dw")),
                   QStringLiteral("--add-urls")})
                  .code,
              0);
    EXPECT_EQ(cli({QStringLiteral("urls"), QStringLiteral("Shop"), QStringLiteral("--tsv")}).out.count(QStringLiteral("winterboots.htm")), 1);

    // An endless script is stopped at the time limit with a message and exit 1.
    QDir().mkpath(path(QStringLiteral("tpl")));
    QFile endless(path(QStringLiteral("tpl/endless.tst")));
    ASSERT_TRUE(endless.open(QIODevice::WriteOnly));
    endless.write("<<!filename:'loop'>><<begin while true do ; end.>>");
    endless.close();
    QElapsedTimer clock;
    clock.start();
    const CliRun stopped = cli({QStringLiteral("doorway"), QStringLiteral("Shop"), QStringLiteral("--template"),
                                path(QStringLiteral("tpl/endless.tst")), QStringLiteral("--out"), path(QStringLiteral("dw2")),
                                QStringLiteral("--timeout"), QStringLiteral("1")});
    EXPECT_EQ(stopped.code, 1);
    EXPECT_TRUE(stopped.err.contains(QStringLiteral("did not finish within 1 second(s)"))) << stopped.err.toStdString();
    EXPECT_LT(clock.elapsed(), 30000);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("dw2/loop.htm"))));
}

TEST_F(Verbs, DoorwayUploadPutsThePagesOnTheProjectsServer)
{
    ASSERT_EQ(cli({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Shop"), QStringLiteral("--url"),
                   QStringLiteral("http://127.0.0.1:9/"), QStringLiteral("--keywords"), QStringLiteral("winter boots")})
                  .code,
              0);
    QTemporaryDir server;
    QDir().mkpath(server.filePath(QStringLiteral("site")));
    FtpServerPeer ftp(server.path());
    const auto setFtp = [&](const std::string& password) {
        TMyTable project;
        ASSERT_TRUE(project.LoadFromFile(db("project.pdb")));
        ASSERT_TRUE(project.Locate("Name", "Shop"));
        project.Edit();
        project.FieldByName("FTPURL")->SetAsString("127.0.0.1");
        project.FieldByName("FTPPORT")->SetAsString(std::to_string(ftp.port()));
        project.FieldByName("FTPPATH")->SetAsString("/site");
        project.FieldByName("FTPUSER")->SetAsString(ftp.user().toStdString());
        project.FieldByName("FTPPASSWD")->SetAsString(password);
        project.FieldByName("FTPTLS")->SetAsString("0"); // pyftpdlib speaks plain FTP
        project.Post();
        ASSERT_TRUE(project.SaveToFile(db("project.pdb")));
    };
    const QStringList args = {QStringLiteral("doorway"), QStringLiteral("Shop"), QStringLiteral("--template"),
                              QStringLiteral("guide.tst"), QStringLiteral("--count"), QStringLiteral("3"),
                              QStringLiteral("--upload"), QStringLiteral("--tsv")};
    const QDir remote(server.filePath(QStringLiteral("site")));

    setFtp("wrong");
    const CliRun refused = cli(args);
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("Incorrect Username or Password."))) << refused.err.toStdString();
    EXPECT_FALSE(refused.err.contains(QStringLiteral("wrong")));
    EXPECT_TRUE(remote.isEmpty());
    EXPECT_TRUE(QDir(tmp()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));

    setFtp(ftp.password().toStdString());
    const CliRun run = cli(args);
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QStringList lines = run.out.trimmed().split(u'\n');
    ASSERT_EQ(lines.size(), 4) << run.out.toStdString();
    QStringList listed;
    for (const QString& line : lines.mid(1))
        listed << line.section(u'\t', 0, 0);
    listed.sort();
    EXPECT_EQ(remote.entryList(QDir::Files, QDir::Name), listed);
    for (const QString& file : listed) {
        QFile page(remote.filePath(file));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        EXPECT_TRUE(page.readAll().contains("href=\"http://127.0.0.1:9/\"")) << file.toStdString();
    }
    // The pages were staged in a private folder that is gone.
    EXPECT_TRUE(QDir(tmp()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        << QDir(tmp()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(u' ').toStdString();
}

TEST_F(Verbs, ReportWritesTextAndHtmlAndRefusesTheReportsFolder)
{
    ASSERT_EQ(cli({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Shop"), QStringLiteral("--url"),
                   QStringLiteral("http://127.0.0.1:9/")})
                  .code,
              0);
    const CliRun run = cli({QStringLiteral("report"), QStringLiteral("Shop"), QStringLiteral("--kind"), QStringLiteral("rank"),
                         QStringLiteral("--html"), path(QStringLiteral("out")), QStringLiteral("--text"),
                         path(QStringLiteral("out"))});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    // Pictures and style sheet are output files like the pages: a web server
    // that may read the pages may read them too.
    const QFile::Permissions pageMode = QFileInfo(path(QStringLiteral("out/home.htm"))).permissions();
    EXPECT_TRUE(pageMode & QFile::ReadOther);
    for (const char* f : {"rank.txt", "home.htm", "ranklast.htm", "rankhis.htm", "logo.gif", "report.css", "bullet.gif"}) {
        EXPECT_TRUE(QFile::exists(path(QStringLiteral("out/")) + QString::fromLatin1(f))) << f;
        EXPECT_EQ(QFileInfo(path(QStringLiteral("out/")) + QString::fromLatin1(f)).permissions(), pageMode) << f;
    }
    EXPECT_NE(readWholeFile(path(QStringLiteral("out/rank.txt")).toStdString()).find("You have not selected to Rank this project."),
              std::string::npos);
    EXPECT_EQ(cli({QStringLiteral("report"), QStringLiteral("Shop"), QStringLiteral("--kind"), QStringLiteral("full"),
                   QStringLiteral("--html"), path(QStringLiteral("reports/"))})
                  .code,
              1);
    EXPECT_EQ(cli({QStringLiteral("report"), QStringLiteral("Shop"), QStringLiteral("--kind"), QStringLiteral("monthly"),
                   QStringLiteral("--text"), path(QStringLiteral("out"))})
                  .code,
              2);
}

// The Full Report of a crawled site carries its audit in the text, the HTML
// pages and the e-mail; a site never crawled says so instead of showing
// empty tables.
TEST_F(Verbs, FullReportShowsTheSiteAuditInEveryOutput)
{
    HttpPeer site;
    auto page = [&site](const char* path, std::string head, std::initializer_list<const char*> hrefs) {
        std::string body = "<html><head>" + head + "</head><body><h1>x</h1>";
        for (const char* href : hrefs)
            body += std::string("<a href=\"") + href + "\">x</a>";
        body += "</body></html>";
        site.server().Get(path, [body](const httplib::Request&, httplib::Response& res) {
            res.set_content(body, "text/html");
        });
    };
    page("/", "<title>Boots</title>", {"a.html", "b.html", "old.html", "hidden.html", "missing.html"});
    page("/a.html", "<title>Boots</title>", {"missing.html"});
    page("/b.html", "<title>Sale</title>", {});
    page("/hidden.html", "<title>Hidden</title><meta name=robots content=noindex>", {});
    site.server().Get("/old.html", [](const httplib::Request&, httplib::Response& res) {
        res.status = 301;
        res.set_header("Location", "/b.html");
    });
    site.start();
    const std::string root = site.url("/");
    for (const char* name : {"Site", "Fresh"})
        ASSERT_EQ(cli({QStringLiteral("project"), QStringLiteral("new"), QLatin1String(name), QStringLiteral("--url"),
                       QString::fromStdString(root)})
                      .code,
                  0);
    const CliRun crawl = cli({QStringLiteral("spider"), QStringLiteral("Site")});
    ASSERT_EQ(crawl.code, 0) << crawl.err.toStdString();

    QTemporaryDir mails;
    QProcess peer;
    peer.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral(ZEPHLON_SOURCE_DIR "/tests/peers/smtp_peer.py"), mails.path()});
    ASSERT_TRUE(peer.waitForStarted(10000) && peer.waitForReadyRead(15000));
    useMailServer(peer.readLine().trimmed());
    TMyTable project, repSett;
    ASSERT_TRUE(project.LoadFromFile(db("project.pdb")) && project.Locate("Name", "Site"));
    ASSERT_TRUE(repSett.LoadFromFile(db("rep_sett.pdb")) &&
                repSett.Locate("PROJ_ID", project.FieldByName("PROJ_ID")->AsString()));
    repSett.Edit();
    repSett.FieldByName("EMAILS")->SetAsString("client@boots.example");
    repSett.Post();
    ASSERT_TRUE(repSett.SaveToFile(db("rep_sett.pdb")));

    const CliRun run = cli({QStringLiteral("report"), QStringLiteral("Site"), QStringLiteral("--kind"), QStringLiteral("full"),
                            QStringLiteral("--html"), path(QStringLiteral("out")), QStringLiteral("--text"),
                            path(QStringLiteral("out")), QStringLiteral("--email")});
    peer.closeWriteChannel();
    peer.waitForFinished(5000);
    ASSERT_EQ(run.code, 0) << run.err.toStdString();

    const std::string missing = root + "missing.html";
    const std::string text = readWholeFile(path(QStringLiteral("out/full.txt")).toStdString());
    const std::string expected[] = {
        "Addresses checked    : 6\r\n",
        "  200                      : 4\r\n",
        "  301                      : 1\r\n",
        "  404                      : 1\r\n",
        "  broken link              : 1\r\n",
        "  redirect                 : 1\r\n",
        "  noindex                  : 1\r\n",
        "  duplicate title          : 2\r\n",
        "`-URL: " + missing + "\r\n   -Status: 404 (client error)\r\n   -Linked from: " + root +
            "\r\n   -Linked from: " + root + "a.html\r\n",
        "`-URL: " + root + "old.html\r\n   -Status: 301 (redirect)\r\n   -Target: " + root + "b.html\r\n",
        "NOINDEX\r\n=======\r\n`-URL: " + root + "hidden.html\r\n",
        "`-Title: Boots\r\n `-URL: " + root + "\r\n `-URL: " + root + "a.html\r\n",
    };
    for (const std::string& piece : expected)
        EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << text;

    const std::string html = readWholeFile(path(QStringLiteral("out/audit.htm")).toStdString());
    EXPECT_NE(html.find("<td>broken link</td><td>1</td>"), std::string::npos) << html;
    EXPECT_NE(html.find("<td>duplicate title</td><td>2</td>"), std::string::npos);
    EXPECT_NE(html.find("<a href=\"" + root + "a.html\">" + root + "a.html</a></td></tr>"), std::string::npos) << html;
    for (const char* chart : {"out/AuditStatus.jpg", "out/AuditFindings.jpg"})
        EXPECT_GT(QFileInfo(path(QLatin1String(chart))).size(), 1000) << chart;
    EXPECT_NE(readWholeFile(path(QStringLiteral("out/home.htm")).toStdString()).find("href=\"audit.htm\""),
              std::string::npos);

    // The e-mail's body is the text report, audit included.
    const std::string mail = readWholeFile(fs::path(mails.path().toStdString()) / "1.eml");
    const std::string part = "Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    const std::size_t from = mail.find(part);
    ASSERT_NE(from, std::string::npos) << mail.substr(0, 800);
    const std::size_t to = mail.find("\r\n--", from + part.size());
    const QByteArray body =
        QByteArray::fromBase64(QByteArray::fromStdString(mail.substr(from + part.size(), to - from - part.size())));
    EXPECT_TRUE(body.contains(QByteArray::fromStdString(expected[8]))) << body.toStdString();

    // Never crawled: the section says so, with no table and no chart.
    ASSERT_EQ(cli({QStringLiteral("report"), QStringLiteral("Fresh"), QStringLiteral("--kind"), QStringLiteral("full"),
                   QStringLiteral("--html"), path(QStringLiteral("fresh")), QStringLiteral("--text"),
                   path(QStringLiteral("fresh"))})
                  .code,
              0);
    const char* notYet = "The site of this project has not been crawled yet";
    const std::string freshText = readWholeFile(path(QStringLiteral("fresh/full.txt")).toStdString());
    EXPECT_NE(freshText.find(std::string("SITE AUDIT\r\n==========\r\n") + notYet), std::string::npos) << freshText;
    const std::string freshHtml = readWholeFile(path(QStringLiteral("fresh/audit.htm")).toStdString());
    const std::size_t section = freshHtml.find("<h2>Site Audit</h2>");
    ASSERT_NE(section, std::string::npos);
    EXPECT_NE(freshHtml.find(notYet, section), std::string::npos);
    EXPECT_EQ(freshHtml.find("<table", section), std::string::npos) << freshHtml.substr(section);
    EXPECT_TRUE(QDir(path(QStringLiteral("fresh"))).entryList({QStringLiteral("Audit*.jpg")}).isEmpty());
}

TEST_F(Verbs, ReportEmailArrivesAtThePeer)
{
    ASSERT_EQ(cli({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Shop"), QStringLiteral("--url"),
                   QStringLiteral("http://127.0.0.1:9/")})
                  .code,
              0);
    QTemporaryDir mails;
    QProcess peer;
    peer.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral(ZEPHLON_SOURCE_DIR "/tests/peers/smtp_peer.py"), mails.path()});
    ASSERT_TRUE(peer.waitForStarted(10000) && peer.waitForReadyRead(15000));
    const QByteArray port = peer.readLine().trimmed();

    TMyTable system;
    ASSERT_TRUE(system.LoadFromFile(db("system.pdb")));
    system.First();
    system.Edit();
    system.FieldByName("SMTPSer")->SetAsString("127.0.0.1");
    system.FieldByName("SMTPPort")->SetAsString(port.toStdString());
    system.FieldByName("SMTPUSER")->SetAsString("mailer");
    system.FieldByName("SMTPPASS")->SetAsString("secret");
    system.Post();
    ASSERT_TRUE(system.SaveToFile(db("system.pdb")));
    TMyTable repSett;
    ASSERT_TRUE(repSett.LoadFromFile(db("rep_sett.pdb")));
    ASSERT_GT(repSett.RecordCount(), 0);
    repSett.Last();
    repSett.Edit();
    repSett.FieldByName("EMAILS")->SetAsString("Bob Smith <client@boots.example>\r\nowner@boots.example, \"Lee, Kim\" <kim@boots.example>");
    repSett.FieldByName("CliName")->SetAsString("Boot Co");
    repSett.Post();
    ASSERT_TRUE(repSett.SaveToFile(db("rep_sett.pdb")));

    const CliRun run = cli({QStringLiteral("report"), QStringLiteral("Shop"), QStringLiteral("--kind"), QStringLiteral("project"),
                         QStringLiteral("--email")});
    peer.closeWriteChannel();
    peer.waitForFinished(5000);
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("client@boots.example")));
    const std::string mail = readWholeFile(fs::path(mails.path().toStdString()) / "1.eml");
    EXPECT_NE(mail.find("Subject: Project Settings Report\r\n"), std::string::npos) << mail.substr(0, 600);
    EXPECT_NE(mail.find("X-Envelope-To: client@boots.example,owner@boots.example,kim@boots.example\r\n"), std::string::npos)
        << mail.substr(0, 600);
    EXPECT_NE(mail.find("\r\nMessage-ID: <"), std::string::npos);
    EXPECT_NE(mail.find("X-Auth-User: mailer"), std::string::npos);
    EXPECT_NE(mail.find("Content-ID: <logo.gif>"), std::string::npos);
    EXPECT_NE(mail.find("R0lGODlh"), std::string::npos); // the logo, a GIF
    // The body: the text report, base64 in its part.
    EXPECT_NE(mail.find("Content-Type: text/plain; charset=utf-8"), std::string::npos);
    EXPECT_EQ(run.err.indexOf(QStringLiteral("secret")), -1);
}
