/*
 * Runs the wardrobe's door state through DoorScript each frame, with track first, a motion on
 * either change, then settle.
 */
#include "game/level/openCloseGarderob.h"

#include "engine/core/Fields.h"

namespace game {

void openCloseGarderob::fields(eb::FieldVisitor& f) {
    DoorScript::fields(f);
    f.field("garderobDoorOpen", garderobDoorOpen);
}

void openCloseGarderob::frame() {
    const Seen seen = track(garderobDoorOpen, "garderobVopen", "garderobVclose");
    if (seen.opened) beginMotion();
    // Closing takes the same default argument as opening.
    if (seen.closed) beginMotion();
    settle(garderobDoorOpen, {"garderobVopen", "garderobVclose"});
}

}  // namespace game
