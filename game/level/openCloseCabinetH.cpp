/*
 * Drives the cabinet's flag and clips through DoorScript each frame: track reports a change,
 * beginMotion answers it, settle comes last.
 */
#include "game/level/openCloseCabinetH.h"

#include "engine/core/Fields.h"

namespace game {

void openCloseCabinetH::fields(eb::FieldVisitor& f) {
    DoorScript::fields(f);
    f.field("cabinetDoorOpen", cabinetDoorOpen);
}

void openCloseCabinetH::frame() {
    const Seen seen = track(cabinetDoorOpen, "cabinetHdoorOpen", "cabinetHdoorClose");
    if (seen.opened) beginMotion();
    // Closing uses beginMotion's default, as opening does.
    if (seen.closed) beginMotion();
    settle(cabinetDoorOpen, {"cabinetHdoorOpen", "cabinetHdoorClose"});
}

}  // namespace game
