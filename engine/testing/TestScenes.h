#pragma once
// The source tree's scene files for tests and benchmarks, named by their path under
// content/scenes without ".json" ("test/PlayerTest", "Scene"). The engine's component classes
// are registered here; a scene with the game's behaviours needs game::registerGameComponents()
// first (the engine cannot name them).
//
//   game::registerGameComponents();
//   const eb::SceneBuild built = eb::loadScene(t.world, "test/PlayerTest");
//   ASSERT_TRUE(built.ok()) << eb::faultsText(built);
//
// A fixture of a few lines is a scene text; its includes resolve from content/scenes/test, as a
// test scene file's do:
//
//   eb::loadSceneText(t.world, R"({"include": ["../templates/house.json"], "objects": [
//       {"name": "Floor", "template": "Floor", "scale": [10, 0.2, 10]}]})");

#include <string>
#include <string_view>

#include "engine/scene/SceneLoader.h"

namespace eb {

class World;

std::string sourceScenesFolder();              // <source>/content/scenes
std::string scenePath(std::string_view name);  // <source>/content/scenes/<name>.json

// Loads the scene now, as the world's scenes load one (the scene before it goes), with its
// navigation mesh; each fault is logged too. The scene stays registered by its name.
SceneBuild loadScene(World& world, std::string_view name);
SceneBuild loadSceneText(World& world, std::string_view json, std::string_view sceneName = "Fixture");

// Every scene file, of content/scenes and its test folder, as a scene by its name, as the app
// registers them; for tests that load scenes by name (a death that returns to "Menu").
void registerScenes(World& world);

std::string faultsText(const SceneBuild& built);  // one fault a line, for an assertion's message

}  // namespace eb
