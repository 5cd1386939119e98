#pragma once
// The navigation mesh of a scene file that asks for one ("navigation": {...}): its settings
// read from the file, and the mesh baked by the build loaded with the scene. A bake that is
// missing or no longer matches the scene's static geometry and settings is rebuilt, with one
// log line.
//
//   "navigation": {"agentRadius": 0.3, "agentHeight": 1.8, "maxClimb": 0.4, "maxSlope": 45,
//                  "cellSize": 0.3, "cellHeight": 0.1, "tileSize": 64}

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/navigation/Navigation.h"
#include "engine/scene/SceneFault.h"

namespace eb {

class World;

class SceneNavigation {
public:
    // Settings from the file's "navigation" object over the defaults; faults for bad members.
    static NavSettings read(const Json& settings, const std::string& file, std::vector<SceneFault>& faults);

    // Where the build puts the bake of a scene: <content root>/navmesh/<scene>.nav.
    static std::string bakedPath(const std::string& sceneName);

    // After the scene's objects are built: the bake in bakedFile when it matches, else a fresh
    // build. Returns how the mesh came.
    static Navigation::BakedLoad load(World& world, const std::string& sceneName, const NavSettings& settings,
                                      const std::string& bakedFile);

    // The build's step: builds the mesh of the scene in world and writes it to path.
    static bool bake(World& world, const NavSettings& settings, const std::string& path, std::string& error);
};

}  // namespace eb
