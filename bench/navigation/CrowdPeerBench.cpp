// Our agents beside Detour's own crowd (dtCrowd), in the same run, on the same navigation mesh
// of the level-sized house of boxes (test/NavHouse.json), with the same agents (radius, speed,
// acceleration), the same starting points and the same patrol rounds. One iteration is one
// frame of every agent.
//
// Both sides do the same work each frame for each agent: follow a path corridor (its next
// corners, a shortcut towards the corner after next when it can be seen within 30 radii, a move
// along the mesh surface), speed up and slow down within the acceleration, and plan a new path
// when the agent comes within 0.4 of its round point (the same arrival rule on both sides, so
// both plan as many paths; "arrivals" counts them per thousand frames). dtCrowd runs with only
// its path shortcut on: no turn anticipation, no re-optimising of the path's topology, no
// obstacle avoidance or separation, and a neighbour and wall range of zero, so it gathers no
// neighbours and no walls and resolves no collisions.
//
// What still differs: dtCrowd plans through its queue (sliced searches over the next frames)
// and looks four corners ahead; ours plans at once, looks up to sixteen corners ahead for its
// remaining distance, and brakes to stand exactly at the end. dtCrowd still fills its neighbour
// grid and asks for the walls of the polygon under each agent every frame (there is no switch).
//
//   build/default/bench/CrowdPeerBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/navigation/NavHouse.h"
#include "engine/core/World.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/navigation/TiledNavMesh.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kArrived = 0.4f;  // flat distance at which an agent takes its next round point
constexpr int kRounds = 4;

using House = bench::NavHouse;

// Agent i starts in one ground-floor room and walks round four others.
glm::vec3 start(const House& house, int i) { return house.room(i % 5, (i / 5) % 5); }
glm::vec3 round(const House& house, int i, int k) { return house.room((i + 2 * k + 1) % 5, (i * 3 + k + 2) % 5); }

float flatDistance(glm::vec3 a, glm::vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

struct Walker {
    float radius = 0.3f, height = 1.8f, speed = 3.5f, acceleration = 8;
};

void BM_OurAgents(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    House house;
    const Walker w;
    std::vector<eb::NavAgent*> agents;
    std::vector<int> next(static_cast<std::size_t>(count), 0);
    for (int i = 0; i < count; ++i) {
        auto& o = house.world.create("Walker");
        o.transform.setPosition(start(house, i));
        auto& a = o.add<eb::NavAgent>();
        a.speed = w.speed;
        a.acceleration = w.acceleration;
        a.setDestination(round(house, i, 0));
        agents.push_back(&a);
    }
    long arrivals = 0;
    for (auto _ : state) {
        house.nav.afterFrame(kFrame);
        for (int i = 0; i < count; ++i) {
            auto& k = next[static_cast<std::size_t>(i)];
            if (flatDistance(agents[static_cast<std::size_t>(i)]->transform().position(), round(house, i, k)) < kArrived) {
                k = (k + 1) % kRounds;
                agents[static_cast<std::size_t>(i)]->setDestination(round(house, i, k));
                ++arrivals;
            }
        }
    }
    state.counters["agents"] = count;
    state.counters["arrivals"] = benchmark::Counter(1000.0 * static_cast<double>(arrivals), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OurAgents)->Arg(1)->Arg(8)->Arg(32)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_DetourCrowd(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    House house;
    const Walker w;
    eb::TiledNavMesh* mesh = house.nav.meshIfBuilt();
    if (!mesh) {
        state.SkipWithError("no navigation mesh");
        return;
    }
    std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd(dtAllocCrowd(), dtFreeCrowd);
    if (!crowd->init(count, w.radius, &mesh->mesh())) {
        state.SkipWithError("dtCrowd did not start");
        return;
    }
    dtCrowdAgentParams params{};
    params.radius = w.radius;
    params.height = w.height;
    params.maxAcceleration = w.acceleration;
    params.maxSpeed = w.speed;
    params.collisionQueryRange = 0;  // no neighbours, no walls, no collisions: ours has none
    params.pathOptimizationRange = w.radius * 30;
    params.updateFlags = DT_CROWD_OPTIMIZE_VIS;
    params.obstacleAvoidanceType = 0;
    params.separationWeight = 0;

    const dtNavMeshQuery* query = crowd->getNavMeshQuery();
    const auto target = [&](int index, glm::vec3 point) {
        dtPolyRef ref = 0;
        float nearest[3];
        const float p[3] = {point.x, point.y, point.z};
        query->findNearestPoly(p, crowd->getQueryExtents(), crowd->getFilter(0), &ref, nearest);
        crowd->requestMoveTarget(index, ref, nearest);
    };
    std::vector<int> ids, next(static_cast<std::size_t>(count), 0);
    for (int i = 0; i < count; ++i) {
        const glm::vec3 s = start(house, i);
        const float p[3] = {s.x, s.y, s.z};
        ids.push_back(crowd->addAgent(p, &params));
        if (ids.back() < 0) {
            state.SkipWithError("dtCrowd refused an agent");
            return;
        }
        target(ids.back(), round(house, i, 0));
    }
    long arrivals = 0;
    for (auto _ : state) {
        crowd->update(kFrame, nullptr);
        for (int i = 0; i < count; ++i) {
            const float* p = crowd->getAgent(ids[static_cast<std::size_t>(i)])->npos;
            auto& k = next[static_cast<std::size_t>(i)];
            if (flatDistance({p[0], p[1], p[2]}, round(house, i, k)) < kArrived) {
                k = (k + 1) % kRounds;
                target(ids[static_cast<std::size_t>(i)], round(house, i, k));
                ++arrivals;
            }
        }
    }
    state.counters["agents"] = count;
    state.counters["arrivals"] = benchmark::Counter(1000.0 * static_cast<double>(arrivals), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DetourCrowd)->Arg(1)->Arg(8)->Arg(32)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
