// The program run as `zephlon VERB` on homes and inputs made to break it:
// crafted tables, a project name that climbs out of the home, a table that
// cannot be saved, control characters from pages, a FIFO named like a session.
#include "record_store/project_table.h"
#include "record_store/raw_table_file.h"
#include "record_store/table_file.h"
#include "record_store/tables.h"
#include "support/http_peer.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <sys/stat.h>

namespace {

struct Result {
    int code = -1;
    QString out;
    QString err;
};

class CliHostileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_home = m_dir.path() + QStringLiteral("/home");
        QDir().mkpath(m_dir.path() + QStringLiteral("/tmp"));
    }

    Result run(const QStringList& args, int timeoutMs = 60000) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), m_dir.path() + QStringLiteral("/tmp"));
        env.insert(QStringLiteral("HOME"), m_dir.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.path() + QStringLiteral("/config"));
        env.insert(QStringLiteral("ZEPHLON_DATA_DIR"), QStringLiteral(ZEPHLON_BINARY_DIR "/data"));
        env.remove(QStringLiteral("ZEPHLON_HOME"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(ZEPHLON_BINARY_DIR "/zephlon"), QStringList{QStringLiteral("--home"), m_home} + args);
        Result r;
        if (!process.waitForStarted(5000) || !process.waitForFinished(timeoutMs)) {
            process.kill();
            process.waitForFinished();
            return r;
        }
        r.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        r.out = QString::fromUtf8(process.readAllStandardOutput());
        r.err = QString::fromUtf8(process.readAllStandardError());
        return r;
    }

    void newProject(const QString& name)
    {
        const Result r = run({QStringLiteral("project"), QStringLiteral("new"), name, QStringLiteral("--url"),
                              QStringLiteral("http://127.0.0.1:1/")});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
    }

    std::string db(const QString& file) const { return (m_home + QStringLiteral("/db/") + file).toStdString(); }

    static QByteArray readAll(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void writeAll(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // Every file below a folder with its contents.
    static std::map<QString, QByteArray> snapshot(const QString& root)
    {
        std::map<QString, QByteArray> files;
        QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files[path] = readAll(path);
        }
        return files;
    }

    QTemporaryDir m_dir;
    QString m_home;
};

// The table file with its count line replaced (content scrambled as on disk).
std::string withCount(std::string image, const std::string& count)
{
    image.resize(image.size() - 2);
    ScrambleBytes(image.data(), image.size());
    const size_t header = image.find("\r\n");
    const size_t counter = image.find("\r\n", header + 2);
    const size_t end = image.find("\r\n", counter + 2);
    image.replace(counter + 2, end - counter - 2, count);
    ScrambleBytes(image.data(), image.size());
    return image + "\r\n";
}

TEST_F(CliHostileTest, CraftedProjectTableIsADamagedFileAndNothingIsRewritten)
{
    ASSERT_NO_FATAL_FAILURE(newProject(QStringLiteral("Shop")));
    const QString projectFile = QString::fromStdString(db(QStringLiteral("project.pdb")));
    const std::string good = readAll(projectFile).toStdString();
    RawTableFile raw;
    ASSERT_EQ(raw.Parse(good), TMyTable::kCheckOk);
    auto withType = [&](const char* field, const char* type) {
        RawTableFile crafted = raw;
        for (auto& f : crafted.fields)
            if (f.name == field)
                f.type = type;
        return crafted.Serialize();
    };
    const std::pair<const char*, std::string> cases[] = {
        {"type 999999", withType("Title", "999999")},
        {"type -7", withType("Name", "-7")},
        {"count -1", withCount(good, "-1")},
    };
    for (const auto& [what, image] : cases) {
        SCOPED_TRACE(what);
        writeAll(projectFile, QByteArray::fromStdString(image));
        const std::map<QString, QByteArray> before = snapshot(m_home);
        for (const QStringList& verb :
             {QStringList{QStringLiteral("projects")}, QStringList{QStringLiteral("urls"), QStringLiteral("Shop")},
              QStringList{QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Other"),
                          QStringLiteral("--url"), QStringLiteral("http://127.0.0.1:1/")}}) {
            const Result r = run(verb);
            EXPECT_EQ(r.code, 1) << verb.join(u' ').toStdString() << "\n" << r.err.toStdString();
            EXPECT_TRUE(r.err.contains(QStringLiteral("project.pdb"))) << r.err.toStdString();
        }
        // Neither the table nor its copy was rewritten.
        EXPECT_TRUE(before == snapshot(m_home));
    }
}

// A megabyte of empty rows lists as one line about them, not as a million
// rows built in memory.
TEST_F(CliHostileTest, ProjectTableOfEmptyRowsListsAsOneDamagedLine)
{
    ASSERT_NO_FATAL_FAILURE(newProject(QStringLiteral("Shop")));
    const QString projectFile = QString::fromStdString(db(QStringLiteral("project.pdb")));
    std::string image = readAll(projectFile).toStdString();
    RawTableFile raw;
    ASSERT_EQ(raw.Parse(image), TMyTable::kCheckOk);
    const size_t fields = raw.fields.size();
    const size_t empty = (1u << 20) / fields;
    image.resize(image.size() - 2);
    ScrambleBytes(image.data(), image.size());
    image.append(empty * fields, '\0');
    ScrambleBytes(image.data(), image.size());
    image = withCount(image + "\r\n", std::to_string(raw.rows.size() + empty));
    writeAll(projectFile, QByteArray::fromStdString(image));

    const Result r = run({QStringLiteral("projects"), QStringLiteral("--tsv")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.count(QLatin1Char('\n')), 2) << r.out.left(300).toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("\tShop\t")));
    EXPECT_TRUE(r.err.contains(QStringLiteral("holds %1 damaged rows").arg(empty))) << r.err.toStdString();
}

TEST_F(CliHostileTest, ProjectNameThatLeavesTheHomeIsListedAsDamagedAndNeverOpened)
{
    ASSERT_NO_FATAL_FAILURE(newProject(QStringLiteral("Shop")));
    ASSERT_NO_FATAL_FAILURE(newProject(QStringLiteral("Kept")));
    const QString hostile = QStringLiteral("x/../../../../outside");
    {
        TProjectTable projects;
        ASSERT_TRUE(projects.LoadFromFile(db(QStringLiteral("project.pdb"))));
        ASSERT_TRUE(projects.Locate("Name", "Shop"));
        projects.Edit();
        projects.FieldByName("Name")->SetAsString(hostile.toStdString());
        projects.Post();
        ASSERT_TRUE(projects.SaveToFile(db(QStringLiteral("project.pdb"))));
    }
    // Where the name would lead: a folder beside the home holding a table.
    const QString outside = m_dir.path() + QStringLiteral("/outside");
    writeAll(outside + QStringLiteral("/links.pdb"), "not yours");
    const std::map<QString, QByteArray> untouched = snapshot(outside);

    Result r = run({QStringLiteral("projects"), QStringLiteral("--tsv")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(hostile + QStringLiteral("\thttp://127.0.0.1:1/\tdamaged\t"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("\tKept\t"))) << r.out.toStdString();

    for (const QStringList& verb :
         {QStringList{QStringLiteral("urls"), hostile, QStringLiteral("add"), QStringLiteral("http://a.example/")},
          QStringList{QStringLiteral("urls"), hostile},
          QStringList{QStringLiteral("project"), QStringLiteral("show"), hostile}}) {
        r = run(verb);
        EXPECT_EQ(r.code, 1) << verb.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("damaged"))) << r.err.toStdString();
    }
    // Deleting it takes its row only.
    r = run({QStringLiteral("project"), QStringLiteral("delete"), hostile, QStringLiteral("--yes")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(untouched == snapshot(outside));
    TProjectTable projects;
    ASSERT_TRUE(projects.LoadFromFile(db(QStringLiteral("project.pdb"))));
    EXPECT_FALSE(projects.Locate("Name", hostile.toStdString()));
    EXPECT_TRUE(projects.Locate("Name", "Kept"));
}

TEST_F(CliHostileTest, TableThatCannotBeSavedEndsTheVerbWithOne)
{
    ASSERT_NO_FATAL_FAILURE(newProject(QStringLiteral("Shop")));
    // The save's temporary file cannot be made where a folder stands.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(db(QStringLiteral("system.pdb.tmp")))));
    const Result r = run({QStringLiteral("urls"), QStringLiteral("Shop"), QStringLiteral("add"),
                          QStringLiteral("http://a.example/")});
    EXPECT_EQ(r.code, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Can't save"))) << r.err.toStdString();
}

TEST_F(CliHostileTest, ControlCharactersFromPagesNeverReachTheTerminal)
{
    HttpPeer peer;
    peer.server().Get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<title>\x1b]0;owned\x07</title><a href=\"a\x1b[2Jb.html\">x</a>"
                        "<a href=\"caf\xE9.html\">y</a>",
                        "text/html");
    });
    // Every page it links answers, so the crawl lists them.
    peer.server().Get(".*", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html><title>page</title></html>", "text/html");
    });
    peer.start();
    const QString site = QString::fromStdString(peer.url("/"));
    Result r = run({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Shop"), QStringLiteral("--url"), site});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    r = run({QStringLiteral("spider"), QStringLiteral("Shop")});
    EXPECT_FALSE(r.out.contains(QChar(0x1b)) || r.err.contains(QChar(0x1b))) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains(QChar(0x07)) || r.err.contains(QChar(0x07)));
    r = run({QStringLiteral("urls"), QStringLiteral("Shop")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_FALSE(r.out.contains(QChar(0x1b))) << r.out.toStdString();

    // The stored links keep the page's bytes: an 8-bit byte as its escape.
    TLinksTable links;
    ASSERT_TRUE(links.LoadFromFile(db(QStringLiteral("projects/proj_shop/links.pdb"))));
    std::vector<std::string> urls;
    for (links.First(); !links.Eof(); links.Next())
        urls.push_back(links.FieldByName("Url")->AsString());
    EXPECT_NE(std::find(urls.begin(), urls.end(), peer.url("/caf%E9.html")), urls.end())
        << ::testing::PrintToString(urls);
}

TEST_F(CliHostileTest, ImportReadsOnlyRegularFiles)
{
    const QString folder = m_dir.path() + QStringLiteral("/old/sub");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString fifo = folder + QStringLiteral("/session.zro");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    for (const QString& target : {fifo, m_dir.path() + QStringLiteral("/old")}) {
        SCOPED_TRACE(target.toStdString());
        QElapsedTimer timer;
        timer.start();
        const Result r = run({QStringLiteral("import"), target, QStringLiteral("--dry-run")}, 20000);
        EXPECT_EQ(r.code, 1) << r.err.toStdString();
        EXPECT_LT(timer.elapsed(), 15000);
    }
}

} // namespace
