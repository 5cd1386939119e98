#pragma once
// A window on Mesa's software renderer with four threads (its speed follows the thread count, so
// it is fixed) and a world drawing into it, for one benchmark. Without a display it uses SDL's
// offscreen driver.

#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/testing/TestScenes.h"
#include "engine/testing/TestWorld.h"

struct SoftwareGl {
    eb::Window window;
    eb::TestWorld t{{1.0f / 60.0f, 1, 1280, 720}};
    eb::Renderer* renderer = nullptr;

    // False, with the benchmark skipped, when there is no window or no renderer.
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
        const glm::ivec2 size = window.pixelSize();
        t.world.screen = {size.x, size.y};
        renderer = &t.world.system<eb::Renderer>();
        if (!renderer->start(window.gles())) {
            state.SkipWithError("the renderer did not start");
            renderer = nullptr;
            return false;
        }
        return true;
    }
    bool load(benchmark::State& state, const char* scene) {
        if (loadScene(t.world, scene).ok()) return true;
        state.SkipWithError((std::string(scene) + ".json did not build").c_str());
        return false;
    }
    ~SoftwareGl() {
        if (renderer) renderer->stop();
        window.close();
    }
};
