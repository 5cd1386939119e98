#pragma once
// A small level built in code for walking the player: dirt ground tagged "Terrain", a wooden
// floor named "House", a concrete flight named "Stair", a "PlayerSpawn", and the player rig
// with its movement pad and ring, the look stick and "Main Camera". Tests, the benchmark and
// `eightbooks --scene PlayerTest` use it.

namespace eb {
class World;
class SceneObject;
}

namespace game {

class FPSControllerNEW;
class Footsteps;
class Joystick;

inline constexpr const char* kPlayerTestScene = "PlayerTest";

struct PlayerTestRig {
    eb::SceneObject* player = nullptr;
    FPSControllerNEW* controller = nullptr;
    Footsteps* footsteps = nullptr;
    Joystick* movePad = nullptr;
};

// Builds the level into the world; returns the parts tests reach for.
PlayerTestRig buildPlayerTestLevel(eb::World& world);

// Registers the level as the scene "PlayerTest".
void registerPlayerTestScene(eb::World& world);

}  // namespace game
