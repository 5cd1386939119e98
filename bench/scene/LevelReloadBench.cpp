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
#include "engine/testing/HeapInUse.h"
#include "game/level/BetweenScenesValues.h"
#include "game/player/FPSControllerNEW.h"
#include "game/player/Joystick.h"

namespace {

struct Census {
    double objects = 0, voices = 0, sources = 0, listeners = 0;
    double heapBytes = 0;
};

Census census(eb::World& world) {
    const eb::Audio& audio = world.system<eb::Audio>();
    return {static_cast<double>(world.objectCount()), static_cast<double>(audio.voiceCount()),
            static_cast<double>(audio.sourceCount()), static_cast<double>(audio.listenerCount()), static_cast<double>(eb::heapInUse())};
}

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
    Census at10, at100;
    for (auto _ : state) {
        eb::World world;
        world.time.fixedFrameTime = 1.0f / 60.0f;
        world.random.seed(1);
        app::registerSceneFiles(world);
        game::BetweenScenesValues::difficultyEasy = true;
        game::BetweenScenesValues::difficultyMedium = false;
        game::BetweenScenesValues::difficultyHard = false;
        for (int load = 1; load <= 100; ++load) {
            loadAndWalk(world);
            if (load == 10) at10 = census(world);
        }
        at100 = census(world);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["objects"] = at100.objects;
    state.counters["voices"] = at100.voices;
    state.counters["sources"] = at100.sources;
    state.counters["listeners"] = at100.listeners;
    state.counters["d_objects"] = at100.objects - at10.objects;
    state.counters["d_voices"] = at100.voices - at10.voices;
    state.counters["d_sources"] = at100.sources - at10.sources;
    state.counters["d_listeners"] = at100.listeners - at10.listeners;
    state.counters["heap_growth_MB"] = (at100.heapBytes - at10.heapBytes) / (1024.0 * 1024.0);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_HundredLevelLoads)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
