#pragma once
// The game's scenes as files: every <folder>/*.json is a scene named by its file name
// ("Menu.json" is the scene "Menu"). Template files live in sub-folders and are included by
// the scenes that use them.
//
//   SceneFiles::registerAll(world, "content/scenes");
//   world.scenes.loadNow("Boot");

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/SceneLoader.h"

namespace eb {

class World;

class SceneFiles {
public:
    // The scene files, sorted: every *.json entry, also one that is not a readable file (a
    // folder, a device), which then loads as a fault naming what it is.
    static std::vector<std::string> paths(const std::string& folder);
    static std::string sceneName(const std::string& path);            // "Menu" for ".../Menu.json"

    // Registers each file as a scene. A load reads the file (once per run), builds it and its
    // navigation mesh; a file with faults logs each and builds nothing.
    static void registerAll(World& world, const std::string& folder);

    // Reads and builds one scene file now, with its navigation mesh.
    static SceneBuild load(World& world, const std::string& path);
    static SceneBuild load(World& world, const SceneFile& file, const std::string& sceneName);

    // Every scene file built in a fresh world each (made ready by prepare), every fault of
    // each. For --check-scenes and the tests.
    static std::vector<SceneFault> check(const std::string& folder, const std::function<void(World&)>& prepare);
};

}  // namespace eb
