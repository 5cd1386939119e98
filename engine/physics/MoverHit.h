#pragma once
// What a behaviour is told when the character mover on its object touches a collider during a
// move (moverHit): once per touched collider per move, after the move has finished.

#include <glm/vec3.hpp>

namespace eb {

class CharacterMover;
class Collider;
class SceneObject;

struct MoverHit {
    CharacterMover* mover = nullptr;
    Collider* collider = nullptr;    // what was hit; valid during the callback
    SceneObject* object = nullptr;   // its object: read its name and tag
    glm::vec3 point{0, 0, 0};
    glm::vec3 normal{0, 1, 0};       // the surface's, towards the mover
    glm::vec3 moveDirection{0, 0, 0};  // unit direction of the part of the move that hit
    float moveLength = 0;            // length of the whole move
};

}  // namespace eb
