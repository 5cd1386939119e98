#pragma once
// A recording plays (--replay): every frame reads the input it had and lasts as long as it did,
// in the recording's scene with its seed (eb::InputReplay); the run ends with its last frame.

#include <memory>
#include <string>

#include "app/InputDriver.h"
#include "app/Options.h"
#include "engine/input/InputRecording.h"

namespace app {

class ReplayDriver : public InputDriver {
public:
    // Reads options.replay and takes its scene, seed and length into options; nothing, with the
    // reason, when the file is refused or begins in a scene this game does not have.
    static std::unique_ptr<ReplayDriver> load(const eb::World& world, Options& options, std::string& error);

    explicit ReplayDriver(eb::InputRecording recording) : recording_(std::move(recording)) {}

    std::string firstScene() const override { return recording_.scene; }
    float frameTime() const override { return recording_.frames.empty() ? 0 : recording_.frames.front().dt; }
    long defaultFrames(bool) const override { return static_cast<long>(recording_.frames.size()); }
    void start(eb::World& world) override;
    bool done() const override;

private:
    eb::InputRecording recording_;
    const eb::World* world_ = nullptr;
};

}  // namespace app
