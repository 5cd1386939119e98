#pragma once
// The door state of a horizontal-hinged cabinet, from its clips "cabinetHdoorOpen" and "cabinetHdoorClose".

#include "game/level/DoorScript.h"

namespace game {

class openCloseCabinetH : public DoorScript {
public:
    openCloseCabinetH() : DoorScript("cabinetHdoorOpen", "cabinetHdoorClosed") {}

    bool cabinetDoorOpen = false;

    void fields(eb::FieldVisitor& f) override;
    void frame() override;
};

}  // namespace game
