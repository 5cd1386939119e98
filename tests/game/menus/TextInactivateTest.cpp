/*
 * Checks a sign that, once shown, slides down a little each frame and after three seconds hides
 * itself and goes back to its resting height. The slide counts frames while the timer runs on
 * scaled time, and the case with stopped time tells the two apart. travelDown starts a showing and
 * is cleared when the sign hides.
 */
#include "game/menus/TextInactivate.h"

#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"

namespace game {
namespace {

class TextInactivateTest : public ::testing::Test {
protected:
    TextInactivateTest() {
        sign.transform.setLocalPosition({120, 7, 3});
        sign.setActive(false);
        t.step();
    }

    float y() const { return sign.transform.localPosition().y; }
    void show() {
        sign.setActive(true);
        text.travelDown = true;
    }
    // Frames until the sign hides itself (at most `limit`), keeping the lowest height it reached.
    int framesUntilHidden(int limit, float& lowest) {
        lowest = TextInactivate::kRestY;
        for (int frame = 1; frame <= limit; ++frame) {
            t.step();
            // Tested before the height is read, because in the hiding frame the sign is already
            // back at rest.
            if (!sign.activeSelf()) return frame;
            lowest = std::min(lowest, y());
        }
        return -1;
    }

    eb::TestWorld t;  // 60 frames a second
    eb::SceneObject& sign = t.world.create("DoorIsLockedSkylt");
    TextInactivate& text = sign.add<TextInactivate>();
};

TEST_F(TextInactivateTest, SlidesAboutPoint18InThreeSecondsThenHidesAndResets) {
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        show();
        float lowest = 0;
        const int frames = framesUntilHidden(400, lowest);
        // Three seconds at 60 frames a second are 180 frames, and the sign hides in the next. At
        // 0.001 a frame that gives the slide of 0.18.
        EXPECT_NEAR(frames, 181, 1) << "hidden in the frame in which three seconds have run out";
        EXPECT_NEAR(TextInactivate::kRestY - lowest, 0.18f, 0.002f);
        EXPECT_FLOAT_EQ(y(), TextInactivate::kRestY);
        EXPECT_FLOAT_EQ(text.timer, 3);
        EXPECT_FALSE(text.travelDown);
        EXPECT_FLOAT_EQ(sign.transform.localPosition().x, 120) << "only the height is the sign's own";
        EXPECT_FLOAT_EQ(sign.transform.localPosition().z, 3);
    }
}

TEST_F(TextInactivateTest, FirstShowingSlidesEvenWithoutTravelDown) {
    sign.setActive(true);
    t.step();
    EXPECT_TRUE(text.travelDown);
    EXPECT_FLOAT_EQ(y(), TextInactivate::kRestY - TextInactivate::kStep);
}

TEST_F(TextInactivateTest, WithTimeStoppedItMovesOnButNeverHides) {
    t.world.time.timeScale = 0;
    show();
    t.step(600);
    EXPECT_TRUE(sign.activeSelf());
    EXPECT_FLOAT_EQ(text.timer, 3);
    EXPECT_NEAR(TextInactivate::kRestY - y(), 0.6f, 0.001f) << "a fixed step per frame";

    t.world.time.timeScale = 1;
    float lowest = 0;
    // The timer stood at 3 throughout the stop, so the full wait still lies ahead.
    EXPECT_NEAR(framesUntilHidden(400, lowest), 181, 1) << "hides once time runs again";
}

TEST_F(TextInactivateTest, ShownAgainWithoutTravelDownStaysAtRest) {
    show();
    float lowest = 0;
    ASSERT_GT(framesUntilHidden(400, lowest), 0);
    // Only the first showing sets travelDown by itself. Without it neither slide nor timer runs,
    // so the sign is still there after 400 frames, over twice the usual time.
    sign.setActive(true);  // no travelDown this time
    t.step(400);
    EXPECT_TRUE(sign.activeSelf());
    EXPECT_FLOAT_EQ(y(), TextInactivate::kRestY);
}

}  // namespace
}  // namespace game
