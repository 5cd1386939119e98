#include "app/BotDriver.h"

#include "app/HeadlessPresenter.h"
#include "app/RunTracer.h"
#include "app/Session.h"
#include "engine/core/World.h"
#include "game/GameInfo.h"
#include "game/level/BetweenScenesValues.h"

namespace app {
namespace {

bot::PlayBot::Goal goalOf(const Options& options) {
    if (options.bot == "newcomer") return bot::PlayBot::Goal::Newcomer;
    return options.bot == "lose" ? bot::PlayBot::Goal::Lose : bot::PlayBot::Goal::Win;
}

}  // namespace

BotDriver::BotDriver(eb::World& world, const Options& options, double maxGameSeconds)
    : options_(options), maxGameSeconds_(maxGameSeconds), level_(world, goalOf(options)) {
    if (options.scene.empty()) menu_ = std::make_unique<bot::MenuBot>(world, bot::MenuBot::Difficulty::Easy);
}

std::string BotDriver::firstScene() const { return menu_ ? game::kBootScene : options_.scene; }

// Real frames bound the run too: a stopped clock (a menu left open) must not hang it.
long BotDriver::defaultFrames(bool) const {
    const double dt = options_.dt > 0 ? options_.dt : frameTime();
    return static_cast<long>(maxGameSeconds_ / dt) * 4;
}

// Straight into a level: as the menu's easy button would leave it, and a menu to come back to
// in builds without one.
void BotDriver::prepare(eb::World& world) {
    if (menu_) return;
    game::BetweenScenesValues::choose(game::BetweenScenesValues::Difficulty::Easy);
    if (!world.scenes.has(game::kMenuScene)) world.scenes.add(game::kMenuScene, [](eb::World&) {});
}

// The menu's bot until the level is loaded, then the level's. The trace begins with the level:
// the boot scene and the menu have no plan to draw.
void BotDriver::beforeFrame(eb::World& world) {
    if (menu_ && !menu_->done()) {
        menu_->beforeFrame();
        if (!menu_->done()) return;
        if (!options_.trace.empty()) world.system<RunTracer>().start();
    }
    level_.beforeFrame();
}

bool BotDriver::done() const {
    return level_.finished() || (menu_ && menu_->failed()) || level_.outcome().gameSeconds >= maxGameSeconds_;
}

void BotDriver::finish(eb::World&, RunReport& report) {
    report.lines.push_back("bot " + options_.bot + ": " + bot::PlayBot::describe(outcome()));
    if (!expectedOutcome(options_, outcome())) report.fail();
}

bool expectedOutcome(const Options& options, const bot::PlayBot::Outcome& outcome) {
    if (!outcome.backInMenu) return false;
    return goalOf(options) == bot::PlayBot::Goal::Lose ? outcome.lost && !outcome.won : outcome.won && !outcome.lost;
}

bot::PlayBot::Outcome runBotHeadless(eb::World& world, const Options& options, double maxGameSeconds) {
    Options headless = options;
    headless.headless = true;
    auto driver = std::make_unique<BotDriver>(world, headless, maxGameSeconds);
    BotDriver& bot = *driver;
    Session session(world, headless, std::move(driver), std::make_unique<HeadlessPresenter>(headless));
    session.run();
    return bot.outcome();
}

}  // namespace app
