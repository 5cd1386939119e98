// bake_navmesh: builds the navigation mesh of every scene file that asks for one and writes it
// where the game loads it from (<content>/navmesh/<Scene>.nav). Run by the build whenever a
// scene file changes. A scene with faults is skipped with its faults printed: the game then
// rebuilds its mesh when it loads, and --check-scenes names the faults.

#include <cstdio>
#include <string>
#include <vector>

#include "app/SceneSetup.h"
#include "engine/core/World.h"
#include "engine/scene/SceneFiles.h"
#include "engine/scene/SceneNavigation.h"

int main(int argc, char** argv) {
    const std::string scenes = argc > 1 ? argv[1] : app::scenesFolder();
    std::vector<std::string> paths;
    for (const std::string& folder : app::sceneFolders(scenes)) {
        const std::vector<std::string> inFolder = eb::SceneFiles::paths(folder);
        paths.insert(paths.end(), inFolder.begin(), inFolder.end());
    }
    int baked = 0;
    for (const std::string& path : paths) {
        const eb::SceneFile file = eb::SceneFile::read(path);
        if (!file.navigation) continue;
        const std::string name = eb::SceneFiles::sceneName(path);
        eb::World world;
        app::prepareWorld(world);
        std::vector<eb::SceneFault> faults;
        const eb::NavSettings settings = eb::SceneNavigation::read(*file.navigation, file.file, faults);
        eb::SceneBuild built = eb::SceneLoader::build(world, file);
        faults.insert(faults.end(), built.faults.begin(), built.faults.end());
        if (!faults.empty()) {
            for (const eb::SceneFault& f : faults) std::fprintf(stderr, "%s\n", f.text().c_str());
            std::fprintf(stderr, "bake_navmesh: %s skipped: the scene has faults\n", name.c_str());
            continue;
        }
        const std::string out = eb::SceneNavigation::bakedPath(name);
        std::string error;
        if (!eb::SceneNavigation::bake(world, settings, out, error)) {
            for (const eb::LogLine& line : world.log.lines())
                if (line.level == eb::LogLevel::Error) std::fprintf(stderr, "%s\n", line.text.c_str());
            std::fprintf(stderr, "bake_navmesh: %s: %s\n", name.c_str(), error.c_str());
            continue;
        }
        std::printf("bake_navmesh: %s -> %s\n", name.c_str(), out.c_str());
        ++baked;
    }
    std::printf("bake_navmesh: %d navigation meshes baked\n", baked);
    return 0;
}
