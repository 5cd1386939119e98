#pragma once
// A small house built in code for the mother and the baby: six rooms of 10 x 10 (three along
// x, two along z) with a doorway in every inner wall, a room door ("doorRclosed", clips
// "DoorOpenR", "DoorCloseR" and "DoorDead", its OpenCloseDoor and a carving door stop) in the
// doorway at x = 10, z = 5, the fourteen waypoints
// "Nav1".."Nav14", the player (capsule, PlayerHealth with its bar and tints) and the two musics.
// Tests, the benchmark and `eightbooks --scene EnemiesTest` use it.

#include <glm/vec3.hpp>

#include "game/enemies/EnemyFigures.h"

namespace eb {
class World;
class SceneObject;
class CharacterMover;
}  // namespace eb

namespace game {

class AIfollow;
class AIfollow2;
class PlayerHealth;
class FadeHuntMusic;
class PlayMusic;

inline constexpr const char* kEnemiesTestScene = "EnemiesTest";

struct EnemyTestHouse {
    static constexpr float kRoom = 10;
    static constexpr float kDoorWidth = 1.6f;
    static constexpr glm::vec3 kDoorway{10, 0, 5};  // the doorway with the door

    eb::SceneObject* player = nullptr;
    eb::CharacterMover* mover = nullptr;
    PlayerHealth* health = nullptr;
    EnemyFigure mother, baby;
    eb::SceneObject* door = nullptr;   // the hinge: collider, tag and clips
    FadeHuntMusic* huntingMusic = nullptr;
    PlayMusic* levelMusic = nullptr;

    static glm::vec3 roomCenter(int column, int row) {
        return {(static_cast<float>(column) + 0.5f) * kRoom, 0, (static_cast<float>(row) + 0.5f) * kRoom};
    }
    static glm::vec3 waypoint(int n);  // where "Nav<n>" stands, 1..14
};

// Builds the house into the world; the enemies stand in the far rooms, the player in the first.
EnemyTestHouse buildEnemyTestHouse(eb::World& world);

// Registers the house as the scene "EnemiesTest".
void registerEnemiesTestScene(eb::World& world);

}  // namespace game
