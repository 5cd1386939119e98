#pragma once
// What Velmora (or a general chaser) is doing this frame.

#include <cstdint>

namespace game {

enum class NPC : std::int32_t { Idle = 0, FreeRoam = 1, Chasing = 2, RunningAway = 3 };

}  // namespace game
