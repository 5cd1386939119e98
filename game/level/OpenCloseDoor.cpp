/*
 * Runs a room door frame by frame: the health check comes first, then track() reports a fresh
 * opening or closing, and moved() passes it on to the motion and the door stop. DoorMoving links
 * this to triggerEnter(), which decides by it how a collider and the leaf treat each other.
 */
#include "game/level/OpenCloseDoor.h"

#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/level/enableDisableCarve.h"

namespace game {

void OpenCloseDoor::fields(eb::FieldVisitor& f) {
    BreakableDoor::fields(f);
    f.field("DoorMoving", DoorMoving);
}

void OpenCloseDoor::frame() {
    smashAtZeroHealth();
    const Seen seen = track(doorOpen, "DoorOpenR", "DoorCloseR");
    if (seen.opened) moved(true);
    if (seen.closed) moved(false);
    if (doorDead) forgetMotion();
    else settle(doorOpen, {"DoorOpenR", "DoorCloseR"});
}

void OpenCloseDoor::moved(bool open) {
    DoorMoving = true;
    beginMotion();
    if (auto* carve = eb::componentOn<enableDisableCarve>(doorStop)) carve->doorOpenCarve = open;
}

void OpenCloseDoor::triggerEnter(eb::Collider& other) {
    eb::Collider* own = doorCollider();
    if (!own || &other == own) return;
    auto& physics = world().system<eb::PhysicsWorld>();
    // Until the first motion the leaf blocks whatever enters; afterwards only the player is let
    // through, and other colliders keep their setting.
    if (!DoorMoving)
        physics.ignore(*own, other, false);
    else if (other.object().tag == "Player")
        physics.ignore(*own, other, true);
}

}  // namespace game
