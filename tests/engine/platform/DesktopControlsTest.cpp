// The keyboard and mouse as the on-screen controls a thumb would use, without a window.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/TouchStick.h"
#include "engine/input/Input.h"
#include "engine/platform/DesktopControls.h"
#include "engine/platform/KeyBindings.h"
#include "engine/testing/TestWorld.h"

namespace eb {
namespace {

// Returns null when that finger has no touch this frame. The pointer leads into the input's own
// list, so look the finger up again after each frame and copy what must outlast it.
const Touch* touchOf(const World& world, int finger) {
    for (const Touch& t : world.input.touches())
        if (t.fingerId == finger) return &t;
    return nullptr;
}

class DesktopControlsTest : public ::testing::Test {
protected:
    // apply() writes the controls' state into the world's input before the step, so the checks
    // after frame() see the touches of the frame that just ran.
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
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
        EXPECT_TRUE(knob.contains(down->position));
        // Copied by value, because the next frames change the touch that the pointer leads to.
        const glm::vec2 start = down->position;
        frame(2);
        const Touch* held = touchOf(t.world, DesktopControls::kPadFinger);
        ASSERT_NE(held, nullptr);
        const glm::vec2 moved = held->position - start;
        // The dot product is the distance travelled along the key's direction. The cross product
        // below is the sideways part, which must be zero: for MoveForward they come down to
        // moved.y and moved.x.
        EXPECT_GT(glm::dot(moved, c.direction), 50.0f);
        EXPECT_NEAR(moved.x * c.direction.y - moved.y * c.direction.x, 0.0f, 1e-3f);  // straight that way
        controls.keyUp(c.key);
        frame();
        ASSERT_NE(touchOf(t.world, DesktopControls::kPadFinger), nullptr);
        EXPECT_EQ(touchOf(t.world, DesktopControls::kPadFinger)->phase, TouchPhase::Ended);
        // Ended lasts one frame and then the touch is gone. The next case relies on this, since it
        // expects its own touch to start with Began.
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
    frame();
    ASSERT_NE(touchOf(t.world, DesktopControls::kTapFinger), nullptr);
    EXPECT_EQ(touchOf(t.world, DesktopControls::kTapFinger)->phase, TouchPhase::Ended);
    // The key is still down during these frames, so holding it must not start another tap.
    frame(3);
    EXPECT_EQ(touchOf(t.world, DesktopControls::kTapFinger), nullptr);
    // Only a release arms the key again; another keyDown alone would count as a repeat.
    controls.keyUp(KeyAction::Tap);
    controls.keyDown(KeyAction::Tap);  // pressed again: a second tap
    frame();
    EXPECT_NE(touchOf(t.world, DesktopControls::kTapFinger), nullptr);
}

TEST_F(DesktopControlsTest, EscapeIsTheBackKeyForOneFrame) {
    controls.keyDown(KeyAction::Back);
    frame();
    EXPECT_TRUE(t.world.input.backKeyDown());
    // The key has not been let go, so the flag must clear by itself after one frame.
    frame();
    EXPECT_FALSE(t.world.input.backKeyDown());
}

TEST_F(DesktopControlsTest, RightDragDeflectsTheLookStick) {
    TouchStick& stick = t.world.create("Look").add<TouchStick>();
    controls.lookDragBegin({1000, 500});
    // Deflection is the distance from where the drag began divided by kDragPixels, so half that
    // distance to the left gives -0.5.
    controls.lookDragMove({1000 - DesktopControls::kDragPixels * 0.5f, 500});
    frame();
    EXPECT_NEAR(stick.axis("Horizontal"), -0.5f, 1e-5f);
    // The y of a drag is not flipped: a smaller y gives a negative Vertical. mouseLook() differs,
    // as it counts y downwards.
    controls.lookDragMove({1000, 500 - DesktopControls::kDragPixels * 3});
    frame();
    EXPECT_NEAR(stick.axis("Vertical"), -1.0f, 1e-5f);  // kept within the stick's range
    controls.lookDragEnd();
    frame();
    EXPECT_EQ(stick.value(), glm::vec2(0, 0));
}

// Degrees the view turns (yaw, pitch) at the default sensitivity over the next frames, as the
// look stick's reader turns it: deflection x frame time x 750 (pitch 375).
class LookTest : public DesktopControlsTest {
protected:
    // Adds up each frame's deflection times that frame's duration, yaw and pitch separately. Full
    // deflection for one frame at 60 frames a second gives 750 / 60 = 12.5 degrees of yaw.
    glm::vec2 turnOver(int frames) {
        glm::vec2 degrees{0, 0};
        for (int i = 0; i < frames; ++i) {
            frame();
            degrees += stick.value() * t.world.time.deltaTime *
                       glm::vec2(DesktopControls::kStickTurnRate, DesktopControls::kStickPitchRate);
        }
        return degrees;
    }
    // Valid only at 60 frames a second; tests that change fixedFrameTime work out their own
    // counts. Rounding keeps a product just below a whole number from losing a frame.
    static int framesIn(float seconds) { return static_cast<int>(std::lround(seconds * 60)); }
    // The base class's members are built first, so the world already exists when this initialiser
    // uses it.
    TouchStick& stick = t.world.create("Look").add<TouchStick>();
};

// Ramping linearly to full over 0.5 s turns 750 t^2 degrees in the first t seconds, then
// 750 a second: a short press aims, a long one turns round, by the same angle at any frame rate.
TEST_F(LookTest, AnArrowKeyTurnsByItsHoldTimeAloneAtThirtyAndSixtyFrames) {
    struct Case {
        float held;
        float degrees;
    };
    // Worked out: 750 * 0.2^2 = 30 and 750 * 0.5^2 = 187.5. Past the ramp, 1 s gives 187.5 + 750 *
    // 0.5 = 562.5, and 2 s gives 187.5 + 750 * 1.5 = 1312.5.
    const Case cases[] = {{0.2f, 30}, {0.5f, 187.5f}, {1.0f, 562.5f}, {2.0f, 1312.5f}};
    for (const int fps : {30, 60}) {
        t.world.time.fixedFrameTime = 1.0f / static_cast<float>(fps);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << fps << " fps, held " << c.held << " s");
            controls.keyDown(KeyAction::LookRight);
            const float turned = turnOver(static_cast<int>(std::lround(c.held * static_cast<float>(fps)))).x;
            controls.keyUp(KeyAction::LookRight);
            // This tolerance holds only if each frame's deflection is the ramp's mean over that
            // frame. Taking the value at the frame's end would turn 32.5 degrees instead of 30 for
            // 0.2 s at 60 frames a second.
            EXPECT_NEAR(turned, c.degrees, 0.01f);
            EXPECT_EQ(turnOver(1), glm::vec2(0, 0)) << "letting go stops the view at once";
        }
    }
}

// Two arrow keys, pressed and let go in either order: each key turns by its own hold time, the
// other key neither restarts nor stops its ramp.
TEST_F(LookTest, TwoArrowKeysEachTurnByTheirOwnHold) {
    struct Press {
        // A case must list its presses in order of time, because the loop below walks them once
        // from front to back.
        float at;  // seconds from the first press
        KeyAction key;
        bool down;
    };
    struct Case {
        const char* name;
        std::vector<Press> presses;
        float seconds;
        glm::vec2 degrees;
    };
    const auto L = KeyAction::LookLeft, R = KeyAction::LookRight, U = KeyAction::LookUp;
    // A hold of h seconds contributes h * h up to 0.5 s and h - 0.25 beyond it, times 750 for yaw
    // or 375 for pitch. In the first case right is held 1.5 s (1.25) and left 0.5 s (0.25),
    // leaving 1.0. Each case runs 0.1 s past its last release, so the next starts with no key
    // down.
    const Case cases[] = {
        // Right for 1.5 s; left from 0.5 to 1 s takes back its own half second of ramp.
        {"right, left, left up, right up", {{0, R, true}, {0.5f, L, true}, {1, L, false}, {1.5f, R, false}}, 1.6f, {750 * 1.0f, 0}},
        {"right, left, right up, left up", {{0, R, true}, {0.5f, L, true}, {1, R, false}, {1.5f, L, false}}, 1.6f, {750 * (0.75f - 0.75f), 0}},
        {"left and right together, right up", {{0, L, true}, {0, R, true}, {0.5f, R, false}, {1, L, false}}, 1.1f, {750 * (0.25f - 0.75f), 0}},
        // Turned back in one frame: the new key starts from nothing, not at the old one's speed.
        {"left, then right as left lets go", {{0, L, true}, {1, L, false}, {1, R, true}, {1.5f, R, false}}, 1.6f, {750 * (0.25f - 0.75f), 0}},
        // Across the axes: yaw and pitch each by their own key.
        {"right, up, right up, up up", {{0, R, true}, {0.3f, U, true}, {0.8f, R, false}, {1.3f, U, false}}, 1.4f, {750 * 0.55f, 375 * 0.75f}},
        {"up, right, up up, right up", {{0, U, true}, {0.3f, R, true}, {0.8f, U, false}, {1.3f, R, false}}, 1.4f, {750 * 0.75f, 375 * 0.55f}},
    };
    for (const int fps : {30, 60}) {
        t.world.time.fixedFrameTime = 1.0f / static_cast<float>(fps);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << fps << " fps, " << c.name);
            glm::vec2 turned{0, 0};
            std::size_t next = 0;
            const int frames = static_cast<int>(std::lround(c.seconds * static_cast<float>(fps)));
            for (int i = 0; i < frames; ++i) {
                // The small addition keeps rounding from pushing a press into the following frame
                // when i / fps comes out a hair below its time.
                const float now = static_cast<float>(i) / static_cast<float>(fps) + 1e-4f;
                // Presses due in the same frame are all applied before it runs, so left's release
                // and right's press at 1 s reach the controls together.
                for (; next < c.presses.size() && c.presses[next].at <= now; ++next)
                    c.presses[next].down ? controls.keyDown(c.presses[next].key) : controls.keyUp(c.presses[next].key);
                turned += turnOver(1);
            }
            EXPECT_NEAR(turned.x, c.degrees.x, 0.05f);
            EXPECT_NEAR(turned.y, c.degrees.y, 0.05f);
        }
    }
}

TEST_F(LookTest, PitchTakesMoreThanHalfASecondFromCeilingToFloor) {
    controls.keyDown(KeyAction::LookDown);
    // Half a second covers just the ramp: 375 * 0.5^2 = 93.75 degrees, a little short of 100.
    // Looking down is negative, hence the comparison with -100.
    EXPECT_GT(turnOver(framesIn(0.5f)).y, -100.0f);  // the head's 100 degrees of pitch
    controls.keyUp(KeyAction::LookDown);
    controls.keyDown(KeyAction::LookUp);
    controls.keyDown(KeyAction::LookRight);  // an axis ramps on its own
    // 0.6 s is past the 0.5 s ramp, so both axes are at full deflection when right is let go.
    frame(framesIn(0.6f));
    controls.keyUp(KeyAction::LookRight);
    frame();
    controls.keyDown(KeyAction::LookLeft);
    frame();
    // The ramp climbs by 2 a second, so it reaches 1/30 by the end of its first frame, and its
    // mean over that frame is 1/60.
    EXPECT_NEAR(stick.value().x, -1.0f / 60, 1e-4f) << "the other axis starts from nothing: half of one frame's ramp";
    EXPECT_NEAR(stick.value().y, 1.0f, 1e-4f) << "this one is past its ramp";
}

TEST_F(LookTest, MouseMotionTurnsByTheDistanceMoved) {
    struct Case {
        glm::vec2 pixels;   // as the window counts them, y down
        glm::vec2 degrees;  // yaw right, pitch up
    };
    const float k = DesktopControls::kMouseDegreesPerPixel;
    // The pitch rate is half the yaw rate, so equal distances need twice the deflection up and
    // down to turn by equal angles. The fling's limit is 750 * 0.5 = 375 degrees.
    const Case cases[] = {
        {{100, 0}, {100 * k, 0}},
        {{-40, 0}, {-40 * k, 0}},
        {{0, -100}, {0, 100 * k}},       // up the desk: the view tilts up, as much as across
        {{2000, 0}, {2000 * k, 0}},      // more than full deflection: spread over frames
        {{30, 20}, {30 * k, -20 * k}},
        {{20000, 0}, {375, 0}},          // a fling: half a second of full deflection at most
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixels.x);
        controls.mouseLook(c.pixels);
        // One frame can turn at most 12.5 degrees of yaw, so even the capped fling needs 30
        // frames. 60 leave room for all of it to drain.
        const glm::vec2 turned = turnOver(60);
        EXPECT_NEAR(turned.x, c.degrees.x, 1e-2f);
        EXPECT_NEAR(turned.y, c.degrees.y, 1e-2f);
        EXPECT_EQ(turnOver(1), glm::vec2(0, 0)) << "nothing left over";
    }
}

TEST_F(LookTest, MouseMotionWhileTimeStandsStillIsDropped) {
    t.world.time.timeScale = 0;
    controls.mouseLook({500, 0});
    // With timeScale 0 the frame has no duration, so no deflection could turn the view. Motion
    // kept from here would swing the view when play resumes.
    frame();
    t.world.time.timeScale = 1;
    EXPECT_EQ(turnOver(10), glm::vec2(0, 0));
}

TEST_F(LookTest, InvertYTurnsKeysMouseAndStickUpsideDown) {
    controls.invertY = true;
    controls.keyDown(KeyAction::LookUp);
    EXPECT_LT(turnOver(10).y, 0);
    controls.keyUp(KeyAction::LookUp);
    controls.mouseLook({0, -100});
    EXPECT_NEAR(turnOver(10).y, -100 * DesktopControls::kMouseDegreesPerPixel, 1e-2f);
    // The key is up and the mouse motion used up by now, so the stick shows this input alone.
    // Inverting changes the sign of y and leaves x as it is.
    controls.setLookStick({0.5f, 0.5f});
    frame();
    EXPECT_EQ(stick.value(), glm::vec2(0.5f, -0.5f));
}

TEST_F(DesktopControlsTest, EveryPressOfTheFreeKeyTogglesThoughTheHostSendsNoRelease) {
    auto& look = t.world.create("Look");
    look.add<TouchStick>();
    frame();
    for (int press = 1; press <= 4; ++press) {
        // No keyUp comes between the presses, so unlike Tap this key must not treat a second
        // keyDown as a repeat.
        controls.keyDown(KeyAction::FreePointer);
        // Capture starts on, so odd presses free the pointer and even ones take it back.
        EXPECT_EQ(controls.wantsPointerCaptured(t.world), press % 2 == 0) << "press " << press;
    }
}

TEST_F(DesktopControlsTest, ThePointerIsCapturedOnlyWhilePlaying) {
    EXPECT_FALSE(controls.wantsPointerCaptured(t.world)) << "a menu: no look stick";
    auto& look = t.world.create("Look");
    look.add<TouchStick>();
    frame();
    EXPECT_TRUE(controls.wantsPointerCaptured(t.world));
    controls.keyDown(KeyAction::FreePointer);
    EXPECT_FALSE(controls.wantsPointerCaptured(t.world)) << "freed to click a button";
    controls.keyUp(KeyAction::FreePointer);
    controls.keyDown(KeyAction::FreePointer);
    EXPECT_TRUE(controls.wantsPointerCaptured(t.world)) << "and taken back";
    controls.keyUp(KeyAction::FreePointer);
    // The pointer is left freed on purpose, so that the checks below can show a pause clearing
    // that state.
    controls.keyDown(KeyAction::FreePointer);
    t.world.time.timeScale = 0;  // the pause, the options or the map
    // No frame runs between this call and the next, so asking while time stands still is itself
    // what makes the controls forget that the pointer was freed.
    EXPECT_FALSE(controls.wantsPointerCaptured(t.world));
    t.world.time.timeScale = 1;
    EXPECT_TRUE(controls.wantsPointerCaptured(t.world)) << "play goes on looking, freed or not before";
    // A hidden stick counts as none, so capture ends as it does in a menu.
    look.setActive(false);
    EXPECT_FALSE(controls.wantsPointerCaptured(t.world));
}

TEST_F(DesktopControlsTest, TheCapturedMouseButtonTapsTheCentre) {
    controls.tapCentre();
    frame();
    // The button uses the same finger and the same point as the Tap key.
    const Touch* tap = touchOf(t.world, DesktopControls::kTapFinger);
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->position, glm::vec2(960, 540));
}

TEST_F(DesktopControlsTest, LosingFocusLetsGoOfEverything) {
    controls.keyDown(KeyAction::MoveForward);
    frame(2);
    // No keyUp ever arrives for the held key. The finger must still pass through Ended, so that
    // whatever follows the touch sees it finish instead of vanish.
    controls.releaseAll();
    frame();
    ASSERT_NE(touchOf(t.world, DesktopControls::kPadFinger), nullptr);
    EXPECT_EQ(touchOf(t.world, DesktopControls::kPadFinger)->phase, TouchPhase::Ended);
}

TEST(TouchToPixelsTest, FlipsAndKeepsTouchesOnTheScreen) {
    struct Case {
        // Fractions of the window with y counted downwards, while the pixels expected count y
        // upwards.
        float fx, fy;
        glm::vec2 expect;
    };
    const Screen screen{1920, 1080};
    // The top left (0, 0) would map to y = 1080, one past the last row, so it is held at 1079; x =
    // 1 likewise gives 1919. Values outside 0 to 1 stop at the nearest edge, and NaN becomes 0.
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
    // FreePointer has to stay the last action in the enum: one added after it would not be checked
    // here.
    for (int a = 0; a <= static_cast<int>(KeyAction::FreePointer); ++a) {
        bool bound = false;
        for (const KeyBinding& b : KeyBindings::all()) bound = bound || static_cast<int>(b.action) == a;
        EXPECT_TRUE(bound) << "action " << a;
    }
    for (const KeyBinding& b : KeyBindings::all()) {
        EXPECT_NE(help.find(b.key), std::string::npos) << b.key;
        // Compares addresses, so find() must return the entry in the table itself. It also fails
        // if two entries share a key, as find() can return only one of them.
        EXPECT_EQ(KeyBindings::find(b.key), &b);
    }
    // A key without a binding gives null. Binding Q to an action would mean choosing another free
    // key for this check.
    EXPECT_EQ(KeyBindings::find("Q"), nullptr);
}

}  // namespace
}  // namespace eb
