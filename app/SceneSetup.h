#pragma once
// The game's scene files and built content in the app: where they are, their registration as
// the world's scenes, and --check-scenes.

#include <cstdio>
#include <string>

namespace eb {
class World;
}

namespace app {

std::string scenesFolder();   // the content's scenes (a phone), beside the executable, or the source tree's

// The component classes by name, and every scene file as a scene.
void prepareWorld(eb::World& world);
void registerSceneFiles(eb::World& world);

// Loads every scene file headless, prints each fault to out; the exit status (0: none).
int checkScenes(std::FILE* out);

}  // namespace app
