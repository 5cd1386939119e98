#pragma once
// --record and --trace around a session: the recording starts with the first frame and is
// written as the run goes (eb::InputRecorder); the trace is drawn after the last frame. Both
// are written beside their file and moved into place only when whole (eb::SafeFile).

#include <string>

#include "app/InputDriver.h"
#include "app/Options.h"

namespace eb {
class World;
}

namespace app {

// After the first scene is loaded, before its first frame; false with the reason when the
// recording's file cannot be made.
bool startRecording(eb::World& world, const Options& options, const std::string& scene, std::string& error);
// After the last frame: ends the recording and writes the trace; a failure is logged, one line
// each, and fails the report.
void finishRecording(eb::World& world, const Options& options, RunReport& report);

}  // namespace app
