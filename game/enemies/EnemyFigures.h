#pragma once
// The mother and the baby as scene objects built in code: a body with the clips "Walk" and
// "idle", a head with its own clip, a striking limb with "Attack" and "Rest" whose trigger
// volume (tagged "momRivHand" on the mother's hand, "babyBite" on the baby's jaw) is the
// controller's maniacHandSmash and carries the door smash (ManiacArmSmash), a front and a back eye, the sight and door ray origins, the
// breathing and scream holders, the footstep source and the navigation agent. Primitive
// shapes stand in for the models.
//
//   EnemyFigure mother = buildMother(world, {5, 0, 5});
//   mother.controller->seeRange = 12;

#include <glm/vec3.hpp>

namespace eb {
class World;
class SceneObject;
}  // namespace eb

namespace game {

class Chaser;
class EnemySight;

struct EnemyFigure {
    eb::SceneObject* root = nullptr;     // carries the controller, the agent and the footsteps
    Chaser* controller = nullptr;        // AIfollow or AIfollow2
    EnemySight* frontEye = nullptr;      // EnemyEye or EnemyEye2
    EnemySight* backEye = nullptr;
    eb::SceneObject* strike = nullptr;   // the trigger volume that hits: maniacHandSmash
    eb::SceneObject* limb = nullptr;     // the arm or jaw whose "Attack" swings it
};

EnemyFigure buildMother(eb::World& world, glm::vec3 position);  // "Mother", AIfollow
EnemyFigure buildBaby(eb::World& world, glm::vec3 position);    // "Baby", AIfollow2

}  // namespace game
