// The analyzer's page fetch, in the windows and in `zephlon analyze`, against
// servers that never finish a page: the fetch ends at its bound and says which.
#include "analysis/page_fetch.h"
#include "peers/hostile_http_peer.h"
#include "support/http_limits.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using Act = HostileHttpPeer::Act;

const std::string kPage = "<title>Shop</title><body>boots boots shoes</body>";

TEST(AnalysisHostileTest, PageFetchEndsAtItsBoundsWithoutAPage)
{
    ScopedHttpLimits bounds(64 * 1024, 300, 1500);
    HostileHttpPeer peer;
    peer.on("/endless", Act::EndlessBody, kPage);
    peer.on("/trickle", Act::TrickleBody, kPage);
    peer.on("/overlong", Act::Overlong, kPage);
    peer.start();
    const std::pair<const char*, std::string> cases[] = {
        {"/endless", "Page larger than the 65536 bytes limit"},
        {"/trickle", "Time-out: less than 64 bytes in 0.3 s"},
        {"/overlong", ""},
    };
    TPageFetch fetch;
    for (const auto& [path, error] : cases) {
        SCOPED_TRACE(path);
        const auto started = std::chrono::steady_clock::now();
        const TPageFetch::Result r = fetch.fetch(peer.url(path));
        EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
        EXPECT_EQ(r.ok, error.empty());
        EXPECT_EQ(r.error, error);
        EXPECT_EQ(r.body, error.empty() ? kPage : std::string());
    }
}

// The bounds are settings of the program: the command line takes them from
// the user's settings file.
TEST(AnalysisHostileTest, AnalyzeVerbNamesTheBoundFromTheSettings)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(QDir().mkpath(tmp.filePath(QStringLiteral("config/Velk"))));
    QFile settings(tmp.filePath(QStringLiteral("config/Velk/Zephlon.conf")));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[General]\nHttpPageBodyBytes=131072\nHttpLowSpeedTimeMs=400\nHttpTotalTimeoutMs=2000\n");
    settings.close();

    HostileHttpPeer peer;
    peer.on("/endless", Act::EndlessBody, kPage);
    peer.on("/status", Act::TrickleStatus, kPage);
    peer.start();
    const std::pair<const char*, QString> cases[] = {
        {"/endless", QStringLiteral("Page larger than the 131072 bytes limit")},
        {"/status", QStringLiteral("Time-out: less than 64 bytes in 0.4 s")},
    };
    for (const auto& [path, error] : cases) {
        SCOPED_TRACE(path);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), tmp.filePath(QStringLiteral("config")));
        p.setProcessEnvironment(env);
        const auto started = std::chrono::steady_clock::now();
        p.start(QStringLiteral(ZEPHLON_BINARY_DIR "/zephlon-cli"),
                {QStringLiteral("--home"), tmp.filePath(QStringLiteral("home")), QStringLiteral("analyze"),
                 QString::fromStdString(peer.url(path))});
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_LT(std::chrono::steady_clock::now() - started, 15s);
        EXPECT_EQ(p.exitCode(), 1);
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_TRUE(err.contains(error)) << err.toStdString();
        EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
    }
}

} // namespace
