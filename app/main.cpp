// eightbooks: the desktop build of the game.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ContentLineup.h"
#include "app/GameSetup.h"
#include "app/HostSetup.h"
#include "app/Options.h"
#include "app/SceneSetup.h"
#include "app/Session.h"
#include "engine/core/World.h"
#include "engine/platform/DesktopEvents.h"
#include "game/GameInfo.h"

namespace {

// The build puts the host settings beside the executable; from the source tree they are in app/.
std::string hostSettingsPath() {
    // The error_code overloads report failure without throwing. If the link can't be read, the
    // path comes back empty and beside shrinks to a bare "desktop-host.json"; testing error first
    // keeps that from being looked up in the working directory, and the source tree's path is
    // returned instead.
    std::error_code error;
    const auto beside = std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / "desktop-host.json";
    if (!error && std::filesystem::exists(beside, error)) return beside.string();
    return app::kDesktopHostSettings;
}

}  // namespace

int main(int argc, char** argv) {
    app::useContentBesideExecutable();  // first: everything after may read content

    std::string error;
    // argv + 1 drops the program's name, so the parser sees only the arguments. An empty result
    // means they were refused, with the reason in error.
    auto options = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "eightbooks: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s %s\n\n%s", game::kTitle, game::version(), app::usage().c_str());
        return 0;
    }
    // Answered ahead of the display test, so the scene check also runs on a machine with no
    // display.
    if (options->checkScenes) return app::checkScenes(stdout);
    if (!options->headless) {
        if (const std::string problem = eb::displayProblem(); !problem.empty()) {
            std::fprintf(stderr, "eightbooks: %s; run 'eightbooks --headless' to play without a window\n", problem.c_str());
            return 1;
        }
    }

    eb::World world;
    world.log.setEcho(true);
    app::useOverrideFolder(options->overrides, options->settingsFolder, world.log);
    app::setUpGame(world);
    // An audition replaces whatever scene the options named, so this has to come before runSession
    // reads them. An unknown name ends the run with status 2, as bad arguments do.
    if (!options->audition.empty()) {
        const std::string found = app::registerAudition(world, options->audition);
        if (found.empty()) {
            std::fprintf(stderr, "eightbooks: no sound, picture or figure is named '%s'\n", options->audition.c_str());
            return 2;
        }
        world.log.info("audition of '" + options->audition + "': " + found);
        options->scene = app::kAuditionScene;
    }
    app::installDesktopHost(world, hostSettingsPath());

    const app::RunReport report = app::runSession(world, *options);
    // A refusal goes to stderr, keeping stdout for the report's lines.
    if (!report.refusal.empty()) std::fprintf(stderr, "eightbooks: %s\n", report.refusal.c_str());
    for (const std::string& line : report.lines) std::printf("%s\n", line.c_str());
    return report.status;
}
