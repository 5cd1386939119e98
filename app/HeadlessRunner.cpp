/*
 * Steps a world a given number of times without a window, timing each step with the steady clock,
 * and turns the mean and the worst into one line of text. The frame time and the seed are set
 * before the scene loads, so loading already runs under them.
 */
#include "app/HeadlessRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/core/World.h"
#include "game/GameInfo.h"

namespace app {

RunReport runHeadless(eb::World& world, const Options& options, const std::function<void()>& started) {
    RunReport report;
    // A dt of 0 stands for real time in a window; no display paces the frames here, so it becomes
    // a fixed 1/60 s.
    world.time.fixedFrameTime = options.dt > 0 ? options.dt : 1.0f / 60.0f;
    world.random.seed(options.seed);
    const std::string scene = options.scene.empty() ? game::kBootScene : options.scene;
    if (!world.scenes.has(scene)) {
        world.log.error("no scene named '" + scene + "'");
        return report;
    }
    world.scenes.loadNow(scene);
    if (started) started();

    // -1 (no --frames) becomes 600, while 0 stays 0: the loop is skipped and the mean below avoids
    // dividing by zero.
    const int frames = options.frames >= 0 ? options.frames : 600;
    double total = 0;
    for (int i = 0; i < frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        world.step();
        const double micros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        total += micros;
        report.worstMicros = std::max(report.worstMicros, micros);
    }
    report.frames = frames;
    report.meanMicros = frames > 0 ? total / frames : 0;
    return report;
}

std::string describe(const RunReport& report) {
    char line[160];
    std::snprintf(line, sizeof line, "frames run: %d, mean frame: %.1f us, worst frame: %.1f us", report.frames,
                  report.meanMicros, report.worstMicros);
    return line;
}

}  // namespace app
