#pragma once
// A wide inner door with two leaves: one open flag from both clip pairs ("InnerDoorHOpen" /
// "InnerDoorHClose", then "InnerDoorVOpen" / "InnerDoorVClose"), its health and the smash at
// zero ("InnerDoorVSmash"). No tap plays its clips, so it gives no tag back unless the scene
// names one.

#include "game/level/BreakableDoor.h"

namespace game {

class OpenCloseDoorV : public BreakableDoor {
public:
    OpenCloseDoorV() : BreakableDoor("", "", "InnerDoorVSmash") {}

    void frame() override;
};

}  // namespace game
