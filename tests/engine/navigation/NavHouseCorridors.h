#pragma once
// Corridors across the house of boxes (tile borders, doorways, the stairs), from the middle and
// from off the middle of rooms, as Detour plans them: what the tests that hold our navigation
// to Detour's own walk along.

#include <array>
#include <string>
#include <vector>

#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/navigation/Navigation.h"
#include "engine/navigation/TiledNavMesh.h"
#include "engine/testing/TestScenes.h"

namespace eb {

struct HouseCorridor {
    std::string name;  // "RoomG00 to RoomG44"
    dtPolyRef startRef = 0;
    glm::vec3 start{}, end{};
    std::vector<dtPolyRef> path;

    // A corridor at the start of the route.
    void begin(dtPathCorridor& corridor) const {
        corridor.init(TiledNavMesh::kMaxPath);
        corridor.reset(startRef, &start.x);
        corridor.setCorridor(&end.x, path.data(), static_cast<int>(path.size()));
    }
};

// Loads the house into the world and plans its routes; empty (with a failure) if it cannot.
inline std::vector<HouseCorridor> houseCorridors(World& world) {
    Navigation& nav = world.system<Navigation>();
    if (!loadScene(world, "test/NavHouse").ok() || !nav.build()) {
        ADD_FAILURE() << "the house of boxes did not build";
        return {};
    }
    TiledNavMesh& mesh = *nav.meshIfBuilt();
    const auto room = [&](const char* name) { return world.find(name)->transform.position(); };
    struct Walk {
        const char* from;
        const char* to;
        glm::vec3 offset;  // from the room's middle, so the first portal is met at another angle
    };
    const Walk walks[] = {
        {"RoomG00", "RoomG44", {0, 0, 0}},       {"RoomG44", "RoomG00", {0.7f, 0, -0.4f}},
        {"RoomG04", "RoomG40", {-0.5f, 0, 0.5f}}, {"RoomG22", "RoomU22", {0, 0, 0}},
        {"RoomU03", "RoomG31", {0.3f, 0, 0.8f}}, {"RoomG12", "RoomG13", {0, 0, 0}},
    };
    std::vector<HouseCorridor> corridors;
    for (const Walk& w : walks) {
        HouseCorridor c;
        c.name = std::string(w.from) + " to " + w.to;
        c.startRef = mesh.nearest(room(w.from) + w.offset, mesh.destinationReach(), c.start);
        const dtPolyRef endRef = mesh.nearest(room(w.to), mesh.destinationReach(), c.end);
        std::array<dtPolyRef, TiledNavMesh::kMaxPath> path{};
        int count = 0;
        if (c.startRef && endRef)
            mesh.query().findPath(c.startRef, endRef, &c.start.x, &c.end.x, &mesh.filter(), path.data(), &count,
                                  TiledNavMesh::kMaxPath);
        EXPECT_GT(count, 1) << c.name << ": no route";
        c.path.assign(path.begin(), path.begin() + count);
        corridors.push_back(std::move(c));
    }
    return corridors;
}

}  // namespace eb
