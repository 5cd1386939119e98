#pragma once
// The look stick turns the player rig left and right and pitches the head, held within ±50°.
// Sits on "Main Camera"; its two speeds are the look sensitivity.

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/input/TouchStick.h"

namespace game {

class CameraFollowExample : public eb::Behaviour {
public:
    eb::Handle<eb::TouchStick> RotateJoystick;  // the look stick; nothing happens without it
    float YawSpeed = 10;
    float PitchSpeed = 10;
    eb::Handle<eb::SceneObject> player;      // turned about the world's vertical
    eb::Handle<eb::SceneObject> playerHead;  // pitched in its local frame
    float rotationx = 0;                     // accumulated pitch, degrees

    static constexpr float kPitchLimit = 50;

    void frame() override;
    void fields(eb::FieldVisitor& f) override;
};

}  // namespace game
