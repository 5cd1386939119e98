#pragma once
// The game's scene files and built content in the app: where they are, their registration as
// the world's scenes, and --check-scenes.

#include <cstdio>
#include <string>

namespace eb {
class World;
}

namespace app {

std::string scenesFolder();   // content/scenes of the source tree
std::string contentFolder();  // the content the build made (sounds, pictures, baked meshes)

// The component classes by name, the content folders, and every scene file as a scene.
void prepareWorld(eb::World& world);
void registerSceneFiles(eb::World& world);

// Loads every scene file headless, prints each fault to out; the exit status (0: none).
int checkScenes(std::FILE* out);

}  // namespace app
