#pragma once
// The tap ray that the pick-ups and the doors share: a touch in its first frame casts a ray
// from the main camera through its screen point, at most kTapReach units long, with the
// default ray settings (trigger volumes are passed through); the nearest hit counts.

#include <optional>

#include "engine/physics/PhysicsWorld.h"

namespace eb {
class World;
struct Touch;
}  // namespace eb

namespace game {

inline constexpr float kTapReach = 4;

// The nearest hit of a touch that has just begun; nothing for other phases, for a hit on an
// object already on its way out (picked up this frame), or when there is no main camera.
std::optional<eb::RayHit> tapRay(eb::World& world, const eb::Touch& touch);

}  // namespace game
