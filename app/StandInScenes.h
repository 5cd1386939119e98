#pragma once
// Small scenes built in code until the game's own scenes exist: a boot scene that turns a
// few objects in the demo room, so the runner has a frame to measure and the window something
// to show, and the demo room alone ("Demo").

namespace eb {
class World;
}

namespace app {

void registerStandInScenes(eb::World& world);

}  // namespace app
