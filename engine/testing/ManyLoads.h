#pragma once
// Loading a scene many times in one run, as second chances and menu returns do, and counting
// what might pile up: objects, voices, sound sources, listeners and the heap.
//
//   const eb::ManyLoads loads = eb::loadManyTimes(world, 10, 90, [&] { world.scenes.load("Scene"); world.step(2); });
//   EXPECT_EQ(loads.last, loads.first) << describe(loads.first) << " then " << describe(loads.last);
//   EXPECT_LT(loads.heapGrowth, 2LL << 20);

#include <cstddef>
#include <functional>
#include <string>

namespace eb {

class World;

struct LoadCensus {
    std::size_t objects = 0;
    int voices = 0;
    std::size_t sources = 0;
    std::size_t listeners = 0;

    bool operator==(const LoadCensus&) const = default;
};

LoadCensus takeLoadCensus(World& world);
std::string describe(const LoadCensus& census);  // "423 objects, 4 voices, 41 sources, 1 listeners"

struct ManyLoads {
    LoadCensus first;       // after the warm-up loads (caches and pools have their size)
    LoadCensus last;        // after the measured ones
    long long heapGrowth;   // bytes, over the measured loads
};

// Runs loadOnce warmUp times, then measured times more, counting at both ends.
ManyLoads loadManyTimes(World& world, int warmUp, int measured, const std::function<void()>& loadOnce);

}  // namespace eb
