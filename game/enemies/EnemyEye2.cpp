#include "game/enemies/EnemyEye2.h"

#include "game/enemies/AIfollow2.h"

namespace game {

Chaser* EnemyEye2::alarmed() const { return seePlayerAlarm ? seePlayerAlarm->get<AIfollow2>() : nullptr; }

}  // namespace game
