#pragma once
// The patrol and chase shared by the mother (AIfollow) and the baby (AIfollow2): fourteen
// waypoints "Nav1".."Nav14" walked on the navigation agent with a linger of about ten seconds
// at each, a chase at the higher speed once the eyes raise seePlayer, an attack while the sight
// ray holds within attackRange, a memory of ten seconds (four while the flashlight is off), and
// a door ray that opens closed doors and closes open ones after a few seconds in front of them.
// The agent knows nothing of doors (they move, so the navigation mesh runs through them): the
// enemy stands while a door lies just ahead on its way, and its limb beats at it during a chase.
// A patrolling enemy that stands far from its waypoint for stuckSeconds picks a new one.
// The two enemies differ only in the numbers, log lines and hunting flags of their Variant.
//
// Frame order: hunting flag, body turning, distances, walk or stand, the arm, memory,
// engagement, waypoint timer, waypoint pick, destination and waypoint animation, chase switch,
// sight ray, door ray, close turn, stuck counter, then the door stand and the arm's swing.

#include <string>
#include <string_view>

#include "engine/audio/SoundClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/enemies/FirstComponent.h"

namespace eb {
class NavAgent;
class SoundSource;
class ClipPlayer;
}  // namespace eb

namespace game {

class PlayerHealth;

class Chaser : public eb::Behaviour {
public:
    // What sets the mother and the baby apart.
    struct Variant {
        const char* className;          // for error lines
        const char* headClip;           // played on monsterHeadAnim at start
        bool PlayerHealth::*huntingFlag;     // written every frame: target is the player
        bool PlayerHealth::*chaseFlag;       // raised when a chase begins and lowered at its end; may be null
        const char* waypointLog;        // near the waypoint (step 11); "" for none
        const char* chaseStartLog;      // the chase switch (step 12); "" for none
        const char* chaseEndLog;
        const char* hitPlayerLog;       // a sight-ray hit on the player
        const char* followLog;          // every followPlayer()
        bool doorLogs;                  // "See Door Closed", "See Door Open", "See innerDoor", "See innerDoor OPEN"
        float followStoppingDistance;
        float followSpeed;
        float followWalkSpeed;          // "Walk" clip speed while following
        float closeTurnStoppingDistance;
        float patrolSpeed;
    };

    explicit Chaser(const Variant& variant) : variant_(variant) {}

    // Where it goes and what it knows
    eb::Handle<eb::SceneObject> target;   // a waypoint, or the player while it is seen
    eb::Handle<eb::SceneObject> player;   // "Player", found at start
    eb::Handle<eb::SceneObject> nav1, nav2, nav3, nav4, nav5, nav6, nav7, nav8, nav9, nav10, nav11, nav12, nav13, nav14;
    eb::Handle<eb::NavAgent> navComponent;  // its own agent, found at start

    // Scene parts
    eb::Handle<eb::SceneObject> animationHolder;  // body clips "Walk" and "idle"
    eb::Handle<eb::SceneObject> monsterHeadAnim;  // head clip, started at start
    eb::Handle<eb::SceneObject> maniacHandSmash;  // the striking hand or bite: shown while seePlayer
                                                  // (its clips on it or on the limb that carries it)
    std::string strikeClip = "Attack";            // the limb's blow, looped while it strikes
    std::string restClip = "Rest";                // the limb at rest
    // The part of each swing of strikeClip (seconds into it) in which the limb can hit: its
    // collider is on only then, and only until the blow has met the player, so a swing hits at
    // most once and the wind-up before it can be seen coming. The default is the whole swing.
    float blowFrom = 0;
    float blowTo = 1e9f;
    eb::Handle<eb::SceneObject> yellowRay1;       // sight ray origin, along its forward axis
    eb::Handle<eb::SceneObject> yellowRay2;       // door ray origin, along its forward axis
    float yellowRayLenght = 10;
    eb::Handle<eb::SceneObject> breathSoundHolder;   // maniacBreath
    eb::Handle<eb::SceneObject> screamSoundHolder;   // maniacScream
    eb::SoundClipRef maniacFootstepsWalk, maniacFootstepsFollow;  // loops on its own source
    // A room door it opens or closes sounds at the door: her blow that throws it open, and its
    // shut. Optional: without them its doors move in silence.
    eb::SoundClipRef openDoorSound, closeDoorSound;

    // Tuning
    float seeRange = 10;
    float attackRange = 4;
    float RobotRotatespeed = 0.1f;
    float seeClosedDoorTimer = 3;
    float seeOpenDoorTimer = 5;
    float stuckSeconds = 5;  // standing this long far from its waypoint while patrolling: a new waypoint

    // Patrol state
    bool timerOnOff = true;
    bool timerStop = false;
    float timer = 0;
    float number = 0;
    float distance = 0;
    float distanceWaypoint = 0;

    // Chase state
    bool seePlayer = false;       // raised by the eyes, cleared when the memory runs out
    bool PlayerVisible = false;   // the last sight-ray hit was the player
    float playerVisibleTimer = 0;
    bool playerHiding = false;    // the flashlight is off
    bool reduseraTimerHiding = false;
    bool attackingPlayer = false;
    bool stopHittingPlayer = false;
    bool startHittingPlayer = false;
    bool FollowPlayer = false;
    bool stopFollow = true;
    bool maniacSeePlayer = false;
    bool maniacMoving = false;
    bool footstepPlaying = false;
    bool waypointStop = false;
    bool waypointWaitTime = false;
    bool DoorOpenVisible = false, DoorClosedVisible = false;
    bool ManiacSeeLocker = false, seeLockerDoor = false;
    bool ManiacOpenLocker = false;
    bool robotdead = false;
    float Stucktimer = 0;
    bool StucktimerOnOff = true;
    bool velmoraActive = false;  // a scene switch read by the player's health
    bool heldAtDoor = false;     // stands at a door it may not walk through (measured each frame)

    // Declared for the scene; the logic does not use them.
    eb::Handle<eb::SceneObject> myTransform, velmora, velmoraBody;
    bool monsterSearch = false, breakDoor = false, garderobVisible = false, stopAndAttackPlayer = false;
    bool huntingPlayer = false;
    float Huntingtimer = 0;
    bool HuntingtimerOn = false;
    float numberRoar = 0;
    float damping = 0;
    int damp = 5;
    float rotationSpeed = 0;
    float stopFollowRange = 4;
    eb::Handle<eb::SceneObject> robotEyes, RedRay, monsterAnimHandDoor, roboteyeBack;
    eb::Handle<eb::SceneObject> followSoundHolder, roarSoundHolder, FootstepSoundHolder, BreathingSoundHolder;
    eb::Handle<eb::SceneObject> musicHolder;
    bool PlayerDead = false, seeSmashDoor = false;
    eb::Handle<eb::SceneObject> LockerButtons, soundeffectsHolder;

    void fields(eb::FieldVisitor& f) override;
    void sceneStart() override;
    void frame() override;

    // Called by its own frame step
    void followPlayer();
    void stopfollowPlayer();
    void randomNav();
    void newNav();
    void playerStillHiding() {}

private:
    void walkOrStand();
    void stepSightRay();
    void stepDoorRay();
    void stepStuck();
    void standAtDoors();
    void swingArm();
    eb::Handle<eb::SceneObject>& navHandle(int n);
    PlayerHealth* health() const;
    eb::ClipPlayer* body() const;
    eb::SoundSource* footsteps() const;
    void crossFade(const char* clip);
    void stopFootsteps();
    void logLine(const char* text);

    // What a ray last made it say: a line is written when the ray meets another object or
    // the object another tag, not in each frame it stays on the same door.
    struct RaySaid {
        const eb::SceneObject* object = nullptr;
        std::string_view text;
        bool changed(const eb::SceneObject* o, std::string_view t) {
            if (o == object && t == text) return false;
            object = o;
            text = t;
            return true;
        }
        void clear() { changed(nullptr, {}); }
    };

    Variant variant_;
    mutable FirstComponent<eb::ClipPlayer> body_, arm_, armLimb_;
    mutable FirstComponent<eb::SoundSource> footsteps_;
    mutable FirstComponent<PlayerHealth> health_;
    RaySaid sightRaySaid_;
    RaySaid doorRaySaid_;
    bool soundEffectPlay = false;
    float closedDoorWait_ = 3;  // what the door countdowns refill to: the scene's values at start
    float openDoorWait_ = 5;
};

}  // namespace game
