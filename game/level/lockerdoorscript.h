#pragma once
// The door state of a locker, from its clips "LockerDoorOpen" and "LockerDoorClose", which a
// tap plays (OpenDoor). Only opening clears its tag; the end of a motion gives the tag that the
// scene names for the state reached.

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
