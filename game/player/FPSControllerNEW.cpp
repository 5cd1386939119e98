#include "game/player/FPSControllerNEW.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/player/Footsteps.h"
#include "game/player/Joystick.h"
#include "engine/core/Fields.h"

namespace game {

void FPSControllerNEW::sceneStart() {
    thisTransform = &object();
    character = object().get<eb::CharacterMover>();
    if (!character) world().log.error(describe("FPSControllerNEW") + " has no CharacterMover: the player cannot move");
    if (eb::SceneObject* spawn = world().find("PlayerSpawn")) transform().setPosition(spawn->transform.position());
}

void FPSControllerNEW::frame() {
    if (!moveTouchPad || !character) return;
    const float dt = world().time.deltaTime;
    eb::Transform& rig = transform();

    // 1-3: the pad's direction in the rig's frame, flat and of unit length.
    const float x = moveTouchPad->position.x;
    const float y = moveTouchPad->position.y;
    glm::vec3 movement = rig.transformDirection({x, 0, y});
    glm::vec3 e = rig.eulerAngles();
    e.x = 0;
    rig.setEulerAngles(e);
    e = rig.eulerAngles();
    e.z = 0;
    rig.setEulerAngles(e);
    movement.y = 0;
    const float length = glm::length(movement);
    movement = length > 0 ? movement / length : glm::vec3(0);

    // 4: speed bands. The borders follow the table exactly: a value on no band's side (ax = ay
    // but not zero, y = -0.3 on the forward/backward border, |y| >= 1.5) keeps unit length and
    // the last tempo.
    const float ax = std::abs(x), ay = std::abs(y);
    if (ay > ax) {
        if (y > -0.3f && y < 0.4f) {
            movement *= forwardSpeed * ay;
            setTempo(0.6f);
        } else if (y >= 0.4f && y < 0.8f) {
            movement *= forwardSpeed * ay;
            setTempo(0.7f);
        } else if (y >= 0.8f && y < 1.5f) {
            movement *= forwardSpeed * ay;
            setTempo(1.0f);
        } else if (y > -1.5f && y < -0.3f) {
            movement *= backwardSpeed * ay;
            setTempo(0.6f);
        }
    } else if (ax > ay) {
        movement *= sidestepSpeed * ax;
        setTempo(0.7f);
    } else if (ax == 0 && ay == 0) {
        stopFootsteps();
    }

    // 5: jump or fall.
    const glm::vec3 gravity = world().system<eb::PhysicsWorld>().gravity();
    bool pressToFloor = character->isGrounded();
    if (character->isGrounded()) {
        Joystick* jumpPad = rotateTouchPad ? rotateTouchPad.get() : moveTouchPad.get();
        if (!jumpPad->IsFingerDown()) canJump = true;
        if (canJump && jumpPad->tapCount >= 2) {
            canJump = false;
            velocity = character->velocity();
            velocity.y = jumpSpeed;
            pressToFloor = false;
        }
    } else {
        velocity.y += gravity.y * dt;
        movement.x *= inAirMultiplier;
        movement.z *= inAirMultiplier;
    }

    // 6-8: on the ground a full step of gravity keeps the capsule pressed to the floor. It is
    // left out on the launch and in the air, where the carried velocity already falls: added
    // there too it would cancel any jump slower than gravity (8 < 9.81) and double every fall.
    movement = (movement + velocity + (pressToFloor ? gravity : glm::vec3(0))) * dt;
    character->move(movement);
    if (character->isGrounded()) velocity = {0, 0, 0};

    // 9: the view turns only on the ground.
    if (!character->isGrounded()) return;
    glm::vec2 look = rotateTouchPad ? rotateTouchPad->position : tiltLook();
    look.x *= rotationSpeed.x * dt;
    look.y *= rotationSpeed.y * dt;
    rig.rotate(eb::kUp, look.x, eb::Space::World);
    if (cameraPivot) cameraPivot->transform.rotate(eb::kRight, -look.y, eb::Space::Local);
}

glm::vec2 FPSControllerNEW::tiltLook() const {
    const glm::vec3 g = world().input.acceleration();
    glm::vec2 look{0, 0};
    if (g.z < 0 && g.x < 0) {
        const float t = std::abs(g.x);
        if (t >= tiltPositiveYAxis)
            look.y = (t - tiltPositiveYAxis) / (1 - tiltPositiveYAxis);
        else if (t <= tiltNegativeYAxis)
            look.y = -(tiltNegativeYAxis - t) / tiltNegativeYAxis;
    }
    // The signed gy stays in the bracket: tilting one way turns faster than the other.
    if (std::abs(g.y) >= tiltXAxisMinimum)
        look.x = -(g.y - tiltXAxisMinimum) / (1 - tiltXAxisMinimum);
    return look;
}

void FPSControllerNEW::setTempo(float tempo) {
    tempo_ = tempo;
    if (footstepScriptHolder)
        if (auto* source = footstepScriptHolder->get<eb::SoundSource>()) source->setPitch(tempo);
    if (headBobAnimHolder)
        if (auto* anim = headBobAnimHolder->get<eb::ClipPlayer>()) anim->setSpeed("HeadBobAnimation", tempo);
    if (flashlightAnimHolder)
        if (auto* anim = flashlightAnimHolder->get<eb::ClipPlayer>()) anim->setSpeed("FlashlightWalk", tempo);
}

void FPSControllerNEW::stopFootsteps() {
    if (footstepScriptHolder)
        if (auto* steps = footstepScriptHolder->get<Footsteps>()) steps->stopwalk();
}

void FPSControllerNEW::OnEndGame() {
    if (moveTouchPad) moveTouchPad->Disable();
    if (rotateTouchPad) rotateTouchPad->Disable();
    setEnabled(false);
}

void FPSControllerNEW::fields(eb::FieldVisitor& f) {
    f.ref("moveTouchPad", moveTouchPad, eb::Need::Required);
    f.ref("rotateTouchPad", rotateTouchPad);
    f.ref("cameraPivot", cameraPivot);
    f.ref("footstepScriptHolder", footstepScriptHolder);
    f.ref("headBobAnimHolder", headBobAnimHolder);
    f.ref("flashlightAnimHolder", flashlightAnimHolder);
    f.field("forwardSpeed", forwardSpeed).nonNegative();
    f.field("backwardSpeed", backwardSpeed).nonNegative();
    f.field("sidestepSpeed", sidestepSpeed).nonNegative();
    f.field("jumpSpeed", jumpSpeed).nonNegative();
    f.field("inAirMultiplier", inAirMultiplier).range(0, 1);
    f.field("rotationSpeed", rotationSpeed);
    // The tilt is measured from a threshold to 1, or from 0 to it: an empty bracket divides by zero.
    f.field("tiltPositiveYAxis", tiltPositiveYAxis).range(0, 0.999);
    f.field("tiltNegativeYAxis", tiltNegativeYAxis).above(0).atMost(1);
    f.field("tiltXAxisMinimum", tiltXAxisMinimum).range(0, 0.999);
}

}  // namespace game
