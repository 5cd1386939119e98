/*
 * Feeds the engine's input with simulated finger, key and tilt events and checks what it reports
 * frame by frame. A test queues events on a TestWorld, steps it, then reads the touches of that
 * frame, so the order of events and steps is what is being tested. The last test goes one layer up
 * and reads a touch stick's axes, which come from the same touches.
 */
#include <gtest/gtest.h>

#include "engine/input/TouchStick.h"
#include "engine/input/Input.h"
#include "engine/testing/TestWorld.h"

namespace eb {
namespace {

// Gives a list rather than a single phase, so a finger reported twice in one frame shows up; an
// absent finger gives an empty list.
std::vector<TouchPhase> phasesOf(const Input& input, int finger) {
    std::vector<TouchPhase> phases;
    for (const Touch& t : input.touches())
        if (t.fingerId == finger) phases.push_back(t.phase);
    return phases;
}

TEST(InputTest, PhasesAcrossFrames) {
    TestWorld t;
    std::vector<TouchPhase> seen;
    auto record = [&] {
        t.step();
        const auto p = phasesOf(t.world.input, 3);
        // Frames without the finger add nothing to `seen`, which is why five records end in four
        // phases.
        EXPECT_LE(p.size(), 1u);
        if (!p.empty()) seen.push_back(p[0]);
    };
    t.press(3, {100, 50});
    record();
    record();
    t.moveTo(3, {120, 60});
    record();
    t.release(3);
    record();
    record();
    EXPECT_EQ(seen, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Moved, TouchPhase::Ended}));
    EXPECT_EQ(t.world.input.touchCount(), 0);
}

TEST(InputTest, PositionsArePixelsFromTheLowerLeftWithDelta) {
    TestWorld t;
    t.press(0, {10, 20});
    t.step();
    t.moveTo(0, {15, 18});
    t.step();
    ASSERT_EQ(t.world.input.touchCount(), 1);
    const Touch& touch = t.world.input.touches()[0];
    EXPECT_EQ(touch.position, glm::vec2(15, 18));
    // The delta is measured from the previous frame: 15 - 10 = 5 and 18 - 20 = -2, negative
    // because y grows upwards.
    EXPECT_EQ(touch.deltaPosition, glm::vec2(5, -2));
}

TEST(InputTest, ATapShorterThanAFrameBeginsThenEnds) {
    TestWorld t;
    t.press(1, {5, 5});
    t.release(1);
    t.step();
    EXPECT_EQ(phasesOf(t.world.input, 1), std::vector<TouchPhase>{TouchPhase::Began});
    t.step();
    EXPECT_EQ(phasesOf(t.world.input, 1), std::vector<TouchPhase>{TouchPhase::Ended});
    t.press(2, {5, 5});
    t.cancel(2);
    // Two frames, because the press takes the first one, as in the tap above; only the second is
    // checked.
    t.step(2);
    EXPECT_EQ(phasesOf(t.world.input, 2), std::vector<TouchPhase>{TouchPhase::Cancelled});
}

TEST(InputTest, QuickTapsAtOneSpotCountUp) {
    // At 0.05 s a frame, one tap of two steps lasts 0.1 s.
    TestWorld t({.frameTime = 0.05f});
    auto tapCountOfNextTap = [&](glm::vec2 where) {
        t.press(0, where);
        t.step();
        const int count = t.world.input.touches().at(0).tapCount;
        t.release(0);
        t.step();
        return count;
    };
    EXPECT_EQ(tapCountOfNextTap({100, 100}), 1);
    EXPECT_EQ(tapCountOfNextTap({105, 100}), 2);
    EXPECT_EQ(tapCountOfNextTap({500, 500}), 1) << "far away starts again";
    t.step(10);  // half a second later
    // Same spot as the tap before, so only the wait can bring the count back to 1.
    EXPECT_EQ(tapCountOfNextTap({500, 500}), 1) << "too late starts again";
}

TEST(InputTest, BackKeyIsDownForOneFrameAndAccelerometerIsKept) {
    TestWorld t;
    t.backKey();
    t.tilt({-0.7f, 0.2f, -0.5f});
    t.step();
    EXPECT_TRUE(t.world.input.backKeyDown());
    t.step();
    EXPECT_FALSE(t.world.input.backKeyDown());
    EXPECT_EQ(t.world.input.acceleration(), glm::vec3(-0.7f, 0.2f, -0.5f));
}

TEST(InputTest, TouchStickAxesFollowTheFingerThatLandedInItsZone) {
    TestWorld t;
    auto& stick = t.world.create("LookStick").add<TouchStick>();
    stick.zone = {1000, 0, 920, 1080};
    stick.radius = 100;
    t.press(4, {200, 200});  // outside the zone: ignored
    t.press(5, {1500, 500});
    t.step();
    t.moveTo(5, {1550, 400});
    t.step();
    // The finger is 50 right of and 100 below where it landed; divided by the radius of 100 that
    // is 0.5 and -1.
    EXPECT_FLOAT_EQ(stick.axis("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(stick.axis("Vertical"), -1.0f);
    EXPECT_EQ(stick.axis("Mouse X"), 0.0f);
    t.release(5);
    t.step();
    EXPECT_EQ(stick.value(), glm::vec2(0, 0));
    // Keys move the stick with no finger down, and the axis shows it without a step.
    stick.setKeyDeflection({0, 1});
    EXPECT_EQ(stick.axis("Vertical"), 1.0f);
}

}  // namespace
}  // namespace eb
