// What the play tools add to a frame of the enemies' test house: the frame alone, then with the
// input recorded, with the trace following the run, and with the debug overlay drawing its
// lines (no window: the lines are made, not drawn). Also the text of a minute's recording.

#include <benchmark/benchmark.h>

#include "app/EnemyOverlay.h"
#include "app/RunTracer.h"
#include "engine/core/DebugDraw.h"
#include "engine/core/World.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputRecording.h"
#include "app/SceneSetup.h"

namespace {

enum Tool { None, Record, Trace, Overlay };

void BM_EnemyHouseFrame(benchmark::State& state) {
    eb::World world;
    world.time.fixedFrameTime = 1.0f / 60.0f;
    world.screen = {1280, 720};
    app::registerSceneFiles(world);
    world.scenes.loadNow("EnemiesTest");
    switch (static_cast<Tool>(state.range(0))) {
        case Record: world.system<eb::InputRecorder>().start("EnemiesTest", 1); break;
        case Trace: world.system<app::RunTracer>().start(); break;
        case Overlay:
            world.system<eb::DebugDraw>().setEnabled(true);
            app::addEnemyOverlay(world);
            break;
        case None: break;
    }
    world.step(60);
    for (auto _ : state) world.step();
}
BENCHMARK(BM_EnemyHouseFrame)->ArgName("none|record|trace|overlay")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_RecordingOfAMinuteToText(benchmark::State& state) {
    eb::InputRecording r;
    r.scene = "Scene";
    for (int i = 0; i < 3600; ++i) {
        eb::InputRecording::Frame f;
        f.dt = 1.0f / 60.0f;
        f.input.touches = {{1000, {200.5f, 180.25f}, {1, 0}, 1, eb::TouchPhase::Moved}};
        r.frames.push_back(f);
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = r.toText();
        bytes = text.size();
        std::string error;
        benchmark::DoNotOptimize(eb::InputRecording::fromText(text, error));
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RecordingOfAMinuteToText)->Unit(benchmark::kMillisecond);

}  // namespace
