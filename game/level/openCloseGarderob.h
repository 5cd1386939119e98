#pragma once
// The door state of a vertical-hinged wardrobe, from its clips "garderobVopen" and "garderobVclose".

#include "game/level/DoorScript.h"

namespace game {

class openCloseGarderob : public DoorScript {
public:
    openCloseGarderob() : DoorScript("gardeVdoorOpen", "gardeVdoorClosed") {}

    bool garderobDoorOpen = false;

    void fields(eb::FieldVisitor& f) override;
    void frame() override;
};

}  // namespace game
