// The analyze and meta verbs, run as the program without windows.
#include "support/http_peer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>

namespace {

struct CliRun {
    int code = -1;
    QString out;
    QString err;
};

CliRun Cli(const QString& home, const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(ZEPHLON_BINARY_DIR "/zephlon-cli"), QStringList{QStringLiteral("--home"), home} + args);
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

TEST(AnalysisCli, AnalyzeAndMetaVerbs)
{
    QTemporaryDir tmp;
    const QString home = tmp.path() + QStringLiteral("/home");
    HttpPeer peer;
    peer.server().Get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<title>Shop</title><body>boots boots boots shoes shoes hats</body>", "text/html");
    });
    peer.start();
    const QString file = tmp.path() + QStringLiteral("/page.htm");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html><head><meta name=\"author\" content=\"Bo\"></head><body>red red shoes</body></html>\n");
    }

    CliRun r = Cli(home, {QStringLiteral("analyze"), file, QStringLiteral("--compare"),
                       QString::fromStdString(peer.url("/")), QStringLiteral("--top"), QStringLiteral("2"),
                       QStringLiteral("--tsv")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList lines = r.out.trimmed().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 4) << r.out.toStdString();
    // Density among the rows shown, then the share of the page's words.
    EXPECT_EQ(lines[0], QStringLiteral("Page\tTable\tWord\tCount\tDensity\tPage share"));
    EXPECT_EQ(lines[1], file + QStringLiteral("\tTotal Words: 1 Occurrences : 2\tred\t2\t100.00 %\t66.67 %"));
    EXPECT_EQ(lines[2].section(QLatin1Char('\t'), 2), QStringLiteral("boots\t3\t60.00 %\t42.86 %"));
    EXPECT_EQ(lines[3].section(QLatin1Char('\t'), 2), QStringLiteral("shoes\t2\t40.00 %\t28.57 %"));

    EXPECT_EQ(Cli(home, {QStringLiteral("analyze"), file, QStringLiteral("--words"), QStringLiteral("4")}).code, 2);
    EXPECT_EQ(Cli(home, {QStringLiteral("analyze"), tmp.path() + QStringLiteral("/none.htm")}).code, 1);

    r = Cli(home, {QStringLiteral("meta"), file, QStringLiteral("--json")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("\"Bo\""))) << r.out.toStdString();

    const QString out = tmp.path() + QStringLiteral("/out.htm");
    r = Cli(home, {QStringLiteral("meta"), file, QStringLiteral("keywords=red, shoes"), QStringLiteral("--out"), out});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QFile written(out);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray html = written.readAll();
    EXPECT_TRUE(html.contains("<META NAME=\"keywords\" CONTENT=\"red, shoes\">")) << html.toStdString();
    EXPECT_TRUE(html.contains("<META NAME=\"author\" CONTENT=\"Bo\">"));
    EXPECT_EQ(Cli(home, {QStringLiteral("meta"), file, QStringLiteral("colour=red")}).code, 2);
}

// A page that cannot be read ends the verb with a message and exit code 1,
// never with an abort: a folder, a missing file, an error page.
TEST(AnalysisCli, UnreadablePagesEndWithAMessage)
{
    QTemporaryDir tmp;
    const QString home = tmp.path() + QStringLiteral("/home");
    const QString folder = tmp.path() + QStringLiteral("/site");
    ASSERT_TRUE(QDir().mkpath(folder));
    HttpPeer peer;
    peer.server().Get("/gone", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("<title>Not Found</title><body>missing missing</body>", "text/html");
    });
    peer.start();
    const QString gone = QString::fromStdString(peer.url("/gone"));
    const std::pair<QString, QString> sources[] = {
        {folder, QStringLiteral("Cannot read %1: it is a folder, not a page.").arg(folder)},
        {tmp.path() + QStringLiteral("/none.htm"), QStringLiteral("Cannot read %1/none.htm.").arg(tmp.path())},
        {gone, QStringLiteral("Incorrect URL: %1 (HTTP 404).").arg(gone)},
    };
    for (const auto& [source, message] : sources)
        for (const char* verb : {"analyze", "meta"}) {
            SCOPED_TRACE(verb + (" " + source.toStdString()));
            const CliRun r = Cli(home, {QLatin1String(verb), source});
            EXPECT_EQ(r.code, 1);
            EXPECT_TRUE(r.err.contains(message)) << r.err.toStdString();
            EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        }
}

// Ctrl+C while the page is being fetched ends the verb within a second.
TEST(AnalysisCli, CtrlCStopsTheFetch)
{
    QTemporaryDir tmp;
    const QString home = tmp.path() + QStringLiteral("/home");
    HttpPeer peer;
    std::atomic<int> asked{0};
    peer.server().Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        ++asked;
        peer.stall();
        res.set_content("<body>late</body>", "text/html");
    });
    peer.server().set_keep_alive_max_count(1);
    peer.start();
    for (const char* verb : {"analyze", "meta"}) {
        SCOPED_TRACE(verb);
        asked = 0;
        QProcess p;
        p.start(QStringLiteral(ZEPHLON_BINARY_DIR "/zephlon-cli"),
                {QStringLiteral("--home"), home, QLatin1String(verb), QString::fromStdString(peer.url("/slow"))});
        ASSERT_TRUE(p.waitForStarted(5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return asked.load() == 1; }, 20000));
        const auto signalled = std::chrono::steady_clock::now();
        ::kill(static_cast<pid_t>(p.processId()), SIGINT);
        EXPECT_TRUE(p.waitForFinished(10000));
        EXPECT_LT(std::chrono::steady_clock::now() - signalled, std::chrono::seconds(1));
        EXPECT_EQ(p.exitCode(), 130);
    }
    peer.release();
}
