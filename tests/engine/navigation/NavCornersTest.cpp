// The corners an agent steers by come from our funnel over kept portals; they must be Detour's
// own (dtPathCorridor::findCorners) to the last bit, or the agents would walk other ways than
// before. Corridors across the house of boxes (tile borders, doorways, the stairs), walked a
// step at a time, from the middle and from off the middle of each room.

#include "engine/navigation/NavCorners.h"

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

TEST(NavCornersTest, TheCornersAreDetoursOwnAllAlongCorridorsAcrossTheHouse) {
    World world;
    const std::vector<HouseCorridor> routes = houseCorridors(world);
    ASSERT_FALSE(routes.empty());
    TiledNavMesh& mesh = *world.system<Navigation>().meshIfBuilt();
    dtNavMeshQuery& query = mesh.query();
    NavCorners corners;
    long compared = 0;
    for (const HouseCorridor& route : routes) {
        SCOPED_TRACE(route.name);
        dtPathCorridor corridor;
        route.begin(corridor);
        corners.forget();
        for (int step = 0; step < 2000; ++step) {
            for (const int most : {4, 16}) {
                std::array<float, 48> ours{}, theirs{};
                std::array<unsigned char, 16> ourFlags{}, theirFlags{};
                std::array<dtPolyRef, 16> ourPolys{}, theirPolys{};
                const int n = corners.find(corridor, mesh.mesh(), query, mesh.filter(), ours.data(), ourFlags.data(),
                                           ourPolys.data(), most);
                const int m = corridor.findCorners(theirs.data(), theirFlags.data(), theirPolys.data(), most, &query,
                                                   &mesh.filter());
                ASSERT_EQ(n, m) << "step " << step;
                EXPECT_EQ(std::memcmp(ours.data(), theirs.data(), sizeof(float) * 3 * static_cast<std::size_t>(n)), 0)
                    << "step " << step;
                EXPECT_EQ(std::memcmp(ourFlags.data(), theirFlags.data(), static_cast<std::size_t>(n)), 0);
#if defined(__x86_64__)
                // Where the funnel's sides are exactly in line, Detour's arm64 build (fused
                // multiply-adds) may take the other side: the same corner, another polygon's ref.
                EXPECT_EQ(std::memcmp(ourPolys.data(), theirPolys.data(), sizeof(dtPolyRef) * static_cast<std::size_t>(n)), 0);
#endif
                ++compared;
            }
            std::array<float, 12> next{};
            std::array<unsigned char, 4> flags{};
            std::array<dtPolyRef, 4> polys{};
            const int n = corridor.findCorners(next.data(), flags.data(), polys.data(), 4, &query, &mesh.filter());
            if (n == 0) break;
            // A tenth of a unit towards the next corner, and the shortcut an agent takes.
            const glm::vec3 pos{corridor.getPos()[0], corridor.getPos()[1], corridor.getPos()[2]};
            glm::vec3 way = glm::vec3(next[0], next[1], next[2]) - pos;
            way.y = 0;
            const float len = std::sqrt(way.x * way.x + way.z * way.z);
            if (len < 0.05f && (flags[0] & DT_STRAIGHTPATH_END)) break;
            corridor.optimizePathVisibility(&next[3 * std::min(1, n - 1)], 9, &query, &mesh.filter());
            const glm::vec3 target = pos + way * (std::min(len, 0.1f) / std::max(len, 1e-6f));
            ASSERT_TRUE(corridor.movePosition(&target.x, &query, &mesh.filter()));
        }
    }
    EXPECT_GT(compared, 1000);  // the walks went somewhere
}

}  // namespace
}  // namespace eb
