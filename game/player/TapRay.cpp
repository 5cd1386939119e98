#include "game/player/TapRay.h"

#include "engine/core/World.h"
#include "engine/input/Touch.h"
#include "engine/render/Camera.h"

namespace game {

std::optional<eb::RayHit> tapRay(eb::World& world, const eb::Touch& touch) {
    if (touch.phase != eb::TouchPhase::Began) return std::nullopt;
    const eb::Camera* camera = eb::Camera::main(world);
    if (!camera) return std::nullopt;
    const eb::Camera::Ray ray = camera->screenPointToRay(touch.position);
    auto hit = world.system<eb::PhysicsWorld>().raycast(ray.origin, ray.direction, kTapReach);
    // Destroys wait for the end of the frame: a second finger on an item already taken in this
    // frame must not take it again.
    if (hit && hit->object && hit->object->destroyRequested()) return std::nullopt;
    return hit;
}

}  // namespace game
