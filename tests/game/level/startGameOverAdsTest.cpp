/*
 * Tests the way back to the menu: many requests in one frame, requests on successive frames, the
 * direct readyToMainMenu path, and a component without a black image. The cases call the component
 * themselves and then step the world, because a call only asks for the scene and the load happens
 * at the end of the frame. The menu's scene builder raises menuLoads, so that counter tells one
 * load from several.
 */
#include "game/level/startGameOverAds.h"

#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"

namespace game {
namespace {

class startGameOverAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.world.scenes.add(kMenuScene, [this](eb::World&) { ++menuLoads; });
        t.step();
    }

    eb::TestWorld t;
    int menuLoads = 0;
    // Members are initialised in declaration order, and each of these initialisers uses the ones
    // above it: the world, then the image, then the component that points to the image. Keep that
    // order.
    eb::SceneObject& image = [this]() -> eb::SceneObject& {
        auto& o = t.world.create("MenuBlack");
        o.setActive(false);
        return o;
    }();
    startGameOverAds& ads = [this]() -> startGameOverAds& {
        auto& a = t.world.create("GameController").add<startGameOverAds>();
        a.blackScreen = &image;
        return a;
    }();
};

TEST_F(startGameOverAdsTest, ManyCallsLoadTheMenuOnceAndShowItsImageOnce) {
    t.world.time.timeScale = 0.1f;
    ads.toMainMenu();
    EXPECT_TRUE(ads.showingAds);
    EXPECT_TRUE(image.activeSelf());
    EXPECT_FLOAT_EQ(t.world.time.timeScale, 1);
    EXPECT_EQ(menuLoads, 0) << "the load waits for the end of the frame";

    // The fade keeps calling while the screen is dark; the image, hidden again, stays hidden.
    image.setActive(false);
    // Slowed again on purpose: if a later call repeated the work of the first, the scale would
    // jump back to 1.
    t.world.time.timeScale = 0.1f;
    for (int frame = 0; frame < 30; ++frame) ads.toMainMenu();
    EXPECT_FALSE(image.activeSelf());
    EXPECT_FLOAT_EQ(t.world.time.timeScale, 0.1f) << "later calls change nothing";
    t.step();
    EXPECT_EQ(menuLoads, 1);
    EXPECT_EQ(t.world.scenes.activeName(), kMenuScene);
}

TEST_F(startGameOverAdsTest, CallsOnSuccessiveFramesLoadOnce) {
    // Kept over the load so that it can be called on frames after the first one.
    ads.object().surviveLoads();
    image.surviveLoads();
    for (int frame = 0; frame < 20; ++frame) {
        ads.toMainMenu();
        t.step();
    }
    EXPECT_EQ(menuLoads, 1);
}

TEST_F(startGameOverAdsTest, ReadyToMainMenuRestoresSpeedAndLoadsAfterTheFrame) {
    t.world.time.timeScale = 0;
    ads.readyToMainMenu();
    EXPECT_FLOAT_EQ(t.world.time.timeScale, 1);
    EXPECT_TRUE(t.world.scenes.loadPending());
    t.step();
    EXPECT_EQ(menuLoads, 1);
}

TEST_F(startGameOverAdsTest, NoBlackImageStillReturns) {
    ads.blackScreen.reset();
    ads.toMainMenu();
    t.step();
    EXPECT_EQ(menuLoads, 1);
}

}  // namespace
}  // namespace game
