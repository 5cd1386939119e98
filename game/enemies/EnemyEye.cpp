#include "game/enemies/EnemyEye.h"

#include "game/enemies/AIfollow.h"

namespace game {

Chaser* EnemyEye::alarmed() const { return seePlayerAlarm ? seePlayerAlarm->get<AIfollow>() : nullptr; }

}  // namespace game
