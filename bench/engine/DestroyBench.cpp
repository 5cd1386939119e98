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

void BM_DestroyTopLevelObjects(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<eb::TestWorld>();
        eb::TestWorld& t = *world;
        std::vector<eb::SceneObject*> objects;
        for (int i = 0; i < n; ++i) {
            auto& object = t.world.create("Object");
            object.add<Idle>();
            t.world.create("Child", &object);
            objects.push_back(&object);
        }
        t.step();
        state.ResumeTiming();
        for (eb::SceneObject* object : objects) t.world.destroy(*object);
        t.step();
        state.PauseTiming();
        world.reset();  // the rest of the world's end is not what is measured
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
}
BENCHMARK(BM_DestroyTopLevelObjects)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_DestroyChildrenOfOneParent(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<eb::TestWorld>();
        eb::TestWorld& t = *world;
        auto& parent = t.world.create("Parent");
        std::vector<eb::SceneObject*> children;
        for (int i = 0; i < n; ++i) children.push_back(&t.world.create("Child", &parent));
        t.step();
        state.ResumeTiming();
        for (eb::SceneObject* child : children) t.world.destroy(*child);
        t.step();
        state.PauseTiming();
        world.reset();  // the rest of the world's end is not what is measured
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
}
BENCHMARK(BM_DestroyChildrenOfOneParent)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
