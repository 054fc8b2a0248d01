// Bookkeeping of a submission run at scale: every engine with both anti-spam
// limits, results fed straight into the run's result handler (no network).
#include "platform/clock.h"
#include "record_store/my_table.h"
#include "record_store/schemas.h"
#include "submission/submission_run.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

constexpr int kEngines = 500;

void BM_RunBookkeeping(benchmark::State& state)
{
    const int urls = static_cast<int>(state.range(0)) / kEngines;
    Clock::setNow(45000.5);
    for (auto _ : state) {
        state.PauseTiming();
        TMyTable engines(BuiltInSchema("engine"));
        TMyTable status(BuiltInSchema("lnk_stat"));
        TMyTable links(BuiltInSchema("links"));
        std::vector<std::string> engineIds, urlList, linkIds;
        for (int e = 0; e < kEngines; ++e) {
            engineIds.push_back("engine" + std::to_string(e));
            engines.Append();
            engines.FieldByName("ENGINE_ID")->SetAsString(engineIds.back());
            engines.FieldByName("RCURLCNT")->SetAsInteger(1);
            engines.FieldByName("RCURLPER")->SetAsInteger(24);
            engines.FieldByName("RCURLSCNT")->SetAsInteger(urls * 2);
            engines.FieldByName("RCURLSPER")->SetAsInteger(48);
            engines.FieldByName("REALCOUNT")->SetAsString("2");
            engines.Post();
        }
        for (int u = 0; u < urls; ++u) {
            linkIds.push_back(std::to_string(u + 1));
            urlList.push_back("http://site.test/page" + linkIds.back() + ".html");
            links.Append();
            links.FieldByName("Url")->SetAsString(urlList.back());
            links.Post();
        }
        TSubmissionRun run(TSubmissionRun::Mode::Interactive, {&engines, nullptr, &status, &links, {}, nullptr});
        run.SetLists(urlList, linkIds, engineIds);
        run.Prepare({});
        TLnkStatIndex& index = run.StatusIndex();
        state.ResumeTiming();

        for (int e = 0; e < kEngines; ++e)
            for (int u = 0; u < urls; ++u) {
                const bool admitted = index.Admits(engineIds[e], linkIds[u], Clock::now());
                run.StoreResult(e, admitted ? ssRegistered : ssSkipped, engineIds[e], linkIds[u]);
            }
        benchmark::DoNotOptimize(status.RecordCount());
    }
    state.counters["per_result"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * urls * kEngines,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_RunBookkeeping)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
