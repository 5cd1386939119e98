/*
 * Applies the --size screen to the world at opening and puts the frame cost into the run's report
 * as one line at closing.
 */
#include "app/HeadlessPresenter.h"

#include <cstdio>

#include "app/InputDriver.h"
#include "engine/core/World.h"

namespace app {

bool HeadlessPresenter::open(eb::World& world, bool keepScreen) {
    // When keepScreen is set, --size has no effect and the world's screen stays as it is.
    if (options_.sizeGiven && !keepScreen) {
        world.screen.width = options_.width;
        world.screen.height = options_.height;
    }
    return true;
}

void HeadlessPresenter::close(eb::World&, const FrameCost& cost, RunReport& report) { report.lines.push_back(describe(cost)); }

std::string describe(const FrameCost& cost) {
    char line[160];
    std::snprintf(line, sizeof line, "frames run: %d, mean frame: %.1f us, worst frame: %.1f us", cost.frames, cost.meanMicros,
                  cost.worstMicros);
    return line;
}

}  // namespace app
