#include "ftp/ftp_report.h"
#include "ftp/update_signature.h"
#include "ftp/updater.h"
#include "peers/ftp_server_peer.h"
#include "peers/hostile_http_peer.h"
#include "platform/prompt.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "record_store/my_field.h"
#include "record_store/my_table.h"
#include "support/http_limits.h"
#include "support/http_peer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

std::string field(TMyTable& t, const char* name)
{
    t.First();
    return t.FieldByName(name)->AsString();
}

void setField(TMyTable& t, const char* name, const std::string& value)
{
    t.First();
    t.Edit();
    t.FieldByName(name)->SetAsString(value);
    t.Post();
}

int runTool(const QStringList& args, QByteArray* out = nullptr)
{
    QProcess p;
    p.start(QStringLiteral(ZEPHLON_BINARY_DIR "/tools/zupdate/zupdate"), args);
    p.waitForFinished(30000);
    if (out)
        *out = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// A program home with the installation tables, an update folder served by
// pyftpdlib and built by zupdate, and the updater pointed at it.
class UpdaterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        home = m_dir.filePath(QStringLiteral("home"));
        served = m_dir.filePath(QStringLiteral("served"));
        QDir().mkpath(home + QStringLiteral("/db"));
        const QDir data(QStringLiteral(ZEPHLON_BINARY_DIR "/data/db"));
        for (const QString& f : data.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(data.filePath(f), home + QStringLiteral("/db/") + f));
        Registry::useFile(m_dir.filePath(QStringLiteral("settings.ini")));
        Prompt::installTestHook();
        Prompt::clearShown();
        ASSERT_TRUE(system.LoadFromFile(fromQ(db(QStringLiteral("system.pdb")))));
        setField(system, "Version", "1");
        setField(system, "Proxy", "my.proxy.local");
        setField(system, "SMTPSer", "mail.mine.local");
    }
    void TearDown() override
    {
        Prompt::removeTestHook();
        Registry::useFile(QString());
    }

    QString db(const QString& name) const { return home + QStringLiteral("/db/") + name; }

    // A signing key; the public half becomes the setting unless told otherwise.
    QString makeKey(const QString& name, bool trust)
    {
        const QString secret = m_dir.filePath(name);
        QByteArray publicKey;
        EXPECT_EQ(runTool({QStringLiteral("keygen"), secret}, &publicKey), 0);
        if (trust)
            Registry::setValue(TUpdater::publicKeySetting(), QString::fromLatin1(publicKey.trimmed()));
        return secret;
    }

    // zupdate builds the served folder from this home: a new database version
    // and a program file.
    void buildUpdate(int dbVersion, const QString& programVersion, const QString& key)
    {
        const QString program = m_dir.filePath(QStringLiteral("new-program"));
        writeFile(program, "#!/bin/sh\necho new program\n");
        ASSERT_EQ(runTool({QStringLiteral("build"), QStringLiteral("--home"), home, QStringLiteral("--program"),
                           program, QStringLiteral("--db-version"), QString::number(dbVersion),
                           QStringLiteral("--program-version"), programVersion, QStringLiteral("--key"), key,
                           served}),
                  0);
        // The served engine table differs from the local one, so a replacement shows.
        TMyTable engine;
        ASSERT_TRUE(engine.LoadFromFile(fromQ(served + QStringLiteral("/engine.pdb"))));
        engine.Append();
        engine.FieldByName("DESC")->SetAsString("Served Engine");
        engine.Post();
        ASSERT_TRUE(engine.SaveToFile(fromQ(served + QStringLiteral("/engine.pdb"))));
        QFile::remove(served + QStringLiteral("/engine.bak"));
    }

    void pointAt(const FtpServerPeer& peer)
    {
        setField(system, "FTPHost", "127.0.0.1");
        setField(system, "FTPPort", std::to_string(peer.port()));
        setField(system, "FTPPath", "/");
        setField(system, "FTPUser", fromQ(peer.user()));
        setField(system, "FTPPasswd", fromQ(peer.password()));
    }

    QByteArray localTables() const
    {
        QCryptographicHash h(QCryptographicHash::Sha256);
        for (const QString& f : TUpdater::sharedFiles())
            h.addData(readFile(db(f)));
        return h.result();
    }

    QTemporaryDir m_dir;
    QString home, served;
    TMyTable system;
    TFtpReport report;
};

TEST_F(UpdaterTest, UpdateBuiltByZupdateIsTakenEndToEnd)
{
    const QString key = makeKey(QStringLiteral("update.key"), true);
    ASSERT_NO_FATAL_FAILURE(buildUpdate(7, QStringLiteral("2.0.0.0"), key));
    FtpServerPeer peer(served);
    pointAt(peer);
    // The local-only fields stay the user's even when the server's differ.
    TUpdater updater(&report);
    EXPECT_EQ(updater.UpdateDatabase(system, home), TUpdater::Outcome::Done);
    EXPECT_EQ(readFile(db(QStringLiteral("engine.pdb"))), readFile(served + QStringLiteral("/engine.pdb")));
    EXPECT_EQ(readFile(db(QStringLiteral("category.pdb"))), readFile(served + QStringLiteral("/category.pdb")));
    EXPECT_EQ(field(system, "Version"), "7");
    EXPECT_EQ(field(system, "Proxy"), "my.proxy.local");
    EXPECT_EQ(field(system, "SMTPSer"), "mail.mine.local");
    EXPECT_TRUE(Prompt::shownTexts().contains(QStringLiteral("Database updating completed.")));
    EXPECT_EQ(report.lines().first(), QStringLiteral("STATUS - Finished"));
    EXPECT_FALSE(QFileInfo::exists(db(QStringLiteral(".update"))));
    // The server settings came with the server's row; point them back at the peer.
    EXPECT_EQ(field(system, "FTPHost"), "update.zephlon.org");
    pointAt(peer);

    EXPECT_EQ(updater.UpdateProgram(system, home, QStringLiteral("1.0.0.0"), true), TUpdater::Outcome::Done);
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/pl.temp")));
    Prompt::queueAnswer(Prompt::Yes);
    EXPECT_EQ(updater.UpdateProgram(system, home, QStringLiteral("1.0.0.0")), TUpdater::Outcome::Done);
    EXPECT_EQ(readFile(home + QStringLiteral("/pl.temp")), readFile(served + QStringLiteral("/pl.temp")));
    EXPECT_TRUE(TUpdater::verifyProgramUpdate(home + QStringLiteral("/pl.temp")));
    EXPECT_TRUE(Prompt::shownTexts().contains(QStringLiteral("Please reboot the main program...")));
}

TEST_F(UpdaterTest, NothingNewerOrBadSystemFileLeavesTheDatabase)
{
    const QString key = makeKey(QStringLiteral("update.key"), true);
    ASSERT_NO_FATAL_FAILURE(buildUpdate(1, QStringLiteral("2.0.0.0"), key));
    FtpServerPeer peer(served);
    pointAt(peer);
    const QByteArray before = localTables();
    TUpdater updater(&report);
    // Same version as installed.
    EXPECT_EQ(updater.UpdateDatabase(system, home), TUpdater::Outcome::Latest);
    EXPECT_TRUE(Prompt::shownTexts().contains(QStringLiteral("You already have the latest Update.")));
    EXPECT_EQ(localTables(), before);
    // A system.pdb that is no table file.
    writeFile(served + QStringLiteral("/system.pdb"), "this is not a table\r\n");
    Prompt::clearShown();
    EXPECT_EQ(updater.UpdateDatabase(system, home), TUpdater::Outcome::BadSystemFile);
    EXPECT_TRUE(Prompt::shownTexts().contains(
        QStringLiteral("system.pdb not correctly downloaded!\rPlease try to download another time")));
    EXPECT_EQ(localTables(), before);
    EXPECT_EQ(field(system, "Version"), "1");
}

TEST_F(UpdaterTest, OneDamagedTableKeepsEveryTable)
{
    const QString key = makeKey(QStringLiteral("update.key"), true);
    ASSERT_NO_FATAL_FAILURE(buildUpdate(9, QStringLiteral("2.0.0.0"), key));
    // The last table in the order is bad: the ones before it must not have replaced anything.
    writeFile(served + QStringLiteral("/popul.pdb"), "garbage");
    FtpServerPeer peer(served);
    pointAt(peer);
    const QByteArray before = localTables();
    TUpdater updater(&report);
    EXPECT_EQ(updater.UpdateDatabase(system, home), TUpdater::Outcome::Refused);
    EXPECT_EQ(localTables(), before);
    EXPECT_EQ(field(system, "Version"), "1");
}

TEST_F(UpdaterTest, TerminateDuringDownloadsSkipsTheRestAndChangesNothing)
{
    const QString key = makeKey(QStringLiteral("update.key"), true);
    ASSERT_NO_FATAL_FAILURE(buildUpdate(9, QStringLiteral("2.0.0.0"), key));
    FtpServerPeer peer(served);
    pointAt(peer);
    const QByteArray before = localTables();
    TUpdater updater(&report);
    // Pressed once the second table has arrived; "Update" pressed again at
    // once starts nothing while the stopped run unwinds.
    TUpdater::Outcome again = TUpdater::Outcome::Done;
    QObject::connect(&report, &TFtpReport::progressChanged, &updater, [&](int, int position) {
        if (position == 35) {
            updater.Terminate();
            again = updater.UpdateDatabase(system, home);
        }
    });
    EXPECT_EQ(updater.UpdateDatabase(system, home), TUpdater::Outcome::Terminated);
    EXPECT_EQ(again, TUpdater::Outcome::Busy);
    EXPECT_TRUE(Prompt::shownTexts().contains(QStringLiteral("Update terminated.")));
    EXPECT_FALSE(updater.busy());
    EXPECT_EQ(localTables(), before);
    EXPECT_EQ(field(system, "Version"), "1");
}

TEST_F(UpdaterTest, ProgramVersionTextIsComparedTrimmedAndByInequality)
{
    const QString key = makeKey(QStringLiteral("update.key"), true);
    ASSERT_NO_FATAL_FAILURE(buildUpdate(1, QStringLiteral("  3.1.0.0 "), key));
    FtpServerPeer peer(served);
    pointAt(peer);
    TUpdater updater(&report);
    Prompt::queueAnswer(Prompt::Yes);
    EXPECT_EQ(updater.UpdateProgram(system, home, QStringLiteral("3.1.0.0")), TUpdater::Outcome::Latest);
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/pl.temp")));
    // An older version than the installed one is still taken.
    Prompt::queueAnswer(Prompt::Yes);
    EXPECT_EQ(updater.UpdateProgram(system, home, QStringLiteral("4.0.0.0")), TUpdater::Outcome::Done);
    EXPECT_TRUE(QFileInfo::exists(home + QStringLiteral("/pl.temp")));
}

TEST_F(UpdaterTest, UnsignedOrWronglySignedProgramIsDeleted)
{
    makeKey(QStringLiteral("trusted.key"), true);
    const QString stranger = makeKey(QStringLiteral("stranger.key"), false);
    ASSERT_NO_FATAL_FAILURE(buildUpdate(1, QStringLiteral("9.0.0.0"), stranger));
    FtpServerPeer peer(served);
    pointAt(peer);
    TUpdater updater(&report);
    for (bool withSignature : {true, false}) {
        SCOPED_TRACE(withSignature ? "signed by another key" : "no signature");
        if (!withSignature)
            QFile::remove(served + QStringLiteral("/pl.temp.sig"));
        Prompt::clearShown();
        Prompt::queueAnswer(Prompt::Yes);
        EXPECT_EQ(updater.UpdateProgram(system, home, QStringLiteral("1.0.0.0")), TUpdater::Outcome::Refused);
        EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/pl.temp")));
        EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/pl.temp.sig")));
        EXPECT_FALSE(Prompt::shownTexts().contains(QStringLiteral("Please reboot the main program...")));
    }
    // With no key in the settings nothing verifies.
    Registry::remove(TUpdater::publicKeySetting());
    EXPECT_FALSE(TUpdater::verifyProgramUpdate(served + QStringLiteral("/pl.temp")));
}

TEST_F(UpdaterTest, HttpBaseAddressServesTheSameFiles)
{
    const QString key = makeKey(QStringLiteral("update.key"), true);
    ASSERT_NO_FATAL_FAILURE(buildUpdate(4, QStringLiteral("2.0.0.0"), key));
    HttpPeer peer;
    const std::string root = fromQ(served);
    peer.server().set_mount_point("/zephlon/update", root);
    peer.start();
    Registry::setValue(QStringLiteral("UpdateBaseUrl"), toQ(peer.url("/zephlon/update")));
    TUpdater updater(&report);
    EXPECT_EQ(updater.UpdateDatabase(system, home), TUpdater::Outcome::Done);
    EXPECT_EQ(readFile(db(QStringLiteral("engine.pdb"))), readFile(served + QStringLiteral("/engine.pdb")));
    EXPECT_EQ(field(system, "Version"), "4");
    Prompt::queueAnswer(Prompt::Yes);
    EXPECT_EQ(updater.UpdateProgram(system, home, QStringLiteral("1.0.0.0")), TUpdater::Outcome::Done);
    EXPECT_TRUE(TUpdater::verifyProgramUpdate(home + QStringLiteral("/pl.temp")));
}

// A server that never ends a file (or sends it a byte at a time) is cut off at
// the download bounds and leaves every table as it was.
TEST_F(UpdaterTest, EndlessOrTricklingDownloadEndsAtItsBoundAndChangesNothing)
{
    ScopedHttpLimits bounds(64 * 1024, 300, 1500);
    const std::pair<HostileHttpPeer::Act, QString> cases[] = {
        {HostileHttpPeer::Act::EndlessBody, QStringLiteral("Download larger than the 65536 bytes limit")},
        {HostileHttpPeer::Act::HugeDeclared, QStringLiteral("Download larger than the 65536 bytes limit")},
        {HostileHttpPeer::Act::TrickleBody, QStringLiteral("Time-out: less than 64 bytes in 0.3 s")},
    };
    const QByteArray before = localTables();
    for (const auto& [act, error] : cases) {
        SCOPED_TRACE(error.toStdString());
        HostileHttpPeer peer;
        peer.on("*", act, "[update]");
        peer.start();
        Registry::setValue(QStringLiteral("UpdateBaseUrl"), toQ(peer.url("/zephlon/update")));
        report.clearLines();
        TUpdater updater(&report);
        const auto started = std::chrono::steady_clock::now();
        EXPECT_NE(updater.UpdateDatabase(system, home), TUpdater::Outcome::Done);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(8));
        EXPECT_TRUE(report.lines().contains(QStringLiteral("ERROR - ") + error))
            << report.lines().join(u'\n').toStdString();
        EXPECT_FALSE(peer.requests().empty());
        EXPECT_EQ(localTables(), before);
        EXPECT_EQ(field(system, "Version"), "1");
        EXPECT_LT(peer.bodyBytesSent(), 64ll << 20);
    }
}

TEST(UpdateServerHost, SiblingNameAndPublishedHost)
{
    QTemporaryDir dir;
    Registry::useFile(dir.filePath(QStringLiteral("s.ini")));
    EXPECT_EQ(UpdateServer::effectiveHost(QStringLiteral("update.quandix.org")), QStringLiteral("update.zephlon.org"));
    EXPECT_EQ(UpdateServer::effectiveHost(QStringLiteral("update.zephlon.org")), QStringLiteral("update.zephlon.org"));
    Registry::setValue(QStringLiteral("UpdateHostAddress"), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(UpdateServer::effectiveHost(QStringLiteral(" update.quandix.org ")), QStringLiteral("127.0.0.1"));
    Registry::useFile(QString());
}

} // namespace
