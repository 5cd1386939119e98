// The bots play whole games through the touch controls, at the fixed frame time.
#include <gtest/gtest.h>

#include "app/BotRunner.h"
#include "app/SceneSetup.h"
#include "app/StandInScenes.h"
#include "engine/core/World.h"
#include "game/GameInfo.h"
#include "game/level/BetweenScenesValues.h"
#include "game/level/DoorTestHouse.h"
#include "game/level/VelmoraTestLevel.h"

namespace app {
namespace {

// Game seconds a won game may take on easy; the bot needs well under half of it.
constexpr double kWinLimit = 240;
constexpr double kLoseLimit = 120;

struct BotWorld {
    eb::World world;
    BotWorld() {
        registerSceneFiles(world);
        registerStandInScenes(world);
        game::registerDoorTestScene(world);
        game::registerVelmoraTestScene(world);
    }
};

Options botOptions(const char* goal, std::uint32_t seed, const char* scene = "") {
    Options o;
    o.headless = true;
    o.bot = goal;
    o.seed = seed;
    o.dt = 1.0f / 60.0f;
    o.scene = scene;
    return o;
}

// On the door test house: its doors, the wardrobe, the cabinet, the key and the locked door.
TEST(BotRunnerTest, TheWinningBotLeavesByTheExitWithEightBooksForEverySeed) {
    for (std::uint32_t seed : {1u, 2u, 3u, 7u}) {
        BotWorld w;
        const Options options = botOptions("win", seed, game::kDoorTestScene);
        const game::PlayBot::Outcome o = runBotHeadless(w.world, options, kWinLimit);
        EXPECT_TRUE(game::BetweenScenesValues::difficultyEasy);
        EXPECT_TRUE(o.won) << "seed " << seed << ": " << game::PlayBot::describe(o);
        EXPECT_FALSE(o.lost) << "seed " << seed;
        EXPECT_EQ(o.books, 8) << "seed " << seed;
        EXPECT_LT(o.gameSeconds, kWinLimit) << "seed " << seed;
        EXPECT_TRUE(o.backInMenu) << "seed " << seed;
        EXPECT_EQ(w.world.scenes.activeName(), game::kMenuScene) << "seed " << seed;
        EXPECT_TRUE(expectedOutcome(options, o));
    }
}

TEST(BotRunnerTest, TheWinningBotUsesTheKeyOnTheLockedDoorOfTheTestHouse) {
    BotWorld w;
    const game::PlayBot::Outcome o = runBotHeadless(w.world, botOptions("win", 5, game::kDoorTestScene), kWinLimit);
    EXPECT_TRUE(o.won) << game::PlayBot::describe(o);
    EXPECT_EQ(o.books, 8);
    EXPECT_EQ(o.keysTaken, 1) << "the key lies before the locked door's room";
}

// From the boot scene the bot taps through the menu ("" names no scene), as a person starts the
// game; the easy button it taps sets easy over an earlier game's hard.
TEST(BotRunnerTest, TheLosingBotDiesInTheStareAndGoesBackToTheMenu) {
    struct Case {
        const char* scene;
        bool offered;  // the level offers the second chance; the bot declines it
        bool throughMenu;
    };
    for (const Case c : {Case{"", true, true}, Case{game::kVelmoraTestScene, false, false}}) {
        const char* scene = c.scene;
        BotWorld w;
        game::BetweenScenesValues::difficultyEasy = false;
        game::BetweenScenesValues::difficultyHard = true;
        const Options options = botOptions("lose", 4, scene);
        const game::PlayBot::Outcome o = runBotHeadless(w.world, options, kLoseLimit);
        EXPECT_TRUE(game::BetweenScenesValues::difficultyEasy) << "'" << scene << "'";
        EXPECT_FALSE(game::BetweenScenesValues::difficultyHard) << "'" << scene << "'";
        EXPECT_EQ(w.world.log.contains("scene 'Boot' loaded"), c.throughMenu) << "'" << scene << "'";
        EXPECT_EQ(w.world.log.count("scene 'Scene' loaded"), c.throughMenu ? 1 : 0) << "'" << scene << "'";
        EXPECT_TRUE(o.lost) << "'" << scene << "': " << game::PlayBot::describe(o);
        EXPECT_FALSE(o.won);
        EXPECT_EQ(o.offerDeclined, c.offered) << "'" << scene << "'";
        EXPECT_TRUE(o.backInMenu);
        EXPECT_EQ(w.world.scenes.activeName(), game::kMenuScene);
        EXPECT_LT(o.gameSeconds, kLoseLimit);
        EXPECT_TRUE(expectedOutcome(options, o));
        EXPECT_FALSE(expectedOutcome(botOptions("win", 4), o)) << "a loss is no win";
    }
}

TEST(BotRunnerTest, AnUnknownSceneIsReportedAndNothingIsPlayed) {
    BotWorld w;
    const game::PlayBot::Outcome o = runBotHeadless(w.world, botOptions("win", 1, "Nowhere"), 10);
    EXPECT_FALSE(o.won || o.lost || o.backInMenu);
    EXPECT_TRUE(w.world.log.contains("no scene named 'Nowhere' for the bot"));
}

}  // namespace
}  // namespace app
