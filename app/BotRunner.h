#pragma once
// Plays the level with the bot (--bot win or --bot lose): headless at the fixed frame time, or
// in the window, until the game is back in the menu or the game-time limit runs out.

#include <string>

#include "app/Options.h"
#include "game/bot/PlayBot.h"

namespace eb {
class World;
}

namespace app {

// The level the bot plays when --scene names none: the door test house for the win (the bot
// does not yet find its way through every doorway of "Scene"); "Scene" for the loss, or
// Velmora's test level when there is no "Scene".
std::string botScene(const eb::World& world, const Options& options);

// Chooses easy, loads the level and plays it headless for at most maxGameSeconds of game time.
game::PlayBot::Outcome runBotHeadless(eb::World& world, const Options& options, double maxGameSeconds = 900);

// The same in the window; the outcome is written to `outcome` when the run ends.
int runBotWindowed(eb::World& world, const Options& options, game::PlayBot::Outcome& outcome);

// The bot's line ("won in 93.2 s ...") and whether the outcome is the one its goal asked for.
bool expectedOutcome(const Options& options, const game::PlayBot::Outcome& outcome);

}  // namespace app
