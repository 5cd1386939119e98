// The keyboard and mouse as the on-screen controls a thumb would use, without a window.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/TouchStick.h"
#include "engine/input/Input.h"
#include "engine/platform/DesktopControls.h"
#include "engine/platform/KeyBindings.h"
#include "engine/testing/TestWorld.h"

namespace eb {
namespace {

// Feeds key presses and drags into DesktopControls and reads the outcome from the world's input:
// touches, the back key and a TouchStick's value. A test changes the key state, then calls
// frame(), which applies the controls to the world and steps it, and only then looks at the
// result. Touches are told apart by finger id, one for the movement pad and one for taps, and a
// finger that is not down gives null. The last two tests need no world: they check the conversion
// of touches to pixels and the table of key bindings.
const Touch* touchOf(const World& world, int finger) {
    for (const Touch& t : world.input.touches())
        if (t.fingerId == finger) return &t;
    return nullptr;
}

class DesktopControlsTest : public ::testing::Test {
protected:
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // Applied before the step, so that a key changed by the test reaches the world within
            // this same frame.
            controls.apply(t.world);
            t.step();
        }
    }
    TestWorld t;
    DesktopControls controls;
};

TEST_F(DesktopControlsTest, MovementKeysHoldAFingerOnTheKnob) {
    struct Case {
        KeyAction key;
        glm::vec2 direction;
    };
    const Case cases[] = {{KeyAction::MoveForward, {0, 1}}, {KeyAction::MoveBack, {0, -1}}, {KeyAction::MoveLeft, {-1, 0}},
                          {KeyAction::MoveRight, {1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        controls.keyDown(c.key);
        frame();
        const Touch* down = touchOf(t.world, DesktopControls::kPadFinger);
        ASSERT_NE(down, nullptr);
        EXPECT_EQ(down->phase, TouchPhase::Began);
        // The knob rests at (0.09 W, 0.13 H) with a side of 0.11 W: the finger lands on it.
        const Rect knob{0.09f * 1920, 0.13f * 1080, 0.11f * 1920, 0.11f * 1920};
        // In numbers the knob spans x 172.8 to 384 and y 140.4 to 351.6.
        EXPECT_TRUE(knob.contains(down->position));
        // Copied, because the touch itself is looked up anew after each run of frames.
        const glm::vec2 start = down->position;
        frame(2);
        const Touch* held = touchOf(t.world, DesktopControls::kPadFinger);
        ASSERT_NE(held, nullptr);
        const glm::vec2 moved = held->position - start;
        // The dot product is the signed distance along the key's direction: a move of (0, 80)
        // gives 80 for MoveForward and -80 for MoveBack.
        EXPECT_GT(glm::dot(moved, c.direction), 50.0f);
        // The cross product is zero when the two are parallel. For MoveLeft it comes down to
        // moved.y, so drift up or down would show.
        EXPECT_NEAR(moved.x * c.direction.y - moved.y * c.direction.x, 0.0f, 1e-3f);  // straight that way
        controls.keyUp(c.key);
        frame();
        ASSERT_NE(touchOf(t.world, DesktopControls::kPadFinger), nullptr);
        EXPECT_EQ(touchOf(t.world, DesktopControls::kPadFinger)->phase, TouchPhase::Ended);
        // Ended lasts one frame and then the touch is gone, which also leaves the shared controls
        // clear for the next key.
        frame();
        EXPECT_EQ(touchOf(t.world, DesktopControls::kPadFinger), nullptr);
    }
}

TEST_F(DesktopControlsTest, TapKeyTapsTheCentreOnce) {
    controls.keyDown(KeyAction::Tap);
    controls.keyDown(KeyAction::Tap);  // the key repeating while held
    frame();
    const Touch* tap = touchOf(t.world, DesktopControls::kTapFinger);
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->phase, TouchPhase::Began);
    EXPECT_EQ(tap->position, glm::vec2(960, 540));
    // The key is still down here: the tap ends by itself one frame after it began.
    frame();
    ASSERT_NE(touchOf(t.world, DesktopControls::kTapFinger), nullptr);
    EXPECT_EQ(touchOf(t.world, DesktopControls::kTapFinger)->phase, TouchPhase::Ended);
    frame(3);
    EXPECT_EQ(touchOf(t.world, DesktopControls::kTapFinger), nullptr);
    controls.keyUp(KeyAction::Tap);
    controls.keyDown(KeyAction::Tap);  // pressed again: a second tap
    frame();
    EXPECT_NE(touchOf(t.world, DesktopControls::kTapFinger), nullptr);
}

TEST_F(DesktopControlsTest, EscapeIsTheBackKeyForOneFrame) {
    // No keyUp follows, so the second frame shows that a held key does not keep the back key
    // pressed.
    controls.keyDown(KeyAction::Back);
    frame();
    EXPECT_TRUE(t.world.input.backKeyDown());
    frame();
    EXPECT_FALSE(t.world.input.backKeyDown());
}

TEST_F(DesktopControlsTest, ArrowKeysAndRightDragDeflectTheLookStick) {
    // The test never hands this stick to the controls; they reach it through the world passed to
    // apply().
    TouchStick& stick = t.world.create("Look").add<TouchStick>();
    controls.keyDown(KeyAction::LookRight);
    frame();
    EXPECT_EQ(stick.value(), glm::vec2(1, 0));
    controls.keyDown(KeyAction::LookUp);
    frame();
    // Each axis is at its full value, so a diagonal is not shortened to length 1.
    EXPECT_EQ(stick.value(), glm::vec2(1, 1));
    // The keys go up first, so that the drag alone decides the values below.
    controls.keyUp(KeyAction::LookRight);
    controls.keyUp(KeyAction::LookUp);
    controls.lookDragBegin({1000, 500});
    // Half of kDragPixels to the left of where the drag began gives -0.5.
    controls.lookDragMove({1000 - DesktopControls::kDragPixels * 0.5f, 500});
    frame();
    EXPECT_NEAR(stick.axis("Horizontal"), -0.5f, 1e-5f);
    // Three times the full distance would be -3 without the limit. A smaller y gives a negative
    // value, so y grows upwards here.
    controls.lookDragMove({1000, 500 - DesktopControls::kDragPixels * 3});
    frame();
    EXPECT_NEAR(stick.axis("Vertical"), -1.0f, 1e-5f);  // kept within the stick's range
    controls.lookDragEnd();
    frame();
    EXPECT_EQ(stick.value(), glm::vec2(0, 0));
}

TEST_F(DesktopControlsTest, LosingFocusLetsGoOfEverything) {
    controls.keyDown(KeyAction::MoveForward);
    frame(2);
    // No keyUp is sent: releaseAll() alone must end the finger, through the usual Ended frame.
    controls.releaseAll();
    frame();
    ASSERT_NE(touchOf(t.world, DesktopControls::kPadFinger), nullptr);
    EXPECT_EQ(touchOf(t.world, DesktopControls::kPadFinger)->phase, TouchPhase::Ended);
}

TEST(TouchToPixelsTest, FlipsAndKeepsTouchesOnTheScreen) {
    struct Case {
        float fx, fy;
        glm::vec2 expect;
    };
    const Screen screen{1920, 1080};
    // x is fx * 1920 and y is (1 - fy) * 1080, each kept within 0 and the last pixel: 0.25, 0.75
    // gives 480, 270, while fy = 0 gives 1080 and is brought back to 1079. Not-a-number becomes 0.
    const Case cases[] = {
        {0.5f, 0.5f, {960, 540}},  {0, 0, {0, 1079}},        {1, 1, {1919, 0}},
        {0.25f, 0.75f, {480, 270}}, {-0.2f, 1.3f, {0, 0}},    {std::nanf(""), 0.5f, {0, 540}},
    };
    for (const Case& c : cases) {
        const glm::vec2 p = DesktopControls::touchToPixels(c.fx, c.fy, screen);
        EXPECT_NEAR(p.x, c.expect.x, 1e-3f) << c.fx << ", " << c.fy;
        EXPECT_NEAR(p.y, c.expect.y, 1e-3f) << c.fx << ", " << c.fy;
    }
}

TEST(KeyBindingsTest, EveryActionHasAKeyAndHelpListsEveryKey) {
    const std::string help = KeyBindings::describe();
    // Counts on the actions being numbered from 0 with Fullscreen the last; one placed after it
    // would not be visited.
    for (int a = 0; a <= static_cast<int>(KeyAction::Fullscreen); ++a) {
        bool bound = false;
        for (const KeyBinding& b : KeyBindings::all()) bound = bound || static_cast<int>(b.action) == a;
        EXPECT_TRUE(bound) << "action " << a;
    }
    for (const KeyBinding& b : KeyBindings::all()) {
        EXPECT_NE(help.find(b.key), std::string::npos) << b.key;
        // Compares addresses, so find() has to return the table's own entry, and two entries with
        // the same key would fail.
        EXPECT_EQ(KeyBindings::find(b.key), &b);
    }
    EXPECT_EQ(KeyBindings::find("Q"), nullptr);
}

}  // namespace
}  // namespace eb
