#pragma once
// How much of a positioned sound reaches the listener across a distance: OpenAL's clamped
// inverse distance model, which the OpenAL backend selects, written out so that what a player
// hears can be reckoned without a sound card (the null device, tests, the debug overlay).

namespace eb {

inline constexpr float kRolloff = 1;  // the OpenAL backend sets its rolloff factor to this

// 1 within minDistance; minDistance / (minDistance + rolloff * (d - minDistance)) beyond it,
// with d held at maxDistance past that. 1 when minDistance is 0 (no falloff is set).
float distanceGain(float distance, float minDistance, float maxDistance);

}  // namespace eb
