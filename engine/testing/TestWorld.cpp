/*
 * Applies the test options to a world and turns seconds and taps into whole frames.
 */
#include "engine/testing/TestWorld.h"

#include <cmath>

namespace eb {

TestWorld::TestWorld(TestWorldOptions options) {
    world.time.fixedFrameTime = options.frameTime;
    world.random.seed(options.seed);
    world.screen = {options.width, options.height};
}

void TestWorld::stepSeconds(float seconds) {
    const float dt = world.time.fixedFrameTime > 0 ? world.time.fixedFrameTime : 1.0f / 60.0f;
    // Rounds to the nearest frame: 0.02 s at 1/60 is 1.2 frames, so one step.
    step(static_cast<int>(std::lround(seconds / dt)));
}

void TestWorld::tap(int finger, glm::vec2 position) {
    press(finger, position);
    step();
    release(finger);
    step();
}

}  // namespace eb
