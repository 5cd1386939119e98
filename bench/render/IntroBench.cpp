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
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/testing/FreshRun.h"
#include "engine/testing/TestWorld.h"
#include "engine/video/MoviePlayer.h"
#include "game/GameInfo.h"

namespace {

struct MenuOnScreen {
    eb::FreshRun fresh;  // the intro not yet seen in this run
    eb::Window window;
    eb::TestWorld t{{1.0f / 60.0f, 1, 1280, 720}};
    eb::Renderer* renderer = nullptr;

    bool open(benchmark::State& state, int width, int height) {
        setenv("LP_NUM_THREADS", "4", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        if (!window.open({"bench", width, height, false, true}, error)) {
            state.SkipWithError(error.c_str());
            return false;
        }
        t.world.screen = {window.pixelSize().x, window.pixelSize().y};
        renderer = &t.world.system<eb::Renderer>();
        if (!renderer->start(window.gles())) {
            state.SkipWithError("the renderer did not start");
            renderer = nullptr;
            return false;
        }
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
    ~MenuOnScreen() {
        if (renderer) renderer->stop();
        window.close();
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
