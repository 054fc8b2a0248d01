// `zephlon account`: keys read from standard input, kept where only their
// owner may read them, and never shown again.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

unsigned mode(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 0777u : 0u;
}

struct Result {
    int code = -1;
    QString out;
    QString err;
};

class CliAccountTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_home = m_dir.path() + QStringLiteral("/home");
    }

    Result run(const QStringList& args, const QByteArray& input = {}) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_dir.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.path() + QStringLiteral("/config"));
        env.insert(QStringLiteral("ZEPHLON_DATA_DIR"), QStringLiteral(ZEPHLON_BINARY_DIR "/data"));
        // The private file, never the keyring of whoever runs the tests.
        env.insert(QStringLiteral("ZEPHLON_KEYRING"), QStringLiteral("off"));
        env.remove(QStringLiteral("ZEPHLON_HOME"));
        env.remove(QStringLiteral("ZEPHLON_PASSWORD"));
        env.remove(QStringLiteral("DISPLAY"));
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(ZEPHLON_BINARY_DIR "/zephlon"), QStringList{QStringLiteral("--home"), m_home} + args);
        Result r;
        if (!process.waitForStarted(5000))
            return r;
        process.write(input);
        process.closeWriteChannel();
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished();
            return r;
        }
        r.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        r.out = QString::fromUtf8(process.readAllStandardOutput());
        r.err = QString::fromUtf8(process.readAllStandardError());
        return r;
    }

    QJsonObject listed(const QString& service) const
    {
        const Result r = run({QStringLiteral("--json"), QStringLiteral("account"), QStringLiteral("list")});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        for (const QJsonValue& v : QJsonDocument::fromJson(r.out.toUtf8()).array())
            if (v.toObject().value(QStringLiteral("service")).toString() == service)
                return v.toObject();
        return {};
    }

    QTemporaryDir m_dir;
    QString m_home;
};

TEST_F(CliAccountTest, KeyFromStandardInputIsKeptPrivateAndNeverShown)
{
    const QByteArray key = "bk-7f3a9e21c4d5";
    const Result added = run({QStringLiteral("account"), QStringLiteral("add"), QStringLiteral("bing")}, key + "\n");
    ASSERT_EQ(added.code, 0) << added.err.toStdString();
    EXPECT_FALSE(added.out.contains(QLatin1String(key)) || added.err.contains(QLatin1String(key)));

    const QString file = m_home + QStringLiteral("/private/accounts");
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(mode(file), 0600u);
    EXPECT_EQ(mode(m_home + QStringLiteral("/private")), 0700u);

    const QJsonObject bing = listed(QStringLiteral("bing"));
    EXPECT_EQ(bing.value(QStringLiteral("state")).toString(), QStringLiteral("set"));
    EXPECT_EQ(bing.value(QStringLiteral("store")).toString(), QStringLiteral("private file"));
    EXPECT_EQ(listed(QStringLiteral("brave")).value(QStringLiteral("state")).toString(), QStringLiteral("not set"));
    for (const QStringList& args : {QStringList{QStringLiteral("account")},
                                    QStringList{QStringLiteral("--tsv"), QStringLiteral("account"), QStringLiteral("list")},
                                    QStringList{QStringLiteral("--json"), QStringLiteral("account")}}) {
        const Result r = run(args);
        EXPECT_FALSE(r.out.contains(QLatin1String(key)) || r.err.contains(QLatin1String(key))) << args.join(u' ').toStdString();
    }
    // Nothing of the key reaches the tables or the logs of the home.
    QDirIterator it(m_home, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path == file)
            continue;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_FALSE(f.readAll().contains(key)) << path.toStdString();
    }

    const Result removed = run({QStringLiteral("account"), QStringLiteral("remove"), QStringLiteral("bing")});
    ASSERT_EQ(removed.code, 0) << removed.err.toStdString();
    EXPECT_EQ(listed(QStringLiteral("bing")).value(QStringLiteral("state")).toString(), QStringLiteral("not set"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains(key));
}

TEST_F(CliAccountTest, RefusesWhatItCannotStore)
{
    struct Case {
        QStringList args;
        QByteArray input;
        int code;
    };
    const QList<Case> cases = {
        {{QStringLiteral("account"), QStringLiteral("add"), QStringLiteral("yahoo")}, "k\n", 2},
        {{QStringLiteral("account"), QStringLiteral("add")}, "k\n", 2},
        {{QStringLiteral("account"), QStringLiteral("forget"), QStringLiteral("bing")}, {}, 2},
        // No line on standard input, or only blanks: nothing is stored.
        {{QStringLiteral("account"), QStringLiteral("add"), QStringLiteral("brave")}, {}, 1},
        {{QStringLiteral("account"), QStringLiteral("add"), QStringLiteral("brave")}, "   \n", 1},
    };
    for (const Case& c : cases) {
        const Result r = run(c.args, c.input);
        EXPECT_EQ(r.code, c.code) << c.args.join(u' ').toStdString() << "\n" << r.err.toStdString();
    }
    EXPECT_EQ(listed(QStringLiteral("brave")).value(QStringLiteral("state")).toString(), QStringLiteral("not set"));
}

} // namespace
