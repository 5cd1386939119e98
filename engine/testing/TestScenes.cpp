#include "engine/testing/TestScenes.h"

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/World.h"
#include "engine/scene/EngineComponents.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneFiles.h"
#include "engine/testing/SourceTree.h"

namespace eb {

namespace {

SceneBuild logged(World& world, SceneBuild built) {
    for (const SceneFault& fault : built.faults) world.log.error(fault.text());
    return built;
}

// Loads through the world's scenes, as the app does (the old scene goes, the systems and the
// created callbacks see the load, the scene is the active one), and keeps the scene registered
// under its name so that a test may load it again.
SceneBuild loadAs(World& world, const std::string& name, const std::function<SceneBuild(World&)>& build) {
    registerEngineComponents();
    SceneBuild result;
    world.scenes.add(name, [&result, &build](World& w) { result = logged(w, build(w)); });
    world.scenes.loadNow(name);
    world.scenes.add(name, [build](World& w) { logged(w, build(w)); });
    return result;
}

}  // namespace

std::string sourceScenesFolder() { return (testing::sourceTree() / "content" / "scenes").string(); }

std::string scenePath(std::string_view name) {
    return (std::filesystem::path(sourceScenesFolder()) / (std::string(name) + ".json")).string();
}

SceneBuild loadScene(World& world, std::string_view name) {
    const std::string path = scenePath(name);
    return loadAs(world, SceneFiles::sceneName(path), [path](World& w) { return SceneFiles::load(w, path); });
}

SceneBuild loadSceneText(World& world, std::string_view json, std::string_view sceneName) {
    const std::string folder = (std::filesystem::path(sourceScenesFolder()) / "test").string();
    auto file = std::make_shared<const SceneFile>(SceneFile::parse(json, std::string(sceneName) + " (scene text)", folder));
    const std::string name(sceneName);
    return loadAs(world, name, [file, name](World& w) { return SceneFiles::load(w, *file, name); });
}

void registerScenes(World& world) {
    registerEngineComponents();
    SceneFiles::registerAll(world, sourceScenesFolder());
    SceneFiles::registerAll(world, (std::filesystem::path(sourceScenesFolder()) / "test").string());
}

std::string faultsText(const SceneBuild& built) {
    std::string text;
    for (const SceneFault& fault : built.faults) text += fault.text() + "\n";
    return text;
}

}  // namespace eb
