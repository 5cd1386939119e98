#pragma once
// An eye of the mother or the baby: every frame one ray along the eye's forward axis, of
// length eyeDistance (the flashlight button writes 20 with the light on and 2 with it off).
// The first thing it meets counts: if that is the player, the enemy's seePlayer goes up. The
// eye never lowers it; the enemy's memory does. EnemyEye and EnemyEye2 differ only in whose
// controller they alert and in EnemyEye2's log line.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace eb {
class Collider;
}

namespace game {

class Chaser;

class EnemySight : public eb::Behaviour {
public:
    eb::Handle<eb::SceneObject> target;           // not used by the logic
    eb::Handle<eb::SceneObject> seePlayerAlarm;   // the enemy whose controller is alerted
    eb::Handle<eb::SceneObject> animationHolder;  // not used by the logic
    bool robotIsDead = false;                     // a dead eye never alerts
    bool seePlayerTemp = false;                   // seen within the last 10 seconds
    float seePlayerTimer = 0;
    float eyeDistance = 20;

    void fields(eb::FieldVisitor& f) override;
    void frame() override;

protected:
    // The controller on seePlayerAlarm that this eye alerts, or null.
    virtual Chaser* alarmed() const = 0;
    virtual const char* sightLog() const { return ""; }

private:
    // Whether the ray could meet a collider of an object tagged "Player": one farther from the
    // whole ray than it reaches can never be its hit, so while every one is, nothing is cast.
    // The colliders are gathered again whenever an object is made or goes (tags are set as
    // objects are made).
    bool mayMeetPlayer(glm::vec3 from, glm::vec3 along, float length);
    std::vector<eb::Handle<eb::Collider>> playerColliders_;
    std::uint64_t gatheredMade_ = ~0ull;
    std::size_t gatheredCount_ = 0;
};

}  // namespace game
