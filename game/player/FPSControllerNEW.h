#pragma once
// The first-person controller on the player rig: the movement pad's position becomes a walking
// velocity in four speed bands (each with its footstep and sway tempo), gravity pulls, a double
// tap jumps, and the rig's capsule moves through the character mover. While grounded it also
// turns the view, from a second pad or, without one, from the phone's tilt.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace eb {
class CharacterMover;
}

namespace game {

class Joystick;

class FPSControllerNEW : public eb::Behaviour {
public:
    // Scene references
    eb::Handle<Joystick> moveTouchPad;                 // required
    eb::Handle<Joystick> rotateTouchPad;               // optional: without it the tilt turns the view
    eb::Handle<eb::SceneObject> cameraPivot;           // pitched by this controller's look input
    eb::Handle<eb::SceneObject> footstepScriptHolder;  // footsteps and the footstep source
    eb::Handle<eb::SceneObject> headBobAnimHolder;     // clip "HeadBobAnimation"
    eb::Handle<eb::SceneObject> flashlightAnimHolder;  // clip "FlashlightWalk"

    // Tuning
    float forwardSpeed = 4;
    float backwardSpeed = 1;
    float sidestepSpeed = 1;
    float jumpSpeed = 8;
    float inAirMultiplier = 0.25f;
    glm::vec2 rotationSpeed{50, 25};
    float tiltPositiveYAxis = 0.6f;
    float tiltNegativeYAxis = 0.4f;
    float tiltXAxisMinimum = 0.1f;

    void sceneStart() override;
    void fields(eb::FieldVisitor& f) override;
    void frame() override;

    void OnEndGame();

    // The walking tempo last applied (footstep pitch and sway speed); 0 before the first band.
    float tempo() const { return tempo_; }

private:
    void setTempo(float tempo);
    void stopFootsteps();
    glm::vec2 tiltLook() const;

    eb::Handle<eb::SceneObject> thisTransform;  // the rig
    eb::Handle<eb::CharacterMover> character;
    glm::vec3 velocity{0, 0, 0};
    bool canJump = true;
    float tempo_ = 0;
};

}  // namespace game
