// Start-up as a player sees it: the game's own executable runs in a child process as from a
// launcher (`eightbooks --until-drawn Menu --settings none`, the boot scene first, as always)
// and stops once the menu's first frame is on the screen. Reported: the process's own figure
// ("first frame of Menu drawn S s after the start", counted from before main) and the time
// from the spawn to the child's exit, which adds loading the executable and shutting down.
// Goal: the menu's first frame at most 0.2 s after the start, on Mesa's software renderer.
//
//   build/default/bench/StartupBench   (needs a display: run under xvfb-run; EIGHTBOOKS_EXE=path
//   times another build's executable)

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

struct Run {
    double firstFrame = -1;  // the process's own figure
    double wall = -1;        // spawn to exit
};

Run runUntilDrawn(const std::string& scene) {
    Run run;
    int out[2];
    if (pipe(out) != 0) return run;
    // Another build's executable may be named, to compare the two in one run.
    const char* other = std::getenv("EIGHTBOOKS_EXE");
    std::string exe = other && *other ? other : EIGHTBOOKS_EXE, until = "--until-drawn", settings = "--settings", none = "none";
    std::vector<char*> argv{exe.data(), until.data(), const_cast<char*>(scene.c_str()), settings.data(), none.data(), nullptr};
    const auto began = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) return run;
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        if (FILE* quiet = std::freopen("/dev/null", "w", stderr); !quiet) _exit(126);
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return run;
    run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const std::string key = "first frame of " + scene + " drawn ";
    if (const auto at = text.find(key); at != std::string::npos) run.firstFrame = std::atof(text.c_str() + at + key.size());
    return run;
}

void BM_MenuFirstFrame(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display: run it under xvfb-run");
        return;
    }
    setenv("LP_NUM_THREADS", "4", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    double firstFrame = 0, wall = 0;
    for (auto _ : state) {
        const Run run = runUntilDrawn("Menu");
        if (run.firstFrame < 0) {
            state.SkipWithError("eightbooks did not draw the menu and stop");
            return;
        }
        firstFrame += run.firstFrame;
        wall += run.wall;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["first frame s"] = firstFrame / n;
    state.counters["spawn to exit s"] = wall / n;
}
BENCHMARK(BM_MenuFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
