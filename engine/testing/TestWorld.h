#pragma once
// A world set up for a test in a line: fixed frame time, seed and screen size, plus short
// ways to touch the screen and step frames.
//
//   eb::TestWorld t;                       // 1/60 s frames, seed 1, 1920 x 1080
//   auto& knob = t.world.create("Knob");
//   t.press(0, {200, 200});  t.step();     // touch began
//   t.release(0);            t.step(3);

#include <cstdint>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace eb {

struct TestWorldOptions {
    float frameTime = 1.0f / 60.0f;
    std::uint32_t seed = 1;
    int width = 1920;
    int height = 1080;
};

class TestWorld {
public:
    explicit TestWorld(TestWorldOptions options = {});

    World world;

    // Frames
    void step(int frames = 1) { world.step(frames); }
    void stepSeconds(float seconds);  // as many frames as fit in that much unscaled time

    // Input, taking effect at the next frame
    void press(int finger, glm::vec2 position, int tapCount = 0) { world.input.press(finger, position, tapCount); }
    void moveTo(int finger, glm::vec2 position) { world.input.moveTo(finger, position); }
    void release(int finger) { world.input.release(finger); }
    void cancel(int finger) { world.input.cancel(finger); }
    void tap(int finger, glm::vec2 position);  // press, one frame, release, one frame
    void backKey() { world.input.pressBackKey(); }
    void tilt(glm::vec3 acceleration) { world.input.setAcceleration(acceleration); }

    // Log
    bool logged(std::string_view fragment) const { return world.log.contains(fragment); }
    int logCount(std::string_view fragment) const { return world.log.count(fragment); }
};

}  // namespace eb
