#pragma once
// A house of about the level's size made of the house's own templates, for the benchmarks:
// storeys of thirty rooms of 11.5 x 11.5, a door in each room's south wall, a wardrobe, cabinet
// or locker and a lamp in each, waypoints and the player rig. Two storeys make about a thousand
// objects, and each two more about a thousand again.

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Json.h"

namespace bench {

// templates: where the scene's folder finds content/scenes/templates ("templates/" from the
// scenes folder, "../templates/" from its test folder).
inline std::string generatedHouse(int storeys = 2, const std::string& templates = "templates/") {
    const auto v3 = [](float x, float y, float z) { return eb::Json::array({x, y, z}); };
    const auto wall = [&v3](const std::string& name, glm::vec3 p, glm::vec3 s) {
        return eb::Json{{"name", name}, {"template", "Wall"}, {"position", v3(p.x, p.y, p.z)}, {"scale", v3(s.x, s.y, s.z)}};
    };
    eb::Json objects = eb::Json::array();
    int waypoint = 0;
    for (int storey = 0; storey < storeys; ++storey) {
        const float y = static_cast<float>(storey) * 3.2f;
        eb::Json floor = {{"name", "Storey" + std::to_string(storey)}, {"children", eb::Json::array()}};
        for (int rx = 0; rx < 5; ++rx)
            for (int rz = 0; rz < 6; ++rz) {
                const float x = -20 + static_cast<float>(rx) * 11.5f;
                const float z = -40 + static_cast<float>(rz) * 11.5f;
                const std::string id = std::to_string(rx) + "_" + std::to_string(rz);
                eb::Json room = {{"name", "Room" + id}, {"position", v3(x, y, z)}, {"children", eb::Json::array()}};
                auto& c = room["children"];
                c.push_back({{"name", "Floor"}, {"template", "Floor"}, {"position", v3(0, -0.1f, 0)}, {"scale", v3(11.5f, 0.2f, 11.5f)}});
                c.push_back(wall("WallW", {-5.6f, 1.5f, 0}, {0.2f, 3, 11.5f}));
                c.push_back(wall("WallN", {0, 1.5f, 5.6f}, {11.5f, 3, 0.2f}));
                c.push_back(wall("WallS1", {-3.5f, 1.5f, -5.6f}, {4.5f, 3, 0.2f}));
                c.push_back(wall("WallS2", {3.5f, 1.5f, -5.6f}, {4.5f, 3, 0.2f}));
                c.push_back({{"name", "Door"}, {"template", "RoomDoor"}, {"position", v3(-0.5f, 0, -5.6f)}});
                const int kind = (rx + rz) % 3;
                c.push_back({{"name", "Furniture"},
                             {"template", kind == 0 ? "Wardrobe" : kind == 1 ? "Cabinet" : "Locker"},
                             {"position", v3(3, 0, 4.5f)}});
                c.push_back({{"name", "Lamp"}, {"position", v3(0, 2.6f, 0)},
                             {"components", eb::Json::array({{{"type", "PointLight"}, {"range", 6}}})}});
                floor["children"].push_back(room);
                if (storey == 0 && (rx * 6 + rz) % 2 == 0 && waypoint < 14)
                    objects.push_back({{"name", "Nav" + std::to_string(++waypoint)}, {"template", "Waypoint"}, {"position", v3(x, 0, z)}});
            }
        objects.push_back(floor);
    }
    objects.push_back({{"name", "Ground"}, {"tag", "Terrain"}, {"position", v3(14, -0.6f, -8)}, {"scale", v3(110, 1, 140)},
                       {"components", eb::Json::array({{{"type", "Collider"}}})}});
    objects.push_back({{"name", "PlayerSpawn"}, {"position", v3(0, 0.05f, -70)}});
    objects.push_back({{"name", "Player"}, {"template", "Player"}, {"position", v3(0, 1, -70)}});
    objects.push_back({{"name", "PlayerControls"}, {"template", "PlayerControls"}});
    const eb::Json scene = {{"include", eb::Json::array({templates + "house.json", templates + "player.json"})},
                            {"navigation", {{"agentRadius", 0.3}, {"cellSize", 0.3}}},
                            {"objects", objects}};
    return scene.dump(1);
}

}  // namespace bench
