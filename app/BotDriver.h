#pragma once
// The bot plays (--bot win or --bot lose), by touches, until the game is back in the menu or
// its game-time limit runs out.
//
// Without --scene the bot takes the player's way: the app's first scene "Boot", which opens
// "Menu"; there bot::MenuBot taps the play button and easy, and once "Scene" is loaded
// bot::PlayBot plays it. With --scene X the level X is loaded at once, easy set as the easy
// button would set it.
//
// It plays at the fixed frame time (1/60 s unless --dt says) on a screen of its own, the
// phone's 1920 × 1080 that headless runs have, whatever window shows it: the touch controls
// measure in screen pixels, so on another screen its touches would play another game.

#include <memory>
#include <string>

#include "app/InputDriver.h"
#include "app/Options.h"
#include "bot/MenuBot.h"
#include "bot/PlayBot.h"

namespace app {

class BotDriver : public InputDriver {
public:
    static constexpr double kGameSecondsLimit = 900;
    static constexpr eb::Screen kScreen{1920, 1080};

    BotDriver(eb::World& world, const Options& options, double maxGameSeconds = kGameSecondsLimit);

    std::string firstScene() const override;
    float frameTime() const override { return 1.0f / 60.0f; }
    std::optional<eb::Screen> screen() const override { return kScreen; }
    long defaultFrames(bool windowed) const override;
    bool tracesFromStart() const override { return !menu_; }
    void prepare(eb::World& world) override;
    void beforeFrame(eb::World& world) override;
    bool done() const override;
    // "bot win: won in 119.6 s of game time ..."; the status is 0 only for the outcome asked for.
    void finish(eb::World& world, RunReport& report) override;

    const bot::PlayBot::Outcome& outcome() const { return level_.outcome(); }

private:
    Options options_;
    double maxGameSeconds_;
    std::unique_ptr<bot::MenuBot> menu_;
    bot::PlayBot level_;
};

// Whether the outcome is the one the --bot goal asked for.
bool expectedOutcome(const Options& options, const bot::PlayBot::Outcome& outcome);

// A whole game by the bot, headless, through a session; for tests and benchmarks.
bot::PlayBot::Outcome runBotHeadless(eb::World& world, const Options& options, double maxGameSeconds = BotDriver::kGameSecondsLimit);

}  // namespace app
