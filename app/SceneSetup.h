#pragma once
// The game's scene files and built content in the app: where they are, their registration as
// the world's scenes, and --check-scenes. The test and demo scenes lie in the scenes' "test"
// folder and are scenes like the others ("test/PlayerTest.json" is the scene "PlayerTest").

#include <cstdio>
#include <string>
#include <vector>

namespace eb {
class World;
}

namespace app {

std::string scenesFolder();   // the content's scenes (a phone), beside the executable, or the source tree's
// The folders whose *.json are scenes: the scenes folder and its "test" folder
std::vector<std::string> sceneFolders(const std::string& scenes = scenesFolder());

// The component classes by name, and every scene file as a scene.
void prepareWorld(eb::World& world);
void registerSceneFiles(eb::World& world);

// Loads every scene file headless, prints each fault to out; the exit status (0: none).
int checkScenes(std::FILE* out, const std::string& scenes = scenesFolder());

}  // namespace app
