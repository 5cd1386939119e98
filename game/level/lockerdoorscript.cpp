/*
 * Passes the locker's open flag and clip names through DoorScript's track, beginMotion and settle
 * each frame, in that order.
 */
#include "game/level/lockerdoorscript.h"

#include "engine/core/Fields.h"

namespace game {

void lockerdoorscript::fields(eb::FieldVisitor& f) {
    // Keeps the base's own fields in the visit.
    DoorScript::fields(f);
    f.field("doorOpen", doorOpen);
}

void lockerdoorscript::frame() {
    const Seen seen = track(doorOpen, "LockerDoorOpen", "LockerDoorClose");
    if (seen.opened) beginMotion();
    if (seen.closed) beginMotion(false);  // closing leaves the tag alone
    settle(doorOpen, {"LockerDoorOpen", "LockerDoorClose"});
}

}  // namespace game
