#include "app/BotRunner.h"

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "app/RenderedDesktop.h"
#include "app/RunRecording.h"
#include "engine/platform/DesktopLoop.h"
#include "game/GameInfo.h"
#include "game/level/BetweenScenesValues.h"
#include "game/level/DoorTestHouse.h"
#include "game/level/VelmoraTestLevel.h"

namespace app {
namespace {

constexpr const char* kLevelScene = "Scene";

game::PlayBot::Goal goalOf(const Options& options) {
    return options.bot == "lose" ? game::PlayBot::Goal::Lose : game::PlayBot::Goal::Win;
}

// As the menu's easy button would leave it; and a menu to come back to in builds without one.
void prepare(eb::World& world) {
    game::BetweenScenesValues::difficultyEasy = true;
    game::BetweenScenesValues::difficultyMedium = false;
    game::BetweenScenesValues::difficultyHard = false;
    if (!world.scenes.has(game::kMenuScene)) world.scenes.add(game::kMenuScene, [](eb::World&) {});
}

}  // namespace

std::string botScene(const eb::World& world, const Options& options) {
    if (!options.scene.empty()) return options.scene;
    if (goalOf(options) == game::PlayBot::Goal::Win) return game::kDoorTestScene;
    return world.scenes.has(kLevelScene) ? kLevelScene : game::kVelmoraTestScene;
}

game::PlayBot::Outcome runBotHeadless(eb::World& world, const Options& options, double maxGameSeconds) {
    world.time.fixedFrameTime = options.dt > 0 ? options.dt : 1.0f / 60.0f;
    world.random.seed(options.seed);
    const std::string scene = botScene(world, options);
    if (!world.scenes.has(scene)) {
        world.log.error("no scene named '" + scene + "' for the bot");
        return {};
    }
    prepare(world);
    world.scenes.loadNow(scene);
    startRecordingAndReplay(world, options);  // --record and --trace of the bot's game
    game::PlayBot bot(world, goalOf(options));
    // Real frames bound the run too: a stopped clock (a menu left open) must not hang it.
    const long maxFrames = static_cast<long>(maxGameSeconds / world.time.fixedFrameTime) * 4;
    for (long frame = 0; !bot.finished() && bot.outcome().gameSeconds < maxGameSeconds && frame < maxFrames; ++frame) {
        bot.beforeFrame();
        world.step();
    }
    finishRecording(world, options);
    return bot.outcome();
}

int runBotWindowed(eb::World& world, const Options& options, game::PlayBot::Outcome& outcome) {
    const std::string scene = botScene(world, options);
    if (!world.scenes.has(scene)) {
        world.log.error("no scene named '" + scene + "' for the bot");
        return 1;
    }
    if (options.dt > 0) world.time.fixedFrameTime = options.dt;
    world.random.seed(options.seed);
    prepare(world);
    game::PlayBot bot(world, goalOf(options));

    eb::DesktopOptions desktop;
    desktop.title = game::kTitle;
    desktop.width = options.width;
    desktop.height = options.height;
    desktop.fullscreen = options.fullscreen;
    desktop.gles = options.gles;
    desktop.frames = options.frames;
    world.system<eb::Audio>().openDevice();
    desktop.ready = [&world, scene, &options] {
        world.scenes.loadNow(scene);
        startRecordingAndReplay(world, options);
        return true;
    };
    // Asked after each frame: the bot's touches for the next one.
    desktop.keepRunning = [&bot, &outcome] {
        bot.beforeFrame();
        outcome = bot.outcome();
        return !bot.finished() && outcome.gameSeconds < 900;
    };
    const int status = runRenderedDesktop(world, desktop, options.screenshot);
    outcome = bot.outcome();
    return finishRecording(world, options) ? status : 1;
}

bool expectedOutcome(const Options& options, const game::PlayBot::Outcome& outcome) {
    if (!outcome.backInMenu) return false;
    return goalOf(options) == game::PlayBot::Goal::Lose ? outcome.lost && !outcome.won : outcome.won && !outcome.lost;
}

}  // namespace app
