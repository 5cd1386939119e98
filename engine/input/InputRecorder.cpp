/*
 * Appends the frame time and the input of each frame to a recording while it is switched on; start
 * discards whatever was taken before.
 */
#include "engine/input/InputRecorder.h"

#include "engine/core/World.h"

namespace eb {

void InputRecorder::start(std::string scene, std::uint32_t seed) {
    taken_ = {};
    taken_.scene = std::move(scene);
    taken_.seed = seed;
    recording_ = true;
}

void InputRecorder::afterInput() {
    if (recording_) taken_.frames.push_back({world_.time.unscaledDeltaTime, world_.input.frame()});
}

}  // namespace eb
