// Many fingers at once on the player's controls: the movement pad and the look stick each follow
// only their own finger, and let go of it however it leaves.

#include <string>

#include <gtest/gtest.h>

#include "engine/input/TouchStick.h"
#include "PlayerLevelFixture.h"

namespace game::test {
namespace {

class PlayerTouchesTest : public PlayerLevelTest {
protected:
    eb::TouchStick& look() { return *t.world.find("LookStick")->get<eb::TouchStick>(); }
    glm::vec2 knobInset() { return {padTexture().pixelInset.x, padTexture().pixelInset.y}; }
    eb::GuiTexture& padTexture() { return *rig.movePad->object().get<eb::GuiTexture>(); }
    float horizontalSpeed() {
        const glm::vec3 v = mover().velocity();
        return glm::length(glm::vec2(v.x, v.z));
    }

    // Both controls idle, the knob at rest, the player standing.
    void expectReleased(const std::string& when) {
        SCOPED_TRACE(when);
        EXPECT_FALSE(rig.movePad->IsFingerDown());
        EXPECT_EQ(rig.movePad->position, glm::vec2(0, 0));
        EXPECT_NEAR(knobInset().x, 172.8f, 1e-3f);
        EXPECT_NEAR(knobInset().y, 140.4f, 1e-3f);
        EXPECT_FALSE(look().isHeld());
        EXPECT_EQ(look().value(), glm::vec2(0, 0));
        t.step(3);  // the mover's speed follows the pad a frame late
        EXPECT_LT(horizontalSpeed(), 1e-4f);
    }

    static constexpr glm::vec2 kLookAt{1500, 500};  // the look stick's zone is the right half
    static constexpr float kLookRadius = 120;
    static constexpr float kKnobHalf = 105.6f;
};

TEST_F(PlayerTouchesTest, TenFingersEachControlFollowsOnlyItsOwn) {
    constexpr int kPad = 3, kLook = 6;
    t.press(kPad, kKnob);
    t.press(kLook, kLookAt);
    t.step();
    // The other eight land later, on empty screen on both halves and beside the knob.
    const glm::vec2 others[] = {{600, 800}, {20, 1060}, {1200, 900}, {1900, 20},
                                {kKnob.x + 130, kKnob.y}, {1000, 300}, {kKnob.x, kKnob.y - 200}, {1700, 1000}};
    const int otherIds[] = {0, 1, 2, 4, 5, 7, 8, 9};
    for (int i = 0; i < 8; ++i) t.press(otherIds[i], others[i]);
    t.step();
    ASSERT_EQ(t.world.input.touchCount(), 10);

    const glm::vec3 start = position();
    for (int frame = 1; frame <= 30; ++frame) {
        const float f = static_cast<float>(frame) / 30;
        t.moveTo(kPad, kKnob + glm::vec2(60, 80) * f);
        t.moveTo(kLook, kLookAt + glm::vec2(60, -30) * f);
        for (int i = 0; i < 8; ++i) t.moveTo(otherIds[i], others[i] + glm::vec2(40, 35) * f);  // none meets the moving knob
        t.step();
    }
    EXPECT_TRUE(rig.movePad->IsFingerDown());
    EXPECT_NEAR(rig.movePad->position.x, 60 / kKnobHalf, 1e-4f);
    EXPECT_NEAR(rig.movePad->position.y, 80 / kKnobHalf, 1e-4f);
    EXPECT_TRUE(look().isHeld());
    EXPECT_NEAR(look().value().x, 60 / kLookRadius, 1e-4f);
    EXPECT_NEAR(look().value().y, -30 / kLookRadius, 1e-4f);
    EXPECT_GT(horizontalSpeed(), 0.5f);
    EXPECT_GT(glm::distance(position(), start), 0.5f);

    // The pad's finger goes: the pad lets go and the player stops, the look stick keeps its own.
    t.release(kPad);
    t.step();
    EXPECT_FALSE(rig.movePad->IsFingerDown());
    EXPECT_EQ(rig.movePad->position, glm::vec2(0, 0));
    EXPECT_TRUE(look().isHeld());
    EXPECT_NEAR(look().value().x, 60 / kLookRadius, 1e-4f);
    t.release(kLook);
    t.step();
    expectReleased("eight fingers still down, none on a control");
    EXPECT_EQ(t.world.input.touchCount(), 8);
}

TEST_F(PlayerTouchesTest, FingersThatLeaveReleaseBothControls) {
    struct Case {
        const char* name;
        bool cancel;     // the system takes the touches instead of the fingers lifting
        bool offScreen;  // the fingers slide past the screen's edges first
    };
    const Case cases[] = {
        {"ended on the controls", false, false},
        {"cancelled on the controls", true, false},
        {"ended beyond the edges", false, true},
        {"cancelled beyond the edges", true, true},
    };
    int finger = 0;  // fresh ids for each case
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int pad = finger++, lookFinger = finger++, bystander = finger++;
        t.press(bystander, {700, 700});
        t.press(pad, kKnob);
        t.press(lookFinger, kLookAt);
        t.step();
        t.moveTo(pad, kKnob + glm::vec2(0, 90));
        t.moveTo(lookFinger, kLookAt + glm::vec2(-40, 0));
        t.step();
        if (c.offScreen) {
            t.moveTo(pad, {-300, -200});
            t.moveTo(lookFinger, {2300, 1400});
            t.step();
            EXPECT_TRUE(rig.movePad->IsFingerDown());  // still held, at the knob's far corner
            EXPECT_NEAR(knobInset().x, 73.248f, 1e-3f);
            EXPECT_NEAR(knobInset().y, 34.8f, 1e-3f);
            EXPECT_TRUE(look().isHeld());
            EXPECT_EQ(look().value(), glm::vec2(1, 1));
        }
        ASSERT_TRUE(rig.movePad->IsFingerDown());
        if (c.cancel) {
            t.cancel(pad);
            t.cancel(lookFinger);
        } else {
            t.release(pad);
            t.release(lookFinger);
        }
        t.step();
        expectReleased("the frame after");
        t.step(20);
        expectReleased("later");
        t.release(bystander);
        t.step(2);
    }
}

TEST_F(PlayerTouchesTest, AFingerIdUsedAgainDrivesOnlyWhereItLandsAnew) {
    // The platform hands out the smallest free id, so an id comes back as soon as its finger
    // lifts, even in the same frame. Here the two ids swap controls.
    for (const bool sameFrame : {false, true}) {
        SCOPED_TRACE(sameFrame ? "landing in the frame of the lift" : "landing the frame after");
        t.press(1, kKnob);
        t.press(2, kLookAt);
        t.step();
        t.moveTo(1, kKnob + glm::vec2(50, 0));
        t.moveTo(2, kLookAt + glm::vec2(0, 60));
        t.step();
        t.release(1);
        t.release(2);
        if (!sameFrame) t.step();
        const glm::vec2 lookAgain = kLookAt + glm::vec2(200, -200);
        t.press(1, lookAgain);
        t.press(2, kKnob);
        t.step();
        EXPECT_TRUE(look().isHeld());
        EXPECT_EQ(look().value(), glm::vec2(0, 0));  // from where it landed, not the old finger's spot
        EXPECT_TRUE(rig.movePad->IsFingerDown());
        EXPECT_EQ(rig.movePad->position, glm::vec2(0, 0));

        t.moveTo(1, lookAgain + glm::vec2(-60, 0));
        t.moveTo(2, kKnob + glm::vec2(0, -40));
        t.step();
        EXPECT_NEAR(look().value().x, -60 / kLookRadius, 1e-4f);
        EXPECT_NEAR(look().value().y, 0, 1e-4f);
        EXPECT_NEAR(rig.movePad->position.x, 0, 1e-4f);
        EXPECT_NEAR(rig.movePad->position.y, -40 / kKnobHalf, 1e-4f);

        t.release(1);
        t.release(2);
        t.step();
        expectReleased("both lifted");
        t.step(30);  // past the tap window before the next round
    }
}

}  // namespace
}  // namespace game::test
