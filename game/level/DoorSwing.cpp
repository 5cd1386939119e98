/*
 * Fixes a hinged leaf's swing direction before it moves and lifts its solidity for the player
 * around the motion. frame() picks the side only while the leaf is still and shut, so the mirror
 * chosen for opening also holds for the closing clip. lettingThrough carries the collision pass
 * from frame to frame until the leaf is still and overlaps() finds the player clear.
 */
#include "game/level/DoorSwing.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/ClipPlayer.h"
#include "engine/core/Fields.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace game {

void DoorSwing::fields(eb::FieldVisitor& f) {
    f.ref("player", player);
    f.ref("doorStop", doorStop);
}

void DoorSwing::sceneStart() {
    clips = object().get<eb::ClipPlayer>();
    if (!clips) world().log.error("DoorSwing on '" + object().name + "' has no ClipPlayer to mirror");
    if (!player) player = world().find("Player");
    if (doorStop) stopDepth = std::abs(doorStop->transform.localPosition().z);
}

bool DoorSwing::shut() const {
    const glm::quat q = transform().localRotation();
    // For a unit quaternion |w| is the cosine of half the angle, so 0.707 gives 90 degrees: not
    // shut. Rounding can push |w| above 1, where acos would return NaN. The angle counts from zero
    // local rotation.
    return glm::degrees(2 * std::acos(std::min(1.0f, std::abs(q.w)))) < kShutDegrees;
}

void DoorSwing::frame() {
    if (!clips || !player) return;
    auto* body = player->get<eb::Collider>();
    const bool moving = clips->isPlayingAny();

    if (!moving && shut()) {
        // The clips swing the leaf to the wall's -z side; a player on that side gets the mirror.
        const eb::Transform* frame = transform().parent();
        const glm::vec3 at = frame ? frame->inverseTransformPoint(player->transform.position()) : player->transform.position();
        clips->mirrorZ = at.z < 0;
        if (doorStop) {
            glm::vec3 p = doorStop->transform.localPosition();
            // With a stopDepth of 0.6, a player at z -1 puts the stop at 0.6, one at z 1 puts it
            // at -0.6.
            p.z = clips->mirrorZ ? stopDepth : -stopDepth;
            doorStop->transform.setLocalPosition(p);
        }
    }

    if (!body) return;
    if (moving && !lettingThrough) letThrough(*body, true);
    else if (!moving && lettingThrough && !overlaps(*body)) letThrough(*body, false);
}

void DoorSwing::letThrough(eb::Collider& body, bool through) {
    auto& physics = world().system<eb::PhysicsWorld>();
    for (eb::Collider* leaf : object().getAll<eb::Collider>()) {
        if (leaf->isTrigger) continue;
        // What the door's own script set up stays as it was: only our own pass is taken back.
        if (through && physics.isIgnored(*leaf, body)) continue;
        physics.ignore(*leaf, body, through);
        lettingThrough = through;
    }
    // The loop writes the flag only on meeting a solid collider; with none left, frame() would
    // otherwise try again every step.
    if (!through) lettingThrough = false;
}

bool DoorSwing::overlaps(const eb::Collider& body) const {
    const glm::vec3 feet = body.object().transform.position();
    // Radius 0.35 around 0.35 and 1.45 covers heights 0 to 1.8 above the feet.
    constexpr float kRadius = 0.35f, kLow = 0.35f, kHigh = 1.45f;  // the player's capsule and a margin
    const auto touching = world().system<eb::PhysicsWorld>().overlapCapsule(feet + glm::vec3(0, kLow, 0), feet + glm::vec3(0, kHigh, 0), kRadius);
    for (const eb::Collider* c : touching)
        if (&c->object() == &object() && !c->isTrigger) return true;
    return false;
}

}  // namespace game
