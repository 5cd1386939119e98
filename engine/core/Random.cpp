#include "engine/core/Random.h"

#include <cmath>
#include <numbers>

namespace eb {

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift maps 32 random bits onto the span without the cost of a division.
    const std::uint64_t pick = (static_cast<std::uint64_t>(engine_()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(pick));
}

float Random::range(float minInclusive, float maxInclusive) {
    const double u = static_cast<double>(engine_()) / 4294967295.0;  // closed [0, 1]
    return static_cast<float>(minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * u);
}

glm::vec3 Random::onUnitSphere() {
    // Uniform height and angle give a uniform point on the surface (Archimedes).
    const float z = range(-1.0f, 1.0f);
    const float angle = range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

}  // namespace eb
