#pragma once
// --record, --replay and --trace around a run: the replay's file is read before the run (its
// scene and seed are the run's); the recording and the trace start with the first frame and
// are written after the last.

#include <string>

#include "app/Options.h"

namespace eb {
class World;
}

namespace app {

// Reads the --replay file into the world's replay and takes its scene, seed and length into
// options; false with the reason when the file is refused. Does nothing without --replay.
bool prepareReplay(eb::World& world, Options& options, std::string& error);
// After the scene is loaded, before its first frame.
void startRecordingAndReplay(eb::World& world, const Options& options);
bool replayFinished(const eb::World& world);
// After the last frame: writes the --record and --trace files; false (logged) when one cannot be written.
bool finishRecording(eb::World& world, const Options& options);

}  // namespace app
