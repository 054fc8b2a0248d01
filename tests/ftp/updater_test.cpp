#include "ftp/ftp_report.h"
#include "ftp/update_manifest.h"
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
#include <QDirIterator>
#include <QMap>
#include <QTcpServer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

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

QByteArray sha256Hex(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Runs a program to its end; its exit code, -1 when it did not run.
int runProgram(const QString& program, const QStringList& args, QByteArray* out = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000))
        p.kill();
    if (out)
        *out = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit && p.error() != QProcess::FailedToStart ? p.exitCode() : -1;
}

// Every file below `root` with its bytes: what "nothing changed" means.
QMap<QString, QByteArray> snapshot(const QString& root)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(root).relativeFilePath(path), readFile(path));
    }
    return files;
}

// A program home with the installation tables; a publisher's home whose
// engine table has one more row and whose system row names another update
// account; the folder zupdate builds from it, served by pyftpdlib.
class UpdaterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        home = m_dir.filePath(QStringLiteral("home"));
        publisher = m_dir.filePath(QStringLiteral("publisher"));
        served = m_dir.filePath(QStringLiteral("served"));
        const QDir data(QStringLiteral(ZEPHLON_BINARY_DIR "/data/db"));
        for (const QString& root : {home, publisher}) {
            QDir().mkpath(root + QStringLiteral("/db"));
            for (const QString& f : data.entryList(QDir::Files))
                ASSERT_TRUE(QFile::copy(data.filePath(f), root + QStringLiteral("/db/") + f));
        }
        TMyTable engine;
        ASSERT_TRUE(engine.LoadFromFile(fromQ(publisher + QStringLiteral("/db/engine.pdb"))));
        engine.Append();
        engine.FieldByName("DESC")->SetAsString("Served Engine");
        engine.Post();
        ASSERT_TRUE(engine.SaveToFile(fromQ(publisher + QStringLiteral("/db/engine.pdb"))));
        TMyTable serverSystem;
        ASSERT_TRUE(serverSystem.LoadFromFile(fromQ(publisher + QStringLiteral("/db/system.pdb"))));
        setField(serverSystem, "FTPHost", "elsewhere.example");
        setField(serverSystem, "FTPUser", "someone-else");
        setField(serverSystem, "Proxy", "their.proxy");
        ASSERT_TRUE(serverSystem.SaveToFile(fromQ(publisher + QStringLiteral("/db/system.pdb"))));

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
    QString servedFile(const QString& name) const { return served + QLatin1Char('/') + name; }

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

    void buildUpdate(int dbVersion, const QString& programVersion, const QString& key)
    {
        const QString program = m_dir.filePath(QStringLiteral("new-program"));
        writeFile(program, "#!/bin/sh\necho new program\n");
        ASSERT_EQ(runTool({QStringLiteral("build"), QStringLiteral("--home"), publisher, QStringLiteral("--program"),
                           program, QStringLiteral("--db-version"), QString::number(dbVersion),
                           QStringLiteral("--program-version"), programVersion, QStringLiteral("--key"), key,
                           served}),
                  0);
    }

    void pointAt(int port, const QString& user = QStringLiteral("tester"),
                 const QString& password = QStringLiteral("s3cret-pw"))
    {
        setField(system, "FTPHost", "127.0.0.1");
        setField(system, "FTPPort", std::to_string(port));
        setField(system, "FTPPath", "/");
        setField(system, "FTPUser", fromQ(user));
        setField(system, "FTPPasswd", fromQ(password));
    }
    void pointAt(const FtpServerPeer& peer) { pointAt(peer.port(), peer.user(), peer.password()); }

    QByteArray localTables() const
    {
        QCryptographicHash h(QCryptographicHash::Sha256);
        for (const QString& f : TUpdater::sharedFiles())
            h.addData(readFile(db(f)));
        return h.result();
    }

    QTemporaryDir m_dir;
    QString home, publisher, served;
    TMyTable system;
    TFtpReport report;
};

TEST_F(UpdaterTest, UpdateBuiltByZupdateIsTakenEndToEnd)
{
    const QString key = makeKey(QStringLiteral("update.key"), true);
    ASSERT_NO_FATAL_FAILURE(buildUpdate(7, QStringLiteral("2.0.0.0"), key));
    // Published files are readable by a server running as another user.
    for (const QString& name : {QStringLiteral("engine.pdb"), QStringLiteral("system.pdb"), QStringLiteral("pl.temp"),
                                QStringLiteral("update.manifest"), QStringLiteral("update.manifest.sig")})
        EXPECT_TRUE(QFileInfo(servedFile(name)).permissions().testFlag(QFileDevice::ReadOther)) << fromQ(name);
    FtpServerPeer peer(served);
    pointAt(peer);
    TUpdater updater(&report);
    EXPECT_EQ(updater.UpdateDatabase(system, home), TUpdater::Outcome::Done);
    EXPECT_EQ(readFile(db(QStringLiteral("engine.pdb"))), readFile(servedFile(QStringLiteral("engine.pdb"))));
    EXPECT_EQ(readFile(db(QStringLiteral("category.pdb"))), readFile(servedFile(QStringLiteral("category.pdb"))));
    EXPECT_EQ(field(system, "Version"), "7");
    // The user's own fields and the update account stay; the server's row
    // cannot point the next update elsewhere.
    EXPECT_EQ(field(system, "Proxy"), "my.proxy.local");
    EXPECT_EQ(field(system, "SMTPSer"), "mail.mine.local");
    EXPECT_EQ(field(system, "FTPHost"), "127.0.0.1");
    EXPECT_EQ(field(system, "FTPUser"), "tester");
    EXPECT_TRUE(Prompt::shownTexts().contains(QStringLiteral("Database updating completed.")));
    EXPECT_EQ(report.lines().first(), QStringLiteral("STATUS - Finished"));
    EXPECT_FALSE(QFileInfo::exists(db(QStringLiteral(".update"))));

    EXPECT_EQ(updater.UpdateProgram(system, home, QStringLiteral("2.0.0.0"), true), TUpdater::Outcome::Latest);
    EXPECT_EQ(updater.UpdateProgram(system, home, QStringLiteral("1.0.0.0"), true), TUpdater::Outcome::Done);
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/pl.temp")));
    Prompt::queueAnswer(Prompt::Yes);
    EXPECT_EQ(updater.UpdateProgram(system, home, QStringLiteral("1.0.0.0")), TUpdater::Outcome::Done);
    const QString waiting = home + QStringLiteral("/pl.temp");
    EXPECT_EQ(readFile(waiting), readFile(servedFile(QStringLiteral("pl.temp"))));
    EXPECT_TRUE(TUpdater::verifyProgramUpdate(waiting));
    EXPECT_TRUE(Prompt::shownTexts().contains(QStringLiteral("Please reboot the main program...")));
    // Changed while it waits for the close: the swap refuses it.
    writeFile(waiting, "#!/bin/sh\necho changed while waiting\n");
    EXPECT_FALSE(TUpdater::verifyProgramUpdate(waiting));
}

// An outside signer (OpenSSL's own Ed25519) over a list written here by hand:
// the format and the signature are what the updater checks, not zupdate's code.
TEST_F(UpdaterTest, ListSignedByAnIndependentEd25519ImplementationIsTaken)
{
    const QString pem = m_dir.filePath(QStringLiteral("publisher.pem"));
    if (runProgram(QStringLiteral("openssl"), {QStringLiteral("genpkey"), QStringLiteral("-algorithm"),
                                               QStringLiteral("ed25519"), QStringLiteral("-out"), pem}) != 0)
        GTEST_SKIP() << "openssl with Ed25519 is not available";
    QByteArray der;
    ASSERT_EQ(runProgram(QStringLiteral("openssl"), {QStringLiteral("pkey"), QStringLiteral("-in"), pem,
                                                     QStringLiteral("-pubout"), QStringLiteral("-outform"),
                                                     QStringLiteral("DER")},
                         &der),
              0);
    ASSERT_EQ(der.size(), 44);  // SubjectPublicKeyInfo header + the 32-byte key
    Registry::setValue(TUpdater::publicKeySetting(), QString::fromLatin1(der.right(32).toHex()));

    QDir().mkpath(served);
    QByteArray list = "zephlon-update-manifest 1\ndatabase-version 12\nprogram-version 9.9\n";
    for (const QString& name : {QStringLiteral("system.pdb"), QStringLiteral("engine.pdb"), QStringLiteral("class.pdb")}) {
        ASSERT_TRUE(QFile::copy(publisher + QStringLiteral("/db/") + name, servedFile(name)));
        const QByteArray bytes = readFile(servedFile(name));
        list += "file " + QByteArray::number(bytes.size()) + ' ' + sha256Hex(bytes) + ' ' + name.toLatin1() + '\n';
    }
    writeFile(servedFile(QStringLiteral("update.manifest")), list);
    ASSERT_EQ(runProgram(QStringLiteral("openssl"),
                         {QStringLiteral("pkeyutl"), QStringLiteral("-sign"), QStringLiteral("-inkey"), pem,
                          QStringLiteral("-rawin"), QStringLiteral("-in"), servedFile(QStringLiteral("update.manifest")),
                          QStringLiteral("-out"), servedFile(QStringLiteral("update.manifest.sig"))}),
              0);
    FtpServerPeer peer(served);
    pointAt(peer);
    const QByteArray categoryBefore = readFile(db(QStringLiteral("category.pdb")));
    TUpdater updater(&report);
    EXPECT_EQ(updater.UpdateDatabase(system, home), TUpdater::Outcome::Done);
    EXPECT_EQ(readFile(db(QStringLiteral("engine.pdb"))), readFile(servedFile(QStringLiteral("engine.pdb"))));
    // A table the list does not name is neither fetched nor touched.
    EXPECT_EQ(readFile(db(QStringLiteral("category.pdb"))), categoryBefore);
    EXPECT_EQ(field(system, "Version"), "12");
}

TEST_F(UpdaterTest, NothingNewerLeavesTheDatabase)
{
    const QString key = makeKey(QStringLiteral("update.key"), true);
    ASSERT_NO_FATAL_FAILURE(buildUpdate(1, QStringLiteral("2.0.0.0"), key));
    FtpServerPeer peer(served);
    pointAt(peer);
    const QByteArray before = localTables();
    TUpdater updater(&report);
    EXPECT_EQ(updater.UpdateDatabase(system, home), TUpdater::Outcome::Latest);
    EXPECT_TRUE(Prompt::shownTexts().contains(QStringLiteral("You already have the latest Update.")));
    EXPECT_EQ(localTables(), before);
}

// Whatever is wrong with an update, the database stays as it was, the
// version with it, and the user is told so.
TEST_F(UpdaterTest, AnyFaultRefusesTheWholeUpdate)
{
    const QString key = makeKey(QStringLiteral("update.key"), true);
    const QString stranger = makeKey(QStringLiteral("stranger.key"), false);
    struct Case {
        const char* name;
        std::function<void()> spoil;
        TUpdater::Outcome outcome;
    };
    const std::vector<Case> cases = {
        {"one byte of a listed table changed",
         [&] {
             QByteArray engine = readFile(servedFile(QStringLiteral("engine.pdb")));
             engine[engine.size() / 2] = static_cast<char>(engine[engine.size() / 2] ^ 1);
             writeFile(servedFile(QStringLiteral("engine.pdb")), engine);
         },
         TUpdater::Outcome::Refused},
        {"a valid table that is not the listed one",
         [&] {
             QFile::remove(servedFile(QStringLiteral("popul.pdb")));
             QFile::copy(servedFile(QStringLiteral("class.pdb")), servedFile(QStringLiteral("popul.pdb")));
         },
         TUpdater::Outcome::Refused},
        {"a listed table missing on the server",
         [&] { QFile::remove(servedFile(QStringLiteral("popul.pdb"))); }, TUpdater::Outcome::Refused},
        {"the list changed after signing",
         [&] {
             QByteArray list = readFile(servedFile(QStringLiteral("update.manifest")));
             list.replace("database-version 9", "database-version 99");
             writeFile(servedFile(QStringLiteral("update.manifest")), list);
         },
         TUpdater::Outcome::Refused},
        {"no signature", [&] { QFile::remove(servedFile(QStringLiteral("update.manifest.sig"))); },
         TUpdater::Outcome::Refused},
        {"signed by another key", [&] { buildUpdate(9, QStringLiteral("2.0.0.0"), stranger); },
         TUpdater::Outcome::Refused},
    };
    const QByteArray before = localTables();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(served).removeRecursively();
        ASSERT_NO_FATAL_FAILURE(buildUpdate(9, QStringLiteral("2.0.0.0"), key));
        c.spoil();
        FtpServerPeer peer(served);
        pointAt(peer);
        Prompt::clearShown();
        TUpdater updater(&report);
        EXPECT_EQ(updater.UpdateDatabase(system, home), c.outcome);
        EXPECT_EQ(localTables(), before);
        EXPECT_EQ(field(system, "Version"), "1");
        EXPECT_EQ(field(system, "FTPHost"), "127.0.0.1");
        EXPECT_FALSE(Prompt::shownTexts().contains(QStringLiteral("Database updating completed.")));
        EXPECT_FALSE(Prompt::shownTexts().filter(QStringLiteral("The database was not changed.")).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(db(QStringLiteral(".update"))));
    }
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

TEST_F(UpdaterTest, ProgramNotMatchingTheSignedListIsDeleted)
{
    const QString key = makeKey(QStringLiteral("trusted.key"), true);
    const QString stranger = makeKey(QStringLiteral("stranger.key"), false);
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"signed by another key", [&] { buildUpdate(1, QStringLiteral("9.0.0.0"), stranger); }},
        {"no signature",
         [&] {
             buildUpdate(1, QStringLiteral("9.0.0.0"), key);
             QFile::remove(servedFile(QStringLiteral("update.manifest.sig")));
         }},
        {"program changed after signing",
         [&] {
             buildUpdate(1, QStringLiteral("9.0.0.0"), key);
             writeFile(servedFile(QStringLiteral("pl.temp")), "#!/bin/sh\necho not the publisher's\n");
         }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        QDir(served).removeRecursively();
        make();
        FtpServerPeer peer(served);
        pointAt(peer);
        TUpdater updater(&report);
        Prompt::clearShown();
        Prompt::queueAnswer(Prompt::Yes);
        EXPECT_EQ(updater.UpdateProgram(system, home, QStringLiteral("1.0.0.0")), TUpdater::Outcome::Refused);
        for (const QString& f : QDir(home).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot))
            EXPECT_TRUE(f == QStringLiteral("db")) << fromQ(f);
        EXPECT_FALSE(Prompt::shownTexts().contains(QStringLiteral("Please reboot the main program...")));
    }
    // With no key in the settings nothing verifies.
    QDir(served).removeRecursively();
    buildUpdate(1, QStringLiteral("9.0.0.0"), key);
    FtpServerPeer peer(served);
    pointAt(peer);
    TUpdater updater(&report);
    Prompt::queueAnswer(Prompt::Yes);
    ASSERT_EQ(updater.UpdateProgram(system, home, QStringLiteral("1.0.0.0")), TUpdater::Outcome::Done);
    Registry::remove(TUpdater::publicKeySetting());
    EXPECT_FALSE(TUpdater::verifyProgramUpdate(home + QStringLiteral("/pl.temp")));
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
    EXPECT_EQ(readFile(db(QStringLiteral("engine.pdb"))), readFile(servedFile(QStringLiteral("engine.pdb"))));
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

// Each file is taken only up to the size its signed line gives: a longer one,
// or one that never ends, is cut there and changes nothing.
TEST_F(UpdaterTest, HttpFileLongerThanItsSignedSizeIsCutThere)
{
    const QString key = makeKey(QStringLiteral("update.key"), true);
    ASSERT_NO_FATAL_FAILURE(buildUpdate(4, QStringLiteral("2.0.0.0"), key));
    const QByteArray engine = readFile(servedFile(QStringLiteral("engine.pdb")));
    const QString says = QStringLiteral("ERROR - Download larger than its declared %1 bytes").arg(engine.size());
    const struct {
        const char* name;
        HostileHttpPeer::Act act;
        QByteArray body;
    } cases[] = {
        {"longer, its length sent", HostileHttpPeer::Act::Page, engine + QByteArray(2 << 20, 'x')},
        {"never ending", HostileHttpPeer::Act::EndlessBody, engine},
    };
    const QByteArray before = localTables();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HostileHttpPeer peer;
        for (const QString& name : QDir(served).entryList(QDir::Files)) {
            const QByteArray bytes = readFile(servedFile(name));
            peer.on("/zephlon/update/" + fromQ(name), HostileHttpPeer::Act::Page, bytes.toStdString());
        }
        peer.on("/zephlon/update/engine.pdb", c.act, c.body.toStdString());
        peer.start();
        Registry::setValue(QStringLiteral("UpdateBaseUrl"), toQ(peer.url("/zephlon/update")));
        report.clearLines();
        TUpdater updater(&report);
        EXPECT_EQ(updater.UpdateDatabase(system, home), TUpdater::Outcome::Refused);
        EXPECT_TRUE(report.lines().contains(says)) << report.lines().join(u'\n').toStdString();
        EXPECT_EQ(localTables(), before);
        EXPECT_EQ(field(system, "Version"), "1");
        // Not the 256 MB any download may have: what got through is the socket buffers' worth.
        EXPECT_LT(peer.bodyBytesSent(), 24ll << 20);
    }
}

// `zephlon update` as a user runs it: a bad update or no server leaves every
// byte of the home as it was and exits 1.
TEST_F(UpdaterTest, CommandLineLeavesTheHomeByteIdenticalOnEveryFailure)
{
    const QString key = makeKey(QStringLiteral("update.key"), true);
    const QString config = m_dir.filePath(QStringLiteral("config"));
    QDir().mkpath(config + QStringLiteral("/Velk"));
    writeFile(config + QStringLiteral("/Velk/Zephlon.conf"),
              "[General]\nUpdatePublicKey=" + Registry::value(TUpdater::publicKeySetting()).toLatin1() + "\n");
    auto cli = [&](const QStringList& args, QString* err) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_dir.path());
        // The single-instance lock lives in the temporary folder: a private one per test.
        env.insert(QStringLiteral("TMPDIR"), m_dir.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        env.insert(QStringLiteral("ZEPHLON_DATA_DIR"), QStringLiteral(ZEPHLON_BINARY_DIR "/data"));
        env.remove(QStringLiteral("ZEPHLON_HOME"));
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ZEPHLON_BINARY_DIR "/zephlon-cli"), QStringList{QStringLiteral("--home"), home} + args);
        if (!p.waitForFinished(60000))
            p.kill();
        if (err)
            *err = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };
    struct Case {
        const char* name;
        std::function<void()> spoil;
        bool serverUp;
        const char* says;
        int checkExit;  // --check reads only the list: a bad table shows only when fetched
        QStringList endless = {};  // files the server sends for ever
    };
    const std::vector<Case> cases = {
        {"tampered table",
         [&] {
             QByteArray engine = readFile(servedFile(QStringLiteral("engine.pdb")));
             engine[engine.size() - 3] = 'X';
             writeFile(servedFile(QStringLiteral("engine.pdb")), engine);
         },
         true, "SHA-256 differs", 0},
        {"tampered list",
         [&] {
             QByteArray list = readFile(servedFile(QStringLiteral("update.manifest")));
             list.replace("program-version 2.0.0.0", "program-version 2.0.0.1");
             writeFile(servedFile(QStringLiteral("update.manifest")), list);
         },
         true, "not signed by the update key", 1},
        {"unsigned", [&] { QFile::remove(servedFile(QStringLiteral("update.manifest.sig"))); }, true,
         "not signed by the update key", 1},
        {"unreachable server", [] {}, false, "could not be reached", 1},
        // Each file no longer than its signed size: what is longer stops there.
        {"a table longer than signed",
         [&] {
             QFile engine(servedFile(QStringLiteral("engine.pdb")));
             ASSERT_TRUE(engine.open(QIODevice::Append));
             engine.write(QByteArray(3 << 20, '\0'));
         },
         true, "Download larger than its declared", 0},
        {"a table that never ends", [] {}, true, "Download larger than its declared", 0, {QStringLiteral("engine.pdb")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(served).removeRecursively();
        QDir(home).removeRecursively();
        ASSERT_EQ(cli({QStringLiteral("projects")}, nullptr), 0);  // a fresh home from the installation data
        ASSERT_NO_FATAL_FAILURE(buildUpdate(9, QStringLiteral("2.0.0.0"), key));
        c.spoil();
        std::unique_ptr<FtpServerPeer> peer;
        int port = 0;
        if (c.serverUp) {
            peer = std::make_unique<FtpServerPeer>(served, QStringLiteral("tester"), QStringLiteral("s3cret-pw"), 0,
                                                   c.endless);
            port = peer->port();
        } else {
            QTcpServer closed;  // a port that was free a moment ago: nothing listens there now
            ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
            port = closed.serverPort();
        }
        TMyTable local;
        ASSERT_TRUE(local.LoadFromFile(fromQ(db(QStringLiteral("system.pdb")))));
        setField(local, "FTPHost", "127.0.0.1");
        setField(local, "FTPPort", std::to_string(port));
        setField(local, "FTPPath", "/");
        setField(local, "FTPUser", "tester");
        setField(local, "FTPPasswd", "s3cret-pw");
        setField(local, "Version", "1");
        ASSERT_TRUE(local.SaveToFile(fromQ(db(QStringLiteral("system.pdb")))));
        // A first writable start brings the tables to this version's fields;
        // from then on a failed update must change nothing at all.
        cli({QStringLiteral("update"), QStringLiteral("--check")}, nullptr);
        const auto before = snapshot(home);
        QString err;
        EXPECT_EQ(cli({QStringLiteral("update")}, &err), 1);
        EXPECT_TRUE(err.contains(QLatin1String(c.says))) << fromQ(err);
        EXPECT_FALSE(err.contains(QStringLiteral("completed"))) << fromQ(err);
        EXPECT_EQ(snapshot(home), before);
        EXPECT_EQ(cli({QStringLiteral("update"), QStringLiteral("--check")}, &err), c.checkExit);
        EXPECT_EQ(snapshot(home), before);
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

TEST(UpdateManifestText, ProgramVersionIsOnePrintableWord)
{
    const std::string head = "zephlon-update-manifest 1\ndatabase-version 7\n";
    const struct {
        std::string version;
        bool taken;
    } cases[] = {{"6.59", true},           {"2.0.0.1", true},  {"  3.1.0.0 ", true},
                 {"6.59\x05stem.pdb", false}, {"6.59\r\r", false}, {"6 59", false}};
    for (const auto& c : cases) {
        UpdateManifest manifest;
        EXPECT_EQ(UpdateManifest::parse(head + "program-version " + c.version + "\r\n", &manifest), c.taken) << c.version;
        if (c.taken) {
            // What is taken reads back the same from its own text.
            UpdateManifest again;
            ASSERT_TRUE(UpdateManifest::parse(manifest.text(), &again));
            EXPECT_EQ(again.programVersion, manifest.programVersion);
            EXPECT_EQ(manifest.programVersion.find(' '), std::string::npos) << c.version;
        }
    }
}

} // namespace
