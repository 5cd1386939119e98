/*
 * Starts the input recording before the first frame and, after the last, ends it and writes the
 * trace, each only when its option names a file.
 */
#include "app/RunRecording.h"

#include "app/RunTracer.h"
#include "engine/core/World.h"
#include "engine/input/InputRecorder.h"

namespace app {

bool startRecording(eb::World& world, const Options& options, const std::string& scene, std::string& error) {
    if (options.record.empty()) return true;
    return world.system<eb::InputRecorder>().start(scene, options.seed, options.record, error);
}

void finishRecording(eb::World& world, const Options& options, RunReport& report) {
    if (auto* recorder = world.findSystem<eb::InputRecorder>(); recorder && !options.record.empty()) {
        std::string error;
        // Read before stop ends the recording.
        const std::size_t frames = recorder->frames();
        if (recorder->stop(error)) {
            world.log.info("input of " + std::to_string(frames) + " frames recorded to " + options.record);
        } else {
            world.log.error(error);
            report.fail();
        }
    }
    // Reached even when the recording failed, so one failure does not cost the other file.
    auto* tracer = world.findSystem<RunTracer>();
    if (!options.trace.empty() && tracer && !tracer->write(options.trace)) report.fail();
}

}  // namespace app
