/*
 * Turns a recording file into a run: load checks it and fits the options to it, start hands it to
 * the world's eb::InputReplay, and done asks that system whether it has finished.
 */
#include "app/ReplayDriver.h"

#include <algorithm>

#include "app/Options.h"
#include "engine/core/World.h"
#include "engine/input/InputReplay.h"

namespace app {

std::unique_ptr<ReplayDriver> ReplayDriver::load(const eb::World& world, Options& options, std::string& error) {
    auto recording = eb::InputRecording::load(options.replay, error);
    if (!recording) return nullptr;
    if (!world.scenes.has(recording->scene)) {
        error = "the input recording " + options.replay + " begins in a scene this game does not have: '" + recording->scene + "'";
        return nullptr;
    }
    options.scene = recording->scene;
    options.seed = recording->seed;
    const long length = static_cast<long>(recording->frames.size());
    // A frame limit can only shorten the replay: with 250 recorded frames, 100 stays 100, while
    // 400 or a negative value becomes 250.
    options.frames = options.frames >= 0 ? static_cast<int>(std::min<long>(options.frames, length)) : static_cast<int>(length);
    return std::make_unique<ReplayDriver>(std::move(*recording));
}

void ReplayDriver::start(eb::World& world) {
    world_ = &world;
    // Moves the recording out, so firstScene, frameTime and defaultFrames have to be asked before
    // this.
    world.system<eb::InputReplay>().start(std::move(recording_));
}

bool ReplayDriver::done() const {
    const auto* replay = world_ ? world_->findSystem<eb::InputReplay>() : nullptr;
    return replay && replay->finished();
}

}  // namespace app
