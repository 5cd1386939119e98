/*
 * Checks what WhenScenStarts writes when a level begins: the hit size and drain rates for the
 * chosen difficulty, and the look speeds for the saved sensitivity. The inputs are static values,
 * set before startLevel builds the objects and steps the frame that does the writing. Results are
 * read from the other components and the log. As static values outlive a world, they are reset
 * after each test. The last test relies on that same lifetime, checking that a choice made in one
 * scene still holds in the next.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/ProcessValues.h"
#include "engine/testing/TestWorld.h"
#include "game/enemies/NPCMovement.h"
#include "game/level/BetweenScenesValues.h"
#include "game/level/PlayerHealth.h"
#include "game/level/WhenScenStarts.h"
#include "game/player/CameraFollowExample.h"
#include "game/player/SaveSensitivityData.h"

namespace game {
namespace {

// In order of precedence: where several are set, the first one wins.
struct Flags {
    bool easy, medium, hard;
};

class WhenScenStartsTest : public ::testing::Test {
protected:
    void TearDown() override { eb::ProcessValues::reset(); }

    // Writes all three flags, so nothing from an earlier case stays set.
    static void setFlags(Flags f) {
        BetweenScenesValues::difficultyEasy = f.easy;
        BetweenScenesValues::difficultyMedium = f.medium;
        BetweenScenesValues::difficultyHard = f.hard;
    }

    // The three objects it writes to, with the scene's own values, then the level's first frame.
    void startLevel() {
        auto& w = t.world;
        auto& player = w.create("Player");
        health = &player.add<PlayerHealth>();
        // 7 here and 8 and 9 below appear nowhere in the difficulty table, so a test can tell a
        // written value from an untouched one.
        health->differentHealtNumbers = 7;
        auto& ghost = w.create("Velmora");
        velmora = &ghost.add<NPCMovement>();
        velmora->killTimeShortDist = 8;
        velmora->killTimeLongDist = 9;
        look = &w.create("Main Camera").add<CameraFollowExample>();
        auto& start = w.create("Start").add<WhenScenStarts>();
        // It is given the objects, not the components, and its values end up in the components
        // they carry.
        start.playerHealth = &player;
        start.velmora = &ghost;
        t.step();
    }

    eb::TestWorld t;
    PlayerHealth* health = nullptr;
    NPCMovement* velmora = nullptr;
    CameraFollowExample* look = nullptr;
};

TEST_F(WhenScenStartsTest, DifficultyTableWithPrecedenceEasyOverMediumOverHard) {
    struct Case {
        Flags flags;
        float hit, nearDrain, farDrain;
        const char* line;
    };
    // The last two cases set several flags at once to show the precedence. On every difficulty the
    // far drain is half the near one.
    const Case cases[] = {
        {{true, false, false}, 10, 10, 5, "EASY"},
        {{false, true, false}, 30, 40, 20, "MEDIUM"},
        {{false, false, true}, 45, 70, 35, "HARD"},
        {{true, true, true}, 10, 10, 5, "EASY"},
        {{false, true, true}, 30, 40, 20, "MEDIUM"},
    };
    for (const Case& c : cases) {
        // Without this, lines from earlier cases would upset both the count of one and the check
        // that the other names are absent.
        t.world.log.clear();
        setFlags(c.flags);
        startLevel();
        EXPECT_EQ(health->differentHealtNumbers, c.hit) << c.line;
        EXPECT_EQ(velmora->killTimeShortDist, c.nearDrain) << c.line;
        EXPECT_EQ(velmora->killTimeLongDist, c.farDrain) << c.line;
        EXPECT_EQ(t.logCount(c.line), 1);
        for (const char* other : {"EASY", "MEDIUM", "HARD"}) {
            if (std::string_view(other) != c.line) {
                EXPECT_FALSE(t.logged(other)) << c.line;
            }
        }
        // Each case builds objects with the same names, so the old level is removed and a frame
        // stepped before the next one is built.
        for (const auto& o : t.world.objects()) t.world.destroy(*o);
        t.step();
    }
}

TEST_F(WhenScenStartsTest, NoChoiceKeepsTheScenesValuesAndLogsNothing) {
    startLevel();
    EXPECT_EQ(health->differentHealtNumbers, 7);
    EXPECT_EQ(velmora->killTimeShortDist, 8);
    EXPECT_EQ(velmora->killTimeLongDist, 9);
    for (const char* line : {"EASY", "MEDIUM", "HARD"}) EXPECT_FALSE(t.logged(line));
    EXPECT_EQ(look->YawSpeed, 150) << "the look speeds are still set";
}

TEST_F(WhenScenStartsTest, VelmorasStartKeepsTheDrainRates) {
    setFlags({false, false, true});
    startLevel();
    // Further frames give Velmora's own code time to run, which must not put other rates in place
    // of the hard ones.
    t.step(5);
    EXPECT_EQ(velmora->killTimeShortDist, 70);
    EXPECT_EQ(velmora->killTimeLongDist, 35);
}

TEST_F(WhenScenStartsTest, LookSpeedsFromTheSavedSensitivity) {
    struct Case {
        float slider, yaw, pitch;
    };
    // Below 10 the slider is ignored and 150 and 75 are used. From 10 on it is the yaw speed
    // itself, with half of it as pitch: 600 gives 600 and 300.
    for (const Case& c : {Case{0, 150, 75}, Case{9.99f, 150, 75}, Case{10, 10, 5}, Case{600, 600, 300}}) {
        SaveSensitivityData::sliderValue = c.slider;
        for (const auto& o : t.world.objects()) t.world.destroy(*o);
        t.step();
        startLevel();
        EXPECT_EQ(look->YawSpeed, c.yaw) << "slider " << c.slider;
        EXPECT_EQ(look->PitchSpeed, c.pitch) << "slider " << c.slider;
    }
}

TEST_F(WhenScenStartsTest, DifficultyFlagsLiveOnAcrossSceneLoads) {
    auto& w = t.world;
    w.scenes.add("Menu", [](eb::World& m) { m.create("Holder").add<BetweenScenesValues>(); });
    w.scenes.add("Scene", [](eb::World&) {});
    w.scenes.loadNow("Menu");
    t.step();
    // Set after the menu has begun, as a choice made there would be, and before the next scene is
    // loaded.
    setFlags({false, true, false});
    w.scenes.load("Scene");
    t.step(2);
    EXPECT_TRUE(BetweenScenesValues::difficultyMedium);
    EXPECT_NE(w.find("Holder"), nullptr) << "its holder survives the load";
}

}  // namespace
}  // namespace game
