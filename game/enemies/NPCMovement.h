#pragma once
// Velmora, the pale ghost. Each frame she turns to the player and decides from two facts,
// whether he faces her and how far he is against three ranges: faced with a clear sight line
// she stops, stares, pulls his view and (flashlight on) drains his health; unseen she glides
// after him on her rigid body, steering with two feelers. Looked away from after a sighting she
// vanishes into a box; from 80 s on she reappears behind him at a fixed period.
// With isGaunt false it is a plain range-based chaser that can also roam and flee.

#include <glm/vec3.hpp>

#include "engine/audio/SoundClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/enemies/NPC.h"

namespace eb {
class Collider;
class RigidBody;
}

namespace game {

class PlayerHealth;

class NPCMovement : public eb::Behaviour {
public:
    // Scene references
    eb::Handle<eb::SceneObject> target;            // the player ("Player", looked up at start)
    eb::Handle<eb::SceneObject> targetSeePoint;    // the player's eye point: sight lines end here
    eb::Handle<eb::SceneObject> targetHightPoint;  // she keeps this point's height
    eb::Handle<eb::SceneObject> velmoraEyes;       // far sight line and facing test
    eb::Handle<eb::SceneObject> velmoraRight;      // near sight lines start at her sides
    eb::Handle<eb::SceneObject> velmoraLeft;
    eb::Handle<eb::SceneObject> playerRight;       // kept for the scene, not used
    eb::Handle<eb::SceneObject> playerLeft;
    eb::Handle<PlayerHealth> playerHealthScript;
    eb::SoundClipRef enemySightedSound;            // first near sighting
    eb::SoundClipRef enemySightedSoundFar;         // first far sighting

    // Tuning
    float moveSpeed = 6;
    float turnSpeed = 2;               // steering interpolation per second
    float rotateSpeed = 2;             // most degrees per second of the turn to the player
    float rayDistance = 20;            // feeler length
    float teleportPositionXmax = 0;
    float teleportPositionXmin = 0;
    float teleportPositionY = 0;       // teleport-away height; height above ground behind him
    float teleportPositionZmax = 0;
    float teleportPositionZmin = 0;
    float minimumRange = 0;
    float middleRange = 0;
    float maximumRange = 0;
    bool isNpcChasing = true;          // general mode: chase, or roam and flee
    float freeRoamTimerMax = 5;
    float freeRoamTimerMaxRange = 1.5f;
    float freeRoamTimerMaxAdjusted = 5;
    float freeRoamTimer = 0;
    bool isGaunt = true;               // the teleporting stalk
    float offScreenDot = 0.8f;         // facing test threshold
    float increaseSpeedAmount = 0.2f;
    float teleportRepeating = 0;       // base period of the teleport behind him (x 1.3)
    float killTimeShortDist = 0;       // drain rate in the near band (set by difficulty)
    float killTimeLongDist = 0;        // drain rate in the far band

    // State
    NPC myState = NPC::Idle;
    bool isGrounded = false;           // touching "Terrain"
    bool isVisible = false;            // the player faced her at the last facing test
    bool velmoraSeePlayer = false;     // she saw him in the last decision pass
    bool playerFlashlightOff = false;  // written by the flashlight button

    static constexpr float kFirstTeleport = 80;     // seconds into the level
    static constexpr float kPeriodFactor = 1.3f;
    static constexpr float kStuckSpeedSqr = 1.75f;  // below this she swings hard right

    void fields(eb::FieldVisitor& f) override;
    void sceneStart() override;
    void frame() override;
    void physicsStep() override;
    void contactBegin(const eb::Collision& contact) override;
    void contactStay(const eb::Collision& contact) override;
    void contactEnd(const eb::Collision& contact) override;

    // Decisions and moves
    void MakeSomeDecisions();  // general mode
    void GauntDecisions();     // teleporting stalk
    void CheckIfVisible();     // the facing test
    void Moving(glm::vec3 lookDirection);
    void TeleportEnemy();      // behind the player, on "Terrain" only
    void Teleportaway();       // to a random point of the box
    void ReduceDistance();     // offered to the scene: nearer reach, more speed

private:
    float distanceSqr() const;
    eb::Collider* ownCollider() const;
    void refetchHealth();
    void nearBand(float d2);
    void farBand();
    void playSighted(const eb::SoundClipRef& clip);

    eb::Handle<eb::SceneObject> myTransform;
    eb::Handle<eb::RigidBody> myRigidbody;
    glm::vec3 desiredVelocity{0, 0, 0};
    float minimumRangeSqr = 0;
    float middleRangeSqr = 0;
    float maximumRangeSqr = 0;
    glm::vec3 calcDir{0, 0, 1};
    bool hasPlayedSeenSound = false;
    bool hasPlayedSeenSoundFar = false;
    float reduceDistanceAmount = 0;
    bool seenFromAfar = false;  // the last pass saw him from beyond her reach (logged once)
};

}  // namespace game
