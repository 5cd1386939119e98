/*
 * Finds the scene folders, registers component classes and scene files with a world, and checks
 * the scene files for faults. scenesFolder picks one root and sceneFolders adds its test folder;
 * registration and checking both walk that list. Both also go through prepareWorld, so a check
 * knows the same component classes as the game.
 */
#include "app/SceneSetup.h"

#include <filesystem>

#include "engine/core/ContentFolder.h"
#include "engine/core/World.h"
#include "engine/render/TextureLibrary.h"
#include "engine/scene/EngineComponents.h"
#include "engine/scene/SceneFiles.h"
#include "game/GameComponents.h"

namespace app {

namespace {

// A folder beside the executable wins (an installed game), else the build's own.
std::string besideExecutable(const char* name, const char* builtIn) {
    std::error_code error;
    // If the link cannot be read, the path is empty and beside becomes a bare relative name;
    // testing error first keeps a folder in the current directory from being taken.
    const auto beside = std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / name;
    if (!error && std::filesystem::is_directory(beside, error)) return beside.string();
    return builtIn;
}

}  // namespace

std::string scenesFolder() {
    // A phone unpacks the scenes with the rest of the content.
    std::error_code error;
    const std::string packed = eb::contentFolder("scenes");
    if (std::filesystem::is_directory(packed, error)) return packed;
    return besideExecutable("scenes", EIGHTBOOKS_SCENES_DIR);
}

std::vector<std::string> sceneFolders(const std::string& scenes) {
    return {scenes, (std::filesystem::path(scenes) / "test").string()};
}

void prepareWorld(eb::World& /*world*/) {
    eb::registerEngineComponents();
    game::registerGameComponents();
}

void registerSceneFiles(eb::World& world) {
    prepareWorld(world);
    world.log.info(eb::contentInUse(scenesFolder()));  // a stray folder that takes over is seen
    for (const std::string& folder : sceneFolders()) eb::SceneFiles::registerAll(world, folder);
}

// Files and faults add up over both folders: 12 and 5 files with 3 faults print 17 scene files and
// 3 faults, and return 1.
int checkScenes(std::FILE* out, const std::string& scenes) {
    std::size_t files = 0, faults = 0;
    for (const std::string& folder : sceneFolders(scenes)) {
        files += eb::SceneFiles::paths(folder).size();
        const auto found = eb::SceneFiles::check(folder, [](eb::World& world) { prepareWorld(world); });
        for (const eb::SceneFault& fault : found) std::fprintf(out, "%s\n", fault.text().c_str());
        faults += found.size();
    }
    std::fprintf(out, "%zu scene files in %s: %s\n", files, scenes.c_str(),
                 faults == 0 ? "no faults" : (std::to_string(faults) + " faults").c_str());
    return faults == 0 ? 0 : 1;
}

}  // namespace app
