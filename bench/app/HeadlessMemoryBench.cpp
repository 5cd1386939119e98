// Peak memory of a headless run, as a player starts one: the game's own executable runs
// `eightbooks --headless --scene S --frames 600` in a child process, and its peak resident set
// is read when it ends. Goal for the level "Scene": under 32 MB. The menu and the executable's
// help (the code and libraries alone, no scene) are there to compare.
//
//   build/default/bench/HeadlessMemoryBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/app/ChildRun.h"

namespace {

void runAndMeasure(benchmark::State& state, const std::vector<std::string>& args) {
    double peak = 0;
    for (auto _ : state) {
        const bench::ChildRun run = bench::runGame(args);
        peak = run.peakMegabytes;
        if (!run.ok) {
            state.SkipWithError("eightbooks did not run to its end");
            return;
        }
    }
    state.counters["peak_MB"] = peak;
}

void BM_HeadlessLevel600Frames(benchmark::State& state) {
    runAndMeasure(state, {"--headless", "--scene", "Scene", "--frames", "600"});
}
BENCHMARK(BM_HeadlessLevel600Frames)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_HeadlessMenu600Frames(benchmark::State& state) {
    runAndMeasure(state, {"--headless", "--scene", "Menu", "--frames", "600"});
}
BENCHMARK(BM_HeadlessMenu600Frames)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_HelpOnly(benchmark::State& state) { runAndMeasure(state, {"--help"}); }
BENCHMARK(BM_HelpOnly)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
