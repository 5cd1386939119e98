/*
 * Turns stick input into yaw, applied to the player as a step each frame, and pitch, accumulated
 * in rotationx and written to the head as an absolute angle.
 */
#include "game/player/CameraFollowExample.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/core/Fields.h"

namespace game {

void CameraFollowExample::frame() {
    if (!RotateJoystick) return;
    const float dt = world().time.deltaTime;
    const float h = RotateJoystick->axis("Horizontal");
    const float v = RotateJoystick->axis("Vertical");

    // With v at 1, PitchSpeed 10 and dt 0.02 this adds 0.02 * 10 * 5 = 1 degree.
    rotationx += dt * v * PitchSpeed * 5;
    if (player) player->transform.rotate(eb::kUp, dt * h * YawSpeed * 5, eb::Space::World);
    // Clamping the stored value keeps overshoot from building up, so reversing the stick at the
    // limit moves the head at once.
    rotationx = std::clamp(rotationx, -kPitchLimit, kPitchLimit);
    if (playerHead) {
        // The old y angle lands in z: from the second frame on the head holds pure pitch.
        const float e = playerHead->transform.localEulerAngles().y;
        playerHead->transform.setLocalEulerAngles({-rotationx, 0, e});
    }
}

void CameraFollowExample::fields(eb::FieldVisitor& f) {
    f.ref("RotateJoystick", RotateJoystick);
    f.field("YawSpeed", YawSpeed);
    f.field("PitchSpeed", PitchSpeed);
    f.ref("player", player);
    f.ref("playerHead", playerHead);
}

}  // namespace game
