#pragma once
// The mother's eye: alerts the AIfollow on seePlayerAlarm.

#include "game/enemies/EnemySight.h"

namespace game {

class EnemyEye : public EnemySight {
protected:
    Chaser* alarmed() const override;
};

}  // namespace game
