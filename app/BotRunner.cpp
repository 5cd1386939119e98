#include "app/BotRunner.h"

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "app/RenderedDesktop.h"
#include "app/RunRecording.h"
#include "app/RunTracer.h"
#include "engine/platform/DesktopLoop.h"
#include "game/GameInfo.h"
#include "bot/MenuBot.h"
#include "game/level/BetweenScenesValues.h"

namespace app {
namespace {

bot::PlayBot::Goal goalOf(const Options& options) {
    if (options.bot == "newcomer") return bot::PlayBot::Goal::Newcomer;
    return options.bot == "lose" ? bot::PlayBot::Goal::Lose : bot::PlayBot::Goal::Win;
}

// Straight into a level: as the menu's easy button would leave it, and a menu to come back to
// in builds without one.
void prepareShortcut(eb::World& world) {
    game::BetweenScenesValues::choose(game::BetweenScenesValues::Difficulty::Easy);
    if (!world.scenes.has(game::kMenuScene)) world.scenes.add(game::kMenuScene, [](eb::World&) {});
}

// The menu's bot until the level is loaded (when the run starts in the boot scene), then the
// level's. The trace begins with the level: the boot scene and the menu have no plan to draw.
class Bots {
public:
    Bots(eb::World& world, const Options& options) : world_(world), options_(options), level_(world, goalOf(options)) {
        if (botTapsThroughMenu(options)) menu_ = std::make_unique<bot::MenuBot>(world, bot::MenuBot::Difficulty::Easy);
    }

    // After the first scene is loaded, before its first frame.
    void start() {
        Options recordOnly = options_;
        if (menu_) recordOnly.trace.clear();
        startRecordingAndReplay(world_, recordOnly);
    }

    void beforeFrame() {
        if (menu_ && !menu_->done()) {
            menu_->beforeFrame();
            if (!menu_->done()) return;
            if (!options_.trace.empty()) world_.system<RunTracer>().start();
        }
        level_.beforeFrame();
    }

    bool finished() const { return level_.finished() || (menu_ && menu_->failed()); }
    const bot::PlayBot::Outcome& outcome() const { return level_.outcome(); }

private:
    eb::World& world_;
    const Options& options_;
    std::unique_ptr<bot::MenuBot> menu_;
    bot::PlayBot level_;
};

}  // namespace

bool botTapsThroughMenu(const Options& options) { return options.scene.empty(); }

std::string botScene(const Options& options) { return botTapsThroughMenu(options) ? game::kBootScene : options.scene; }

bot::PlayBot::Outcome runBotHeadless(eb::World& world, const Options& options, double maxGameSeconds) {
    world.time.fixedFrameTime = options.dt > 0 ? options.dt : 1.0f / 60.0f;
    world.random.seed(options.seed);
    const std::string scene = botScene(options);
    if (!world.scenes.has(scene)) {
        world.log.error("no scene named '" + scene + "' for the bot");
        return {};
    }
    if (!botTapsThroughMenu(options)) prepareShortcut(world);
    Bots bots(world, options);
    world.scenes.loadNow(scene);
    bots.start();  // --record and --trace of the bot's game
    // Real frames bound the run too: a stopped clock (a menu left open) must not hang it.
    const long maxFrames = static_cast<long>(maxGameSeconds / world.time.fixedFrameTime) * 4;
    for (long frame = 0; !bots.finished() && bots.outcome().gameSeconds < maxGameSeconds && frame < maxFrames; ++frame) {
        bots.beforeFrame();
        world.step();
    }
    finishRecording(world, options);
    return bots.outcome();
}

int runBotWindowed(eb::World& world, const Options& options, bot::PlayBot::Outcome& outcome) {
    const std::string scene = botScene(options);
    if (!world.scenes.has(scene)) {
        world.log.error("no scene named '" + scene + "' for the bot");
        return 1;
    }
    if (options.dt > 0) world.time.fixedFrameTime = options.dt;
    world.random.seed(options.seed);
    if (!botTapsThroughMenu(options)) prepareShortcut(world);
    Bots bots(world, options);

    eb::DesktopOptions desktop = desktopOptions(options);
    world.system<eb::Audio>().openDevice();
    desktop.ready = [&world, &bots, scene] {
        world.scenes.loadNow(scene);
        bots.start();
        return true;
    };
    // Asked after each frame: the bots' touches for the next one. The frame after they are done
    // is still drawn, so the last picture (--screenshot) shows where the game ended: the menu.
    desktop.keepRunning = [&bots, &outcome] {
        if (bots.finished() || outcome.gameSeconds >= 900) return false;
        bots.beforeFrame();
        outcome = bots.outcome();
        return true;
    };
    const int status = runRenderedDesktop(world, desktop, options.screenshot);
    outcome = bots.outcome();
    return finishRecording(world, options) ? status : 1;
}

bool expectedOutcome(const Options& options, const bot::PlayBot::Outcome& outcome) {
    if (!outcome.backInMenu) return false;
    return goalOf(options) == bot::PlayBot::Goal::Lose ? outcome.lost && !outcome.won : outcome.won && !outcome.lost;
}

}  // namespace app
