#include "platform/shell.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#ifndef _WIN32
#include <csignal>
#endif

namespace {
struct ShellHook : ::testing::Test {
    void SetUp() override { Shell::installTestHook(); }
    void TearDown() override { Shell::removeTestHook(); }
};
} // namespace

TEST_F(ShellHook, OnlyWebAndMailAddressesAreOpened)
{
    const QStringList accepted = {
        QStringLiteral("http://example.com"),    QStringLiteral("https://example.com/a?q=[x]&b=1#top"),
        QStringLiteral("HTTPS://EXAMPLE.COM/"),  QStringLiteral("mailto:someone@example.com"),
        QStringLiteral(" http://example.com/ "),
    };
    const QStringList refused = {
        QString(),
        QStringLiteral("example.com"),
        QStringLiteral("file:///etc/passwd"),
        QStringLiteral("/usr/bin/xterm"),
        QStringLiteral("C:\\Windows\\System32\\calc.exe"),
        QStringLiteral("javascript:alert(1)"),
        QStringLiteral("data:text/html,<b>x</b>"),
        QStringLiteral("ftp://example.com/"),
        QStringLiteral("smb://host/share"),
        QStringLiteral("http://"),
        QStringLiteral("http:///etc/passwd"),
        QStringLiteral("mailto:"),
        QStringLiteral("http://exa mple.com/"),
    };
    for (const QString& url : accepted) {
        EXPECT_TRUE(Shell::isOpenableUrl(url)) << url.toStdString();
        EXPECT_TRUE(Shell::openUrl(url)) << url.toStdString();
    }
    for (const QString& url : refused) {
        EXPECT_FALSE(Shell::isOpenableUrl(url)) << url.toStdString();
        EXPECT_FALSE(Shell::openUrl(url)) << url.toStdString();
    }
    ASSERT_EQ(Shell::calls().size(), static_cast<std::size_t>(accepted.size()));
    EXPECT_EQ(Shell::calls().back().action, Shell::Action::OpenUrl);
    EXPECT_EQ(Shell::calls().back().target, QStringLiteral("http://example.com/"));
}

TEST_F(ShellHook, FilesProgramsAndEndingsAreRecorded)
{
    QTemporaryDir dir;
    const QString report = dir.filePath(QStringLiteral("report.htm"));
    QFile(report).open(QIODevice::WriteOnly);
    EXPECT_TRUE(Shell::openPath(report));
    EXPECT_TRUE(Shell::openPath(dir.path()));
    EXPECT_FALSE(Shell::openPath(dir.filePath(QStringLiteral("missing.htm"))));
    EXPECT_FALSE(Shell::openPath(QString()));

    EXPECT_EQ(Shell::startDetached(QStringLiteral("Scheduler.exe"), {QStringLiteral("/min")}), Shell::FakePid);
    EXPECT_TRUE(Shell::terminate(Shell::FakePid));
    EXPECT_FALSE(Shell::terminate(0)) << "0 and below name process groups";
    EXPECT_FALSE(Shell::terminate(-1));

    const auto& calls = Shell::calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].action, Shell::Action::OpenPath);
    EXPECT_EQ(calls[0].target, report);
    EXPECT_EQ(calls[2].action, Shell::Action::Start);
    EXPECT_EQ(calls[2].target, QStringLiteral("Scheduler.exe"));
    EXPECT_EQ(calls[2].arguments, QStringList{QStringLiteral("/min")});
    EXPECT_EQ(calls[3].action, Shell::Action::Terminate);
    EXPECT_EQ(calls[3].pid, Shell::FakePid);
}

#ifndef _WIN32
TEST(Shell, StartsADetachedProcessAndEndsIt)
{
    ASSERT_FALSE(Shell::testHookInstalled());
    EXPECT_EQ(Shell::startDetached(QStringLiteral("/nonexistent/program")), -1);

    const qint64 pid = Shell::startDetached(QStringLiteral("/bin/sleep"), {QStringLiteral("30")});
    ASSERT_GT(pid, 0);
    EXPECT_EQ(::kill(static_cast<pid_t>(pid), 0), 0) << "running";
    EXPECT_TRUE(Shell::terminate(pid));

    // Gone, or a zombie waiting for its new parent to collect it.
    const QString stat = QStringLiteral("/proc/%1/stat").arg(pid);
    bool ended = false;
    for (int i = 0; i < 100 && !ended; ++i) {
        QFile f(stat);
        ended = !f.open(QIODevice::ReadOnly) || f.readAll().contains(") Z ");
        if (!ended)
            QThread::msleep(20);
    }
    EXPECT_TRUE(ended);
}
#endif
