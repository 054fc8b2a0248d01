// Template expansion and script interpreter speed.

#include "generation/template_host.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

void addHostFunctions(TemplateHost& host)
{
    host.addWriteFunctions();
    host.addFunction("8 GETTITLE", [](ScriptCall& call) {
        call.setResultString("Cheap shoes for everyone");
        return 0;
    });
}

// A page of 10,000 expression blocks, each calling a host function.
void BM_ExpandTenThousandBlocks(benchmark::State& state)
{
    constexpr int kBlocks = 10000;
    std::string page;
    for (int k = 0; k < kBlocks; ++k)
        page += "<p><<?GetTitle>></p>\n";
    TemplateHost host;
    addHostFunctions(host);
    for (auto _ : state) {
        std::string result = host.expand(page);
        benchmark::DoNotOptimize(result);
    }
    if (!host.log().empty())
        state.SkipWithError("a block failed");
    state.counters["per_block"] = benchmark::Counter(kBlocks, benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
}
BENCHMARK(BM_ExpandTenThousandBlocks)->Unit(benchmark::kMillisecond);

// The loop that bench/script_vs_python.sh also runs in Python.
void BM_ScriptLoopMillion(benchmark::State& state)
{
    std::ifstream in(ZEPHLON_BENCH_DIR "/script_vs_python.tpl", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    TemplateHost host;
    addHostFunctions(host);
    for (auto _ : state) {
        std::string result = host.expand(text.str());
        benchmark::DoNotOptimize(result);
    }
    if (!host.log().empty())
        state.SkipWithError("the loop failed");
}
BENCHMARK(BM_ScriptLoopMillion)->Unit(benchmark::kMillisecond)->Iterations(3);

// Loading (tokenizing and parsing) a script of N procedures and N calls.
void BM_LoadScript(benchmark::State& state)
{
    const auto n = static_cast<int>(state.range(0));
    std::string script = "var total: integer; s: string;\n";
    for (int k = 0; k < n; ++k)
        script += "procedure P" + std::to_string(k) + "(x: integer; var t: string);\nbegin\n  total := total + x * " +
                  std::to_string(k) + ";\n  if x > 3 then t := t + Copy('abcdef', 2, 3) { comment }\nend;\n";
    script += "begin\n";
    for (int k = 0; k < n; ++k)
        script += "  P" + std::to_string(k) + "(" + std::to_string(k) + ", s);\n";
    script += "end.\n";
    TemplateHost host;
    addHostFunctions(host);
    for (auto _ : state) {
        if (!host.script().load(script))
            state.SkipWithError("load failed");
    }
    state.SetComplexityN(n);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(script.size()));
}
BENCHMARK(BM_LoadScript)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

BENCHMARK_MAIN();
