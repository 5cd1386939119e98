// Loading scenes from their files: the file read and made plain, the objects built, the
// physics world made (the first frame) and the navigation mesh loaded from its bake. The
// level is the house when its file exists, else a generated house of about the same size made
// of the house's own templates: two storeys of rooms with doors, wardrobes, cabinets and
// lockers, waypoints and the player rig.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "engine/core/ContentFolder.h"
#include "engine/core/Json.h"
#include "engine/navigation/Navigation.h"
#include "engine/scene/EngineComponents.h"
#include "engine/scene/SceneFiles.h"
#include "engine/scene/SceneNavigation.h"
#include "engine/testing/TestWorld.h"
#include "game/GameComponents.h"
#include "engine/testing/SourceTree.h"
#include "bench/scene/GeneratedHouse.h"

namespace {

namespace fs = std::filesystem;

const fs::path kScenes = eb::testing::sourceTree() / "content" / "scenes";

// A folder with the level (the house, or the generated one) and the menu, and the level's bake.
struct Content {
    fs::path folder = fs::temp_directory_path() / ("eightbooks-scene-bench-" + std::to_string(::getpid()));
    std::string level;
    std::size_t objects = 0;

    Content() {
        eb::registerEngineComponents();
        game::registerGameComponents();
        fs::remove_all(folder);
        fs::create_directories(folder / "scenes" / "templates");
        fs::create_directories(folder / "content");
        for (const auto& entry : fs::directory_iterator(kScenes / "templates"))
            fs::copy_file(entry.path(), folder / "scenes" / "templates" / entry.path().filename());
        fs::copy_file(kScenes / "Menu.json", folder / "scenes" / "Menu.json");
        if (fs::exists(kScenes / "Scene.json")) {
            fs::copy_file(kScenes / "Scene.json", folder / "scenes" / "Scene.json");
            level = "the house (Scene.json)";
        } else {
            std::ofstream(folder / "scenes" / "Scene.json") << bench::generatedHouse();
            level = "a generated house";
        }
        // The bake goes to a content root of its own; the scenes' sounds come from the build's.
        for (const char* kind : {"sounds", "textures", "meshes"})
            if (fs::exists(fs::path(eb::contentFolder(kind))))
                fs::create_directory_symlink(fs::absolute(eb::contentFolder(kind)), folder / "content" / kind);
        eb::setContentRoot((folder / "content").string());
        eb::TestWorld t;
        const eb::SceneFile file = eb::SceneFile::read((folder / "scenes" / "Scene.json").string());
        const eb::SceneBuild built = eb::SceneLoader::build(t.world, file);
        objects = built.objectCount;
        std::vector<eb::SceneFault> faults;
        std::string error;
        if (!built.ok() || !file.navigation ||
            !eb::SceneNavigation::bake(t.world, eb::SceneNavigation::read(*file.navigation, file.file, faults),
                                       eb::SceneNavigation::bakedPath("Scene"), error))
            level += " (NOT BAKED: " + (built.ok() ? error : built.faults.front().text()) + ")";
    }
    ~Content() { fs::remove_all(folder); }
};

Content& content() {
    static Content c;
    return c;
}

// Each iteration loads the scene afresh, as the game does when it moves between scenes.
void loadScene(benchmark::State& state, const char* name) {
    Content& c = content();
    eb::TestWorld t;
    eb::SceneFiles::registerAll(t.world, (c.folder / "scenes").string());
    t.world.scenes.loadNow(name);  // the file is read once per run; each load below reads it too
    for (auto _ : state) {
        t.world.scenes.loadNow(name);
        t.world.step();  // the physics world is made at the first step
    }
    state.counters["objects"] = static_cast<double>(t.world.objectCount());
    state.counters["rebuilt_nav"] = t.world.log.count("rebuilt it");
    state.counters["faults"] = t.world.log.count("was not built");
    if (std::string(name) == "Scene") state.SetLabel(c.level);
}

// The first load of a run: the file read and made plain as well.
void loadSceneFromFile(benchmark::State& state, const char* name) {
    Content& c = content();
    const std::string path = (c.folder / "scenes" / (std::string(name) + ".json")).string();
    for (auto _ : state) {
        state.PauseTiming();  // a fresh world each time; making and ending it is not part of a load
        auto t = std::make_unique<eb::TestWorld>();
        state.ResumeTiming();
        const eb::SceneBuild built = eb::SceneFiles::load(t->world, path);
        t->world.sceneBuilt();
        t->world.step();
        benchmark::DoNotOptimize(built.objectCount);
        state.PauseTiming();
        t.reset();
        state.ResumeTiming();
    }
}

void BM_LoadLevel(benchmark::State& state) { loadScene(state, "Scene"); }
void BM_LoadLevelFromFile(benchmark::State& state) { loadSceneFromFile(state, "Scene"); }
void BM_LoadMenu(benchmark::State& state) { loadScene(state, "Menu"); }
void BM_LoadMenuFromFile(benchmark::State& state) { loadSceneFromFile(state, "Menu"); }
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLevelFromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadMenu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadMenuFromFile)->Unit(benchmark::kMillisecond);

}  // namespace
