// One frame of a world with many trivial behaviours: the fixed cost the engine adds per frame.

#include <benchmark/benchmark.h>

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

}  // namespace
