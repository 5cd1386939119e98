// How much of one core the game takes in the real level under a frame-rate cap. The game's own
// executable plays the level "Scene" with the winning bot (seed 11), headless, capped at 60 or
// 30 frames a second, or uncapped (0), as it ran before the cap. Two runs of different lengths
// are timed and their difference taken, so start-up and loading drop out: the share is the
// steady frame's CPU time over its wall time. Goal at 60: at most 15 % of one core.
//
// Headless, the share is the game's own work and its sleep, what a phone's GPU cannot take off
// it; with a display (Xvfb) the window variant adds drawing, which here is software rendering
// on the CPU, so its figure is for comparison only.
//
//   build/default/bench/FrameRateCapBench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true

#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/app/ChildRun.h"

namespace {

constexpr int kShortFrames = 60, kLongFrames = 420;  // the steady part: 6 s at 60 a second

void coreShare(benchmark::State& state, bool windowed) {
    const std::string cap = std::to_string(state.range(0));
    if (windowed && !std::getenv("DISPLAY")) {
        state.SkipWithError("no display: the window variant needs one (Xvfb)");
        return;
    }
    auto run = [&](int frames) {
        std::vector<std::string> args{"--scene", "Scene", "--bot", "win", "--seed", "11", "--fps", cap,
                                      "--frames", std::to_string(frames)};
        if (windowed) args.insert(args.end(), {"--size", "640x360"});
        else args.push_back("--headless");
        return bench::runGame(args);
    };
    double share = 0, frameMicros = 0;
    for (auto _ : state) {
        const bench::ChildRun shortRun = run(kShortFrames), longRun = run(kLongFrames);
        // The bot reports a loss when the frames run out before its win: that is expected here.
        if (longRun.wallSeconds <= shortRun.wallSeconds) {
            state.SkipWithError("eightbooks did not run");
            return;
        }
        const double cpu = longRun.cpuSeconds - shortRun.cpuSeconds;
        share = cpu / (longRun.wallSeconds - shortRun.wallSeconds);
        frameMicros = cpu / (kLongFrames - kShortFrames) * 1e6;
    }
    state.counters["core_percent"] = share * 100;
    state.counters["cpu_us_per_frame"] = frameMicros;
}

void BM_HeadlessLevelCoreShare(benchmark::State& state) { coreShare(state, false); }
BENCHMARK(BM_HeadlessLevelCoreShare)->ArgName("fps")->Arg(60)->Arg(30)->Arg(0)->Unit(benchmark::kSecond)->Iterations(1);

void BM_WindowLevelCoreShare(benchmark::State& state) { coreShare(state, true); }
BENCHMARK(BM_WindowLevelCoreShare)->ArgName("fps")->Arg(60)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
