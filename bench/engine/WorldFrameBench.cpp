// One frame of a world with many trivial behaviours: the fixed cost the engine adds per frame.
// And a frame of a generated house where nothing moves (the player stands, no enemy): what the
// frame costs for what stands still. Two, four and eight storeys give about 1,000, 2,000 and
// 4,000 objects; each run after the smallest prints the slope from it, the cost of one more
// standing object (goals: the two-storey house at most 8 us, the slope at most 5 ns).
//
//   build/default/bench/WorldFrameBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <ctime>
#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include <benchmark/benchmark.h>

#include "app/GameSetup.h"
#include "bench/scene/GeneratedHouse.h"
#include "engine/core/World.h"
#include "engine/testing/TestScenes.h"
#include "engine/testing/TestWorld.h"

namespace {

class Counter : public eb::Behaviour {
public:
    int frames = 0;
    void frame() override { ++frames; }
};

void BM_FrameOfTrivialBehaviours(benchmark::State& state) {
    eb::TestWorld t;
    for (int i = 0; i < state.range(0); ++i) t.world.create("Object").add<Counter>();
    t.step();  // created and scene start
    for (auto _ : state) t.world.step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfTrivialBehaviours)->Arg(1000)->Unit(benchmark::kMicrosecond);

// CPU time, as the benchmark's own column: other work on the machine does not count.
double threadNanos() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// The smallest house's objects and frame time, for the slope of the larger ones.
std::map<long, std::pair<double, double>>& idleRuns() {
    static std::map<long, std::pair<double, double>> runs;
    return runs;
}

void BM_IdleHouseFrame(benchmark::State& state) {
    const int storeys = static_cast<int>(state.range(0));
    eb::World world;
    world.time.fixedFrameTime = 1.0f / 60.0f;
    world.random.seed(1);
    app::setUpGame(world);  // the game's own world: its immediate-mode GUI and debug windows
    const std::string name = "IdleHouse" + std::to_string(storeys);
    const eb::SceneBuild built = eb::loadSceneText(world, bench::generatedHouse(storeys, "../templates/"), name);
    if (!built.ok()) {
        state.SkipWithError(("the generated house did not load:\n" + eb::faultsText(built)).c_str());
        return;
    }
    world.step(120);  // the player lands on the ground and the doors settle
    const double start = threadNanos();
    long frames = 0;
    for (auto _ : state) {
        world.step();
        ++frames;
    }
    const double ns = (threadNanos() - start) / static_cast<double>(std::max(frames, 1L));
    const double objects = static_cast<double>(world.objectCount());
    state.counters["objects"] = objects;
    state.counters["ns_per_object"] = ns / objects;
    auto& runs = idleRuns();
    if (runs.empty() || runs.begin()->first >= storeys) runs[storeys] = {objects, ns};
    if (const auto& [smallest, run] = *runs.begin(); smallest < storeys && objects > run.first)
        state.counters["slope_ns_per_object"] = (ns - run.second) / (objects - run.first);
}
BENCHMARK(BM_IdleHouseFrame)->ArgName("storeys")->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace
