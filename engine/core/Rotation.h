#pragma once
// Rotation helpers. World axes: +x right, +y up, +z forward (a left-handed frame as the player
// sees it). A positive angle about +y turns +z towards +x (a turn to the right); a positive
// angle about +x tilts +z downwards. Euler angles are degrees, applied z, then x, then y.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace eb {

inline constexpr glm::vec3 kRight{1, 0, 0};
inline constexpr glm::vec3 kUp{0, 1, 0};
inline constexpr glm::vec3 kForward{0, 0, 1};

glm::quat fromEuler(glm::vec3 degrees);
glm::vec3 toEuler(const glm::quat& q);           // each angle in [0, 360)
glm::quat angleAxis(float degrees, glm::vec3 axis);
glm::quat lookRotation(glm::vec3 forward, glm::vec3 up = kUp);  // identity for a zero forward
glm::quat slerp(const glm::quat& a, const glm::quat& b, float t);  // t clamped to [0, 1]
glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
float angleBetween(const glm::quat& a, const glm::quat& b);        // degrees, [0, 180]
float angleBetween(glm::vec3 a, glm::vec3 b);                      // degrees, [0, 180]

}  // namespace eb
