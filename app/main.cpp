// eightbooks: the desktop build of the game.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "app/StandInScenes.h"
#include "engine/core/World.h"
#include "game/GameInfo.h"

namespace {

bool hasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "eightbooks: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s %s\n\n%s", game::kTitle, game::version(), app::usage().c_str());
        return 0;
    }

    eb::World world;
    world.log.setEcho(true);
    app::registerStandInScenes(world);

    if (!options->headless) {
        if (!hasDisplay()) {
            std::fprintf(stderr, "eightbooks: no display found (DISPLAY is not set); run 'eightbooks --headless' to play without a window\n");
            return 1;
        }
        std::fprintf(stderr, "eightbooks: the window is not built yet; running headless\n");
    }
    const app::RunReport report = app::runHeadless(world, *options);
    if (report.frames == 0 && options->frames != 0) return 1;
    std::printf("%s\n", app::describe(report).c_str());
    return 0;
}
