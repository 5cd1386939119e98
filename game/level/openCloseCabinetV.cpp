/*
 * Each frame track reports whether this cabinet opened or closed, beginMotion follows either
 * change, and settle ends the step.
 */
#include "game/level/openCloseCabinetV.h"

#include "engine/core/Fields.h"

namespace game {

void openCloseCabinetV::fields(eb::FieldVisitor& f) {
    DoorScript::fields(f);
    f.field("cabinetDoorOpen", cabinetDoorOpen);
}

void openCloseCabinetV::frame() {
    const Seen seen = track(cabinetDoorOpen, "cabinetVdoorOpen", "cabinetVdoorClose");
    if (seen.opened) beginMotion();
    // No false here, unlike the locker: closing is treated like opening.
    if (seen.closed) beginMotion();
    settle(cabinetDoorOpen, {"cabinetVdoorOpen", "cabinetVdoorClose"});
}

}  // namespace game
