#pragma once
// The baby's eye: alerts the AIfollow2 on seePlayerAlarm and logs each sighting.

#include "game/enemies/EnemySight.h"

namespace game {

class EnemyEye2 : public EnemySight {
protected:
    Chaser* alarmed() const override;
    const char* sightLog() const override { return "See the Player"; }
};

}  // namespace game
