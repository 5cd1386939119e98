#pragma once
// Small scenes built in code until the game's own scenes exist: a boot scene that turns a
// few objects, so the runner has a frame to measure.

namespace eb {
class World;
}

namespace app {

void registerStandInScenes(eb::World& world);

}  // namespace app
