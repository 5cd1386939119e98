// Frames of the door test house, "DoorTest": the player standing in the hall with every door script, the
// counters and the signs running, first with no finger down, then with two fingers coming down
// every other frame (each casting the tap ray twice: once for the doors, once for pick-ups).

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/testing/TestScenes.h"
#include "engine/testing/TestWorld.h"
#include "game/GameComponents.h"

namespace {

struct House {
    House() {
        t.world.time.fixedDeltaTime = 1.0f / 60.0f;
        game::registerGameComponents();
        if (!eb::loadScene(t.world, "test/DoorTest").ok()) std::abort();  // the faults are in the log
        t.step(10);
    }
    eb::TestWorld t;
};

void BM_DoorHouseFrameQuiet(benchmark::State& state) {
    House h;
    for (auto _ : state) h.t.world.step();
}
BENCHMARK(BM_DoorHouseFrameQuiet)->Unit(benchmark::kMicrosecond);

void BM_DoorHouseFrameTwoTaps(benchmark::State& state) {
    House h;
    long frame = 0;
    for (auto _ : state) {
        // Taps on the wall beside the entrance (nothing happens there), so every tap costs the same.
        if (frame++ % 2 == 0) {
            h.t.press(0, {1500, 540});
            h.t.press(2, {1600, 600});
        } else {
            h.t.release(0);
            h.t.release(2);
        }
        h.t.world.step();
    }
}
BENCHMARK(BM_DoorHouseFrameTwoTaps)->Unit(benchmark::kMicrosecond);

}  // namespace
