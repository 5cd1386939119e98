/*
 * Carries a run's recording, replay and trace from the command line to their files. prepareReplay
 * reads and checks the replay and parks it in a world system; startRecordingAndReplay hands it to
 * the player of inputs and starts the other two; finishRecording writes their files.
 */
#include "app/RunRecording.h"

#include <algorithm>

#include "app/RunTracer.h"
#include "engine/core/World.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputReplay.h"
#include "game/GameInfo.h"

namespace app {
namespace {
// The file is read before the run and played from its first frame, after the runner has set
// its own frame time.
struct PendingReplay : eb::WorldSystem {
    using eb::WorldSystem::WorldSystem;
    // Filled by prepareReplay and moved out at the start, so it is good for one start only.
    eb::InputRecording recording;
};
}  // namespace

// Must run before the options' scene, seed and frames are used, as it overwrites all three.
bool prepareReplay(eb::World& world, Options& options, std::string& error) {
    if (options.replay.empty()) return true;
    auto recording = eb::InputRecording::load(options.replay, error);
    if (!recording) return false;
    if (!world.scenes.has(recording->scene)) {
        error = "the input recording " + options.replay + " begins in a scene this game does not have: '" + recording->scene + "'";
        return false;
    }
    options.scene = recording->scene;
    options.seed = recording->seed;
    const int length = static_cast<int>(recording->frames.size());
    // --frames can shorten a replay but not lengthen it: with 300 recorded frames, --frames 100
    // gives 100, while --frames 500 or none gives 300.
    options.frames = options.frames >= 0 ? std::min(options.frames, length) : length;
    // Moved last, since the scene, seed and length above are read from it.
    world.system<PendingReplay>().recording = std::move(*recording);
    return true;
}

void startRecordingAndReplay(eb::World& world, const Options& options) {
    if (!options.replay.empty()) world.system<eb::InputReplay>().start(std::move(world.system<PendingReplay>().recording));
    // After prepareReplay the options hold the replay's scene and seed, so recording a replayed
    // run names the ones it really used.
    if (!options.record.empty())
        world.system<eb::InputRecorder>().start(options.scene.empty() ? game::kBootScene : options.scene, options.seed);
    if (!options.trace.empty()) world.system<RunTracer>().start();
}

bool replayFinished(const eb::World& world) {
    const auto* replay = world.findSystem<eb::InputReplay>();
    return replay && replay->finished();
}

bool finishRecording(eb::World& world, const Options& options) {
    bool ok = true;
    // A trace that cannot be written does not keep the recording from being saved; ok carries the
    // failure to the end.
    if (auto* tracer = world.findSystem<RunTracer>(); tracer && !options.trace.empty()) ok = tracer->write(options.trace);
    auto* recorder = world.findSystem<eb::InputRecorder>();
    if (options.record.empty() || !recorder) return ok;
    recorder->stop();
    std::string error;
    if (!recorder->taken().save(options.record, error)) {
        world.log.error(error);
        return false;
    }
    world.log.info("input of " + std::to_string(recorder->taken().frames.size()) + " frames recorded to " + options.record);
    return ok;
}

}  // namespace app
