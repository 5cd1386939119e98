// The second chance on the game's own level and boot scene, through the desktop host: the
// reward of the video starts "Scene" again, a decline goes back to "Menu".
#include <gtest/gtest.h>

#include "app/SceneSetup.h"
#include "engine/core/SceneObject.h"
#include "engine/gui/GuiTexture.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HostLink.h"
#include "engine/testing/TestWorld.h"
#include "game/GameInfo.h"
#include "game/level/BetweenScenesValues.h"
#include "game/level/PlayerHealth.h"

namespace app {
namespace {

class LevelSecondChanceTest : public ::testing::Test {
protected:
    void start(bool videoRewarded) {
        registerSceneFiles(t.world);
        eb::DesktopHostSettings settings;
        settings.videoRewarded = videoRewarded;
        settings.videoDelay = 0.5f;
        // The host is installed before the boot scene loads, so it is in place for whatever the
        // scenes ask of it.
        t.world.system<eb::HostLink>().install(std::make_unique<eb::DesktopHost>(t.world, settings));
        game::BetweenScenesValues::difficultyMedium = true;
        // Boot makes the ad receiver the replies go to, then opens the menu.
        t.world.scenes.loadNow(game::kBootScene);
        // These steps let boot finish its work before the level is loaded directly, without the
        // menu's buttons.
        t.step(3);
        t.world.scenes.loadNow(game::kLevelScene);
        t.step(3);
        ASSERT_EQ(t.world.scenes.activeName(), game::kLevelScene);
    }
    // The flag is static and outlives the world, so it would carry over into the next test.
    void TearDown() override { game::BetweenScenesValues::difficultyMedium = false; }

    game::PlayerHealth& health() {
        auto* h = t.world.findFirst<game::PlayerHealth>();
        EXPECT_NE(h, nullptr);
        return *h;
    }
    bool offerShown() {
        const eb::SceneObject* offer = health().OneMoreChanceMenu.get();
        return offer && offer->activeInHierarchy();
    }
    // A shown object by name (hidden ones are not found).
    eb::SceneObject& object(const char* name) {
        eb::SceneObject* o = t.world.find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    // Shown or hidden.
    eb::SceneObject& anyNamed(const char* name) {
        for (const auto& o : t.world.objects())
            if (o->name == name) return *o;
        ADD_FAILURE() << "no object " << name;
        return *t.world.objects().front();
    }
    void tapButton(const char* name) { t.tap(0, object(name).get<eb::GuiTexture>()->screenRect().center()); }
    int levelLoads() const { return t.logCount("scene 'Scene' loaded"); }

    eb::TestWorld t{eb::TestWorldOptions{.width = 1280, .height = 720}};
};

TEST_F(LevelSecondChanceTest, TheVideosRewardStartsTheLevelAgain) {
    start(true);
    health().health = 0;
    t.step();
    ASSERT_TRUE(offerShown()) << "the offer is shown at death";
    const int before = levelLoads();
    // Kept only to compare addresses: the reload destroys this object, so it must not be read
    // afterwards.
    const game::PlayerHealth* dead = &health();

    tapButton("VideoButton");
    t.stepSeconds(1.5f);  // the host answers after half a second
    EXPECT_EQ(levelLoads(), before + 1);
    EXPECT_EQ(t.world.scenes.activeName(), game::kLevelScene);
    EXPECT_NE(&health(), dead) << "a fresh player";
    EXPECT_GT(health().health, 0);
    EXPECT_FALSE(offerShown());
    EXPECT_FLOAT_EQ(t.world.time.timeScale, 1);
    EXPECT_TRUE(game::BetweenScenesValues::difficultyMedium) << "the same difficulty";
    EXPECT_TRUE(t.logged("desktop host: ADShowVideo(\"one\")"));
}

// The level's own buttons under the offer would start time again when closed, the player dead.
TEST_F(LevelSecondChanceTest, TheOfferHidesTheLevelsControls) {
    start(true);
    const char* const controls[] = {"MapButton", "OptionButton", "FlashlightButton", "MovePad", "MovePadRing"};
    anyNamed("MapButton").setActive(true);  // as once the map is found
    for (const char* control : controls) ASSERT_TRUE(anyNamed(control).activeInHierarchy()) << control;
    health().health = 0;
    t.step();
    ASSERT_TRUE(offerShown());
    for (const char* control : controls) EXPECT_FALSE(anyNamed(control).activeInHierarchy()) << control << " is still shown over the offer";
    EXPECT_FLOAT_EQ(t.world.time.timeScale, 0) << "the level waits for the player's answer";
}

TEST_F(LevelSecondChanceTest, DecliningEndsTheGameInTheMenu) {
    start(true);
    health().health = 0;
    t.step();
    ASSERT_TRUE(offerShown());
    tapButton("NoThanksButton");
    // The loop ends as soon as the menu is active; the limit of 3600 steps makes a fade that never
    // ends fail the test instead of hanging it.
    for (int frame = 0; frame < 60 * 60 && t.world.scenes.activeName() != game::kMenuScene; ++frame) t.step();
    EXPECT_EQ(t.world.scenes.activeName(), game::kMenuScene) << "the fade ends in the menu";
}

TEST_F(LevelSecondChanceTest, AFailedVideoShowsTheNetworkNotice) {
    // With videoRewarded false the host answers without the reward, so the level must stay loaded
    // and show the notice.
    start(false);
    health().health = 0;
    t.step();
    ASSERT_TRUE(offerShown());
    tapButton("VideoButton");
    t.stepSeconds(1.5f);
    EXPECT_TRUE(object("networkProblemMenu").activeSelf());
    EXPECT_EQ(t.world.scenes.activeName(), game::kLevelScene);
}

}  // namespace
}  // namespace app
