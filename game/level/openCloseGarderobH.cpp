/*
 * Hands the wardrobe's flag and clip names to DoorScript each frame, where track detects changes
 * and settle finishes the step.
 */
#include "game/level/openCloseGarderobH.h"

#include "engine/core/Fields.h"

namespace game {

void openCloseGarderobH::fields(eb::FieldVisitor& f) {
    DoorScript::fields(f);
    f.field("garderobDoorOpen", garderobDoorOpen);
}

void openCloseGarderobH::frame() {
    const Seen seen = track(garderobDoorOpen, "garderobHopen", "garderobHclose");
    if (seen.opened) beginMotion();
    // Both directions begin their motion with the same default.
    if (seen.closed) beginMotion();
    settle(garderobDoorOpen, {"garderobHopen", "garderobHclose"});
}

}  // namespace game
