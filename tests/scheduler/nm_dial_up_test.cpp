// The NetworkManager dial-up layer, driven against a stand-in nmcli that logs its arguments.
#include "platform/nm_dial_up.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
const char* kFakeNmcli = R"(#!/bin/sh
log="$(dirname "$0")/calls.log"
for a in "$@"; do printf '%s\n' "$a" >> "$log"; done
printf '%s\n' '--' >> "$log"
case "$*" in
  "-t -f NAME,TYPE connection show") printf 'Home DSL:pppoe\nWork\\:VPN:vpn\n' ;;
  "-t -f NAME,DEVICE,TYPE,STATE connection show --active") printf 'Home DSL:ppp0:pppoe:activated\n' ;;
  "-t -g IP4.ADDRESS,IP4.GATEWAY connection show Home DSL") printf '10.1.2.3/32 | 10.9.9.9/32\n10.1.0.1\n' ;;
  "connection up id Home DSL") exit 0 ;;
  "connection up id "*) echo "Error: unknown connection" >&2; exit 10 ;;
esac
exit 0
)";

class NmDialUpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QFile script(m_dir.filePath(QStringLiteral("nmcli")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(kFakeNmcli);
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_nm = std::make_unique<NmDialUp>(script.fileName());
    }

    // The argument lists nmcli was called with, one list per call.
    QList<QStringList> calls() const
    {
        QFile log(m_dir.filePath(QStringLiteral("calls.log")));
        if (!log.open(QIODevice::ReadOnly))
            return {};
        QList<QStringList> result{{}};
        for (const QString& line : QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (line == QLatin1String("--"))
                result.append(QStringList{});
            else
                result.last() << line;
        }
        result.removeLast();
        return result;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<NmDialUp> m_nm;
};

TEST(NmTerseTest, SplitsUnescapedColons)
{
    struct Case {
        const char* line;
        QStringList fields;
    };
    const Case cases[] = {
        {"a:b:c", {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {"Work\\:VPN:vpn", {QStringLiteral("Work:VPN"), QStringLiteral("vpn")}},
        {"back\\\\slash:x", {QStringLiteral("back\\slash"), QStringLiteral("x")}},
        {"trailing:", {QStringLiteral("trailing"), QString()}},
        {"", {QString()}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NmDialUp::splitTerse(QString::fromUtf8(c.line)), c.fields) << c.line;
}

TEST_F(NmDialUpTest, ListsEntriesConnectionsAndAddresses)
{
    EXPECT_EQ(m_nm->entries(), (QStringList{QStringLiteral("Home DSL"), QStringLiteral("Work:VPN")}));

    const QList<DialUpConnection> active = m_nm->activeConnections();
    ASSERT_EQ(active.size(), 1);
    EXPECT_EQ(active[0].handle, QStringLiteral("Home DSL"));
    EXPECT_EQ(active[0].entryName, QStringLiteral("Home DSL"));
    EXPECT_EQ(active[0].deviceName, QStringLiteral("ppp0"));
    EXPECT_EQ(active[0].deviceType, QStringLiteral("pppoe"));
    EXPECT_EQ(active[0].state, 2);
    EXPECT_EQ(active[0].stateText, QStringLiteral("activated"));

    const DialUpProjection p = m_nm->projection(QStringLiteral("Home DSL"));
    EXPECT_EQ(p.clientIp, QStringLiteral("10.1.2.3"));
    EXPECT_EQ(p.serverIp, QStringLiteral("10.1.0.1"));

    m_nm->hangUpConnection(QStringLiteral("Home DSL"));
    EXPECT_EQ(calls().last(), (QStringList{QStringLiteral("connection"), QStringLiteral("down"), QStringLiteral("id"),
                                           QStringLiteral("Home DSL")}));
}

TEST_F(NmDialUpTest, DialReportsOutcomeAndPassesNameAsOneArgument)
{
    QSignalSpy dialing(m_nm.get(), &DialUp::dialing);
    QSignalSpy connected(m_nm.get(), &DialUp::connected);
    QSignalSpy notConnected(m_nm.get(), &DialUp::notConnected);
    QSignalSpy states(m_nm.get(), &DialUp::asyncState);

    m_nm->setEntry(QStringLiteral("Home DSL"));
    m_nm->dial();
    EXPECT_EQ(dialing.count(), 1);
    ASSERT_TRUE(connected.wait(10000));
    ASSERT_EQ(states.count(), 1);
    EXPECT_EQ(states[0][1].toString(), QStringLiteral("Connected"));
    EXPECT_EQ(states[0][2].toInt(), 0);

    const QString odd = QStringLiteral("it's \"odd\"; touch pwned $(id)");
    m_nm->setEntry(odd);
    m_nm->setDialMode(DialUp::DialMode::Sync);
    m_nm->dial();  // reports before it returns
    ASSERT_EQ(notConnected.count(), 1);
    EXPECT_EQ(notConnected[0][0].toInt(), 10);
    EXPECT_EQ(notConnected[0][1].toString(), QStringLiteral("Error: unknown connection"));
    EXPECT_EQ(calls().last(), (QStringList{QStringLiteral("connection"), QStringLiteral("up"), QStringLiteral("id"), odd}));
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("pwned"))));

    m_nm->hangUp();
    EXPECT_EQ(calls().last(), (QStringList{QStringLiteral("connection"), QStringLiteral("down"), QStringLiteral("id"), odd}));
}

TEST(NmDialUpMissingTest, WithoutNmcliThereIsNothing)
{
    QTemporaryDir emptyDir;
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", emptyDir.path().toLocal8Bit());
    NmDialUp nm;
    qputenv("PATH", path);
    EXPECT_FALSE(nm.available());
    EXPECT_TRUE(nm.entries().isEmpty());
    EXPECT_TRUE(nm.activeConnections().isEmpty());
    EXPECT_EQ(DialUp::autodialSetting(), 0);
}
}
