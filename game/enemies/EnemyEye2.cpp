/*
 * Asks for AIfollow2 by type and returns it as Chaser.
 */
#include "game/enemies/EnemyEye2.h"

#include "game/enemies/AIfollow2.h"

namespace game {

Chaser* EnemyEye2::alarmed() const { return eb::componentOn<AIfollow2>(seePlayerAlarm); }

}  // namespace game
