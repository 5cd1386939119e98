#pragma once
// The door state of a vertical-hinged cabinet, from its clips "cabinetVdoorOpen" and "cabinetVdoorClose".

#include "game/level/DoorScript.h"

namespace game {

class openCloseCabinetV : public DoorScript {
public:
    openCloseCabinetV() : DoorScript("cabinetVdoorOpen", "cabinetVdoorClosed") {}

    bool cabinetDoorOpen = false;

    void fields(eb::FieldVisitor& f) override;
    void frame() override;
};

}  // namespace game
