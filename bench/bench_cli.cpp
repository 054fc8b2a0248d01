// Wall time of the program as a user starts it:
//   BM_ProjectsOnHundredProjects  `zephlon projects` on a home of 100 projects (50 URLs each)
//   BM_WindowStartUp              process start to the main window shown, offscreen
//   BM_ListingLargeTable          `zephlon urls` and `projects` on a project of 125,000 URLs
//                                 (a 10 MB links table): wall time and peak memory
//   BM_WindowLargeTable           the window program opening that project, offscreen: peak
//                                 memory beside the same window on an empty project
// Both run the built program (build/zephlon) as a subprocess.
#include "record_store/project_table.h"
#include "record_store/tables.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>


namespace {

const QString kProgram = QStringLiteral(ZEPHLON_BINARY_DIR "/zephlon");

QProcessEnvironment environment(const QString& dir)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), dir);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir + QStringLiteral("/config"));
    env.insert(QStringLiteral("ZEPHLON_DATA_DIR"), QStringLiteral(ZEPHLON_BINARY_DIR "/data"));
    return env;
}

int run(const QString& dir, const QStringList& args)
{
    QProcess p;
    p.setProcessEnvironment(environment(dir));
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(kProgram, args);
    p.waitForFinished(60000);
    return p.exitCode();
}

// The start-up wizard is a question for a person; the measures are the window's.
void skipStartUpWizard(const QString& dir)
{
    QDir().mkpath(dir + QStringLiteral("/config/Velk"));
    QFile conf(dir + QStringLiteral("/config/Velk/Zephlon.conf"));
    conf.open(QIODevice::WriteOnly);
    conf.write("[General]\nShowStartUpWizardAgain=false\n");
}

// Adds `count` addresses shaped like a real site's to a links table.
void addTypicalUrls(const QString& file, int count)
{
    TLinksTable links;
    links.LoadFromFile(file.toStdString());
    for (int u = 0; u < count; ++u) {
        links.Append();
        links.FieldByName("Url")->SetAsString("http://shop.example/section-" + std::to_string(u % 97) +
                                              "/a-fairly-typical-page-name-" + std::to_string(u) + ".html");
        links.Post();
    }
    links.SaveToFile(file.toStdString());
}

void BM_ProjectsOnHundredProjects(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString home = dir.path() + QStringLiteral("/home");
    for (int i = 0; i < 100; ++i)
        if (run(dir.path(), {QStringLiteral("--home"), home, QStringLiteral("project"), QStringLiteral("new"),
                             QStringLiteral("Site %1").arg(i), QStringLiteral("--url"),
                             QStringLiteral("http://site%1.example/").arg(i)}) != 0) {
            state.SkipWithError("project new failed");
            return;
        }
    for (int i = 0; i < 100; ++i) {
        const std::string file = (home + QStringLiteral("/db/projects/proj_site %1/links.pdb").arg(i)).toStdString();
        TLinksTable links;
        links.LoadFromFile(file);
        for (int u = 0; u < 50; ++u) {
            links.Append();
            links.FieldByName("Url")->SetAsString("http://site.example/page" + std::to_string(u) + ".html");
            links.Post();
        }
        links.SaveToFile(file);
    }
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (run(dir.path(), {QStringLiteral("--home"), home, QStringLiteral("projects")}) != 0)
            state.SkipWithError("projects failed");
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_ProjectsOnHundredProjects)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_WindowStartUp(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString home = dir.path() + QStringLiteral("/home");
    skipStartUpWizard(dir.path());
    QProcessEnvironment env = environment(dir.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    env.insert(QStringLiteral("ZEPHLON_QUIT_WHEN_SHOWN"), QStringLiteral("1"));
    // The first start fills the new home from the installation data: not measured.
    {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(kProgram, {QStringLiteral("--home"), home});
        p.waitForFinished(60000);
    }
    for (auto _ : state) {
        QProcess p;
        p.setProcessEnvironment(env);
        QElapsedTimer timer;
        timer.start();
        p.start(kProgram, {QStringLiteral("--home"), home});
        QByteArray out;
        while (!out.contains("shown") && p.waitForReadyRead(30000))
            out += p.readAllStandardOutput();
        const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        // Shutting down (the browser engine's processes) is not part of the measure.
        p.kill();
        p.waitForFinished(30000);
        if (!out.contains("shown")) {
            state.SkipWithError("the main window was not shown");
            return;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_WindowStartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Peak resident memory (KiB) of one run of the program, as GNU time reports
// it (its own small process forks the program, so no page of this process
// counts as the program's); -1 when it cannot be measured.
long peakKib(const QString& dir, const QStringList& args)
{
    const QString report = dir + QStringLiteral("/peak");
    QProcess p;
    p.setProcessEnvironment(environment(dir));
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(QStringLiteral("/usr/bin/time"),
            QStringList{QStringLiteral("-f"), QStringLiteral("%M"), QStringLiteral("-o"), report, kProgram} + args);
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return -1;
    QFile f(report);
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toLong() : -1;
}

void BM_ListingLargeTable(benchmark::State& state)
{
    constexpr int kUrls = 125000;
    QTemporaryDir dir;
    const QString home = dir.path() + QStringLiteral("/home");
    if (run(dir.path(), {QStringLiteral("--home"), home, QStringLiteral("project"), QStringLiteral("new"),
                         QStringLiteral("Shop"), QStringLiteral("--url"), QStringLiteral("http://shop.example/")}) != 0) {
        state.SkipWithError("project new failed");
        return;
    }
    const QString file = home + QStringLiteral("/db/projects/proj_shop/links.pdb");
    addTypicalUrls(file, kUrls);
    const QStringList listing = {QStringLiteral("--home"), home, QStringLiteral("urls"), QStringLiteral("Shop")};
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (run(dir.path(), listing) != 0)
            state.SkipWithError("urls failed");
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
    const double fileMb = static_cast<double>(QFileInfo(file).size()) / (1024.0 * 1024.0);
    const long base = peakKib(dir.path(), {QStringLiteral("--version")});
    state.counters["table_MB"] = fileMb;
    state.counters["base_MB"] = static_cast<double>(base) / 1024.0;
    for (const auto& [name, args] :
         {std::pair{"urls_MB", listing}, std::pair{"urls_tsv_MB", listing + QStringList{QStringLiteral("--tsv")}},
          std::pair{"urls_json_MB", listing + QStringList{QStringLiteral("--json")}},
          std::pair{"projects_MB", QStringList{QStringLiteral("--home"), home, QStringLiteral("projects")}}})
        state.counters[name] = static_cast<double>(peakKib(dir.path(), args)) / 1024.0;
}
BENCHMARK(BM_ListingLargeTable)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The main window opens the last project when it first shows; with
// ZEPHLON_QUIT_WHEN_SHOWN it quits right after, so its peak is the window
// holding the project's URL lists.
long windowPeakKib(const QString& dir, const QString& home)
{
    const QString report = dir + QStringLiteral("/peak");
    QProcessEnvironment env = environment(dir);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    env.insert(QStringLiteral("ZEPHLON_QUIT_WHEN_SHOWN"), QStringLiteral("1"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(QStringLiteral("/usr/bin/time"), {QStringLiteral("-f"), QStringLiteral("%M"), QStringLiteral("-o"), report,
                                              kProgram, QStringLiteral("--home"), home});
    if (!p.waitForFinished(120000))
        return -1;
    QFile f(report);
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toLong() : -1;
}

// Makes the project of this name the one the window opens at start.
bool openAtStart(const QString& home, const QString& name)
{
    TProjectTable projects;
    projects.LoadFromFile((home + QStringLiteral("/db/project.pdb")).toStdString());
    std::string id;
    for (projects.First(); !projects.Eof(); projects.Next())
        if (projects.FieldByName("Name")->AsString() == name.toStdString())
            id = projects.FieldByName("PROJ_ID")->AsString();
    if (id.empty())
        return false;
    const std::string file = (home + QStringLiteral("/db/system.pdb")).toStdString();
    TSystemTable system;
    system.LoadFromFile(file);
    system.First();
    system.Edit();
    system.FieldByName("LPROJ_ID")->SetAsString(id);
    system.Post();
    system.SaveToFile(file);
    return true;
}

void BM_WindowLargeTable(benchmark::State& state)
{
    constexpr int kUrls = 125000;
    QTemporaryDir dir;
    const QString home = dir.path() + QStringLiteral("/home");
    skipStartUpWizard(dir.path());
    for (const QString& name : {QStringLiteral("Empty"), QStringLiteral("Shop")})
        if (run(dir.path(), {QStringLiteral("--home"), home, QStringLiteral("project"), QStringLiteral("new"), name,
                             QStringLiteral("--url"), QStringLiteral("http://shop.example/")}) != 0) {
            state.SkipWithError("project new failed");
            return;
        }
    const QString file = home + QStringLiteral("/db/projects/proj_shop/links.pdb");
    addTypicalUrls(file, kUrls);
    long empty = 0, large = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (!openAtStart(home, QStringLiteral("Empty")) || (empty = windowPeakKib(dir.path(), home)) <= 0 ||
            !openAtStart(home, QStringLiteral("Shop")) || (large = windowPeakKib(dir.path(), home)) <= 0) {
            state.SkipWithError("the window did not run");
            return;
        }
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
    const double fileMb = static_cast<double>(QFileInfo(file).size()) / (1024.0 * 1024.0);
    state.counters["table_MB"] = fileMb;
    state.counters["empty_MB"] = static_cast<double>(empty) / 1024.0;
    state.counters["large_MB"] = static_cast<double>(large) / 1024.0;
    state.counters["per_file_byte"] = static_cast<double>(large - empty) / 1024.0 / fileMb;
}
BENCHMARK(BM_WindowLargeTable)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
