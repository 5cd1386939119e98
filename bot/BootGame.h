#pragma once
// One whole game as a person starts it: from the boot scene, through the menu's play button and
// a difficulty tapped by the menu bot, then played by a PlayBot with the given goal until it is
// back in the menu, the menu gives up, or `gameLimit` seconds of level time have passed. Each
// game starts as a fresh launch would, whatever this process played before. The world comes
// with its scene files registered, its seed and its frame time set.
//
//   eb::World world;
//   app::registerSceneFiles(world);
//   world.time.fixedFrameTime = 1.0f / 60.0f;
//   world.random.seed(101);
//   const auto outcome = bot::playFromBoot(world, bot::PlayBot::Goal::Newcomer, bot::MenuBot::Difficulty::Easy, 900);

#include "bot/MenuBot.h"
#include "bot/PlayBot.h"

namespace bot {

PlayBot::Outcome playFromBoot(eb::World& world, PlayBot::Goal goal, MenuBot::Difficulty difficulty, double gameLimit);

}  // namespace bot
