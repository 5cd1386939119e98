/*
 * Reckons how much of a sound is left after distance falloff; with minDistance 2, a distance of 8
 * gives 2 / (2 + 6) = 0.25.
 */
#include "engine/audio/DistanceModel.h"

#include <algorithm>

namespace eb {

float distanceGain(float distance, float minDistance, float maxDistance) {
    if (minDistance <= 0) return 1;
    // std::clamp needs ordered bounds, so a maxDistance below minDistance counts as minDistance.
    const float d = std::clamp(distance, minDistance, std::max(minDistance, maxDistance));
    return minDistance / (minDistance + kRolloff * (d - minDistance));
}

}  // namespace eb
