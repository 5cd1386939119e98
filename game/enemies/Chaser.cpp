#include "game/enemies/Chaser.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Fields.h"
#include "engine/core/Rotation.h"
#include "engine/core/World.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/SoundField.h"
#include "game/enemies/maniacBreath.h"
#include "game/enemies/maniacScream.h"
#include "game/level/ManiacArmSmash.h"
#include "game/level/PlayerHealth.h"

namespace game {

namespace {

constexpr float kRefill = 10;         // seconds of memory after each sight-ray hit
constexpr float kHidingMemory = 4;    // what is left of it once the flashlight goes off
constexpr float kLinger = 10;         // seconds near a waypoint before the next pick
constexpr float kArrival = 7;         // the waypoint timer runs within this distance
constexpr float kAnimationMark = 3;   // the waypoint animation refresh flips at this distance
constexpr float kDoorRay = 3;
// Patrol rate of the Walk clip. frame() sets it while the enemy moves, and followPlayer, running
// later in the same frame, replaces it with followWalkSpeed.
constexpr float kWalkClipSpeed = 1.2f;
// An agent walks through anything the navigation mesh does not know: a door is a moving
// collider, so the enemy stands once one lies this close ahead on its way.
constexpr float kDoorStand = 1.0f;

// An object tagged "maniacKnife" counts as the player too: it refreshes the sight memory and never
// holds the enemy the way a door does.
bool isPlayerTag(const std::string& tag) { return tag == "Player" || tag == "maniacKnife"; }

}  // namespace

void Chaser::fields(eb::FieldVisitor& f) {
    // target, player, nav1 ... nav14 and navComponent are found at start, and timer, number,
    // stopFollow and StucktimerOnOff set there: a scene value would never be seen.
    f.ref("animationHolder", animationHolder);
    f.ref("monsterHeadAnim", monsterHeadAnim);
    f.ref("maniacHandSmash", maniacHandSmash);
    f.field("strikeClip", strikeClip);
    f.field("restClip", restClip);
    f.field("blowFrom", blowFrom).nonNegative();
    f.field("blowTo", blowTo).nonNegative();
    f.ref("yellowRay1", yellowRay1);
    f.ref("yellowRay2", yellowRay2);
    f.field("yellowRayLenght", yellowRayLenght).nonNegative();
    f.ref("breathSoundHolder", breathSoundHolder);
    f.ref("screamSoundHolder", screamSoundHolder);
    soundField(f, "maniacFootstepsWalk", maniacFootstepsWalk, *this);
    soundField(f, "maniacFootstepsFollow", maniacFootstepsFollow, *this);
    soundField(f, "openDoorSound", openDoorSound, *this);
    soundField(f, "closeDoorSound", closeDoorSound, *this);
    f.field("seeRange", seeRange).nonNegative();
    f.field("attackRange", attackRange).nonNegative();
    f.field("RobotRotatespeed", RobotRotatespeed).nonNegative();
    f.field("seeClosedDoorTimer", seeClosedDoorTimer).nonNegative();  // also the wait each countdown starts from
    f.field("seeOpenDoorTimer", seeOpenDoorTimer).nonNegative();
    f.field("stuckSeconds", stuckSeconds).positive();
    f.field("timerOnOff", timerOnOff);
    f.field("timerStop", timerStop);
    f.field("seePlayer", seePlayer);
    f.field("PlayerVisible", PlayerVisible);
    f.field("playerVisibleTimer", playerVisibleTimer);
    f.field("playerHiding", playerHiding);
    f.field("reduseraTimerHiding", reduseraTimerHiding);
    f.field("attackingPlayer", attackingPlayer);
    f.field("stopHittingPlayer", stopHittingPlayer);
    f.field("startHittingPlayer", startHittingPlayer);
    f.field("FollowPlayer", FollowPlayer);
    f.field("maniacSeePlayer", maniacSeePlayer);
    f.field("maniacMoving", maniacMoving);
    f.field("footstepPlaying", footstepPlaying);
    f.field("waypointStop", waypointStop);
    f.field("waypointWaitTime", waypointWaitTime);
    f.field("DoorOpenVisible", DoorOpenVisible);
    f.field("DoorClosedVisible", DoorClosedVisible);
    f.field("ManiacSeeLocker", ManiacSeeLocker);
    f.field("seeLockerDoor", seeLockerDoor);
    f.field("ManiacOpenLocker", ManiacOpenLocker);
    f.field("robotdead", robotdead);
    f.field("Stucktimer", Stucktimer);
    f.field("velmoraActive", velmoraActive);
    f.ref("myTransform", myTransform);
    f.ref("velmora", velmora);
    f.ref("velmoraBody", velmoraBody);
    f.field("monsterSearch", monsterSearch);
    f.field("breakDoor", breakDoor);
    f.field("garderobVisible", garderobVisible);
    f.field("stopAndAttackPlayer", stopAndAttackPlayer);
    f.field("huntingPlayer", huntingPlayer);
    f.field("Huntingtimer", Huntingtimer);
    f.field("HuntingtimerOn", HuntingtimerOn);
    f.field("numberRoar", numberRoar);
    f.field("damping", damping);
    f.field("damp", damp);
    f.field("rotationSpeed", rotationSpeed);
    f.field("stopFollowRange", stopFollowRange);
    f.ref("robotEyes", robotEyes);
    f.ref("RedRay", RedRay);
    f.ref("monsterAnimHandDoor", monsterAnimHandDoor);
    f.ref("roboteyeBack", roboteyeBack);
    f.ref("followSoundHolder", followSoundHolder);
    f.ref("roarSoundHolder", roarSoundHolder);
    f.ref("FootstepSoundHolder", FootstepSoundHolder);
    f.ref("BreathingSoundHolder", BreathingSoundHolder);
    f.ref("musicHolder", musicHolder);
    f.field("PlayerDead", PlayerDead);
    f.field("seeSmashDoor", seeSmashDoor);
    f.ref("LockerButtons", LockerButtons);
    f.ref("soundeffectsHolder", soundeffectsHolder);
}

// ---- Start -----------------------------------------------------------------------------

void Chaser::sceneStart() {
    if (eb::SoundSource* source = footsteps()) {
        source->clip = maniacFootstepsWalk;
        source->play();
    }
    stopFollow = true;
    // The door countdowns start again from the scene's waits, not from their defaults.
    closedDoorWait_ = seeClosedDoorTimer;
    openDoorWait_ = seeOpenDoorTimer;

    // 1..28 halved: each of the fourteen waypoints twice.
    const int k = world().random.range(1, 29);
    number = static_cast<float>(k);
    if (eb::SceneObject* start = world().find("Nav" + std::to_string((k + 1) / 2))) target = start;

    if (eb::ClipPlayer* head = eb::componentOn<eb::ClipPlayer>(monsterHeadAnim))
        head->play(variant_.headClip);
    if (eb::ClipPlayer* clips = body()) {
        clips->setSpeed("Walk", kWalkClipSpeed);
        clips->crossFade("Walk");
    }
    timer = 15;  // past the linger: a start near the first waypoint moves on at once

    navComponent = object().get<eb::NavAgent>();
    if (!navComponent)
        world().log.error(std::string(variant_.className) + " on '" + object().name + "' has no NavAgent: it cannot walk");
    player = world().find("Player");
    for (int n = 1; n <= 14; ++n) navHandle(n) = world().find("Nav" + std::to_string(n));
    StucktimerOnOff = true;
}

// ---- The frame ---------------------------------------------------------------------------

void Chaser::frame() {
    const float dt = world().time.deltaTime;
    // Null when the player has no PlayerHealth, so each use is guarded. The hunting flag below
    // reads the target left by the previous frame; after a chase that is still the player until
    // newNav picks a waypoint, so the flag outlasts the chase.
    PlayerHealth* ph = health();

    // 1. Hunting flag
    if (ph) ph->*variant_.huntingFlag = target && target == player;

    // 2-3
    if (navComponent) navComponent->turnBody = true;
    const glm::vec3 here = transform().position();
    if (player) distance = glm::distance(here, player->transform.position());
    if (target) distanceWaypoint = glm::distance(here, target->transform.position());

    // 4. Walk or stand, from the agent's velocity
    if (navComponent && navComponent->velocity() != glm::vec3(0)) {
        // Set before the later steps because followPlayer and walkOrStand read it to choose
        // between walking and standing.
        maniacMoving = true;
        if (eb::ClipPlayer* clips = body()) {
            clips->crossFade("Walk");
            clips->setSpeed("Walk", kWalkClipSpeed);
        }
        // footstepPlaying limits this to the moment movement starts, so the sound is not asked to
        // play every frame. The clip depends on the mode at that moment: the walk sound on patrol,
        // the follow sound in a chase.
        if (!footstepPlaying) {
            footstepPlaying = true;
            if (eb::SoundSource* source = footsteps()) {
                source->clip = stopFollow ? maniacFootstepsWalk : maniacFootstepsFollow;
                source->play();
            }
        }
    } else {
        maniacMoving = false;
        crossFade("idle");
        if (footstepPlaying) {
            footstepPlaying = false;
            stopFootsteps();
        }
    }

    // 5. The arm strikes only during a chase.
    if (maniacHandSmash) maniacHandSmash->setActive(seePlayer);

    // 6. Memory. Both enemies refill it when it runs out, whatever the last sight ray saw: a
    // refill that waited for a ray that missed would let every later sighting run out at once.
    if (seePlayer && !attackingPlayer) playerVisibleTimer -= dt;
    // The memory runs only while the enemy is aware and not attacking. With no new sighting, a
    // full 10 lasts ten seconds; then seePlayer drops, and the chase switch further down ends the
    // chase in this same frame.
    if (playerVisibleTimer <= 0) {
        seePlayer = false;
        logLine("Timer på 0");
        playerVisibleTimer = kRefill;
    }

    // 7. Engagement
    if (playerHiding) {
        // Cuts the memory once per hiding: 8.5 becomes 4, while 3 stays 3 and leaves the flag
        // down. A later ray hit can refill it to 10 without a second cut, because the flag is
        // cleared only when playerHiding ends.
        if (!reduseraTimerHiding && playerVisibleTimer > kHidingMemory) {
            reduseraTimerHiding = true;
            playerVisibleTimer = kHidingMemory;
        }
        // Hiding does not protect a player the ray still reaches: within attackRange he is
        // attacked. Farther off, a locker door in view only forbids the hit.
        if (seePlayer && PlayerVisible) {
            if (distance < attackRange) {
                stopHittingPlayer = false;
                attackingPlayer = true;
            } else if (seeLockerDoor) {
                stopHittingPlayer = true;
            }
        }
        // Hidden and out of the ray's reach, he is still followed until the memory runs out.
        // ManiacSeeLocker decides whether the locker is marked for opening or the hitting is
        // stopped.
        if (seePlayer && !PlayerVisible) {
            attackingPlayer = false;
            followPlayer();
            if (ManiacSeeLocker) {
                ManiacOpenLocker = true;
                logLine("Står vid skåpet");
            } else {
                stopHittingPlayer = true;
            }
        }
        if (!seePlayer && !PlayerVisible) {
            if (seeLockerDoor) stopHittingPlayer = true;
            attackingPlayer = false;
        }
    } else {
        reduseraTimerHiding = false;
        // Attacking takes both closeness and a clear ray; closeness alone means moving up further.
        // Both range tests are strict, so at exactly attackRange neither branch runs and the
        // previous state holds.
        if (distance < attackRange && seePlayer) {
            if (!PlayerVisible) {
                attackingPlayer = false;
                followPlayer();
            } else if (!seeLockerDoor) {
                attackingPlayer = true;
                stopHittingPlayer = false;
                target = player;
            }
        } else if (attackRange < distance && distance < seeRange && seePlayer) {
            attackingPlayer = false;
            followPlayer();
            // Runs once per chase, as FollowPlayer stays true until stopfollowPlayer or the chase
            // switch clears it. The play call has to come after followPlayer, which puts the
            // follow clip on the source.
            if (!FollowPlayer) {
                FollowPlayer = true;
                if (ph && variant_.chaseFlag) ph->*variant_.chaseFlag = true;
                if (eb::SoundSource* source = footsteps()) source->play();
            }
        }
    }

    // 8-10. Waypoint timer and pick
    if (!timerStop && timerOnOff) timer += dt;
    // Coming within 7 of the target on patrol starts the timer. randomNav must be called before
    // the reset below, because it acts only while timer still shows kLinger or more: at 9.99 it
    // waits, at 10 it picks, and then the timer returns to 0.
    if (distanceWaypoint < kArrival && !attackingPlayer && stopFollow) {
        timerOnOff = true;
        randomNav();
    }
    if (timer >= kLinger) {
        timerOnOff = false;
        timer = 0;
    }

    // 11. Destination, and the animation around the waypoint
    if (target) {
        // Sent every frame because the target may be the player, who moves.
        if (navComponent) navComponent->setDestination(target->transform.position());
        if (!seePlayer) {
            // waypointStop is a latch that gives one refresh per visit: it drops on the way in,
            // below 3, and is set again only beyond 3 with the timer off. Without it walkOrStand
            // would restart the footsteps every frame.
            if (distanceWaypoint < kAnimationMark && timerOnOff && waypointStop) {
                logLine(variant_.waypointLog);
                walkOrStand();
                waypointStop = false;
            }
            if (distanceWaypoint > kAnimationMark && !timerOnOff && !waypointStop) {
                walkOrStand();
                waypointStop = true;
            }
        }
    }

    // 12. Chase switch
    if (seePlayer) {
        // Awareness alone turns the target to the player, but the chase itself begins only within
        // seeRange. A player known yet farther away is walked to with the speed already set.
        target = player;
        if (distance < seeRange) {
            // Tested before stopFollow is cleared, so the line is logged at the start of a chase
            // and not on each of its frames.
            if (stopFollow) logLine(variant_.chaseStartLog);
            stopFollow = false;
            if (!attackingPlayer) followPlayer();
        }
    } else if (!stopFollow) {
        // Reached on the first frame without seePlayer; setting stopFollow afterwards keeps it to
        // one run. walkOrStand then swaps the follow sound for the walk sound if the enemy is
        // moving.
        stopfollowPlayer();
        logLine(variant_.chaseEndLog);
        stopFollow = true;
        walkOrStand();
        FollowPlayer = false;
    }

    // 13-14
    if (!robotdead) stepSightRay();
    stepDoorRay();

    // 15. Close turn: the eyes know where he is but the sight ray misses him.
    if (seePlayer && !PlayerVisible && distance < attackRange && target) {
        // The ray points along the body's view, so turning toward the target lets it find him
        // again. The length check keeps normalize from dividing by zero when both stand on the
        // same point.
        const glm::vec3 to = target->transform.position() - here;
        if (glm::dot(to, to) > 0) {
            const glm::quat look = eb::lookRotation(glm::normalize(to));
            // Turns by a share of the remaining angle: a RobotRotatespeed of 5 at 0.02 seconds a
            // frame covers a tenth of it.
            transform().setRotation(eb::slerp(transform().rotation(), look, RobotRotatespeed * dt));
        }
        // Must follow the engagement and chase steps, where followPlayer sets the larger
        // followStoppingDistance. For the mother 1.8 becomes 1.6, which lets her come closer while
        // she cannot see him.
        if (navComponent) navComponent->stoppingDistance = variant_.closeTurnStoppingDistance;
    }

    // 16. Stuck counter
    stepStuck();

    standAtDoors();
    swingArm();
}

void Chaser::stepSightRay() {
    if (!yellowRay1) return;
    // Until the player is seen the ray's answer is never read: it is not cast.
    if (!seePlayer) return;
    const eb::Transform& ray = yellowRay1->transform;
    const auto hit = world().system<eb::PhysicsWorld>().raycast(ray.position(), ray.forward(), yellowRayLenght);
    if (!hit) {
        sightRaySaid_.clear();
        return;
    }
    const std::string& tag = hit->object->tag;
    if (isPlayerTag(tag)) {
        if (!PlayerVisible) logLine(variant_.hitPlayerLog);  // when the ray finds him, not while it stays on him
        DoorClosedVisible = false;
        DoorOpenVisible = false;
        PlayerVisible = true;
        playerVisibleTimer = kRefill;
    } else {
        PlayerVisible = false;
    }
    const char* doorLine = tag == "doorClosed" ? "See Door Closed" : tag == "doorOpen" ? "See Door Open" : "";
    if (sightRaySaid_.changed(hit->object, doorLine) && variant_.doorLogs) logLine(doorLine);
}

void Chaser::stepDoorRay() {
    if (!yellowRay2) return;
    const eb::Transform& ray = yellowRay2->transform;
    const glm::vec3 direction = robotdead ? glm::vec3(0) : ray.forward();
    const auto hit = world().system<eb::PhysicsWorld>().raycast(ray.position(), direction, kDoorRay);
    if (!hit) {
        doorRaySaid_.clear();
        return;
    }
    eb::SceneObject& door = *hit->object;
    const std::string& tag = door.tag;
    // Each door line is said once while the ray stays on that door in that state.
    bool said = false;
    const auto say = [&](const char* line) {
        said = true;
        if (doorRaySaid_.changed(&door, line) && variant_.doorLogs) logLine(line);
    };
    if (!seePlayer) {
        seeClosedDoorTimer -= world().time.deltaTime;
        if (tag == "doorRclosed") {
            crossFade("idle");
            if (seeClosedDoorTimer < 0) {
                if (auto* clips = door.get<eb::ClipPlayer>()) {
                    clips->play("DoorOpenR");
                    world().system<eb::Audio>().playAt(openDoorSound, door.transform.position());
                }
                if (stopFollow) {
                    crossFade("idle");
                    stopFootsteps();
                }
            }
        } else {
            seeClosedDoorTimer = closedDoorWait_;
        }
        seeOpenDoorTimer -= world().time.deltaTime;
        if (tag == "doorRopen" && seeOpenDoorTimer < 0) {
            say("See innerDoor OPEN");
            if (auto* clips = door.get<eb::ClipPlayer>()) {
                clips->play("DoorCloseR");
                world().system<eb::Audio>().playAt(closeDoorSound, door.transform.position());
            }
            if (stopFollow) {
                crossFade("idle");
                stopFootsteps();
            }
        }
        if (tag != "doorRopen") seeOpenDoorTimer = openDoorWait_;
    } else if (tag == "doorRclosed") {
        say("See innerDoor");
        if (!stopFollow) {
            crossFade("idle");
            stopFootsteps();
        }
    }
    if (!said) doorRaySaid_.clear();
}

// A patrolling enemy that stands far from its waypoint (a door that never opens, a waypoint
// the mesh cannot reach) counts up; after stuckSeconds it walks to a new waypoint. It only
// ever walks the mesh there, never through a wall or a door.
void Chaser::stepStuck() {
    if (!StucktimerOnOff) return;
    const bool standing = !navComponent || navComponent->velocity() == glm::vec3(0);
    // Being nearer than kArrival is left out because the linger timer moves the enemy on from
    // there. One frame in which a condition fails sets the count back to 0, so only unbroken
    // standing adds up.
    const bool stuck = standing && stopFollow && !seePlayer && !attackingPlayer && target && distanceWaypoint >= kArrival;
    Stucktimer = stuck ? Stucktimer + world().time.deltaTime : 0;
    if (Stucktimer > stuckSeconds) {
        Stucktimer = 0;
        logLine("Stuck: new waypoint");
        // The upper bound is excluded, giving 1 to 7. The current waypoint may be drawn again, in
        // which case the count simply starts over.
        number = static_cast<float>(world().random.range(1, 8));
        newNav();
    }
}

// Decides anew each frame whether the way is blocked, so the agent resumes as soon as the ray is
// clear. It runs before swingArm, which reads heldAtDoor to strike at a door during a chase.
void Chaser::standAtDoors() {
    heldAtDoor = false;
    if (!navComponent) return;
    eb::NavAgent& agent = *navComponent;
    // An agent without a path, or already within its stopping distance, has no way to check and is
    // not held.
    if (agent.hasPath() && agent.remainingDistance() > agent.stoppingDistance) {
        const std::vector<glm::vec3> corners = agent.pathCorners();
        if (!corners.empty()) {
            glm::vec3 way = corners.front() - transform().position();
            // Flattened so the ray runs level toward the next corner. What is left may be almost
            // nothing when the enemy stands on that corner, hence the length check.
            way.y = 0;
            if (glm::dot(way, way) > 1e-8f) {
                // Without yellowRay2 the ray starts one unit above the enemy's origin.
                const glm::vec3 from = yellowRay2 ? yellowRay2->transform.position() : transform().position() + glm::vec3(0, 1, 0);
                const auto hit = world().system<eb::PhysicsWorld>().raycast(from, way, kDoorStand);
                heldAtDoor = hit && !hit->collider->isStaticGeometry() && !isPlayerTag(hit->object->tag);
            }
        }
    }
    if (heldAtDoor)
        agent.stop();
    else if (agent.isStopped())
        agent.resume();
}

void Chaser::swingArm() {
    if (!maniacHandSmash) return;
    // The clips sit on the striking part itself, or on the limb that carries it.
    eb::ClipPlayer* arm = arm_.on(maniacHandSmash.get());
    if (!arm && maniacHandSmash->transform.parent()) arm = armLimb_.on(&maniacHandSmash->transform.parent()->object());
    ManiacArmSmash* blow = maniacHandSmash->get<ManiacArmSmash>();
    eb::Collider* reach = maniacHandSmash->get<eb::Collider>();
    // It strikes at the player it attacks, and at a closed door that stands between them.
    const bool striking = seePlayer && (attackingPlayer || heldAtDoor);
    // A limb without clips has no swing: it is out whole while shown, and lands once a chase.
    bool open = !arm;
    if (!arm && !seePlayer && blow) blow->blowLanded = false;
    if (arm) {
        if (striking)
            arm->play(strikeClip);
        else
            arm->crossFade(restClip);
        // Only once the swing is out of the blow's part may the next one land: a pause in the
        // attack within it (a lost sight ray for a frame) starts no new blow.
        const float t = arm->time(strikeClip);
        const bool inBlow = t >= blowFrom && t <= blowTo;
        open = striking && inBlow;
        if (blow && !inBlow) blow->blowLanded = false;
    }
    if (reach) reach->setEnabled(open && !(blow && blow->blowLanded));
}

// ---- Operations ----------------------------------------------------------------------------

void Chaser::followPlayer() {
    // Called every frame of a pursuit, sometimes twice, so maniacSeePlayer limits the fast breath
    // and the scream to the first call. stopfollowPlayer clears it, which lets the next chase
    // sound again.
    if (!maniacSeePlayer) {
        maniacSeePlayer = true;
        if (auto* breath = eb::componentOn<maniacBreath>(breathSoundHolder)) breath->maniacBreathFast();
        if (auto* scream = eb::componentOn<maniacScream>(screamSoundHolder)) scream->maniacSeePlayer();
    }
    logLine(variant_.followLog);
    // Only changes the clip; frame() starts the sound when movement or the chase begins.
    if (eb::SoundSource* source = footsteps()) source->clip = maniacFootstepsFollow;
    if (navComponent) {
        navComponent->stoppingDistance = variant_.followStoppingDistance;
        // Stays in force after the chase until newNav restores patrolSpeed.
        navComponent->speed = variant_.followSpeed;
    }
    if (maniacMoving) {
        if (eb::ClipPlayer* clips = body()) {
            clips->crossFade("Walk");
            clips->setSpeed("Walk", variant_.followWalkSpeed);
        }
    } else {
        crossFade("idle");
        stopFootsteps();
    }
    startHittingPlayer = false;
}

void Chaser::stopfollowPlayer() {
    // Undoes the marks of the chase but leaves the target and the agent's speed alone; both change
    // with the next waypoint pick. Clearing timerStop lets the linger timer run again.
    if (maniacSeePlayer) {
        maniacSeePlayer = false;
        if (auto* breath = eb::componentOn<maniacBreath>(breathSoundHolder)) breath->maniacBreathSlow();
    }
    FollowPlayer = false;
    timerStop = false;
    waypointWaitTime = true;
    if (variant_.chaseFlag)
        if (PlayerHealth* ph = health()) ph->*variant_.chaseFlag = false;
}

void Chaser::randomNav() {
    if (!timerOnOff) return;
    waypointWaitTime = true;
    // Called each frame near the target, so this holds the pick back until the linger time has
    // passed.
    if (timer < kLinger) return;
    // Lasts only for this call, as newNav sets patrolSpeed right after.
    if (navComponent) navComponent->speed = 0;
    walkOrStand();
    // Only the first seven after the start pick.
    number = static_cast<float>(world().random.range(1, 8));
    newNav();
}

void Chaser::newNav() {
    if (navComponent) navComponent->speed = variant_.patrolSpeed;
    waypointWaitTime = false;
    const int n = static_cast<int>(number);
    // number is a float, so it must be whole and within 1 to 14: 3 selects nav3, while 3.5
    // truncates to 3, fails the comparison and keeps the old target.
    if (static_cast<float>(n) == number && n >= 1 && n <= 14) target = navHandle(n);
}

// ---- Helpers -----------------------------------------------------------------------------

void Chaser::walkOrStand() {
    // Relies on maniacMoving from this frame's velocity check. Unlike followPlayer it also plays
    // the sound, so calls are tied to single events rather than made every frame.
    if (maniacMoving) {
        if (eb::ClipPlayer* clips = body()) {
            clips->crossFade("Walk");
            clips->setSpeed("Walk", kWalkClipSpeed);
        }
        if (eb::SoundSource* source = footsteps()) {
            source->clip = maniacFootstepsWalk;
            source->play();
        }
    } else {
        crossFade("idle");
        stopFootsteps();
    }
}

eb::Handle<eb::SceneObject>& Chaser::navHandle(int n) {
    // Pointers to the members, so the returned reference can be assigned through, as sceneStart
    // does. n is not checked here and must be 1 to 14; both callers ensure it.
    eb::Handle<eb::SceneObject>* all[] = {&nav1, &nav2,  &nav3,  &nav4,  &nav5,  &nav6,  &nav7,
                                          &nav8, &nav9, &nav10, &nav11, &nav12, &nav13, &nav14};
    return *all[n - 1];
}

PlayerHealth* Chaser::health() const { return health_.on(player.get()); }

eb::ClipPlayer* Chaser::body() const { return body_.on(animationHolder.get()); }

eb::SoundSource* Chaser::footsteps() const { return footsteps_.on(&object()); }

void Chaser::crossFade(const char* clip) {
    if (eb::ClipPlayer* clips = body()) clips->crossFade(clip);
}

void Chaser::stopFootsteps() {
    if (eb::SoundSource* source = footsteps()) source->stop();
}

void Chaser::logLine(const char* text) {
    // An empty text logs nothing. The pointer must not be null, because its first character is
    // read.
    if (*text) world().log.info(text);
}

}  // namespace game
