// How a person new to the house fares: the newcomer bot (it knows only what it has seen and
// heard) from the boot scene, through the menu's play button and a difficulty, as a person
// taps them, on seeds no bot was tuned on (101..140). Reported per difficulty: the share of games
// won, of games alive after the first minute, and each death on stderr: who took the last
// health, in which room, and how long after the newcomer first perceived it. The winning bot
// (it knows the whole house) plays the same seeds on easy, for comparison.
//
// Each difficulty comes in four groups of ten seeds (the argument), so that four processes can
// play them side by side:
//
//   for g in 0 1 2 3; do build/default/bench/NewcomerBench --benchmark_filter="NewcomerEasy/$g/" & done

#include <cstdio>
#include <map>
#include <string>

#include <benchmark/benchmark.h>

#include "app/SceneSetup.h"
#include "bot/BootGame.h"
#include "engine/core/World.h"

namespace {

constexpr std::uint32_t kFirstSeed = 101, kGroupSeeds = 10;
constexpr double kGameLimit = 900;

bot::PlayBot::Outcome playOne(std::uint32_t seed, bot::MenuBot::Difficulty difficulty, bot::PlayBot::Goal goal = bot::PlayBot::Goal::Newcomer) {
    eb::World world;
    app::registerSceneFiles(world);
    world.time.fixedFrameTime = 1.0f / 60.0f;
    world.random.seed(seed);
    return bot::playFromBoot(world, goal, difficulty, kGameLimit);
}

void playSeeds(benchmark::State& state, bot::MenuBot::Difficulty difficulty, bot::PlayBot::Goal goal = bot::PlayBot::Goal::Newcomer) {
    int won = 0, firstMinute = 0, games = 0;
    std::map<std::string, int> killers;
    const std::uint32_t first = kFirstSeed + kGroupSeeds * static_cast<std::uint32_t>(state.range(0));
    for (auto _ : state) {
        for (std::uint32_t seed = first; seed < first + kGroupSeeds; ++seed) {
            const bot::PlayBot::Outcome o = playOne(seed, difficulty, goal);
            ++games;
            won += o.won ? 1 : 0;
            firstMinute += (!o.lost || o.gameSeconds > 60) ? 1 : 0;
            if (o.lost) ++killers[o.killer.empty() ? "?" : o.killer];
            std::fprintf(stderr, "%s%s seed %u: %s\n", goal == bot::PlayBot::Goal::Win ? "winner " : "", bot::difficultyName(difficulty), seed,
                         bot::PlayBot::describe(o).c_str());
        }
    }
    state.counters["won"] = static_cast<double>(won) / games;
    state.counters["alive_at_60s"] = static_cast<double>(firstMinute) / games;
    for (const auto& [name, count] : killers) state.counters["killed_by_" + name] = count;
}

void BM_NewcomerEasy(benchmark::State& state) { playSeeds(state, bot::MenuBot::Difficulty::Easy); }
BENCHMARK(BM_NewcomerEasy)->DenseRange(0, 3)->Unit(benchmark::kSecond)->Iterations(1);

void BM_NewcomerNormal(benchmark::State& state) { playSeeds(state, bot::MenuBot::Difficulty::Medium); }
BENCHMARK(BM_NewcomerNormal)->DenseRange(0, 3)->Unit(benchmark::kSecond)->Iterations(1);

void BM_NewcomerHard(benchmark::State& state) { playSeeds(state, bot::MenuBot::Difficulty::Hard); }
BENCHMARK(BM_NewcomerHard)->DenseRange(0, 3)->Unit(benchmark::kSecond)->Iterations(1);

// The winning bot (it knows the whole house) on the same seeds, for comparison.
void BM_WinnerEasy(benchmark::State& state) { playSeeds(state, bot::MenuBot::Difficulty::Easy, bot::PlayBot::Goal::Win); }
BENCHMARK(BM_WinnerEasy)->DenseRange(0, 3)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
