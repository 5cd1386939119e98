// Headless play by the winning bot: whole games on easy at the fixed frame time, as
// `eightbooks --headless --bot win` plays them, each with its load. Reported: game seconds
// played per second of real time (goal: 150 or more), frames and unscaled seconds per second,
// and the process's peak memory after the games (goal: under 32 MB). The winning bot on the real level "Scene" (it plays the time limit out there: the
// speed and memory are the level's), and on the door test house, which it wins; the losing
// bot in Velmora's stare on "Scene".

#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include "app/BotDriver.h"
#include "app/SceneSetup.h"
#include "engine/core/World.h"

namespace {

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void playGames(benchmark::State& state, const char* goal, const char* scene) {
    double gameSeconds = 0, unscaledSeconds = 0, frames = 0;
    int won = 0, games = 0;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        eb::World world;
        app::registerSceneFiles(world);
        app::Options options;
        options.headless = true;
        options.bot = goal;
        options.seed = seed++;
        options.scene = scene;
        const bot::PlayBot::Outcome o = app::runBotHeadless(world, options, 600);
        gameSeconds += o.gameSeconds;
        unscaledSeconds += world.time.unscaledTime;
        frames += static_cast<double>(world.time.frameCount);
        won += app::expectedOutcome(options, o) ? 1 : 0;
        ++games;
    }
    state.counters["game_s_per_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["game_s"] = gameSeconds / games;
    // Frames, and their fixed time whatever the time scale: a lost game ends in slow motion
    // (a tenth of the speed) while the screen fades, which the game seconds above count so.
    state.counters["frames_per_s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["unscaled_s_per_s"] = benchmark::Counter(unscaledSeconds, benchmark::Counter::kIsRate);
    state.counters["as_asked"] = static_cast<double>(won) / games;
    state.counters["peak_MB"] = peakMegabytes();
}

void BM_BotPlaysTheLevel(benchmark::State& state) { playGames(state, "win", "Scene"); }
BENCHMARK(BM_BotPlaysTheLevel)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_BotWinsTheDoorHouse(benchmark::State& state) { playGames(state, "win", "DoorTest"); }
BENCHMARK(BM_BotWinsTheDoorHouse)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_BotLosesInTheStare(benchmark::State& state) { playGames(state, "lose", ""); }
BENCHMARK(BM_BotLosesInTheStare)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace
