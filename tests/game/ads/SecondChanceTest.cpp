// The second chance, played through the desktop host: health reaches zero, the offer stops the
// game, and the video's outcome or a decline decides what follows.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/gui/GuiTexture.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HostLink.h"
#include "engine/testing/TestWorld.h"
#include "game/GameInfo.h"
#include "game/ads/AdAndroidMessage.h"
#include "game/ads/OfferButtons.h"
#include "game/level/BetweenScenesValues.h"
#include "game/level/PlayerHealth.h"
#include "game/level/startGameOverAds.h"
#include "tests/game/level/PlayerWithScreens.h"

namespace game {
namespace {

// Builds a small level with a player, an offer menu, a network notice and three buttons, and plays
// it against a desktop host whose video outcome each test picks. A test calls start first, since
// the pointers to the level's objects are null until the scene is built, then brings health to
// zero, taps a button and steps the world. Results are read from the log, the scene load counters
// and the objects themselves. Each load of the level runs buildLevel again and redirects the
// pointers to the new objects.
class SecondChanceTest : public ::testing::Test {
protected:
    void start(bool videoRewarded) {
        eb::DesktopHostSettings settings;
        settings.videoRewarded = videoRewarded;
        settings.videoDelay = 0.5f;
        t.world.system<eb::HostLink>().install(std::make_unique<eb::DesktopHost>(t.world, settings));
        t.world.create("AdReceiver").add<AdAndroidMessage>();
        t.step();  // the receiver comes alive and marks itself to survive the load
        t.world.scenes.add(kMenuScene, [this](eb::World&) { ++menuLoads; });
        t.world.scenes.add(kLevelScene, [this](eb::World& w) { buildLevel(w); });
        // Set before the load and nowhere in buildLevel, so a value still true after a restart was
        // kept by the game and not set again by the fixture.
        BetweenScenesValues::difficultyHard = true;
        t.world.scenes.loadNow(kLevelScene);
        t.step();
        // Drops the lines written during setup, so that sent and lineOf see just what the test
        // itself causes.
        t.world.log.clear();
    }
    // The flag is static and outlives the fixture; left true, it would carry over into the next
    // test.
    void TearDown() override { BetweenScenesValues::difficultyHard = false; }

    template <class B>
    B& button(eb::World& w, const std::string& name, eb::SceneObject* parent, float x) {
        auto& o = w.create(name, parent);
        o.transform.setLocalScale({0, 0, 1});
        // Callers pass x as 400, 800 and 1200; at a width of 200 the buttons can't overlap, so a
        // tap on the centre of one doesn't reach another.
        o.add<eb::GuiTexture>().pixelInset = {x, 400, 200, 100};
        return o.add<B>();
    }

    void buildLevel(eb::World& w) {
        ++levelLoads;
        const PlayerWithScreens made = makePlayerWithScreens(w);
        eb::SceneObject& player = made.player;
        health = &made.health;
        auto& controller = w.create("GameController");
        controller.add<startGameOverAds>().blackScreen = &w.create("MenuBlackImage");

        health->gameController = &controller;
        offer = &w.create("OneMoreChanceMenu");
        health->OneMoreChanceMenu = offer;
        auto& icon = w.create("AdIcon", offer);
        notice = &w.create("networkProblemMenu");
        video = &button<ShowRewVideo>(w, "VideoButton", offer, 400);
        video->OneMoreChanceMenu = offer;
        video->networkProblemMenu = notice;
        video->Player = health;
        video->AdIcon = &icon;
        decline = &button<PressNoThanksButton>(w, "NoThanksButton", offer, 800);
        decline->player = &player;
        decline->oneMoreChanceMenu = offer;
        decline->NoThanksButton = &decline->object();
        decline->VideoButton = &video->object();
        decline->AdIcon = &icon;
        ok = &button<PressOkNetworkProblemButton>(w, "OkButton", notice, 1200);
        ok->networkProblemMenu = notice;
        ok->player = &player;
        // Both menus start hidden, so a test that finds one active knows the game opened it.
        offer->setActive(false);
        notice->setActive(false);
    }
    void tapOn(const eb::Component& c) {
        t.tap(0, c.object().get<eb::GuiTexture>()->screenRect().center());
    }
    void dieNow() {
        health->health = 0;
        t.step();
    }
    // How many times the ad bridge sent the command (with that parameter, when given).
    int sent(const std::string& command, const std::string& parameter = "") const {
        // The "Cell: " in front keeps the two video commands apart: a search for ADShowVideo alone
        // would also match inside TestADShowVideo. The space after the parameter likewise keeps
        // 103 from matching a longer number.
        const std::string head = "Cell: " + command + " , parame: ";
        return parameter.empty() ? t.world.log.count(head) : t.world.log.count(head + parameter + " ");
    }
    // Position of the first log line holding text, or -1.
    int lineOf(const std::string& text) const {
        const auto& lines = t.world.log.lines();
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].text.find(text) != std::string::npos) return static_cast<int>(i);
        return -1;
    }

    eb::TestWorld t;
    int menuLoads = 0, levelLoads = 0;
    PlayerHealth* health = nullptr;
    eb::SceneObject *offer = nullptr, *notice = nullptr;
    ShowRewVideo* video = nullptr;
    PressNoThanksButton* decline = nullptr;
    PressOkNetworkProblemButton* ok = nullptr;
};

TEST_F(SecondChanceTest, ZeroHealthStopsTheGameAndShowsTheOfferOnce) {
    start(true);
    dieNow();
    EXPECT_TRUE(offer->activeSelf());
    EXPECT_FLOAT_EQ(t.world.time.timeScale, 0);
    // Thirty more frames with health still at zero: neither the closing command nor the menu may
    // come while the player has yet to choose.
    t.step(30);
    EXPECT_EQ(sent("ADShowNative", "103"), 0) << "the end waits while the offer is open";
    EXPECT_EQ(menuLoads, 0);
}

TEST_F(SecondChanceTest, TheRewardStartsTheLevelAgainAtTheSameDifficulty) {
    start(true);
    dieNow();
    tapOn(*video);
    EXPECT_FALSE(offer->activeSelf());
    EXPECT_EQ(sent("ADShowVideo"), 1);
    EXPECT_EQ(sent("TestADShowVideo"), 1);
    t.stepSeconds(1);  // the host answers after half a second of real time
    // One load from start and one from the reward.
    EXPECT_EQ(levelLoads, 2);
    EXPECT_EQ(sent("ADShowAlert"), 1) << "two video commands, one outcome";
    EXPECT_TRUE(t.logged("desktop host: ADShowAlert(\"" + std::string(ShowRewVideo::kRewardAlert) + "\")"))
        << "the desktop host gets the alert's own bytes";
    EXPECT_EQ(std::string(ShowRewVideo::kRewardAlert).find("\uFFFD"), std::string::npos)
        << "the alert is readable text, not replacement characters";
    EXPECT_TRUE(BetweenScenesValues::difficultyHard);
    // The pointer was redirected by the second buildLevel; the player who died had 0.
    EXPECT_FLOAT_EQ(health->health, 100) << "the new level's player";
    EXPECT_FALSE(offer->activeSelf());

    dieNow();
    EXPECT_TRUE(offer->activeSelf()) << "one offer per load of the level";
}

TEST_F(SecondChanceTest, AFailedVideoShowsTheNoticeWhoseButtonEndsTheGame) {
    start(false);
    dieNow();
    tapOn(*video);
    t.stepSeconds(1);
    EXPECT_TRUE(notice->activeSelf());
    // Still the load from start alone: without a reward the level isn't restarted.
    EXPECT_EQ(levelLoads, 1);
    EXPECT_EQ(sent("ADShowAlert"), 0);
    tapOn(*ok);
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_TRUE(health->playerIsDead);
    t.step();
    EXPECT_GT(sent("ADShowNative", "103"), 0);
    // Long enough for the ending to reach the menu, and the exact count also catches a second
    // load.
    t.stepSeconds(60);
    EXPECT_EQ(menuLoads, 1);
}

TEST_F(SecondChanceTest, ADeclineEndsTheGameWithItsOwnCommandFirst) {
    start(true);
    dieNow();
    tapOn(*decline);
    EXPECT_FALSE(offer->activeSelf());
    EXPECT_TRUE(health->playerIsDead);
    t.step();
    const int decline102 = lineOf("ADShowNative , parame: 102");
    const int fade103 = lineOf("ADShowNative , parame: 103");
    // lineOf gives -1 for a missing line, and -1 would pass the order check below, so both
    // commands must be found first.
    ASSERT_GE(decline102, 0);
    ASSERT_GE(fade103, 0);
    EXPECT_LT(decline102, fade103);
    t.stepSeconds(60);
    EXPECT_EQ(menuLoads, 1);
}

TEST_F(SecondChanceTest, ALevelWithoutAnOfferEndsAtOnce) {
    start(true);
    // Must come before dieNow, as the offer is looked for when health runs out. The menu object
    // itself stays in the level, unlinked and hidden.
    health->OneMoreChanceMenu.reset();
    dieNow();
    EXPECT_EQ(sent("ADShowNative", "103"), 1);
    // Slowed to a tenth, not stopped at 0 as under an open offer, so the ending can run on.
    EXPECT_FLOAT_EQ(t.world.time.timeScale, 0.1f);
}

}  // namespace
}  // namespace game
