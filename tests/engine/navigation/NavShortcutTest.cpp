// The shortcut an agent takes every frame walks our ray over kept polygons; the ray must meet
// the polygons Detour's own raycast meets, and the corridor must come out as Detour's own
// optimizePathVisibility leaves it, to the last bit, or the agents would walk other ways than
// before. Corridors across the house of boxes (tile borders, doorways, the stairs), walked a
// step at a time, with rays fanned out all round from every step.

#include "engine/navigation/NavShortcut.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include <DetourPathCorridor.h>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/navigation/Navigation.h"
#include "engine/navigation/TiledNavMesh.h"
#include "engine/testing/TestScenes.h"
#include "tests/engine/navigation/NavHouseCorridors.h"

namespace eb {
namespace {

void copyCorridor(const dtPathCorridor& from, dtPathCorridor& to) {
    to.reset(from.getFirstPoly(), from.getPos());
    to.setCorridor(from.getTarget(), from.getPath(), from.getPathCount());
}

TEST(NavShortcutTest, TheRayAndTheShortcutAreDetoursOwnAllAlongCorridorsAcrossTheHouse) {
    World world;
    const std::vector<HouseCorridor> routes = houseCorridors(world);
    ASSERT_FALSE(routes.empty());
    TiledNavMesh& mesh = *world.system<Navigation>().meshIfBuilt();
    dtNavMeshQuery& query = mesh.query();
    const dtQueryFilter& filter = mesh.filter();
    NavShortcut shortcut;
    std::array<dtPolyRef, TiledNavMesh::kMaxPath> scratch{};
    long rays = 0, shortcuts = 0, changed = 0;
    for (const HouseCorridor& route : routes) {
        SCOPED_TRACE(route.name);
        dtPathCorridor theirs, ours;
        route.begin(theirs);
        ours.init(TiledNavMesh::kMaxPath);
        for (int step = 0; step < 2000; ++step) {
            const float* pos = theirs.getPos();
            // Rays every 15 degrees, as long as a shortcut's and a little longer.
            for (int k = 0; k < 24; ++k) {
                const float angle = static_cast<float>(k) * 0.2618f + 0.01f * static_cast<float>(step % 7);
                const float to[3] = {pos[0] + 10 * std::cos(angle), pos[1], pos[2] + 10 * std::sin(angle)};
                std::array<dtPolyRef, 32> ourVisited{}, theirVisited{};
                float ourT = -1, theirT = -1, normal[3];
                int theirCount = 0;
                const int ourCount = shortcut.raycast(theirs.getFirstPoly(), pos, to, mesh.mesh(), filter, ourVisited.data(), 32, ourT);
                query.raycast(theirs.getFirstPoly(), pos, to, &filter, &theirT, normal, theirVisited.data(), &theirCount, 32);
                ASSERT_EQ(ourCount, theirCount) << "step " << step << ", ray " << k;
                EXPECT_EQ(std::memcmp(&ourT, &theirT, sizeof(float)), 0) << "step " << step << ", ray " << k;
                EXPECT_EQ(std::memcmp(ourVisited.data(), theirVisited.data(), sizeof(dtPolyRef) * static_cast<std::size_t>(ourCount)), 0);
                ++rays;
            }

            std::array<float, 12> next{};
            std::array<unsigned char, 4> flags{};
            std::array<dtPolyRef, 4> polys{};
            const int n = theirs.findCorners(next.data(), flags.data(), polys.data(), 4, &query, &filter);
            if (n == 0) break;
            const glm::vec3 at{pos[0], pos[1], pos[2]};
            glm::vec3 way = glm::vec3(next[0], next[1], next[2]) - at;
            way.y = 0;
            const float len = std::sqrt(way.x * way.x + way.z * way.z);
            if (len < 0.05f && (flags[0] & DT_STRAIGHTPATH_END)) break;

            // The shortcut both ways, from the same corridor; they must agree to the bit.
            copyCorridor(theirs, ours);
            const float* towards = &next[3 * std::min(1, n - 1)];
            const int before = theirs.getPathCount();
            const dtPolyRef firstBefore = theirs.getPath()[std::min(1, before - 1)];
            theirs.optimizePathVisibility(towards, 9, &query, &filter);
            shortcut.apply(ours, towards, 9, mesh.mesh(), filter, TiledNavMesh::kMaxPath, scratch.data());
            ASSERT_EQ(ours.getPathCount(), theirs.getPathCount()) << "step " << step;
            EXPECT_EQ(std::memcmp(ours.getPath(), theirs.getPath(), sizeof(dtPolyRef) * static_cast<std::size_t>(ours.getPathCount())), 0)
                << "step " << step;
            EXPECT_EQ(std::memcmp(ours.getTarget(), theirs.getTarget(), sizeof(float) * 3), 0);
            ++shortcuts;
            if (theirs.getPathCount() != before || theirs.getPath()[std::min(1, before - 1)] != firstBefore) ++changed;

            // A tenth of a unit towards the next corner.
            const glm::vec3 target = at + way * (std::min(len, 0.1f) / std::max(len, 1e-6f));
            ASSERT_TRUE(theirs.movePosition(&target.x, &query, &filter));
        }
    }
    EXPECT_GT(rays, 10000);    // the walks went somewhere
    EXPECT_GT(changed, 5);     // and took shortcuts on the way, not only left the corridor alone
    EXPECT_GT(shortcuts, changed);
}

}  // namespace
}  // namespace eb
