// Milliseconds per frame on Mesa's software renderer with four threads (its speed follows the
// thread count, so it is fixed), and the draw calls that make each frame:
//   - the demo room at 1280 x 720 (goal: a median under 40 ms);
//   - the level's frame from the player's spawn, with its draw calls (all, and the GUI's);
//   - a tour of the level's rooms at 1280 x 720 in the flashlight: from each room's centre the
//     eye looks four ways, and the mean and the worst draw calls of those views are reported
//     (goals: the worst view at most 50 draw calls, the GUI at most 3, under 12 ms a view); and
//     at a phone's 2400 x 1080. With EIGHTBOOKS_TOUR_SHOTS=DIR each room's first view is also
//     written to DIR as room-NN-WIDTHxHEIGHT.png, to look at.
//   build/default/bench/RenderBench
// Without a display it uses SDL's offscreen driver.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "bench/render/SoftwareGl.h"
#include "engine/render/Renderer.h"
#include "engine/testing/TestScenes.h"
#include "game/GameComponents.h"

namespace {

// The CPU time of every thread of the process so far.
double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_DemoRoomFrame(benchmark::State& state) {
    SoftwareGl gl;
    if (!gl.open(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1))) || !gl.load(state, "test/Demo")) return;
    gl.t.step(5);  // uploads and shader warm-up
    gl.renderer->finish();
    for (auto _ : state) {  // no rounds once skipped
        gl.t.step();
        gl.renderer->finish();  // the frame is done only when the pixels are
    }
    state.counters["draw calls"] = gl.renderer->stats().drawCalls;
    state.counters["triangles"] = gl.renderer->stats().triangles;
}
BENCHMARK(BM_DemoRoomFrame)->Args({1280, 720})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LevelFrame(benchmark::State& state) {
    SoftwareGl gl;
    game::registerGameComponents();
    if (!gl.open(state, 1280, 720) || !gl.load(state, "Scene")) return;
    gl.t.step(30);
    gl.renderer->finish();
    for (auto _ : state) {
        gl.t.step();
        gl.renderer->finish();
    }
    state.counters["draw calls"] = gl.renderer->stats().drawCalls;
    state.counters["GUI quads"] = gl.renderer->stats().guiQuads;
    state.counters["GUI draw calls"] = gl.renderer->stats().guiDrawCalls;
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// The player stands at each room's centre (the level's "Rooms" list) and turns to the four
// quarters; each round draws every view once, and the time is per view. The frames are drawn
// without stepping the game, so the player's own scripts cannot walk the eye elsewhere.
void BM_RoomTour(benchmark::State& state) {
    SoftwareGl gl;
    game::registerGameComponents();
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    if (!gl.open(state, width, height) || !gl.load(state, "Scene")) return;
    gl.t.step(30);
    eb::World& world = gl.t.world;
    eb::SceneObject* player = world.find("Player");
    eb::SceneObject* rooms = world.find("Rooms");
    if (!player || !rooms || rooms->transform.children().empty()) {
        state.SkipWithError("the level has no Player or no Rooms");
        return;
    }
    struct View {
        glm::vec3 at;
        float yaw;
    };
    std::vector<View> views;
    for (const eb::Transform* room : rooms->transform.children())
        for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) views.push_back({room->position(), yaw});
    auto drawView = [&](const View& v) {
        player->transform.setPosition(v.at);
        player->transform.setEulerAngles({0, v.yaw, 0});
        gl.renderer->render();
        gl.renderer->present();
    };
    long calls = 0, guiCalls = 0, frames = 0;
    int worst = 0, worstGui = 0;
    const char* shots = std::getenv("EIGHTBOOKS_TOUR_SHOTS");
    for (std::size_t i = 0; i < views.size(); ++i) {  // every picture and mesh uploaded before the clock starts
        const View& v = views[i];
        drawView(v);
        if (shots && *shots && i % 4 == 0) {
            char name[64];
            std::snprintf(name, sizeof name, "/room-%02zu-%dx%d.png", i / 4, width, height);
            gl.renderer->readPixels().writePng(shots + std::string(name), world.log);
        }
        const eb::Renderer::Stats& s = gl.renderer->stats();
        calls += s.drawCalls;
        guiCalls += s.guiDrawCalls;
        ++frames;
        worst = std::max(worst, s.drawCalls);
        worstGui = std::max(worstGui, s.guiDrawCalls);
    }
    gl.renderer->finish();
    const auto began = std::chrono::steady_clock::now();
    const double cpuBefore = processCpuSeconds();
    for (auto _ : state) {
        for (const View& v : views) drawView(v);
        gl.renderer->finish();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const auto drawn = static_cast<double>(views.size() * state.iterations());
    state.counters["views"] = static_cast<double>(views.size());
    state.counters["ms per view"] = seconds * 1e3 / drawn;
    // The rasteriser's threads too: on a busy machine this moves less than the wall clock.
    state.counters["CPU ms per view"] = (processCpuSeconds() - cpuBefore) * 1e3 / drawn;
    state.counters["draw calls mean"] = static_cast<double>(calls) / static_cast<double>(frames);
    state.counters["draw calls worst"] = worst;
    state.counters["GUI draw calls worst"] = worstGui;
    state.counters["GUI draw calls mean"] = static_cast<double>(guiCalls) / static_cast<double>(frames);
}
BENCHMARK(BM_RoomTour)->Args({1280, 720})->Args({2400, 1080})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace
