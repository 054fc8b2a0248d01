// The database update from the Updater page, in the program's own loop: a
// signed update built by the publisher's tool and served over FTP on
// loopback replaces the shared tables on disk; one whose table was changed
// after signing is refused and the home stays as it was.

#include "flows/tool_flow.h"
#include "ftp/ui/frm_udater.h"
#include "ftp/updater.h"
#include "peers/ftp_server_peer.h"
#include "platform/network_state.h"

#include <QListWidget>
#include <QMap>
#include <QProgressBar>
#include <memory>

namespace {

class UpdateFlow : public ToolFlow {
protected:
    void SetUp() override
    {
        ToolFlow::SetUp();
        // The update server is on loopback: the flow does not hang on the
        // machine having a network of its own.
        NetworkState::setProbe([] { return true; });
        cli({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Shop"), QStringLiteral("--url"),
             QStringLiteral("http://127.0.0.1:9/")});
        openAtStart(projectId("Shop"));

        // The publisher: the installation's tables with one more engine,
        // signed with a key this home trusts.
        publisher = scratch(QStringLiteral("publisher"));
        served = scratch(QStringLiteral("served"));
        const QDir data(QStringLiteral(ZEPHLON_BINARY_DIR "/data/db"));
        QDir().mkpath(publisher + QStringLiteral("/db"));
        for (const QString& f : data.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(data.filePath(f), publisher + QStringLiteral("/db/") + f));
        TMyTable engine;
        const std::string engineFile = (publisher + QStringLiteral("/db/engine.pdb")).toStdString();
        ASSERT_TRUE(engine.LoadFromFile(engineFile));
        engine.Append();
        engine.FieldByName("ENGINE_ID")->SetAsString("served1");
        engine.FieldByName("DESC")->SetAsString("Served Engine");
        engine.Post();
        ASSERT_TRUE(engine.SaveToFile(engineFile));
        const QString secret = scratch(QStringLiteral("keys")) + QStringLiteral("/update.key");
        QByteArray publicKey;
        ASSERT_EQ(zupdate({QStringLiteral("keygen"), secret}, &publicKey), 0);
        Registry::setValue(TUpdater::publicKeySetting(), QString::fromLatin1(publicKey.trimmed()));
        const QString program = scratch(QStringLiteral("keys")) + QStringLiteral("/new-program");
        writeFile(program, "#!/bin/sh\necho new program\n");
        ASSERT_EQ(zupdate({QStringLiteral("build"), QStringLiteral("--home"), publisher, QStringLiteral("--program"), program,
                           QStringLiteral("--db-version"), QStringLiteral("7"), QStringLiteral("--program-version"),
                           QStringLiteral("9.0.0.0"), QStringLiteral("--key"), secret, served}),
                  0);
        ftp = std::make_unique<FtpServerPeer>(served);
        // The update account in the home's system row.
        setFields(QStringLiteral("db/system.pdb"), anyRow,
                  {{"FTPHost", "127.0.0.1"},
                   {"FTPPort", std::to_string(ftp->port())},
                   {"FTPPath", "/"},
                   {"FTPUser", ftp->user().toStdString()},
                   {"FTPPasswd", ftp->password().toStdString()}});
    }

    void TearDown() override
    {
        NetworkState::setProbe({});
        ToolFlow::TearDown();
    }

    static int zupdate(const QStringList& args, QByteArray* out = nullptr)
    {
        QProcess p;
        p.start(QStringLiteral(ZEPHLON_BINARY_DIR "/tools/zupdate/zupdate"), args);
        p.waitForFinished(30000);
        if (out)
            *out = p.readAllStandardOutput();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    // The shared tables an update may replace, with their bytes.
    QMap<QString, QByteArray> sharedTables() const
    {
        QMap<QString, QByteArray> files;
        for (const QString& f : TUpdater::sharedFiles())
            files.insert(f, readFile(home + QStringLiteral("db/") + f));
        return files;
    }

    static TfrmUdater* updaterPage() { return shownPage<TfrmUdater>(TfmSpider::Tool::Updater); }

    // Opens the Updater and presses Update; the answers to its boxes follow.
    void startUpdate(WindowFlow& flow)
    {
        flow.step(QStringLiteral("main window shown"), [] { return mainWindow() && mainWindow()->isVisible(); },
                  [] { clickMenu(QStringLiteral("menuTools"), QStringLiteral("Updater")); });
        flow.step(QStringLiteral("Updater page open"), [] { return updaterPage() != nullptr; },
                  [] { click(named(spider()->panel(), "btUpdate")); });
    }
    // Waits for the update to end and keeps the page's messages.
    void finishUpdate(WindowFlow& flow, QStringList* messages, const char* shot)
    {
        flow.step(QStringLiteral("update ended"), [] { return updaterPage() && !updaterPage()->busy() && !messageBox(); },
                  [this, messages, shot] {
                      progressAtEnd = updaterPage()->prgUpdate->value();
                      for (int i = 0; i < updaterPage()->lstMessages->count(); ++i)
                          *messages << updaterPage()->lstMessages->item(i)->text();
                      screenshot(mainWindow(), shot);
                  });
        exitProgram(flow);
    }

    QString publisher, served;
    int progressAtEnd = -1;
};

TEST_F(UpdateFlow, SignedUpdateReplacesTheSharedTables)
{
    QStringList messages;
    WindowFlow flow;
    startUpdate(flow);
    answerBox(flow, QStringLiteral("This will take from 30 sec - 2 min to update"), QStringLiteral("OK"));
    answerBox(flow, QStringLiteral("would you like to make a backup"), QStringLiteral("No"));
    answerBox(flow, QStringLiteral("Database updating completed."), QStringLiteral("OK"));
    finishUpdate(flow, &messages, "flow_update_done");

    ASSERT_TRUE(runProgram(flow));
    EXPECT_EQ(messages.value(0), QStringLiteral("STATUS - Finished")) << messages.join(u'\n').toStdString();
    EXPECT_EQ(readFile(home + QStringLiteral("db/engine.pdb")), readFile(served + QStringLiteral("/engine.pdb")));
    bool served1 = false;
    for (const Row& row : rowsOf(QStringLiteral("db/engine.pdb")))
        served1 = served1 || (row.at("ENGINE_ID") == "served1" && row.at("DESC") == "Served Engine");
    EXPECT_TRUE(served1);
    const std::vector<Row> system = rowsOf(QStringLiteral("db/system.pdb"));
    ASSERT_EQ(system.size(), 1u);
    EXPECT_EQ(system.front().at("Version"), "7");
    // The update account stays this home's own.
    EXPECT_EQ(system.front().at("FTPHost"), "127.0.0.1");
    EXPECT_EQ(system.front().at("FTPPort"), std::to_string(ftp->port()));
}

TEST_F(UpdateFlow, TableChangedAfterSigningIsRefusedAndTheHomeStaysAsItWas)
{
    // Same size, other bytes: only the signed list's SHA-256 tells.
    QByteArray engine = readFile(served + QStringLiteral("/engine.pdb"));
    ASSERT_GT(engine.size(), 100);
    engine[engine.size() / 2] = static_cast<char>(engine[engine.size() / 2] ^ 0x01);
    writeFile(served + QStringLiteral("/engine.pdb"), engine);
    const QMap<QString, QByteArray> before = sharedTables();
    const std::string versionBefore = rowsOf(QStringLiteral("db/system.pdb")).front().at("Version");

    QStringList messages;
    WindowFlow flow;
    startUpdate(flow);
    answerBox(flow, QStringLiteral("This will take from 30 sec - 2 min to update"), QStringLiteral("OK"));
    answerBox(flow, QStringLiteral("would you like to make a backup"), QStringLiteral("No"));
    answerBox(flow, QStringLiteral("Not the published file"), QStringLiteral("OK"));
    finishUpdate(flow, &messages, "flow_update_refused");

    ASSERT_TRUE(runProgram(flow));
    EXPECT_TRUE(messages.join(u'\n').contains(QStringLiteral("engine.pdb"))) << messages.join(u'\n').toStdString();
    EXPECT_EQ(sharedTables(), before);
    EXPECT_EQ(rowsOf(QStringLiteral("db/system.pdb")).front().at("Version"), versionBefore);
    // A refused update never shows a full bar.
    EXPECT_EQ(progressAtEnd, 0);
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("db/.update")));
}

} // namespace
