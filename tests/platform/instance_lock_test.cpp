#include "platform/instance_lock.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <iostream>
#include <string>

// A lock file only means something between processes, so the other holder is
// this test binary started again in a helper mode (the disabled test below).
namespace {
constexpr char kPathVar[] = "ZEPHLON_LOCK_CHILD_PATH";
constexpr char kModeVar[] = "ZEPHLON_LOCK_CHILD_MODE";

QProcess* startChild(const QString& lockPath, const char* mode)
{
    auto* child = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(kPathVar), lockPath);
    env.insert(QLatin1String(kModeVar), QLatin1String(mode));
    child->setProcessEnvironment(env);
    child->start(QString::fromLocal8Bit(::testing::internal::GetArgvs().front().c_str()),
                 {QStringLiteral("--gtest_filter=InstanceLockChild.DISABLED_Probe"),
                  QStringLiteral("--gtest_also_run_disabled_tests")});
    return child;
}

// The child's answer: the Result it got, as a number.
int childResult(QProcess& child)
{
    for (int i = 0; i < 200; ++i) {
        while (child.canReadLine()) {
            const QByteArray line = child.readLine().trimmed();
            if (line.startsWith("RESULT="))
                return line.mid(7).toInt();
        }
        if (!child.waitForReadyRead(100) && child.state() == QProcess::NotRunning && !child.canReadLine())
            break;
    }
    return -1;
}

int probe(const QString& lockPath)
{
    std::unique_ptr<QProcess> child(startChild(lockPath, "probe"));
    const int result = childResult(*child);
    child->waitForFinished(10000);
    return result;
}
} // namespace

TEST(InstanceLockChild, DISABLED_Probe)
{
    const QString path = qEnvironmentVariable(kPathVar);
    ASSERT_FALSE(path.isEmpty());
    InstanceLock lock(path);
    std::cout << "RESULT=" << static_cast<int>(lock.tryLock()) << std::endl;
    if (qEnvironmentVariable(kModeVar) == QLatin1String("hold")) {
        // Held until the parent kills this process.
        std::string line;
        std::getline(std::cin, line);
    }
}

TEST(InstanceLock, LivesInTheProgramHome)
{
    QTemporaryDir dir;
    ASSERT_TRUE(Paths::setHome(dir.path(), false));
    EXPECT_EQ(InstanceLock::defaultPath(), dir.path() + QStringLiteral("/PL_Sheduler_4.lock"));
    EXPECT_EQ(InstanceLock::pathInHome(QStringLiteral("/h")), QStringLiteral("/h/PL_Sheduler_4.lock"));
    EXPECT_EQ(InstanceLock::pathInHome(QStringLiteral("/h/")), QStringLiteral("/h/PL_Sheduler_4.lock"));
}

TEST(InstanceLock, ASecondProcessSeesTheLockHeldUntilItIsReleased)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PL_Sheduler_4.lock"));
    InstanceLock lock(path);
    ASSERT_EQ(lock.tryLock(), InstanceLock::Result::Acquired) << lock.errorText().toStdString();
    EXPECT_TRUE(lock.isLocked());
    EXPECT_EQ(lock.tryLock(), InstanceLock::Result::Acquired) << "taking it again is harmless";

    EXPECT_EQ(probe(path), static_cast<int>(InstanceLock::Result::AlreadyHeld));
    lock.unlock();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(probe(path), static_cast<int>(InstanceLock::Result::Acquired));
    EXPECT_EQ(lock.tryLock(), InstanceLock::Result::Acquired) << "the child released it when it ended";
}

TEST(InstanceLock, TheLockOfAKilledProcessIsTakenOver)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PL_Sheduler_4.lock"));
    std::unique_ptr<QProcess> holder(startChild(path, "hold"));
    ASSERT_EQ(childResult(*holder), static_cast<int>(InstanceLock::Result::Acquired));

    InstanceLock lock(path);
    EXPECT_EQ(lock.tryLock(), InstanceLock::Result::AlreadyHeld);
    EXPECT_FALSE(lock.errorText().isEmpty());

    holder->kill(); // no clean-up: the lock file stays behind
    ASSERT_TRUE(holder->waitForFinished(10000));
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(lock.tryLock(), InstanceLock::Result::Acquired);
}

TEST(InstanceLock, AnUnwritableLockIsAFailureNotAnotherCopy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("folder/PL_Sheduler_4.lock"))));
    const QString paths[] = {dir.filePath(QStringLiteral("missing/PL_Sheduler_4.lock")),
                             dir.filePath(QStringLiteral("folder/PL_Sheduler_4.lock")), QString()};
    for (const QString& path : paths) {
        InstanceLock lock(path);
        EXPECT_EQ(lock.tryLock(1000), InstanceLock::Result::Failed) << path.toStdString();
        EXPECT_FALSE(lock.errorText().isEmpty());
        EXPECT_FALSE(lock.isLocked());
    }
}

TEST(InstanceLock, AWaitingTakerGetsTheLockWhenTheHolderLetsGoAndNamesTheHolderMeanwhile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PL_Sheduler_4.lock"));
    std::unique_ptr<QProcess> holder(startChild(path, "hold"));
    ASSERT_EQ(childResult(*holder), static_cast<int>(InstanceLock::Result::Acquired));

    InstanceLock lock(path);
    EXPECT_EQ(lock.tryLock(200), InstanceLock::Result::AlreadyHeld);
    EXPECT_TRUE(lock.holder().startsWith(QStringLiteral("process %1").arg(holder->processId())))
        << lock.holder().toStdString();
    holder->closeWriteChannel();  // the child lets go when its input ends
    EXPECT_EQ(lock.tryLock(30000), InstanceLock::Result::Acquired);
    holder->waitForFinished(10000);
}
