// The end of a lost game: the slow fade, the native ad of every fade frame, the return to the
// menu, and the second chance that starts the level again.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/gui/GuiTexture.h"
#include "engine/host/HostLink.h"
#include "engine/host/RecordingHost.h"
#include "engine/physics/Collider.h"
#include "engine/testing/TestWorld.h"
#include "game/GameInfo.h"
#include "game/level/BetweenScenesValues.h"
#include "game/level/PlayerHealth.h"
#include "game/level/WhenScenStarts.h"
#include "game/level/startGameOverAds.h"
#include "tests/game/level/PlayerWithScreens.h"

namespace game {
namespace {

// Real seconds in one step of the test world; game time is this times the time scale.
constexpr float kFrame = 1.0f / 60.0f;

// A small level with a player, the screens and the ad object, and a menu scene that only counts
// its loads. The recording host keeps each command sent out, which lets the tests count the frames
// in which the end of the game ran.
class PlayerHealthEndOfGameTest : public ::testing::Test {
protected:
    // Some tests call this again to get a fresh level. Loading runs buildLevel, which points the
    // members at the new objects, and the recorded calls are cleared so that counting starts from
    // zero.
    void SetUp() override {
        t.world.scenes.add(kMenuScene, [this](eb::World&) { ++menuLoads; });
        t.world.scenes.add(kLevelScene, [this](eb::World& w) { buildLevel(w); });
        t.world.scenes.loadNow(kLevelScene);
        t.step();  // start: health full
        host.calls.clear();
    }
    // The difficulty is static and outlives the world, so a hard game would otherwise carry over
    // into the next test.
    void TearDown() override { BetweenScenesValues::difficultyHard = false; }

    // Runs at every load of the level, also one the game itself asks for. The pointers set here
    // belong to the current level only.
    void buildLevel(eb::World& w) {
        ++levelLoads;
        const PlayerWithScreens made = makePlayerWithScreens(w);
        eb::SceneObject& player = made.player;
        health = &made.health;
        // The level's start can replace this: with the hard difficulty, WhenScenStarts puts its
        // own hit value here.
        health->differentHealtNumbers = 10;
        black = &made.blackScreen;
        gameOverText = &w.create("GameOverText");
        gameOverText->setActive(false);
        health->gameOverText = gameOverText;
        auto& controller = w.create("GameController");
        ads = &controller.add<startGameOverAds>();
        menuImage = &w.create("MenuBlackImage");
        menuImage->setActive(false);
        // A picture of its own, separate from the black one that fades; it comes up on the return
        // to the menu.
        ads->blackScreen = menuImage;
        health->gameController = &controller;
        auto& start = w.create("StartLevel").add<WhenScenStarts>();
        start.playerHealth = &player;
        start.velmora = &w.create("Velmora");
    }

    // The number of end steps run so far, since each of them sends this command once.
    int commands103() {
        int n = 0;
        for (const auto& c : host.calls) n += c.method == "ADShowNative" && c.text == "103";
        return n;
    }
    float volume() { return t.world.system<eb::Audio>().listenerVolume(); }
    // A trigger with the biting tag, handed straight to triggerEnter, so no physics has to bring
    // it to the player.
    eb::Collider& bite() {
        auto& o = t.world.create("BabyBite");
        o.tag = "babyBite";
        return o.add<eb::Collider>().makeTrigger();
    }

    eb::TestWorld t;
    // The link owns the host and this reference stays good as long as the world lives. It must be
    // declared after t, which its initialiser uses.
    eb::RecordingHost& host = t.world.system<eb::HostLink>().install(std::make_unique<eb::RecordingHost>());
    int menuLoads = 0, levelLoads = 0;
    PlayerHealth* health = nullptr;
    eb::GuiTexture* black = nullptr;
    eb::SceneObject* gameOverText = nullptr;
    startGameOverAds* ads = nullptr;
    eb::SceneObject* menuImage = nullptr;
};

TEST_F(PlayerHealthEndOfGameTest, FadeFollowsItsFormulaInRealTimeUpToTheReturn) {
    health->health = 0;
    // The first frame fades at full speed (its time was taken before the slow-down); from then
    // on each real frame of 1/60 s is 1/600 s of game time: alpha = 1 - (1 - k1)(1 - k)^(n-1).
    const double k1 = kFrame, k = kFrame * 0.1;
    // The fade is over when alpha reaches 0.9, so when (1 - k1)(1 - k)^(n-1) falls to 0.1. With k1
    // = 1/60 and k = 1/600 the quotient is about 1370.3, rounded up to 1371; with the first frame
    // that makes 1372 frames, or 22.87 seconds.
    const int expectedFrames = 1 + static_cast<int>(std::ceil(std::log(0.1 / (1 - k1)) / std::log(1 - k)));
    int frames = 0;
    while (menuLoads == 0 && frames < 3000) {
        const float alphaBefore = black->color.w;
        t.step();
        ++frames;
        EXPECT_EQ(commands103(), frames) << "one native ad in every fade frame";
        // The load has removed the level, so the black picture must not be read any more. The last
        // frame's ad was already counted above.
        if (menuLoads) break;
        const double expected = 1 - (1 - k1) * std::pow(1 - k, frames - 1);
        ASSERT_NEAR(black->color.w, expected, 1e-4) << "frame " << frames;
        ASSERT_LT(black->color.w, 0.9f);
        ASSERT_GT(black->color.w, alphaBefore);
        EXPECT_FLOAT_EQ(t.world.time.timeScale, 0.1f);
        EXPECT_TRUE(gameOverText->activeSelf());
        if (frames == 1 + 300) {  // five real seconds of slow fade: about half a unit of volume
            // The volume falls by game time: 1/60 in the first frame and 300/600 after it leave
            // about 0.483.
            EXPECT_NEAR(volume(), 1 - kFrame - 300 * kFrame * 0.1f, 1e-3);
        }
    }
    EXPECT_EQ(frames, expectedFrames);
    EXPECT_NEAR(frames * kFrame, 23, 0.2) << "about 23 seconds of real time";
    EXPECT_EQ(menuLoads, 1);
    EXPECT_FLOAT_EQ(t.world.time.timeScale, 1) << "the menu runs at normal speed";
}

TEST_F(PlayerHealthEndOfGameTest, ZeroOrLessEndsTheGameAndAnythingAboveDoesNot) {
    const struct {
        float health;
        bool ends;
    } cases[] = {{0, true}, {-15, true}, {0.01f, false}, {100, false}};
    for (const auto& c : cases) {
        // Loads the level again for each case; its start fills the health, so the case's value is
        // set afterwards.
        SetUp();  // a fresh level
        health->health = c.health;
        t.step();
        EXPECT_EQ(commands103() == 1, c.ends) << c.health;
        EXPECT_EQ(t.world.time.timeScale == 0.1f, c.ends) << c.health;
        EXPECT_EQ(gameOverText->activeSelf(), c.ends) << c.health;
        // Time scale and listener volume belong to the world, not the level, so an ended case
        // would pass its slow motion on to the next.
        t.world.time.timeScale = 1;
        t.world.system<eb::Audio>().setListenerVolume(1);
    }
}

TEST_F(PlayerHealthEndOfGameTest, RegrowthDuringTheFadeDoesNotStopTheEnd) {
    // The first frame covers 20/60 of the way and later ones 20/600, which reaches 0.9 after about
    // 57 frames, well under the 200 allowed below.
    health->fadeSpeed = 20;  // a short fade keeps the test quick
    health->health = 0;
    health->playerHealthBack = true;  // regrowth runs from the first frame
    health->healthBackTimer = 0;
    t.step();
    // Makes sure the case is the intended one: from here on the health alone would no longer end
    // the game, so the fade must carry itself.
    ASSERT_GT(health->health, 0) << "health is back above zero after the first fade frame";
    int frames = 1;
    while (menuLoads == 0 && frames < 2000) {
        t.step();
        ++frames;
        if (menuLoads) break;
        ASSERT_GT(health->health, 0);
        ASSERT_EQ(commands103(), frames) << "the fade goes on";
    }
    EXPECT_EQ(menuLoads, 1);
    EXPECT_LT(frames, 200);
    EXPECT_FLOAT_EQ(t.world.time.timeScale, 1);
}

TEST_F(PlayerHealthEndOfGameTest, ADeclineAtFullHealthEndsFromTheNextFrameAndHitsAreIgnored) {
    ASSERT_FLOAT_EQ(health->health, 100);
    // Set between frames, so nothing is sent until the next step sees it.
    health->playerIsDead = true;  // the decline button, after this behaviour's frame step
    EXPECT_EQ(commands103(), 0);
    t.step();
    EXPECT_EQ(commands103(), 1);
    EXPECT_FLOAT_EQ(t.world.time.timeScale, 0.1f);
    EXPECT_GT(black->color.w, 0);
    health->triggerEnter(bite());
    EXPECT_FLOAT_EQ(health->health, 100) << "no hit after the decline";
    t.step(10);
    EXPECT_EQ(commands103(), 11);
}

// The end has two separate causes. deadPlayer blocks the one from low health, here for 60 frames
// at -20, but not the one from playerIsDead.
TEST_F(PlayerHealthEndOfGameTest, DeadPlayerHoldsOffTheEndFromHealthButNotFromADecline) {
    health->deadPlayer = true;
    health->health = -20;
    t.step(60);
    EXPECT_EQ(commands103(), 0);
    EXPECT_FLOAT_EQ(t.world.time.timeScale, 1);
    EXPECT_FLOAT_EQ(black->color.w, 0);
    EXPECT_FALSE(gameOverText->activeSelf());

    health->playerIsDead = true;
    t.step();
    EXPECT_EQ(commands103(), 1);
    EXPECT_FLOAT_EQ(t.world.time.timeScale, 0.1f);
}

TEST_F(PlayerHealthEndOfGameTest, AFadeFactorAboveOneGivesOpaqueBlackAtOnce) {
    // An unlimited factor of 1.67 would take alpha from 0.4 to 1.4 and red from 0.3 to -0.2; exact
    // opaque black shows that the factor stops at 1. Alpha is then past 0.9, so the return to the
    // menu follows in the same frame.
    health->fadeSpeed = 100;  // 100 / 60 in the first frame
    // Kept over the menu's load, which follows at the end of the frame, to be looked at.
    black->object().surviveLoads();
    menuImage->surviveLoads();
    ads->object().surviveLoads();
    black->color = {0.3f, 0.1f, 0.2f, 0.4f};
    health->health = 0;
    t.step();
    EXPECT_EQ(black->color, glm::vec4(0, 0, 0, 1));
    EXPECT_TRUE(ads->showingAds);
    EXPECT_TRUE(menuImage->activeSelf());
    EXPECT_FLOAT_EQ(t.world.time.timeScale, 1);
    EXPECT_EQ(menuLoads, 1) << "loaded after that same frame";
}

// Each cause runs the end on its own. Both steps use the same frame time, although the first
// already slows the game, so alpha is 1 - (59/60)^2, about 0.033.
TEST_F(PlayerHealthEndOfGameTest, BothWaysAtOnceRunTheEndTwiceAFrame) {
    health->playerIsDead = true;
    health->health = 0;
    t.step();
    EXPECT_EQ(commands103(), 2);
    const double k = kFrame;
    EXPECT_NEAR(black->color.w, 1 - (1 - k) * (1 - k), 1e-5) << "two fade steps";
}

TEST_F(PlayerHealthEndOfGameTest, TheSecondChanceStartsTheLevelAgainWithTheSameDifficulty) {
    BetweenScenesValues::difficultyHard = true;
    // The difficulty is read when a level starts, so the one already built has to be loaded again.
    SetUp();
    ASSERT_FLOAT_EQ(health->differentHealtNumbers, WhenScenStarts::kHard.hit);
    health->triggerEnter(bite());
    ASSERT_FLOAT_EQ(health->health, 100 - WhenScenStarts::kHard.hit);
    const int loadsBefore = levelLoads;
    // The load points health at the new player, so the old one is watched through a handle that
    // turns false when it is gone.
    eb::Handle<PlayerHealth> old(health);

    health->VideoReward();
    EXPECT_EQ(levelLoads, loadsBefore) << "the load waits for the end of the frame";
    t.step();  // the load
    t.step();  // the new level starts
    EXPECT_EQ(levelLoads, loadsBefore + 1);
    EXPECT_FALSE(old) << "a new level, a new player";
    EXPECT_FLOAT_EQ(health->health, 100);
    EXPECT_FLOAT_EQ(health->differentHealtNumbers, WhenScenStarts::kHard.hit);
    EXPECT_FALSE(ads->showingAds);
    EXPECT_EQ(commands103(), 0);
}

}  // namespace
}  // namespace game
