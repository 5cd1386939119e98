#pragma once
// The mother: patrols the waypoints, chases the player on sight and strikes with her arm
// (tagged "momRivHand"). All of the logic is the Chaser's; this holds her numbers and lines.

#include "game/enemies/Chaser.h"

namespace game {

class AIfollow : public Chaser {
public:
    AIfollow();

    void letMomSwing() {}
};

}  // namespace game
