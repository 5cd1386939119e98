/*
 * Looks the controller up afresh at each sighting and caches nothing.
 */
#include "game/enemies/EnemyEye.h"

#include "game/enemies/AIfollow.h"

namespace game {

Chaser* EnemyEye::alarmed() const { return eb::componentOn<AIfollow>(seePlayerAlarm); }

}  // namespace game
