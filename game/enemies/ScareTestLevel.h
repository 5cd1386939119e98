#pragma once
// The player test level with the scares, the flashlight button and the map button: walk left
// into the giant head's area, right into the flying mother's, and past the washing machine
// whose hatch shows the head. The flashlight button (lower right) switches the darkness, the
// map button (upper right) unfolds the map and stops the game. Tests and
// `eightbooks --scene ScareTest` use it.

#include "game/player/PlayerTestLevel.h"

namespace eb {
class World;
class SceneObject;
}

namespace game {

class FlashlightButton;
class pressMapButton;

inline constexpr const char* kScareTestScene = "ScareTest";

struct ScareTestRig {
    PlayerTestRig player;
    eb::SceneObject* bigHeadArea = nullptr;
    eb::SceneObject* momFlyArea = nullptr;
    eb::SceneObject* washerArea = nullptr;
    FlashlightButton* flashlightButton = nullptr;
    pressMapButton* mapButton = nullptr;
};

// Builds the level into the world; returns the parts tests reach for.
ScareTestRig buildScareTestLevel(eb::World& world);

// Registers the level as the scene "ScareTest".
void registerScareTestScene(eb::World& world);

}  // namespace game
