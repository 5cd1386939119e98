// eightbooks: the desktop build of the game.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/BotRunner.h"
#include "app/ContentLineup.h"
#include "app/GameSetup.h"
#include "app/HeadlessRunner.h"
#include "app/HostSetup.h"
#include "app/Options.h"
#include "app/RenderedDesktop.h"
#include "app/RunRecording.h"
#include "app/SceneSetup.h"
#include "engine/audio/Audio.h"
#include "engine/core/DebugDraw.h"
#include "engine/core/World.h"
#include "engine/platform/DesktopLoop.h"
#include "engine/render/DebugWindows.h"
#include "game/GameInfo.h"

namespace {

// The build puts the host settings beside the executable; from the source tree they are in app/.
std::string hostSettingsPath() {
    std::error_code error;
    const auto beside = std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / "desktop-host.json";
    if (!error && std::filesystem::exists(beside, error)) return beside.string();
    return app::kDesktopHostSettings;
}

int runWindowed(eb::World& world, const app::Options& options) {
    const std::string scene = options.scene.empty() ? game::kBootScene : options.scene;
    if (!world.scenes.has(scene)) {
        world.log.error("no scene named '" + scene + "'");
        return 1;
    }
    if (options.dt > 0) world.time.fixedFrameTime = options.dt;
    world.random.seed(options.seed);

    eb::DesktopOptions desktop = app::desktopOptions(options);
    if (options.frames < 0 && !options.screenshot.empty()) desktop.frames = 10;
    world.system<eb::Audio>().openDevice();  // headless runs stay on the silent device
    desktop.ready = [&world, scene, &options] {
        world.scenes.loadNow(scene);
        app::startRecordingAndReplay(world, options);
        return true;
    };
    desktop.keepRunning = [&world] { return !app::hostWantsQuit(world) && !app::replayFinished(world); };
    const int code = app::runRenderedDesktop(world, desktop, options.screenshot);
    return app::finishRecording(world, options) ? code : 1;
}

// The bot plays; its outcome is printed, and the status is 0 when it is the one asked for.
int playBot(eb::World& world, const app::Options& options, bool headless) {
    bot::PlayBot::Outcome outcome;
    if (headless) {
        outcome = app::runBotHeadless(world, options);
    } else if (const int status = app::runBotWindowed(world, options, outcome); status != 0) {
        return status;
    }
    std::printf("bot %s: %s\n", options.bot.c_str(), bot::PlayBot::describe(outcome).c_str());
    return app::expectedOutcome(options, outcome) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    app::useContentBesideExecutable();  // first: everything after may read content

    std::string error;
    auto options = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "eightbooks: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s %s\n\n%s", game::kTitle, game::version(), app::usage().c_str());
        return 0;
    }

    if (options->checkScenes) return app::checkScenes(stdout);

    eb::World world;
    world.log.setEcho(true);
    app::setUpGame(world);
    if (!app::prepareReplay(world, *options, error)) {
        std::fprintf(stderr, "eightbooks: %s\n", error.c_str());
        return 2;
    }
    if (options->debugDraw) {
        world.system<eb::DebugDraw>().setEnabled(true);
        world.system<eb::DebugWindows>().setShown(true);
    }

    if (!options->headless) {
        if (const std::string problem = eb::displayProblem(); !problem.empty()) {
            std::fprintf(stderr, "eightbooks: %s; run 'eightbooks --headless' to play without a window\n", problem.c_str());
            return 1;
        }
        app::installDesktopHost(world, hostSettingsPath());
        if (!options->bot.empty()) return playBot(world, *options, false);
        return runWindowed(world, *options);
    }
    app::installDesktopHost(world, hostSettingsPath());
    if (!options->bot.empty()) return playBot(world, *options, true);
    const app::RunReport report = app::runHeadless(world, *options, [&] { app::startRecordingAndReplay(world, *options); });
    if (report.frames == 0 && options->frames != 0) return 1;
    std::printf("%s\n", app::describe(report).c_str());
    return app::finishRecording(world, *options) ? 0 : 1;
}
