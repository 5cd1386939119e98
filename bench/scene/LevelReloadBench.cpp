// The level "Scene" loaded 100 times in one run, as a second chance reloads it: each load is
// followed by a second of play with the player walking (the enemies start their rounds, sounds
// start). What the world holds after load 10 (caches and pools have reached their size) and
// after load 100 is compared: objects, voices, sound sources and listeners must be equal, and
// the heap must not grow by 2 MB or more. Counters: the census at load 100, the change in
// each count from load 10, the heap growth in MB, and the run's peak resident set.
//
//   build/default/bench/LevelReloadBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include "app/SceneSetup.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/testing/ManyLoads.h"
#include "game/level/BetweenScenesValues.h"
#include "game/player/FPSControllerNEW.h"
#include "game/player/Joystick.h"

namespace {

// One load and a second of walking forward on the movement pad.
void loadAndWalk(eb::World& world) {
    world.scenes.load("Scene");
    world.step();  // the load takes effect after this frame
    world.step();  // the scene starts and lays out its controls
    glm::vec2 pad{0, 0};
    float half = 1;
    if (const auto* controller = world.findFirst<game::FPSControllerNEW>())
        if (const game::Joystick* stick = controller->moveTouchPad.get()) {
            const eb::Rect rest = stick->touchPad ? stick->touchZone : stick->restRect();
            pad = rest.center();
            half = std::max(1.0f, rest.width * 0.5f);
        }
    world.input.press(1, pad);
    world.step();
    world.input.moveTo(1, pad + glm::vec2(0, 0.7f) * half);
    world.step(60);
    world.input.release(1);
    world.step();
}

void BM_HundredLevelLoads(benchmark::State& state) {
    eb::ManyLoads loads{};
    for (auto _ : state) {
        eb::World world;
        world.time.fixedFrameTime = 1.0f / 60.0f;
        world.random.seed(1);
        app::registerSceneFiles(world);
        game::BetweenScenesValues::choose(game::BetweenScenesValues::Difficulty::Easy);
        loads = eb::loadManyTimes(world, 10, 90, [&world] { loadAndWalk(world); });
    }
    const eb::LoadCensus &at10 = loads.first, &at100 = loads.last;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto counted = [](auto n) { return static_cast<double>(n); };
    state.counters["objects"] = counted(at100.objects);
    state.counters["voices"] = counted(at100.voices);
    state.counters["sources"] = counted(at100.sources);
    state.counters["listeners"] = counted(at100.listeners);
    state.counters["d_objects"] = counted(at100.objects) - counted(at10.objects);
    state.counters["d_voices"] = counted(at100.voices) - counted(at10.voices);
    state.counters["d_sources"] = counted(at100.sources) - counted(at10.sources);
    state.counters["d_listeners"] = counted(at100.listeners) - counted(at10.listeners);
    state.counters["heap_growth_MB"] = counted(loads.heapGrowth) / (1024.0 * 1024.0);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_HundredLevelLoads)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
