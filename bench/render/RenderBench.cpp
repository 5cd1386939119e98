// Milliseconds per frame of the demo room at 1280 x 720 on Mesa's software renderer with four
// threads (its speed follows the thread count, so it is fixed). Goal: a median under 40 ms.
// The level's frame too, from the player's spawn, with its draw calls (all, and the GUI's).
//   build/default/bench/RenderBench   (arguments: window width and height)
// Without a display it uses SDL's offscreen driver.

#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/testing/TestScenes.h"
#include "engine/testing/TestWorld.h"
#include "game/GameComponents.h"

namespace {

void setUpSoftwareGl() {
    setenv("LP_NUM_THREADS", "4", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

void BM_DemoRoomFrame(benchmark::State& state) {
    setUpSoftwareGl();
    eb::Window window;
    std::string error;
    if (!window.open({"bench", static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false, true}, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        eb::TestWorld t{{1.0f / 60.0f, 1, 1280, 720}};
        const glm::ivec2 size = window.pixelSize();
        t.world.screen = {size.x, size.y};
        auto& renderer = t.world.system<eb::Renderer>();
        if (!renderer.start(window.gles())) {
            state.SkipWithError("the renderer did not start");
            return;
        }
        if (!eb::loadScene(t.world, "test/Demo").ok()) state.SkipWithError("test/Demo.json did not build");
        t.step(5);  // uploads and shader warm-up
        renderer.finish();
        for (auto _ : state) {  // no rounds once skipped
            t.step();
            renderer.finish();  // the frame is done only when the pixels are
        }
        state.counters["draw calls"] = renderer.stats().drawCalls;
        state.counters["triangles"] = renderer.stats().triangles;
        renderer.stop();
    }
    window.close();
}
BENCHMARK(BM_DemoRoomFrame)->Args({1280, 720})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LevelFrame(benchmark::State& state) {
    setUpSoftwareGl();
    eb::Window window;
    std::string error;
    if (!window.open({"bench", 1280, 720, false, true}, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        eb::TestWorld t{{1.0f / 60.0f, 1, 1280, 720}};
        const glm::ivec2 size = window.pixelSize();
        t.world.screen = {size.x, size.y};
        auto& renderer = t.world.system<eb::Renderer>();
        if (!renderer.start(window.gles())) {
            state.SkipWithError("the renderer did not start");
            return;
        }
        game::registerGameComponents();
        if (!eb::loadScene(t.world, "Scene").ok()) state.SkipWithError("Scene.json did not build");
        t.step(30);
        renderer.finish();
        for (auto _ : state) {
            t.step();
            renderer.finish();
        }
        state.counters["draw calls"] = renderer.stats().drawCalls;
        state.counters["GUI quads"] = renderer.stats().guiQuads;
        state.counters["GUI draw calls"] = renderer.stats().guiDrawCalls;
        renderer.stop();
    }
    window.close();
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace
