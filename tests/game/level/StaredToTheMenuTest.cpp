// A typical loss in the Velmora test level: faced and stared at, health drains to zero, the
// game slows and fades with a native ad every fade frame, and "Menu" loads once, dark.
#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/gui/GuiTexture.h"
#include "engine/host/HostLink.h"
#include "engine/host/RecordingHost.h"
#include "engine/testing/TestWorld.h"
#include "game/GameInfo.h"
#include "game/level/BetweenScenesValues.h"
#include "game/level/PlayerHealth.h"
#include "game/level/VelmoraTestLevel.h"
#include "game/level/startGameOverAds.h"

namespace game {
namespace {

TEST(StaredToTheMenuTest, HealthDrainsToZeroThenTheFadeTakesHimToTheMenu) {
    // The flag is static and would leak into later tests. The guard below clears it when the test
    // ends, even if an ASSERT returns early.
    BetweenScenesValues::difficultyHard = true;
    struct RestoreDifficulty {
        ~RestoreDifficulty() { BetweenScenesValues::difficultyHard = false; }
    } restore;
    eb::TestWorld t;
    auto& host = t.world.system<eb::HostLink>().install(std::make_unique<eb::RecordingHost>());
    int menuLoads = 0;
    t.world.scenes.add(kMenuScene, [&](eb::World&) { ++menuLoads; });
    t.world.time.fixedDeltaTime = 1.0f / 60.0f;
    VelmoraTestRig rig = buildVelmoraTestLevel(t.world);
    rig.player.player->transform.setEulerAngles({0, 15, 0});  // facing her

    // The end-of-game pieces of the level's screen.
    auto& black = t.world.create("BlackScreen");
    black.transform.setPosition({0.5f, 0.5f, 9});
    auto& blackTexture = black.add<eb::GuiTexture>();
    blackTexture.color = {0, 0, 0, 0};
    auto& gameOver = t.world.create("GameOverText");
    gameOver.setActive(false);
    auto& controller = t.world.create("GameController");
    auto& ads = controller.add<startGameOverAds>();
    ads.blackScreen = &t.world.create("MenuBlackImage");
    ads.blackScreen->setActive(false);
    rig.health->blackScreen = &black;
    rig.health->gameOverText = &gameOver;
    rig.health->gameController = &controller;
    t.step();

    int frames = 0;
    // At the hard far rate of 35 a second, 100 health lasts a little under three seconds; 600
    // frames is only an upper limit.
    while (rig.health->health > 0 && frames < 600) {
        t.step();
        ++frames;
    }
    ASSERT_LE(rig.health->health, 0) << "drained within ten seconds";
    EXPECT_FLOAT_EQ(t.world.time.timeScale, 0.1f) << "the end began in the frame health reached zero";
    auto ads103 = [&] {
        int n = 0;
        for (const auto& c : host.calls) n += c.method == "ADShowNative" && c.text == "103";
        return n;
    };
    EXPECT_EQ(ads103(), 1);

    // Starts at 1 because the frame in which health reached zero was already a fade frame and
    // showed its ad.
    int fadeFrames = 1;
    while (menuLoads == 0 && fadeFrames < 3000) {
        t.step();
        ++fadeFrames;
        // Once the menu has loaded, the level's objects may be gone, so gameOver is read only
        // before that.
        if (menuLoads == 0) {
            ASSERT_TRUE(gameOver.activeSelf());
            ASSERT_EQ(ads103(), fadeFrames);
        }
    }
    EXPECT_EQ(menuLoads, 1);
    // Counted in frames of 1/60 s, not in game time, which runs at a tenth of its speed during the
    // fade.
    EXPECT_NEAR(fadeFrames / 60.0f, 23, 0.5f) << "about 23 seconds of fade";
    EXPECT_EQ(ads103(), fadeFrames);
    EXPECT_FLOAT_EQ(t.world.time.timeScale, 1);
    EXPECT_LT(t.world.system<eb::Audio>().listenerVolume(), 0.1f) << "the sound faded with the screen";
}

}  // namespace
}  // namespace game
