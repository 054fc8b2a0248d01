// 9,999 doorway pages from the shipped templates; a Full Report (text and
// HTML with its charts) over a 500,000-row lnk_stat and 10,000 rankstat rows;
// the Last Submission Report's text and HTML over 2,000,000 last-submission rows.
// Reports pages/s, rows/s and the peak resident memory (VmHWM) after each run.
#include "generation/charts/qt_chart_renderer.h"
#include "generation/doorway_generator.h"
#include "generation/report_generator.h"
#include "record_store/my_table.h"
#include "record_store/schemas.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string kSource = ZEPHLON_SOURCE_DIR;

double peakMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

fs::path scratch(const char* name)
{
    const fs::path dir = fs::temp_directory_path() / (std::string("zephlon_bench_") + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void BM_DoorwayPages(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    // Few keywords means many pages want the same file name.
    const int keywords = static_cast<int>(state.range(1));
    const fs::path out = scratch("doorway");
    for (auto _ : state) {
        DoorwayGenerator g(kSource + "/data/templates", 42);
        DoorwayInputs& in = g.inputs();
        in.title = "Boots & More";
        in.company = "Boot Co";
        in.author = "Ann Walker";
        in.description = "Warm, dry boots for every season.";
        for (int k = 0; k < keywords; ++k)
            in.keywords.push_back("keyword " + std::to_string(k));
        for (int k = 0; k < 50; ++k)
            in.phrases.push_back("a key phrase number " + std::to_string(k));
        in.siteUrl = "http://shop.example/";
        in.doorwayUrl = "http://shop.example/dw/";
        in.count = count;
        in.localPath = out.string();
        if (g.prepare() != DoorwayGenerator::Check::Ok || !g.run({}) || !g.savePages(out.string()))
            state.SkipWithError("generation failed");
        benchmark::DoNotOptimize(g.pages().size());
    }
    state.counters["pages/s"] = benchmark::Counter(static_cast<double>(count) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = peakMegabytes();
    fs::remove_all(out);
}
BENCHMARK(BM_DoorwayPages)
    ->ArgNames({"pages", "keywords"})
    ->Args({9999, 1})
    ->Args({9999, 3})
    ->Args({9999, 50})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

struct BigProject {
    std::unique_ptr<TMyTable> project, keyword, links, lnkStat, rankStat, engine, popul, defCat;

    BigProject(int urls, int engines, int rankRows)
    {
        auto make = [](const char* n) { return std::make_unique<TMyTable>(BuiltInSchema(n)); };
        project = make("project");
        keyword = make("keyword");
        links = make("links");
        lnkStat = make("lnk_stat");
        rankStat = make("rankstat");
        engine = make("engine");
        popul = make("popul");
        defCat = make("def_cat");
        auto set = [](TMySimpleTable& t, const char* f, const std::string& v) { t.FieldByName(f)->SetAsString(v); };
        project->Append();
        set(*project, "Name", "Big");
        set(*project, "URL", "http://big.example/");
        set(*project, "LastSUB", "1");
        set(*project, "LASTPOP", "1");
        project->Post();
        for (int u = 1; u <= urls; ++u) {
            links->Append();
            set(*links, "Link_ID", std::to_string(u));
            set(*links, "Url", "http://big.example/p" + std::to_string(u));
            links->Post();
        }
        for (int e = 0; e < engines; ++e) {
            engine->Append();
            set(*engine, "ENGINE_ID", "Engine" + std::to_string(e));
            set(*engine, "DESC", "An engine");
            set(*engine, "HOMEURL", "http://e" + std::to_string(e) + ".example/");
            engine->Post();
        }
        const char* statuses[] = {"Registered", "Failed Registration", "Skipped", "Server Error"};
        for (int u = 1; u <= urls; ++u)
            for (int e = 0; e < engines; ++e) {
                lnkStat->Append();
                set(*lnkStat, "Link_ID", std::to_string(u));
                set(*lnkStat, "LinkUrl", "http://big.example/p" + std::to_string(u));
                set(*lnkStat, "Engine_id", "Engine" + std::to_string(e));
                set(*lnkStat, "Status", statuses[(u + e) % 4]);
                set(*lnkStat, "EvDate", "46000.5");
                set(*lnkStat, "LastSub", "false");
                set(*lnkStat, "RealCount", "1");
                lnkStat->Post();
            }
        const int keywords = 20, pops = 10;
        for (int k = 1; k <= keywords; ++k) {
            keyword->Append();
            set(*keyword, "KWRD_ID", std::to_string(k));
            set(*keyword, "Name", "keyword " + std::to_string(k));
            keyword->Post();
        }
        for (int p = 1; p <= pops; ++p) {
            popul->Append();
            set(*popul, "POP_ID", std::to_string(p));
            set(*popul, "Name", "Ranker " + std::to_string(p));
            popul->Post();
        }
        for (int r = 0; r < rankRows; ++r) {
            rankStat->Append();
            set(*rankStat, "KWRD_ID", std::to_string(r % keywords + 1));
            set(*rankStat, "KeywordName", "keyword " + std::to_string(r % keywords + 1));
            set(*rankStat, "POP_ID", std::to_string(r / keywords % pops + 1));
            set(*rankStat, "POPName", "Ranker " + std::to_string(r / keywords % pops + 1));
            set(*rankStat, "RANK", std::to_string(r % 37 + 1));
            set(*rankStat, "Status", r % 9 ? "Keywords found" : "Site not found");
            set(*rankStat, "EvDate", std::to_string(46000 + r / (keywords * pops)));
            set(*rankStat, "LastPop", r >= rankRows - keywords * pops ? "true" : "false");
            rankStat->Post();
        }
    }
    ReportTables tables() const
    {
        project->First();
        return {project.get(), keyword.get(), links.get(), lnkStat.get(), rankStat.get(), engine.get(), popul.get(),
                defCat.get()};
    }
};

// The last submission holds a run of 1,000 rows; the history is the 500,000.
void BM_FullReport(benchmark::State& state)
{
    const int urls = 1000, engines = static_cast<int>(state.range(0)) / 1000;
    BigProject big(urls, engines, 10000);
    for (int row = 0; row < 1000; ++row) {
        big.lnkStat->MoveTo(row);
        big.lnkStat->FieldByName("LastSub")->SetAsString("true");
    }
    const fs::path out = scratch("report");
    const double before = peakMegabytes();
    for (auto _ : state) {
        ReportGenerator g(big.tables(), {}, ReportKind::Full, kSource + "/data/reports", out.string());
        g.setChartRenderer(RenderChartsWithQt);
        std::string text;
        if (!g.expandText(text) || !g.writeFile("full.txt", text) || !g.buildHtml())
            state.SkipWithError(g.error().c_str());
        benchmark::DoNotOptimize(text.size());
    }
    state.counters["lnk_stat_rows"] = static_cast<double>(big.lnkStat->RecordCount());
    state.counters["tables_MB"] = before;
    state.counters["peak_MB"] = peakMegabytes();
    fs::remove_all(out);
}
BENCHMARK(BM_FullReport)->Arg(500000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

// 2,000,000 last-submission rows (2,000 engines of 1,000 URLs): both outputs
// are written as they are expanded, and every row must be in them.
void BM_LastSubmissionReport(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    TMyTable project(BuiltInSchema("project")), lnkStat(BuiltInSchema("lnk_stat"));
    project.Append();
    project.FieldByName("Name")->SetAsString("Big");
    project.FieldByName("LastSUB")->SetAsString("1");
    project.Post();
    const int link = lnkStat.MetaRecord().IndexOf("LinkUrl"), engine = lnkStat.MetaRecord().IndexOf("Engine_id"),
              status = lnkStat.MetaRecord().IndexOf("Status"), date = lnkStat.MetaRecord().IndexOf("EvDate"),
              last = lnkStat.MetaRecord().IndexOf("LastSub");
    for (int k = 0; k < rows; ++k) {
        lnkStat.Append();
        lnkStat.Fields(link)->SetAsString("http://big.example/p" + std::to_string(k % 1000));
        lnkStat.Fields(engine)->SetAsString("Engine" + std::to_string(k / 1000));
        lnkStat.Fields(status)->SetAsString("Registered");
        lnkStat.Fields(date)->SetAsString("46000.5");
        lnkStat.Fields(last)->SetAsString("true");
        lnkStat.Post();
    }
    project.First();
    ReportTables tables;
    tables.project = &project;
    tables.lnkStat = &lnkStat;
    const fs::path out = scratch("lastsub");
    const double before = peakMegabytes();
    std::size_t textRows = 0, htmlRows = 0;
    for (auto _ : state) {
        ReportGenerator g(tables, {}, ReportKind::LastSubmission, kSource + "/data/reports", out.string());
        if (!g.writeText() || !g.buildHtml()) {
            state.SkipWithError(g.error().c_str());
            break;
        }
        state.PauseTiming();
        std::ifstream text(out / "lstsub.txt"), html(out / "sublast.htm");
        std::string line;
        textRows = htmlRows = 0;
        while (std::getline(text, line))
            textRows += line.rfind("   -Result: ", 0) == 0;
        while (std::getline(html, line))
            for (std::size_t at = line.find("<td><a href="); at != std::string::npos; at = line.find("<td><a href=", at + 1))
                ++htmlRows;
        state.ResumeTiming();
    }
    if (textRows != static_cast<std::size_t>(rows) || htmlRows != static_cast<std::size_t>(rows))
        state.SkipWithError("a report lost rows");
    state.counters["rows"] = rows;
    state.counters["text_rows"] = static_cast<double>(textRows);
    state.counters["html_rows"] = static_cast<double>(htmlRows);
    state.counters["text_MB"] = static_cast<double>(fs::file_size(out / "lstsub.txt")) / (1 << 20);
    state.counters["tables_MB"] = before;
    state.counters["peak_MB"] = peakMegabytes();
    fs::remove_all(out);
}
BENCHMARK(BM_LastSubmissionReport)->Arg(2000000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
