// Start-up as a player sees it: the game's own executable runs in a child process as from a
// launcher (`eightbooks --until-drawn Menu --settings none`, the boot scene first, as always)
// and stops once the menu's first frame is on the screen. Reported: the process's own figure
// ("first frame of Menu drawn S s after the start", counted from before main) and the time
// from the spawn to the child's exit, which adds loading the executable and shutting down.
// Goal: the menu's first frame at most 0.2 s after the start, on Mesa's software renderer.
//
// The level's first frame (`eightbooks --scene Scene --until-drawn Scene --settings DIR`), which
// builds the level's shader programs: cold (a new settings folder, so no program cache, and a
// new cache folder for Mesa's own, which keeps the software renderer's compiled code), warm
// (both kept from a run before), and with our program cache warm but Mesa's cold (what the
// program binaries alone save on this driver; on a phone's GPU driver they save the compile).
//
//   build/default/bench/StartupBench   (needs a display: run under xvfb-run; EIGHTBOOKS_EXE=path
//   times another build's executable)

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

struct Run {
    double firstFrame = -1;  // the process's own figure
    double wall = -1;        // spawn to exit
};

// scene: the one timed; settings: the settings folder, or none; the level is started at once
// when it is not the menu.
Run runUntilDrawn(const std::string& scene, std::string settingsFolder = "none") {
    Run run;
    int out[2];
    if (pipe(out) != 0) return run;
    // Another build's executable may be named, to compare the two in one run.
    const char* other = std::getenv("EIGHTBOOKS_EXE");
    std::string exe = other && *other ? other : EIGHTBOOKS_EXE, until = "--until-drawn", settings = "--settings", first = "--scene";
    std::string named = scene;
    std::vector<char*> argv{exe.data(), until.data(), named.data(), settings.data(), settingsFolder.data()};
    if (scene != "Menu") argv.insert(argv.end(), {first.data(), named.data()});
    argv.push_back(nullptr);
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

// The child draws on a display through Mesa's software renderer with four threads, as every
// render benchmark does; false, with the benchmark skipped, when there is no display.
bool onSoftwareDisplay(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display: run it under xvfb-run");
        return false;
    }
    setenv("LP_NUM_THREADS", "4", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    return true;
}

void BM_MenuFirstFrame(benchmark::State& state) {
    if (!onSoftwareDisplay(state)) return;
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

// range(0): 0 cold, 1 warm, 2 our program cache warm and Mesa's cold.
void BM_LevelFirstFrame(benchmark::State& state) {
    if (!onSoftwareDisplay(state)) return;
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("eb-StartupBench-" + std::to_string(::getpid()));
    const fs::path settings = root / "settings", mesa = root / "mesa";
    const auto mode = state.range(0);
    auto fresh = [](const fs::path& folder) {
        fs::remove_all(folder);
        fs::create_directories(folder);
    };
    fresh(settings);
    fresh(mesa);
    setenv("MESA_SHADER_CACHE_DIR", mesa.c_str(), 1);
    if (mode != 0 && runUntilDrawn("Scene", settings.string()).firstFrame < 0) {  // fills the caches
        state.SkipWithError("eightbooks did not draw the level and stop");
        return;
    }
    double firstFrame = 0, wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (mode == 0) fresh(settings);
        if (mode != 1) fresh(mesa);
        state.ResumeTiming();
        const Run run = runUntilDrawn("Scene", settings.string());
        if (run.firstFrame < 0) {
            state.SkipWithError("eightbooks did not draw the level and stop");
            break;
        }
        firstFrame += run.firstFrame;
        wall += run.wall;
    }
    unsetenv("MESA_SHADER_CACHE_DIR");
    fs::remove_all(root);
    const auto n = static_cast<double>(state.iterations());
    state.counters["first frame s"] = firstFrame / n;
    state.counters["spawn to exit s"] = wall / n;
}
BENCHMARK(BM_LevelFirstFrame)->ArgName("cold0_warm1_oursOnly2")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
