#pragma once
// What a behaviour is told when its object's solid collider touches another (contactBegin,
// contactStay, contactEnd). At least one of the two is driven by a rigid body.

#include <vector>

#include <glm/vec3.hpp>

namespace eb {

class Collider;
class SceneObject;

struct ContactPoint {
    glm::vec3 point{0, 0, 0};
    glm::vec3 normal{0, 1, 0};  // from the other collider towards this object
    float separation = 0;       // negative while the two overlap
};

struct Collision {
    Collider* collider = nullptr;    // the other collider; valid during the callback
    SceneObject* object = nullptr;   // its object
    glm::vec3 relativeVelocity{0, 0, 0};  // this object's velocity minus the other's
    std::vector<ContactPoint> contacts;   // empty in contactEnd
};

}  // namespace eb
