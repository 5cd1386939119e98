#pragma once
// The player test level with the player's health and Velmora: the bar and the three tints, the
// level music, the hunting music and the stare scream, the level start, and Velmora herself (a pale tall figure
// of primitives with her eye and side points, "LookAt" on her face and an "Attack" clip) some
// way ahead of the spawn. The dirt ground lies a little below height 0, as her teleports behind
// the player need. Tests, the benchmark and `eightbooks --scene VelmoraTest` use it.

#include "game/player/PlayerTestLevel.h"

namespace eb {
class World;
class SceneObject;
}

namespace game {

class NPCMovement;
class PlayerHealth;

inline constexpr const char* kVelmoraTestScene = "VelmoraTest";

struct VelmoraTestRig {
    PlayerTestRig player;
    PlayerHealth* health = nullptr;
    NPCMovement* velmora = nullptr;
};

// Builds the level into the world; returns the parts tests reach for.
VelmoraTestRig buildVelmoraTestLevel(eb::World& world);

// Registers the level as the scene "VelmoraTest".
void registerVelmoraTestScene(eb::World& world);

}  // namespace game
