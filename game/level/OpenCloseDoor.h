#pragma once
// A room door: its open flag from the clips "DoorOpenR" and "DoorCloseR", its door stop's
// carving while it stands open, its health and the smash at zero ("DoorDead": collider and door
// stop gone for good). Once it has moved, the player can pass through its leaf, so a door that
// swings into him never pins him.

#include "game/level/BreakableDoor.h"

namespace game {

class OpenCloseDoor : public BreakableDoor {
public:
    OpenCloseDoor() : BreakableDoor("doorRopen", "doorRclosed", "DoorDead") {}

    bool DoorMoving = false;  // has moved at least once; never cleared

    void fields(eb::FieldVisitor& f) override;
    void frame() override;
    void triggerEnter(eb::Collider& other) override;

private:
    void moved(bool open);
};

}  // namespace game
