#pragma once
// The door state of a locker, from its clips "LockerDoorOpen" and "LockerDoorClose". Only
// opening clears its tag. No tap plays a locker's clips, so it gives no tag back unless the scene
// names one.

#include "game/level/DoorScript.h"

namespace game {

class lockerdoorscript : public DoorScript {
public:
    lockerdoorscript() : DoorScript("", "") {}

    bool doorOpen = false;

    void fields(eb::FieldVisitor& f) override;
    void frame() override;
};

}  // namespace game
