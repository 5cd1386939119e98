#include "engine/input/InputReplay.h"

#include "engine/core/World.h"

namespace eb {

InputReplay::~InputReplay() { world_.input.setReplaySource({}); }

void InputReplay::start(InputRecording recording) {
    recording_ = std::move(recording);
    next_ = 0;
    liveFrameTime_ = world_.time.fixedFrameTime;
    if (!recording_.frames.empty()) world_.time.fixedFrameTime = recording_.frames[0].dt;
    world_.input.setReplaySource([this] { return nextFrame(); });
}

void InputReplay::stop() {
    world_.input.setReplaySource({});
    world_.time.fixedFrameTime = liveFrameTime_;
    next_ = recording_.frames.size();
}

const InputFrame* InputReplay::nextFrame() {
    if (finished()) return nullptr;  // the live input again
    const InputFrame* frame = &recording_.frames[next_].input;
    ++next_;
    // The time is taken before the input: the frame after this one is timed now.
    world_.time.fixedFrameTime = finished() ? liveFrameTime_ : recording_.frames[next_].dt;
    return frame;
}

}  // namespace eb
