#pragma once
// Private to engine/physics: what is wrong with a collider's shape settings, in words for the
// log, or an empty text when they make a usable shape.

#include <string>

#include <glm/vec3.hpp>

namespace eb {

class Collider;

std::string shapeProblem(const Collider& collider, glm::vec3 scale, bool asCapsule);

}  // namespace eb
