// zephlon ftp ls|mkdir|rmdir and zephlon update, run as the command-line program.
#include "cli_ftp_fixture.h"
#include "ftp/update_signature.h"
#include "peers/ftp_server_peer.h"
#include "platform/text.h"
#include "record_store/my_field.h"
#include "record_store/my_table.h"

namespace {

using ftptest::CliRun;

// A home of its own per test; the settings and the temporary folder beside it.
class CliFtpTest : public ftptest::CliFtpFixture {
protected:
    // Set when the test object is built, after the base class has made m_dir, so it names the same
    // <dir>/home that run() passes as --home and below which the update test finds db/system.pdb.
    const QString m_home = home();
};

TEST_F(CliFtpTest, ListMakeAndRemoveFoldersOfTheProjectsServer)
{
    // The peer's root: the project's FTP folder /www maps to served/www, so what the CLI does on
    // the server can be checked on local disk.
    const QString served = m_dir.filePath(QStringLiteral("served"));
    QDir().mkpath(served + QStringLiteral("/www/img"));
    // The temporary QFile creates an empty index.html and closes it when destroyed, giving ls a
    // file entry beside the img folder.
    QFile(served + QStringLiteral("/www/index.html")).open(QIODevice::WriteOnly);
    FtpServerPeer peer(served);
    ASSERT_NO_FATAL_FAILURE(makeProject(QStringLiteral("Shop"),
                                        {QStringLiteral("FTPUrl=127.0.0.1"), QStringLiteral("FTPPORT=%1").arg(peer.port()),
                                         QStringLiteral("FtpUser=") + peer.user(), QStringLiteral("FTPPath=/www"),
                                         QStringLiteral("FTPTLS=0")},
                                        peer.password()));

    CliRun r = run({QStringLiteral("ftp"), QStringLiteral("mkdir"), QStringLiteral("Shop"), QStringLiteral("/www/news")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo(served + QStringLiteral("/www/news")).isDir());
    // With no path, ls lists the project's folder /www; the expected TSV is a header and then img,
    // index.html and news in name order, news being the folder made two steps earlier.
    r = run({QStringLiteral("ftp"), QStringLiteral("ls"), QStringLiteral("Shop"), QStringLiteral("--tsv")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("Type\tName\ndir\timg\nfile\tindex.html\ndir\tnews\n"));
    r = run({QStringLiteral("ftp"), QStringLiteral("rmdir"), QStringLiteral("Shop"), QStringLiteral("/www/news")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(served + QStringLiteral("/www/news")));
    // Removing a folder that is not there is a failed operation and exits 1; the put below, which
    // has no local path, is a malformed command and exits 2.
    r = run({QStringLiteral("ftp"), QStringLiteral("rmdir"), QStringLiteral("Shop"), QStringLiteral("/www/missing")});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(run({QStringLiteral("ftp"), QStringLiteral("put"), QStringLiteral("Shop")}).code, 2);
}

TEST_F(CliFtpTest, UpdateCheckThenUpdate)
{
    // A home made by a first run; its system row is pointed at the peer.
    ASSERT_EQ(run({QStringLiteral("projects")}).code, 0);
    const QString served = m_dir.filePath(QStringLiteral("served"));
    // The database folder of the home; system.pdb there holds the update account and the database
    // version that update compares with the published one.
    const QString db = m_home + QStringLiteral("/db/");
    // The publisher's key, trusted in the settings, and the update built from this home.
    auto tool = [&](const QStringList& args, QByteArray* out) {
        QProcess p;
        // zupdate gets its paths as arguments, so it runs with the test process's own environment
        // rather than the fixture's.
        p.start(QStringLiteral(ZEPHLON_BINARY_DIR "/tools/zupdate/zupdate"), args);
        p.waitForFinished(30000);
        if (out)
            *out = p.readAllStandardOutput();
        return p.exitCode();
    };
    QByteArray publicKey;
    // keygen writes its key to <dir>/key and prints the public key, which is read from standard
    // output.
    ASSERT_EQ(tool({QStringLiteral("keygen"), m_dir.filePath(QStringLiteral("key"))}, &publicKey), 0);
    QDir().mkpath(m_dir.filePath(QStringLiteral("config/Velk")));
    // run() sets XDG_CONFIG_HOME to <dir>/config, so this is the settings file the CLI reads.
    QFile conf(m_dir.filePath(QStringLiteral("config/Velk/Zephlon.conf")));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    // trimmed() drops the printed line break so the INI value stays on one line.
    conf.write("[General]\nUpdatePublicKey=" + publicKey.trimmed() + "\n");
    conf.close();
    // The program's own version, as --version prints it: no program update is offered for it.
    const QString version = run({QStringLiteral("--version")}).out.trimmed().section(QLatin1Char(' '), 1);
    // The version is the second space-separated word of the --version line: a line "NAME 2.0"
    // gives "2.0".
    ASSERT_FALSE(version.isEmpty());
    const QString program = m_dir.filePath(QStringLiteral("program"));
    QFile(program).open(QIODevice::WriteOnly);
    // The update is built from this home with database version 4 and the program's current
    // version, and written into the folder the peer will serve.
    ASSERT_EQ(tool({QStringLiteral("build"), QStringLiteral("--home"), m_home, QStringLiteral("--program"), program,
                    QStringLiteral("--db-version"), QStringLiteral("4"), QStringLiteral("--program-version"), version,
                    QStringLiteral("--key"), m_dir.filePath(QStringLiteral("key")), served},
                   nullptr),
              0);
    // Started after the build, so the peer's root already holds the published update.
    FtpServerPeer peer(served);
    TMyTable system;
    ASSERT_TRUE(system.LoadFromFile(fromQ(db + QStringLiteral("system.pdb"))));
    auto set = [&](const char* name, const std::string& value) {
        // Each call moves to the first row, edits one field and posts it, so all six fields land
        // in that one row.
        system.First();
        system.Edit();
        system.FieldByName(name)->SetAsString(value);
        system.Post();
    };
    set("FTPHost", "127.0.0.1");
    set("FTPPort", std::to_string(peer.port()));
    set("FTPPath", "/");
    set("FTPUser", fromQ(peer.user()));
    set("FTPPasswd", fromQ(peer.password()));
    set("Version", "3");
    // Version 3 is below the published 4, which is what makes a database update available; the
    // table is written back before the CLI reads it.
    ASSERT_TRUE(system.SaveToFile(fromQ(db + QStringLiteral("system.pdb"))));

    CliRun r = run({QStringLiteral("update"), QStringLiteral("--check"), QStringLiteral("--tsv")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Database update\tavailable"))) << r.out.toStdString();
    // No program update is offered because the build used the exact version --version printed.
    EXPECT_TRUE(r.out.contains(QStringLiteral("Program\t") + version)) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Program update\tnone"))) << r.out.toStdString();
    r = run({QStringLiteral("update")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // A fresh table read from disk, so the checks see what update wrote rather than the edited
    // copy in memory.
    TMyTable after;
    ASSERT_TRUE(after.LoadFromFile(fromQ(db + QStringLiteral("system.pdb"))));
    after.First();
    EXPECT_EQ(after.FieldByName("Version")->AsString(), "4");
    // The update account stays the one the user set.
    EXPECT_EQ(after.FieldByName("FTPHost")->AsString(), "127.0.0.1");
}

} // namespace
