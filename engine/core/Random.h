#pragma once
// Seedable random numbers. The generator and the mapping to ranges are our own, so a seed gives
// the same sequence on every platform and standard library.

#include <cstdint>
#include <random>

#include <glm/vec3.hpp>

namespace eb {

class Random {
public:
    explicit Random(std::uint32_t seed = 1) : engine_(seed) {}
    void seed(std::uint32_t seed) { engine_.seed(seed); }

    int range(int minInclusive, int maxExclusive);   // min when the range is empty
    float range(float minInclusive, float maxInclusive);
    float value() { return range(0.0f, 1.0f); }      // [0, 1]
    glm::vec3 onUnitSphere();                        // uniform on the sphere's surface

private:
    std::mt19937 engine_;
};

}  // namespace eb
