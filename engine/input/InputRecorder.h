#pragma once
// Keeps every frame's input and frame time from start() on, for --record.

#include <string>

#include "engine/core/WorldSystem.h"
#include "engine/input/InputRecording.h"

namespace eb {

class InputRecorder : public WorldSystem {
public:
    using WorldSystem::WorldSystem;
    SystemPhase phase() const override { return SystemPhase::Input; }

    void start(std::string scene, std::uint32_t seed);  // before the first frame of the run
    void stop() { recording_ = false; }
    bool recording() const { return recording_; }
    const InputRecording& taken() const { return taken_; }

    void afterInput() override;

private:
    InputRecording taken_;
    bool recording_ = false;
};

}  // namespace eb
