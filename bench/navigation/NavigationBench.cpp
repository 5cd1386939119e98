// Navigation on the level-sized house of boxes, test/NavHouse.json (100 x 125, two storeys,
// about 300 boxes): building the mesh, one carving switch until its tiles are rebuilt, one agent's update.
// Goals: build < 50 ms, carving switch < 0.5 ms, agent update < 20 us.
//
//   build/default/bench/NavigationBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/navigation/NavHouse.h"
#include "engine/core/World.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/navigation/Navigation.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

using House = bench::NavHouse;

void BM_NavMeshBuild(benchmark::State& state) {
    House house;
    for (auto _ : state) benchmark::DoNotOptimize(house.nav.build());
    state.counters["tiles"] = static_cast<double>(house.nav.tileCount());
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

void BM_CarvingSwitch(benchmark::State& state) {
    House house;
    // A door stop in a ground-floor doorway between two middle rooms.
    const glm::vec3 door = house.middleDoorway;
    auto& stop = house.world.create("DoorStop").add<eb::NavObstacle>();
    stop.transform().setPosition(door + glm::vec3(0, 1, 0));
    stop.size = {0.4f, 2, 1.6f};  // across the doorway, 1.6 wide, in a wall along z
    house.nav.afterFrame(kFrame);
    for (auto _ : state) {
        stop.carving = !stop.carving;
        house.nav.afterFrame(kFrame);  // applies the switch and rebuilds the touched tiles
    }
    if (house.nav.isOnMesh(door) == stop.carving) state.SkipWithError("the carving did not follow the switch");
}
BENCHMARK(BM_CarvingSwitch)->Unit(benchmark::kMicrosecond);

// One agent patrolling between far rooms on both storeys, planning a new path at each arrival.
void BM_AgentPatrol(benchmark::State& state) {
    House house;
    auto& walker = house.world.create("Mother");
    walker.transform.setPosition(house.room(0, 0));
    auto& agent = walker.add<eb::NavAgent>();
    const glm::vec3 rounds[] = {house.room(4, 4), house.room(2, 3, 1),
                                house.room(4, 0), house.room(0, 4, 1)};
    int next = 0;
    int arrivals = 0;
    agent.setDestination(rounds[0]);
    for (auto _ : state) {
        house.nav.afterFrame(kFrame);
        if (!agent.pathPending() && agent.velocity() == glm::vec3(0)) {
            next = (next + 1) % 4;
            agent.setDestination(rounds[next]);
            ++arrivals;
        }
    }
    state.counters["arrivals"] = arrivals;
}
BENCHMARK(BM_AgentPatrol)->Unit(benchmark::kMicrosecond);

// One agent chasing a target that moves every frame (the destination is set every frame).
void BM_AgentChase(benchmark::State& state) {
    House house;
    auto& walker = house.world.create("Baby");
    walker.transform.setPosition(house.room(1, 1));
    auto& agent = walker.add<eb::NavAgent>();
    agent.stoppingDistance = 1.5f;
    const glm::vec3 center = house.room(2, 2);
    float angle = 0;
    for (auto _ : state) {
        angle += 0.01f;
        agent.setDestination(center + glm::vec3(30 * std::cos(angle), 0, 30 * std::sin(angle)));
        house.nav.afterFrame(kFrame);
    }
}
BENCHMARK(BM_AgentChase)->Unit(benchmark::kMicrosecond);

}  // namespace
