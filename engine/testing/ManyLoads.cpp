/*
 * Counts a world's objects, audio and heap on either side of a batch of loads, after warm-up loads
 * that are left out of the comparison.
 */
#include "engine/testing/ManyLoads.h"

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/testing/HeapInUse.h"

namespace eb {

LoadCensus takeLoadCensus(World& world) {
    const Audio& audio = world.system<Audio>();
    return {world.objectCount(), audio.voiceCount(), audio.sourceCount(), audio.listenerCount()};
}

std::string describe(const LoadCensus& c) {
    return std::to_string(c.objects) + " objects, " + std::to_string(c.voices) + " voices, " + std::to_string(c.sources) +
           " sources, " + std::to_string(c.listeners) + " listeners";
}

ManyLoads loadManyTimes(World& world, int warmUp, int measured, const std::function<void()>& loadOnce) {
    for (int i = 0; i < warmUp; ++i) loadOnce();
    ManyLoads loads{};
    loads.first = takeLoadCensus(world);
    const std::size_t heapBefore = heapInUse();
    for (int i = 0; i < measured; ++i) loadOnce();
    loads.last = takeLoadCensus(world);
    // Converted before subtracting, since the heap may shrink: 1000 bytes before and 900 after
    // give -100, where unsigned values would wrap around.
    loads.heapGrowth = static_cast<long long>(heapInUse()) - static_cast<long long>(heapBefore);
    return loads;
}

}  // namespace eb
