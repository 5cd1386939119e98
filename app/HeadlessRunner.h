#pragma once
// Runs the game without a window for a number of frames and reports the frame cost.

#include <functional>
#include <string>

#include "app/Options.h"

namespace eb {
class World;
}

namespace app {

struct RunReport {
    int frames = 0;
    double meanMicros = 0;
    double worstMicros = 0;
};

// Loads options.scene (or the boot scene) and steps options.frames frames (600 by default).
// Returns nothing useful when the scene is unknown: the log says why and frames stays 0.
// started() runs once the scene is loaded, before its first frame.
RunReport runHeadless(eb::World& world, const Options& options, const std::function<void()>& started = {});
std::string describe(const RunReport& report);

}  // namespace app
