// Peak memory of a headless run, as a player starts one: the game's own executable runs
// `eightbooks --headless --scene S --frames 600` in a child process, and its peak resident set
// is read when it ends. Goal for the level "Scene": under 32 MB. The menu and the executable's
// help (the code and libraries alone, no scene) are there to compare.
//
//   build/default/bench/HeadlessMemoryBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

// The child's peak resident set in megabytes; negative when it could not run or failed.
double peakOfRun(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    std::string exe = EIGHTBOOKS_EXE;
    argv.push_back(exe.data());
    std::vector<std::string> copies = args;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void runAndMeasure(benchmark::State& state, const std::vector<std::string>& args) {
    double peak = 0;
    for (auto _ : state) {
        peak = peakOfRun(args);
        if (peak < 0) {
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
