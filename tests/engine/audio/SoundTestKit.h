/*
 * Makes sine clips of a known pitch and strength and measures how much of a pitch a signal holds,
 * so that tests can judge sound by numbers. A full-length sine of amplitude a measures about a² /
 * 4, so the default of 0.5 gives 0.0625.
 */
#pragma once
// Clips and measurements shared by the sound tests.

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/SoundClip.h"

namespace eb::soundtest {

inline std::vector<float> sine(float seconds, float hz, int rate, float amplitude = 0.5f) {
    // Rounded, not cut, so that a float product just under a whole number does not lose a sample.
    std::vector<float> s(static_cast<std::size_t>(std::lround(seconds * static_cast<float>(rate))));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / rate));
    return s;
}

inline SoundClipRef tone(const std::string& name, float seconds, float hz = 440, int rate = 48000) {
    const auto s = sine(seconds, hz, rate);
    return SoundClip::fromSamples(name, s, 1, rate);
}

// Power of one frequency in every `stride`-th sample starting at `first` (Goertzel).
inline double powerAt(const std::vector<float>& samples, std::size_t first, std::size_t stride, double hz, int rate) {
    const double w = 2 * std::numbers::pi * hz / rate;
    const double c = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    std::size_t n = 0;
    for (std::size_t i = first; i < samples.size(); i += stride, ++n) {
        // Only the last two states are kept, so no table or transform is needed for a single
        // frequency.
        const double s0 = samples[i] + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    // No samples in reach count as silence and avoid a division by zero.
    if (n == 0) return 0;
    return (s1 * s1 + s2 * s2 - c * s1 * s2) / (static_cast<double>(n) * static_cast<double>(n));
}

}  // namespace eb::soundtest
