#pragma once
// Plays a recording back, for --replay: each frame lasts as long as it did and reads the input
// it had, whatever the keyboard, mouse or touch screen do meanwhile. Load the recording's scene
// with its seed, start(), then step; after the last frame the live input shows again.

#include <cstddef>

#include "engine/core/WorldSystem.h"
#include "engine/input/InputRecording.h"

namespace eb {

class InputReplay : public WorldSystem {
public:
    using WorldSystem::WorldSystem;
    ~InputReplay() override;
    SystemPhase phase() const override { return SystemPhase::Input; }

    void start(InputRecording recording);  // sets the next frame's time
    void stop();
    bool finished() const { return next_ >= recording_.frames.size(); }
    std::size_t played() const { return next_; }
    std::size_t length() const { return recording_.frames.size(); }

private:
    const InputFrame* nextFrame();

    InputRecording recording_;
    std::size_t next_ = 0;
    float liveFrameTime_ = 0;  // the fixed frame time before the replay, given back after it
};

}  // namespace eb
