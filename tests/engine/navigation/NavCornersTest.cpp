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

namespace eb {
namespace {

TEST(NavCornersTest, TheCornersAreDetoursOwnAllAlongCorridorsAcrossTheHouse) {
    World world;
    Navigation& nav = world.system<Navigation>();
    ASSERT_TRUE(loadScene(world, "test/NavHouse").ok());
    ASSERT_TRUE(nav.build());
    TiledNavMesh& mesh = *nav.meshIfBuilt();
    dtNavMeshQuery& query = mesh.query();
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
    NavCorners corners;
    long compared = 0;
    for (const Walk& w : walks) {
        SCOPED_TRACE(std::string(w.from) + " to " + w.to);
        glm::vec3 start{}, end{};
        const dtPolyRef startRef = mesh.nearest(room(w.from) + w.offset, mesh.destinationReach(), start);
        const dtPolyRef endRef = mesh.nearest(room(w.to), mesh.destinationReach(), end);
        ASSERT_TRUE(startRef && endRef);
        std::array<dtPolyRef, TiledNavMesh::kMaxPath> path{};
        int count = 0;
        query.findPath(startRef, endRef, &start.x, &end.x, &mesh.filter(), path.data(), &count, TiledNavMesh::kMaxPath);
        ASSERT_GT(count, 1);
        dtPathCorridor corridor;
        corridor.init(TiledNavMesh::kMaxPath);
        corridor.reset(startRef, &start.x);
        corridor.setCorridor(&end.x, path.data(), count);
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
