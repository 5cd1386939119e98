// The menu's intro played live on Mesa's software renderer with four threads: milliseconds per
// frame of the menu while the Intro scene's room is drawn under it at the screen's size (from
// 2 s to 4 s of the intro: the books and the candle, then the doorway), beside the same menu
// once the intro is over, in the same run. Reported too: the frame the room is built and first
// drawn in (the intro's second; its first costs nothing, so the menu's first frame is not held
// up), which compiles the room's shaders and uploads its pictures.
//   build/default/bench/IntroBench   (without a display it uses SDL's offscreen driver)

#include <chrono>
#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>

#include "app/SceneSetup.h"
#include "bench/render/SoftwareGl.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/testing/FreshRun.h"
#include "engine/testing/TestWorld.h"
#include "engine/video/MoviePlayer.h"
#include "game/GameInfo.h"

namespace {

struct MenuOnScreen {
    eb::FreshRun fresh;  // the intro not yet seen in this run
    SoftwareGl gl;
    eb::TestWorld& t = gl.t;
    eb::Renderer* renderer = nullptr;

    bool open(benchmark::State& state, int width, int height) {
        if (!gl.open(state, width, height)) return false;
        renderer = gl.renderer;
        app::registerSceneFiles(t.world);
        t.world.scenes.loadNow(game::kMenuScene);
        if (!t.world.find("video1")) {
            state.SkipWithError("the menu has no intro video");
            return false;
        }
        return true;
    }
    eb::MoviePlayer* intro() const {
        eb::SceneObject* video = t.world.find("video1");
        return video ? video->get<eb::MoviePlayer>() : nullptr;
    }
    double frameMs() {
        const auto began = std::chrono::steady_clock::now();
        t.step();
        renderer->finish();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    }
};

void BM_MenuWithLiveIntro(benchmark::State& state) {
    MenuOnScreen m;
    if (!m.open(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)))) return;
    const double first = m.frameMs(), second = m.frameMs();
    auto toTwoSeconds = [&] {
        while (m.intro() && m.intro()->time() < 2.0f) m.t.step();
        m.renderer->finish();
    };
    toTwoSeconds();
    for (auto _ : state) {
        m.t.step();
        m.renderer->finish();
        if (!m.intro() || m.intro()->time() > 4.0f) {
            state.PauseTiming();
            m.intro()->play();
            toTwoSeconds();
            state.ResumeTiming();
        }
    }
    state.counters["first frame ms"] = first;
    state.counters["build frame ms"] = second;
    state.counters["draw calls"] = m.renderer->stats().drawCalls;
}
BENCHMARK(BM_MenuWithLiveIntro)->Args({1280, 720})->Args({2400, 1080})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

void BM_MenuAfterTheIntro(benchmark::State& state) {
    MenuOnScreen m;
    if (!m.open(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)))) return;
    while (m.t.world.find("video1") && m.t.world.time.frameCount < 60 * 10) m.t.step();
    m.renderer->finish();
    for (auto _ : state) {
        m.t.step();
        m.renderer->finish();
    }
    state.counters["draw calls"] = m.renderer->stats().drawCalls;
}
BENCHMARK(BM_MenuAfterTheIntro)->Args({1280, 720})->Args({2400, 1080})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace
