/*
 * Drives one enemy around the player: the per-frame pass turns her, sets her height, lets a
 * decision routine pick myState and turns that state into desiredVelocity, and the physics step
 * hands that velocity to the rigid body while she touches terrain. The stalking routine runs the
 * facing test first, then picks a distance band whose sight lines settle the state, the health
 * calls and the sighting sounds. Two flags carry a sighting over to the pass in which he looks
 * away. sceneStart() has to run first, because the decisions compare squared ranges computed
 * there.
 */
#include "game/enemies/NPCMovement.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/Rotation.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/SoundField.h"
#include "game/level/PlayerHealth.h"

namespace game {

void NPCMovement::fields(eb::FieldVisitor& f) {
    f.ref("target", target);
    f.ref("targetSeePoint", targetSeePoint, eb::Need::Required);
    f.ref("targetHightPoint", targetHightPoint, eb::Need::Required);
    f.ref("velmoraEyes", velmoraEyes, eb::Need::Required);
    f.ref("velmoraRight", velmoraRight, eb::Need::Required);
    f.ref("velmoraLeft", velmoraLeft, eb::Need::Required);
    f.ref("playerRight", playerRight);
    f.ref("playerLeft", playerLeft);
    f.ref("playerHealthScript", playerHealthScript);
    soundField(f, "enemySightedSound", enemySightedSound, *this);
    soundField(f, "enemySightedSoundFar", enemySightedSoundFar, *this);

    f.field("moveSpeed", moveSpeed);
    f.field("turnSpeed", turnSpeed);
    f.field("rotateSpeed", rotateSpeed);
    f.field("rayDistance", rayDistance);
    f.field("teleportPositionXmax", teleportPositionXmax);
    f.field("teleportPositionXmin", teleportPositionXmin);
    f.field("teleportPositionY", teleportPositionY);
    f.field("teleportPositionZmax", teleportPositionZmax);
    f.field("teleportPositionZmin", teleportPositionZmin);
    f.field("minimumRange", minimumRange);
    f.field("middleRange", middleRange);
    f.field("maximumRange", maximumRange);
    f.field("isNpcChasing", isNpcChasing);
    f.field("freeRoamTimerMax", freeRoamTimerMax);
    f.field("freeRoamTimerMaxRange", freeRoamTimerMaxRange);
    f.field("freeRoamTimerMaxAdjusted", freeRoamTimerMaxAdjusted);
    f.field("freeRoamTimer", freeRoamTimer);
    f.field("isGaunt", isGaunt);
    f.field("offScreenDot", offScreenDot);
    f.field("increaseSpeedAmount", increaseSpeedAmount);
    f.field("teleportRepeating", teleportRepeating);
    f.field("killTimeShortDist", killTimeShortDist);
    f.field("killTimeLongDist", killTimeLongDist);

    // The choices stand in the order of the NPC values 0 to 3, so a change to the enum has to be
    // made here too.
    f.choice("myState", myState, {"Idle", "FreeRoam", "Chasing", "RunningAway"});
    f.field("isGrounded", isGrounded);
    f.field("isVisible", isVisible);
    f.field("velmoraSeePlayer", velmoraSeePlayer);
    f.field("playerFlashlightOff", playerFlashlightOff);
}

void NPCMovement::sceneStart() {
    // One ReduceDistance() step: a maximumRange of 25 gives (25 - 4) / 7 = 3.
    reduceDistanceAmount = (maximumRange - 4) / 7;
    myTransform = &object();
    myRigidbody = object().get<eb::RigidBody>();
    if (myRigidbody) myRigidbody->freezeRotation = true;
    else world().log.error("NPCMovement on '" + object().name + "' has no RigidBody: she cannot glide");
    freeRoamTimer = 0;

    if (isGaunt) {
        const float period = teleportRepeating * kPeriodFactor;
        // First at 80 s, then once per period: a teleportRepeating of 30 gives 30 x 1.3 = 39 s.
        if (period > 0) repeat(kFirstTeleport, period, [this] { TeleportEnemy(); });
        else world().log.error("NPCMovement on '" + object().name + "': teleportRepeating is not above 0, so she never teleports behind the player");

        // An object named Player replaces the target set in the scene here, while the plain chaser
        // below looks it up only when none was set.
        if (eb::SceneObject* player = world().find("Player")) {
            target = player;
            playerHealthScript = player->get<PlayerHealth>();
        } else {
            world().log.info("no object named player was found");
        }
        if (!target) {
            world().log.warning("NPCMovement on '" + object().name + "' has no target assigned");
            target = world().find("Player");
        }
        if (!playerHealthScript && target) playerHealthScript = target->get<PlayerHealth>();
    }

    // Squared once so the decisions can compare against distanceSqr() without a root; a range
    // changed later needs its square redone, as ReduceDistance() does.
    minimumRangeSqr = minimumRange * minimumRange;
    middleRangeSqr = middleRange * middleRange;
    maximumRangeSqr = maximumRange * maximumRange;
}

void NPCMovement::frame() {
    // The decision routines, the bands and distanceSqr() use target unchecked, and Moving() the
    // body, so both are tested here before anything else.
    if (!target || !myRigidbody) return;
    const float dt = world().time.deltaTime;
    eb::Transform& me = transform();

    // 1-2: turn towards him a little, and keep his height.
    const glm::quat wanted = eb::lookRotation(target->transform.position() - me.position());
    me.setRotation(eb::rotateTowards(me.rotation(), wanted, rotateSpeed * dt));
    if (targetHightPoint) {
        glm::vec3 p = me.position();
        p.y = targetHightPoint->transform.position().y;
        me.setPosition(p);
        // Held at that height she never falls, so gravity must not build up a fall either: it
        // would carry her ever faster down through the ground within each physics step.
        glm::vec3 v = myRigidbody->velocity();
        v.y = 0;
        myRigidbody->setVelocity(v);
    }

    // 3: decide.
    if (isGaunt) GauntDecisions();
    else MakeSomeDecisions();

    // 4: act.
    const glm::vec3 to = target->transform.position();
    switch (myState) {
        case NPC::Idle:
            // Idle faces him at once, at her own height so she does not tilt; only the vertical
            // speed is kept, so she stops gliding.
            me.lookAt({to.x, me.position().y, to.z});
            desiredVelocity = {0, myRigidbody->velocity().y, 0};
            break;
        case NPC::FreeRoam:
            freeRoamTimer += dt;
            if (freeRoamTimer > freeRoamTimerMaxAdjusted) {
                freeRoamTimer = 0;
                // With the defaults 5 and 1.5 the next heading lasts between 3.5 and 6.5 seconds.
                freeRoamTimerMaxAdjusted = freeRoamTimerMax + world().random.range(-freeRoamTimerMaxRange, freeRoamTimerMaxRange);
                calcDir = world().random.onUnitSphere();
                calcDir.y = 0;  // a level heading, left shorter than one on purpose
            }
            Moving(calcDir);
            break;
        case NPC::Chasing: {
            const glm::vec3 d = to - me.position();
            // Normalizing a zero vector would give NaN, so when both stand at one point the zero
            // heading is passed on as it is.
            Moving(glm::length(d) > 0 ? glm::normalize(d) : d);
            break;
        }
        case NPC::RunningAway: {
            const glm::vec3 d = me.position() - to;
            Moving(glm::length(d) > 0 ? glm::normalize(d) : d);
            break;
        }
    }
}

void NPCMovement::physicsStep() {
    // frame() only plans the velocity; the body gets it here, and off the terrain it keeps its own
    // motion.
    if (isGrounded && myRigidbody) myRigidbody->setVelocity(desiredVelocity);
}

void NPCMovement::contactBegin(const eb::Collision& contact) {
    if (contact.object && contact.object->tag == "Terrain") isGrounded = true;
}

void NPCMovement::contactStay(const eb::Collision& contact) {
    // Restores the flag when she leaves one terrain object while still touching another, since
    // contactEnd() clears it whichever of them ended.
    if (contact.object && contact.object->tag == "Terrain") isGrounded = true;
}

void NPCMovement::contactEnd(const eb::Collision& contact) {
    if (contact.object && contact.object->tag == "Terrain") isGrounded = false;
}

// Steering

void NPCMovement::Moving(glm::vec3 lookDirection) {
    eb::Transform& me = transform();
    auto& physics = world().system<eb::PhysicsWorld>();
    const eb::QueryOptions options{.hitTriggers = false, .ignore = ownCollider()};
    const glm::vec3 right = me.right();
    const glm::vec3 forward = me.forward();
    const glm::vec3 left = me.position() - right * 0.2f;
    const glm::vec3 rightFeeler = me.position() + right * 0.2f;

    // Two feelers ahead: a wall bends the heading along its normal; the ground does not.
    glm::vec3 direction = lookDirection;
    auto hit = physics.raycast(left, forward, rayDistance, options);
    // The right feeler is cast only when the left one meets nothing, so at most one hit bends the
    // heading.
    if (!hit) hit = physics.raycast(rightFeeler, forward, rayDistance, options);
    // A heading of (0, 0, 1) against a wall with normal (-0.6, 0, -0.8) becomes (-0.18, 0, 0.76),
    // a slight turn away from it.
    if (hit && hit->object->tag != "Terrain") direction = lookDirection + hit->normal * 0.3f;

    // Slow or stuck: swing hard to the right.
    const glm::vec3 v = myRigidbody->velocity();
    // The limit is a squared speed, about 1.32 units per second; the factor 20 outweighs a heading
    // of length one, so the wanted direction lies almost straight to her right.
    if (glm::dot(v, v) < kStuckSpeedSqr) direction += right * 20.0f;

    // The slerp covers a share of the remaining angle: at turnSpeed 2 and a frame of 0.02 s, 4
    // percent. The speed then follows her new facing, not the wanted heading, so she moves in
    // curves, and the vertical speed is carried over.
    me.setRotation(eb::slerp(me.rotation(), eb::lookRotation(direction), turnSpeed * world().time.deltaTime));
    desiredVelocity = me.forward() * moveSpeed;
    desiredVelocity.y = v.y;
}

// The facing test: no ray, so a wall between them does not count here.
void NPCMovement::CheckIfVisible() {
    // Both flags drop first, so an early return counts as not seen; velmoraSeePlayer is raised
    // again only by the bands.
    isVisible = false;
    velmoraSeePlayer = false;
    if (!target || !targetSeePoint || !velmoraEyes) return;
    const glm::vec3 f = target->transform.forward();
    const glm::vec3 d = velmoraEyes->transform.position() - targetSeePoint->transform.position();
    if (glm::length(d) == 0) return;
    // Both vectors have length one, so the dot is the cosine of the angle between them: above 0.8
    // means within about 37 degrees of his view direction.
    if (glm::dot(f, glm::normalize(d)) > offScreenDot) isVisible = true;
}

// Decisions

void NPCMovement::GauntDecisions() {
    const float d2 = distanceSqr();
    CheckIfVisible();

    // Ends the far sighting, so that the next one is logged again.
    if (!isVisible || d2 <= maximumRangeSqr) seenFromAfar = false;
    if (!isVisible) {
        // Looked away from after a sighting: off into the box (both teleports when both hold).
        if (d2 < middleRangeSqr && hasPlayedSeenSound) Teleportaway();
        if (d2 < maximumRangeSqr && hasPlayedSeenSoundFar) Teleportaway();
        myState = d2 < minimumRangeSqr ? NPC::Idle : NPC::Chasing;
        if (playerHealthScript) playerHealthScript->HealthIncreaseBlood();
        // Cleared after the teleport tests that read them, so she vanishes once per sighting and
        // the next one plays its sound again.
        hasPlayedSeenSound = false;
        hasPlayedSeenSoundFar = false;
        return;
    }

    // With middleRange 10 and maximumRange 20, a d2 of 100 is near, 225 far and 441 beyond her
    // reach.
    if (d2 > maximumRangeSqr) {
        // Watched from beyond her reach.
        auto hit = world().system<eb::PhysicsWorld>().linecast(transform().position(), target->transform.position(),
                                                              {.hitTriggers = false, .ignore = ownCollider()});
        // The ray has to end on the player himself: an obstacle or no hit at all leaves myState as
        // the earlier pass set it.
        if (hit && hit->object->name == target->name) {
            if (!seenFromAfar) world().log.debug("See the Player!!");  // once a sighting, not every frame of it
            seenFromAfar = true;
            myState = NPC::Idle;
        } else {
            seenFromAfar = false;
        }
        if (playerHealthScript) playerHealthScript->HealthIncreaseBlood();
    } else if (d2 <= middleRangeSqr) {
        nearBand(d2);
    } else if (d2 < maximumRangeSqr) {
        farBand();
    }
    // d2 exactly at the maximum range: nothing this pass.
}

void NPCMovement::nearBand(float d2) {
    refetchHealth();
    // Leaving early here, or on a first ray that hits nothing, keeps myState and both sighting
    // flags as they were.
    if (!targetSeePoint || !velmoraRight || !velmoraLeft) return;
    auto& physics = world().system<eb::PhysicsWorld>();
    const eb::QueryOptions options{.hitTriggers = false, .ignore = ownCollider()};
    const glm::vec3 eye = targetSeePoint->transform.position();

    auto hit = physics.linecast(velmoraRight->transform.position(), eye, options);
    if (!hit) return;
    if (hit->object->name != target->name) {
        // Right side blocked: the left side may still see him.
        hit = physics.linecast(velmoraLeft->transform.position(), eye, options);
        if (!hit || hit->object->name != target->name) {
            myState = NPC::Chasing;
            if (playerHealthScript) playerHealthScript->HealthIncreaseBlood();
            return;
        }
    }

    myState = NPC::Idle;
    PlayerHealth* health = playerHealthScript.get();
    if (!health) return;
    if (d2 < middleRangeSqr) health->faceGhost();
    // Both bands write this one rate, so it is set on each pass before the drain call.
    health->healthDecayRateBlood = killTimeShortDist;
    // With the flashlight off there is no drain and the sighting flag is not raised, so a sighting
    // spent wholly in the dark does not send her away when he looks off.
    if (!playerFlashlightOff) {
        health->HealthDecreaseBlood();
        if (!hasPlayedSeenSound) {
            playSighted(enemySightedSound);
            health->faceGhost();
            hasPlayedSeenSound = true;
        }
    }
    health->faceGhost();
    velmoraSeePlayer = true;
}

void NPCMovement::farBand() {
    refetchHealth();
    if (!targetSeePoint || !velmoraEyes) return;
    // One line from her eyes decides here, with no second try from the side as in nearBand().
    auto hit = world().system<eb::PhysicsWorld>().linecast(velmoraEyes->transform.position(), targetSeePoint->transform.position(),
                                                          {.hitTriggers = false, .ignore = ownCollider()});
    if (!hit) return;
    if (hit->object->name != target->name) {
        myState = NPC::Chasing;
        if (playerHealthScript) playerHealthScript->HealthIncreaseBlood();
        return;
    }

    myState = NPC::Idle;
    PlayerHealth* health = playerHealthScript.get();
    if (!health) return;
    health->faceGhost();
    health->healthDecayRateBlood = killTimeLongDist;
    if (!playerFlashlightOff) {
        health->HealthDecreaseBlood();
        // This flag is separate from the near one, so a sighting that passes through both bands
        // plays both sounds.
        if (!hasPlayedSeenSoundFar) {
            playSighted(enemySightedSoundFar);
            hasPlayedSeenSoundFar = true;
        }
    }
    health->faceGhost();
    world().log.debug("Max");
    velmoraSeePlayer = true;
}

void NPCMovement::MakeSomeDecisions() {
    const float d2 = distanceSqr();
    // With middleRange 10 and maximumRange 20, a non-chaser flees from 10 to 20, both ends
    // included, and roams when nearer or farther.
    if (d2 > maximumRangeSqr || d2 < middleRangeSqr) {
        myState = isNpcChasing ? NPC::Chasing : NPC::FreeRoam;
    } else if (isNpcChasing) {
        myState = d2 < minimumRangeSqr ? NPC::Idle : NPC::Chasing;
    } else {
        myState = NPC::RunningAway;
    }
}

// Teleports

void NPCMovement::TeleportEnemy() {
    CheckIfVisible();
    if (!target) return;
    // A player at x 10, z 5 facing along +z with a minimumRange of 4 puts the spot at x 10, z 1.
    const glm::vec3 behind = target->transform.position() - target->transform.forward() * minimumRange;
    // From height 0 straight down: the ground under the player lies below 0.
    auto hit = world().system<eb::PhysicsWorld>().raycast({behind.x, 0, behind.z}, {0, -1, 0}, eb::PhysicsWorld::kUnlimited,
                                                         {.hitTriggers = false, .ignore = ownCollider()});
    // Over anything but terrain she stays where she is. The height set here lasts until frame()
    // moves her to targetHightPoint, if there is one.
    if (hit && hit->object->tag == "Terrain") transform().setPosition(hit->point + glm::vec3(0, teleportPositionY, 0));
}

void NPCMovement::Teleportaway() {
    auto& random = world().random;
    // The sorting lets the scene give the limits in either order: a max of -5 and a min of 12
    // still draw from -5 to 12.
    const float x = random.range(std::min(teleportPositionXmin, teleportPositionXmax), std::max(teleportPositionXmin, teleportPositionXmax));
    const float z = random.range(std::min(teleportPositionZmin, teleportPositionZmax), std::max(teleportPositionZmin, teleportPositionZmax));
    transform().setPosition({x, teleportPositionY, z});
}

// Works from the step sceneStart() computed; before that the step is 0 and only the speed grows.
// The square is redone because the decisions read it instead of the range.
void NPCMovement::ReduceDistance() {
    minimumRange -= reduceDistanceAmount;
    minimumRangeSqr = minimumRange * minimumRange;
    moveSpeed += increaseSpeedAmount;
}

// Helpers

float NPCMovement::distanceSqr() const {
    const glm::vec3 d = transform().position() - target->transform.position();
    return glm::dot(d, d);
}

// Handed to the rays as the collider to ignore, since those that start at her body could otherwise
// stop on it.
eb::Collider* NPCMovement::ownCollider() const { return object().get<eb::Collider>(); }

// Looked up again on each band pass, so a health component swapped during play is picked up;
// without one the bands still set the state but skip the drain, the sound and velmoraSeePlayer.
void NPCMovement::refetchHealth() { playerHealthScript = target->get<PlayerHealth>(); }

void NPCMovement::playSighted(const eb::SoundClipRef& clip) {
    // Placed at the player, not at her; an unset clip is skipped.
    if (clip) world().system<eb::Audio>().playAt(clip, target->transform.position());
}

}  // namespace game
