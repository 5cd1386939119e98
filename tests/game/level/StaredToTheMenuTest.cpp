// A typical loss in the Velmora test level: faced and stared at, health drains to zero, the
// game slows and fades with a native ad every fade frame, and "Menu" loads once, dark.
#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/gui/GuiTexture.h"
#include "engine/host/HostLink.h"
#include "engine/host/RecordingHost.h"
#include "engine/testing/TestScenes.h"
#include "engine/testing/TestWorld.h"
#include "game/GameComponents.h"
#include "game/GameInfo.h"
#include "game/level/BetweenScenesValues.h"
#include "game/level/PlayerHealth.h"

namespace game {
namespace {

TEST(StaredToTheMenuTest, HealthDrainsToZeroThenTheFadeTakesHimToTheMenu) {
    BetweenScenesValues::difficultyHard = true;
    struct RestoreDifficulty {
        ~RestoreDifficulty() { BetweenScenesValues::difficultyHard = false; }
    } restore;
    eb::TestWorld t;
    auto& host = t.world.system<eb::HostLink>().install(std::make_unique<eb::RecordingHost>());
    int menuLoads = 0;
    t.world.scenes.add(kMenuScene, [&](eb::World&) { ++menuLoads; });
    t.world.time.fixedDeltaTime = 1.0f / 60.0f;
    registerGameComponents();
    const eb::SceneBuild built = eb::loadScene(t.world, "test/VelmoraTest");
    ASSERT_TRUE(built.ok()) << eb::faultsText(built);
    eb::SceneObject& player = *t.world.find("Player");
    player.transform.setEulerAngles({0, 15, 0});  // facing her
    PlayerHealth& health = *player.get<PlayerHealth>();
    // The end-of-game pieces of the level's screen: the game-over text starts hidden.
    ASSERT_TRUE(health.gameOverText && health.blackScreen && health.gameController);
    eb::SceneObject& gameOver = *health.gameOverText;
    ASSERT_FALSE(gameOver.activeSelf());
    t.step();

    int frames = 0;
    while (health.health > 0 && frames < 600) {
        t.step();
        ++frames;
    }
    ASSERT_LE(health.health, 0) << "drained within ten seconds";
    EXPECT_FLOAT_EQ(t.world.time.timeScale, 0.1f) << "the end began in the frame health reached zero";
    auto ads103 = [&] {
        int n = 0;
        for (const auto& c : host.calls) n += c.method == "ADShowNative" && c.text == "103";
        return n;
    };
    EXPECT_EQ(ads103(), 1);

    int fadeFrames = 1;
    while (menuLoads == 0 && fadeFrames < 3000) {
        t.step();
        ++fadeFrames;
        if (menuLoads == 0) {
            ASSERT_TRUE(gameOver.activeSelf());
            ASSERT_EQ(ads103(), fadeFrames);
        }
    }
    EXPECT_EQ(menuLoads, 1);
    EXPECT_NEAR(fadeFrames / 60.0f, 23, 0.5f) << "about 23 seconds of fade";
    EXPECT_EQ(ads103(), fadeFrames);
    EXPECT_FLOAT_EQ(t.world.time.timeScale, 1);
    EXPECT_LT(t.world.system<eb::Audio>().listenerVolume(), 0.1f) << "the sound faded with the screen";
}

}  // namespace
}  // namespace game
