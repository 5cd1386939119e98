#pragma once
// Plays the game with the bot (--bot win or --bot lose): headless at the fixed frame time, or
// in the window, until the game is back in the menu or the game-time limit runs out.
//
// Without --scene the bot takes the player's way: the app's first scene "Boot", which opens
// "Menu"; there bot::MenuBot taps the play button and easy, and once "Scene" is loaded
// bot::PlayBot plays it. With --scene X the level X is loaded at once, easy set as the easy
// button would set it.

#include <string>

#include "app/Options.h"
#include "bot/PlayBot.h"

namespace eb {
class World;
}

namespace app {

// The scene the run starts in: --scene, else the boot scene.
std::string botScene(const Options& options);
// Whether the bot starts in the boot scene and taps through the menu.
bool botTapsThroughMenu(const Options& options);

// Plays headless for at most maxGameSeconds of game time in the level.
bot::PlayBot::Outcome runBotHeadless(eb::World& world, const Options& options, double maxGameSeconds = 900);

// The same in the window; the outcome is written to `outcome` when the run ends.
int runBotWindowed(eb::World& world, const Options& options, bot::PlayBot::Outcome& outcome);

// Whether the outcome is the one its goal asked for.
bool expectedOutcome(const Options& options, const bot::PlayBot::Outcome& outcome);

}  // namespace app
