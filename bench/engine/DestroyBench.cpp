// Destroying n objects at the end of a frame: the cost per object must stay flat as n grows
// (a search per object made it grow with n). Two shapes: n objects at the top of the scene,
// and n children of one parent that stays, destroyed one by one.
//   build/default/bench/DestroyBench
// The "BigO" lines of the report give the slope; per-object times are the items/s.

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/testing/TestWorld.h"

namespace {

class Idle : public eb::Behaviour {};

// Times destroying what `make` builds in a fresh world (its objects to destroy), n at a time.
template <class Make>
void timeDestroys(benchmark::State& state, Make make) {
    const auto n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<eb::TestWorld>();
        eb::TestWorld& t = *world;
        const std::vector<eb::SceneObject*> victims = make(t.world, n);
        t.step();
        state.ResumeTiming();
        for (eb::SceneObject* victim : victims) t.world.destroy(*victim);
        t.step();
        state.PauseTiming();
        world.reset();  // the rest of the world's end is not what is measured
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
}

void BM_DestroyTopLevelObjects(benchmark::State& state) {
    timeDestroys(state, [](eb::World& world, int n) {
        std::vector<eb::SceneObject*> objects;
        for (int i = 0; i < n; ++i) {
            auto& object = world.create("Object");
            object.add<Idle>();
            world.create("Child", &object);
            objects.push_back(&object);
        }
        return objects;
    });
}
BENCHMARK(BM_DestroyTopLevelObjects)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_DestroyChildrenOfOneParent(benchmark::State& state) {
    timeDestroys(state, [](eb::World& world, int n) {
        auto& parent = world.create("Parent");
        std::vector<eb::SceneObject*> children;
        for (int i = 0; i < n; ++i) children.push_back(&world.create("Child", &parent));
        return children;
    });
}
BENCHMARK(BM_DestroyChildrenOfOneParent)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
