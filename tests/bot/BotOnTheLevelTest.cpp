// The winning bot on the real level, "Scene", on easy: its doorways, stairs, keys, locked doors
// and the three enemies hunting it.
#include <gtest/gtest.h>

#include "app/BotDriver.h"
#include "app/SceneSetup.h"
#include "engine/core/World.h"
#include "game/GameInfo.h"
#include "bot/PlayBot.h"
#include "game/level/BetweenScenesValues.h"
#include "game/level/PlayerHealth.h"
#include "game/player/FlashlightButton.h"

namespace app {
namespace {

constexpr const char* kLevel = "Scene";
// Game seconds a won game of the level may take on easy; the slowest seed here needs about 320.
constexpr double kWinLimit = 900;

struct LevelWorld {
    eb::World world;
    LevelWorld() {
        registerSceneFiles(world);
    }
};

Options levelOptions(std::uint32_t seed) {
    Options o;
    o.headless = true;
    o.bot = "win";
    o.seed = seed;
    o.dt = 1.0f / 60.0f;
    o.scene = kLevel;
    return o;
}

void expectWon(std::uint32_t seed) {
    LevelWorld w;
    ASSERT_TRUE(w.world.scenes.has(kLevel));
    const Options options = levelOptions(seed);
    const bot::PlayBot::Outcome o = runBotHeadless(w.world, options, kWinLimit);
    EXPECT_TRUE(game::BetweenScenesValues::difficultyEasy);
    EXPECT_TRUE(o.won) << "seed " << seed << ": " << bot::PlayBot::describe(o);
    EXPECT_FALSE(o.lost) << "seed " << seed;
    EXPECT_EQ(o.books, 8) << "seed " << seed;
    EXPECT_GE(o.keysTaken, 1) << "seed " << seed << ": the storage room's book lies behind its locked door";
    EXPECT_LT(o.gameSeconds, kWinLimit) << "seed " << seed;
    EXPECT_TRUE(o.backInMenu) << "seed " << seed;
    EXPECT_EQ(w.world.scenes.activeName(), game::kMenuScene) << "seed " << seed;
    EXPECT_TRUE(expectedOutcome(options, o)) << "seed " << seed;
}

TEST(BotOnTheLevelTest, TheWinningBotLeavesTheLevelByTheExitWithEightBooksForSeveralSeeds) {
    for (std::uint32_t seed : {5u, 11u, 14u, 16u}) expectWon(seed);
}

// Games in which a bot that ran from the mother and the baby only once they were close was
// caught, or chased round and round till the time ran out: given a wide berth while they
// patrol, they hunt it less.
TEST(BotOnTheLevelTest, TheWinningBotAlsoWinsTheGamesWhereTheMotherOrTheBabyKeptFindingIt) {
    for (std::uint32_t seed : {1u, 6u, 13u}) expectWon(seed);
}

// Watched from outside, frame by frame: while the mother's or the baby's hunting flag is up, the
// darkness of the switched-off flashlight is shown (after the moment a finger takes to reach the
// button), and the bot lives through the hunts.
TEST(BotOnTheLevelTest, TheBotHidesWithTheFlashlightOffWhileAnEnemyHuntsIt) {
    constexpr float kReaction = 1.0f;  // seconds from the flag going up to the light going off
    LevelWorld w;
    eb::World& world = w.world;
    world.time.fixedFrameTime = 1.0f / 60.0f;
    world.random.seed(8);  // a game in which it is hunted
    game::BetweenScenesValues::choose(game::BetweenScenesValues::Difficulty::Easy);
    world.scenes.loadNow(kLevel);
    bot::PlayBot bot(world, bot::PlayBot::Goal::Win);

    float huntedFor = 0;                 // seconds the current hunt has lasted
    float huntedSeconds = 0, litSeconds = 0;  // hunted in all; hunted past the reaction with the light on
    int hunts = 0;
    for (int frame = 0; frame < 60 * 400 && !bot.finished(); ++frame) {
        bot.beforeFrame();
        world.step();
        if (world.scenes.activeName() != kLevel) continue;
        const game::PlayerHealth* health = world.findFirst<game::PlayerHealth>();
        const game::FlashlightButton* light = world.findFirst<game::FlashlightButton>();
        ASSERT_NE(health, nullptr);
        ASSERT_NE(light, nullptr);
        ASSERT_TRUE(light->FlashlightOff);
        const bool hunted = health->momHuntingPlayer || health->babyHuntingPlayer;
        if (!hunted) {
            huntedFor = 0;
            continue;
        }
        if (huntedFor == 0) ++hunts;
        huntedFor += world.time.deltaTime;
        huntedSeconds += world.time.deltaTime;
        if (huntedFor > kReaction && !light->FlashlightOff->activeSelf()) litSeconds += world.time.deltaTime;
    }
    EXPECT_GT(hunts, 0) << "this seed's game has a hunt";
    EXPECT_GT(huntedSeconds, 5.0f);
    EXPECT_EQ(litSeconds, 0.0f) << "seconds hunted with the light on, of " << huntedSeconds;
    EXPECT_FALSE(bot.outcome().lost) << bot::PlayBot::describe(bot.outcome());
}

// The bot that plays with a person's senses lives through the first minute: no enemy catches a
// player who only knows what he has seen and heard before he has had time to learn the house.
TEST(BotOnTheLevelTest, TheNewcomerLivesThroughTheFirstMinute) {
    constexpr double kMinute = 60;
    for (std::uint32_t seed : {101u, 106u, 112u}) {
        LevelWorld w;
        Options options = levelOptions(seed);
        options.bot = "newcomer";
        const bot::PlayBot::Outcome o = runBotHeadless(w.world, options, kMinute);
        EXPECT_FALSE(o.lost) << "seed " << seed << ": " << bot::PlayBot::describe(o);
        EXPECT_GE(o.gameSeconds, kMinute) << "seed " << seed << ": " << bot::PlayBot::describe(o);
    }
}

}  // namespace
}  // namespace app
