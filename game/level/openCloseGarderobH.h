#pragma once
// The door state of a horizontal-hinged wardrobe, from its clips "garderobHopen" and "garderobHclose".

#include "game/level/DoorScript.h"

namespace game {

class openCloseGarderobH : public DoorScript {
public:
    openCloseGarderobH() : DoorScript("gardeHdoorOpen", "gardeHdoorClosed") {}

    bool garderobDoorOpen = false;

    void fields(eb::FieldVisitor& f) override;
    void frame() override;
};

}  // namespace game
