/*
 * Drives on-screen joysticks with simulated fingers and checks what they report: position, tap
 * count and whether a finger is held. Two kinds are built here, a stick whose knob follows the
 * finger inside a ring and a touch pad that measures a drag within a zone. The usual order is to
 * build the joystick, step once so that it comes to rest, press, step so that it latches the
 * finger, then move and step again. Joysticks in one world share fingers, so tests with several
 * cases destroy each joystick before making the next.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"
#include "game/player/Joystick.h"

namespace game {
namespace {

class JoystickTest : public ::testing::Test {
protected:
    // A stick-mode knob and its ring as the level lays them out.
    Joystick& makeStick(const char* name = "MovePad", bool settle = true) {
        auto& ring = t.world.create(std::string(name) + "Ring");
        ring.transform.setLocalScale({0, 0, 1});
        auto& ringTexture = ring.add<eb::GuiTexture>();
        auto& knob = t.world.create(name);
        knob.transform.setPosition({0.2f, 0.2f, 1});  // layout moves it to (0, 0), keeping depth
        knob.transform.setLocalScale({0, 0, 1});
        knob.add<eb::GuiTexture>().texture = "knob";
        auto& stick = knob.add<Joystick>();
        stick.joystickRing = &ringTexture;
        // Callers that build a scene inside a loader pass false and step the world themselves once
        // the load is done.
        if (settle) t.step();  // the level starts with no finger on the screen: the knob comes to rest
        return stick;
    }
    // The zone is given in screen pixels and must be set before the first step, in which the pad
    // settles with it.
    Joystick& makePad(eb::Rect zone, bool settle = true) {
        auto& pad = t.world.create("LookPad");
        pad.transform.setLocalScale({0, 0, 1});
        pad.add<eb::GuiTexture>();  // no image: the scene's zone stays
        auto& j = pad.add<Joystick>();
        j.touchPad = true;
        j.touchZone = zone;
        if (settle) t.step();
        return j;
    }
    // Where the knob is drawn now, as opposed to restRect, which is where it returns to.
    static eb::Rect knobRect(const Joystick& j) { return j.object().get<eb::GuiTexture>()->pixelInset; }

    eb::TestWorld t;  // 1920 x 1080, 1/60 s frames
    // The rest rectangle's corner plus half its side of 211.2, which gives (278.4, 246). The same
    // half side, 105.6, is the travel that counts as an output of 1.
    static constexpr glm::vec2 kKnobCentre{172.8f + 105.6f, 140.4f + 105.6f};
};

TEST_F(JoystickTest, KnobRestsAtItsRectangleWithTheRingAroundIt) {
    Joystick& stick = makeStick();
    t.step();
    const eb::Rect rest{172.8f, 140.4f, 211.2f, 211.2f};
    auto near = [](const eb::Rect& a, const eb::Rect& b) {
        return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f && std::abs(a.width - b.width) < 1e-3f &&
               std::abs(a.height - b.height) < 1e-3f;
    };
    // The resting place, the drawn knob and the ring must all agree, since the ring is meant to
    // surround the knob at rest.
    EXPECT_TRUE(near(stick.restRect(), rest));
    EXPECT_TRUE(near(knobRect(stick), rest));
    EXPECT_TRUE(near(t.world.find("MovePadRing")->get<eb::GuiTexture>()->pixelInset, rest));
    EXPECT_EQ(stick.transform().position(), glm::vec3(0, 0, 1));
}

TEST_F(JoystickTest, KnobTravelAndOutputRangeAreLopsided) {
    struct Case {
        glm::vec2 dragTo;
        float insetX, insetY, outX, outY;
    };
    // The output is roughly the inset's distance from rest over 105.6. Fully down is (34.8 -
    // 140.4) / 105.6 = -1, and fully right is 130.656 / 105.6, about 1.24.
    const Case cases[] = {
        {{1900, 1000}, 303.456f, 268.14f, 1.2364f, 1.2104f},  // forward and right reach past 1
        {{0, 0}, 73.248f, 34.8f, -0.9432f, -1.0f},            // left stops short of -1
    };
    for (const Case& c : cases) {
        Joystick& stick = makeStick();
        // The press needs a frame of its own on the knob, because the drag ends far outside it and
        // could not latch it from there.
        t.press(1, kKnobCentre, 1);
        t.step();
        t.moveTo(1, c.dragTo);
        t.step();
        EXPECT_NEAR(knobRect(stick).x, c.insetX, 1e-3f);
        EXPECT_NEAR(knobRect(stick).y, c.insetY, 1e-3f);
        EXPECT_NEAR(stick.position.x, c.outX, 1e-3f);
        EXPECT_NEAR(stick.position.y, c.outY, 1e-3f);
        t.release(1);
        t.step();
        EXPECT_EQ(stick.position, glm::vec2(0, 0)) << "lifting the finger rests the knob in the same frame";
        EXPECT_FALSE(stick.IsFingerDown());
        // The next case makes a stick of the same name, and a leftover one would compete for the
        // finger.
        t.world.destroyNow(stick.object());
    }
}

TEST_F(JoystickTest, FingerSlidingOntoTheKnobLatchesIt) {
    Joystick& stick = makeStick();
    t.press(1, {600, 600}, 1);
    t.step();
    EXPECT_FALSE(stick.IsFingerDown());
    t.moveTo(1, kKnobCentre + glm::vec2(20, 0));
    t.step();
    EXPECT_TRUE(stick.IsFingerDown());
    // The output is measured from the knob's centre and not from where the finger came on: 20 /
    // 105.6 is about 0.19.
    EXPECT_NEAR(stick.position.x, 20 / 105.6f, 1e-4f);
}

TEST_F(JoystickTest, AnotherFingerTakesTheLatchOver) {
    Joystick& stick = makeStick();
    t.press(1, kKnobCentre, 1);
    t.step();
    // The first finger stays down at the centre, where it would give an output of 0, so the value
    // checked below can only come from the second.
    t.press(2, kKnobCentre + glm::vec2(-30, 10), 1);
    t.step();
    t.moveTo(2, kKnobCentre + glm::vec2(-50, 10));
    t.step();
    EXPECT_NEAR(stick.position.x, -50 / 105.6f, 1e-4f) << "the knob follows the newer finger";
}

TEST_F(JoystickTest, TwoTapsWithinTheWindowCountTwo) {
    struct Case {
        int framesBetween;  // at 1/60 s
        int expectedSecondCount;
    };
    const Case cases[] = {{12, 2}, {24, 1}};  // 0.2 s and 0.4 s apart
    for (const Case& c : cases) {
        Joystick& stick = makeStick();
        t.press(1, kKnobCentre, 1);  // platform count 1: the joystick counts by itself
        t.step();
        EXPECT_EQ(stick.tapCount, 1);
        t.release(1);
        // The frame that handles the second press completes the count, so 12 means 11 frames here
        // and one below. The two presses are then 0.2 s apart, inside the window, and 24 puts them
        // outside it.
        t.step(c.framesBetween - 1);
        t.press(1, kKnobCentre, 1);
        t.step();
        EXPECT_EQ(stick.tapCount, c.expectedSecondCount) << c.framesBetween << " frames apart";
        t.release(1);
        // Half a second is longer than the window, as the 0.4 s case shows.
        t.step(30);
        EXPECT_EQ(stick.tapCount, 0) << "the count drops once the window has closed";
        t.world.destroyNow(stick.object());
    }
}

TEST_F(JoystickTest, PlatformTapCountWinsWhenHigher) {
    Joystick& stick = makeStick();
    // The last argument is the platform's own tap count. The stick has seen a single press and
    // would say 1, so the 3 shows that the higher count is taken.
    t.press(1, kKnobCentre, 3);
    t.step();
    EXPECT_EQ(stick.tapCount, 3);
}

TEST_F(JoystickTest, DeadZoneWithNormalising) {
    struct Case {
        float raw, expected;
    };
    // What is left beyond the dead zone is stretched back over the full range with its sign kept:
    // (0.6 - 0.2) / (1 - 0.2) = 0.5. A raw 0.1 lies inside the zone and gives 0.
    const Case cases[] = {{0.6f, 0.5f}, {0.1f, 0.0f}, {-0.6f, -0.5f}};
    for (const Case& c : cases) {
        Joystick& stick = makeStick();
        stick.deadZone = {0.2f, 0.2f};
        stick.normalize = true;
        t.press(1, kKnobCentre, 1);
        t.step();
        // The wanted raw output is turned into pixels by the half side, so 0.6 drags the finger
        // 63.36 pixels to the right.
        t.moveTo(1, kKnobCentre + glm::vec2(c.raw * 105.6f, 0));
        t.step();
        EXPECT_NEAR(stick.position.x, c.expected, 1e-4f) << c.raw;
        EXPECT_EQ(stick.position.y, 0.0f);
        t.release(1);
        t.step();
        t.world.destroyNow(stick.object());
    }
}

TEST_F(JoystickTest, OneFingerDrivesOneJoystick) {
    Joystick& stick = makeStick();
    // The zone is the right half of the screen and does not overlap the knob, so the finger
    // belongs to the stick until it slides across.
    Joystick& pad = makePad({960, 0, 960, 1080});
    t.press(1, kKnobCentre, 1);
    t.step();
    ASSERT_TRUE(stick.IsFingerDown());
    t.moveTo(1, {1200, 500});  // slides into the pad's zone
    t.step();
    EXPECT_TRUE(pad.IsFingerDown());
    // Taking a finger over has to reach the other joystick at once, or one drag would drive both
    // for a frame.
    EXPECT_FALSE(stick.IsFingerDown()) << "the stick let go in the same frame";
    EXPECT_EQ(stick.position, glm::vec2(0, 0));
}

TEST_F(JoystickTest, AfterAReloadTheNewJoysticksStillShareFingers) {
    // The builder runs anew on each load and makes its joysticks unsettled, as the steps come
    // after each loadNow.
    t.world.scenes.add("Scene", [this](eb::World&) {
        makeStick("MovePad", false);
        makePad({960, 0, 960, 1080}, false);
    });
    t.world.scenes.loadNow("Scene");
    t.step();
    t.world.scenes.loadNow("Scene");  // the first load's joysticks are gone now
    t.step();
    // Looked up only after the second load, since a pointer to a joystick of the first load would
    // dangle by now.
    auto* stick = t.world.find("MovePad")->get<Joystick>();
    auto* pad = t.world.find("LookPad")->get<Joystick>();
    t.press(1, kKnobCentre, 1);
    t.step();
    ASSERT_TRUE(stick->IsFingerDown());
    t.moveTo(1, {1200, 500});
    t.step();
    EXPECT_TRUE(pad->IsFingerDown());
    EXPECT_FALSE(stick->IsFingerDown()) << "the reloaded stick is in the shared list";
}

TEST_F(JoystickTest, PadOutputIsClampedAndItsTextureShowsTheHold) {
    Joystick& pad = makePad({960, 0, 960, 1080});
    auto* texture = pad.object().get<eb::GuiTexture>();
    t.press(1, {1400, 500}, 1);
    t.step();
    EXPECT_FLOAT_EQ(texture->color.w, 0.15f);
    // A pad measures from where the finger went down, in halves of its zone: 240 / 480 = 0.5
    // across, and -2000 / 540, about -3.7, is clamped to -1.
    t.moveTo(1, {1400 + 240, 500 - 2000});
    t.step();
    EXPECT_FLOAT_EQ(pad.position.x, 0.5f);
    EXPECT_FLOAT_EQ(pad.position.y, -1.0f);
    t.release(1);
    t.step();
    // The texture's alpha is the only sign of the hold: 0.15 while a finger is down and 0.025 at
    // rest.
    EXPECT_FLOAT_EQ(texture->color.w, 0.025f);
    EXPECT_EQ(pad.position, glm::vec2(0, 0));
}

TEST_F(JoystickTest, DisableHidesItForGood) {
    Joystick& stick = makeStick();
    t.step();
    stick.Disable();
    // The press lands where the knob used to rest, so a joystick that was merely hidden but still
    // reading fingers would latch it.
    t.press(1, kKnobCentre, 1);
    t.step();
    EXPECT_FALSE(stick.object().activeSelf());
    EXPECT_FALSE(stick.IsFingerDown());
}

}  // namespace
}  // namespace game
