// The bots play whole games through the touch controls, at the fixed frame time, in a session.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/BotDriver.h"
#include "app/Session.h"
#include "app/SceneSetup.h"
#include "engine/core/ProcessValues.h"
#include "engine/core/World.h"
#include "game/GameInfo.h"
#include "game/level/BetweenScenesValues.h"
#include "game/menus/ControllerVideo.h"

namespace app {
namespace {

// Game seconds a won game may take on easy; the bot needs well under half of it.
constexpr double kWinLimit = 240;
constexpr double kLoseLimit = 120;

// A new run of the app: the menu's intro video plays again.
void freshRun() { eb::ProcessValues::reset(); }

struct BotWorld {
    eb::World world;
    BotWorld() {
        registerSceneFiles(world);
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
TEST(BotDriverTest, TheWinningBotLeavesByTheExitWithEightBooksForEverySeed) {
    for (std::uint32_t seed : {1u, 2u, 3u, 7u}) {
        BotWorld w;
        const Options options = botOptions("win", seed, "DoorTest");
        const bot::PlayBot::Outcome o = runBotHeadless(w.world, options, kWinLimit);
        EXPECT_TRUE(game::BetweenScenesValues::difficultyEasy);
        EXPECT_TRUE(o.won) << "seed " << seed << ": " << bot::PlayBot::describe(o);
        EXPECT_FALSE(o.lost) << "seed " << seed;
        EXPECT_EQ(o.books, 8) << "seed " << seed;
        EXPECT_LT(o.gameSeconds, kWinLimit) << "seed " << seed;
        EXPECT_TRUE(o.backInMenu) << "seed " << seed;
        EXPECT_EQ(w.world.scenes.activeName(), game::kMenuScene) << "seed " << seed;
        EXPECT_TRUE(expectedOutcome(options, o));
    }
}

TEST(BotDriverTest, TheWinningBotUsesTheKeyOnTheLockedDoorOfTheTestHouse) {
    BotWorld w;
    const bot::PlayBot::Outcome o = runBotHeadless(w.world, botOptions("win", 5, "DoorTest"), kWinLimit);
    EXPECT_TRUE(o.won) << bot::PlayBot::describe(o);
    EXPECT_EQ(o.books, 8);
    EXPECT_EQ(o.keysTaken, 1) << "the key lies before the locked door's room";
}

// From the boot scene the bot taps through the menu ("" names no scene), as a person starts the
// game; the easy button it taps sets easy over an earlier game's hard.
TEST(BotDriverTest, TheLosingBotDiesInTheStareAndGoesBackToTheMenu) {
    struct Case {
        const char* scene;
        bool offered;  // the level offers the second chance; the bot declines it
        bool throughMenu;
    };
    for (const Case c : {Case{"", true, true}, Case{"VelmoraTest", false, false}}) {
        const char* scene = c.scene;
        BotWorld w;
        game::BetweenScenesValues::difficultyEasy = false;
        game::BetweenScenesValues::difficultyHard = true;
        const Options options = botOptions("lose", 4, scene);
        const bot::PlayBot::Outcome o = runBotHeadless(w.world, options, kLoseLimit);
        EXPECT_TRUE(game::BetweenScenesValues::difficultyEasy) << "'" << scene << "'";
        EXPECT_FALSE(game::BetweenScenesValues::difficultyHard) << "'" << scene << "'";
        EXPECT_EQ(w.world.log.contains("scene 'Boot' loaded"), c.throughMenu) << "'" << scene << "'";
        EXPECT_EQ(w.world.log.count("scene 'Scene' loaded"), c.throughMenu ? 1 : 0) << "'" << scene << "'";
        EXPECT_TRUE(o.lost) << "'" << scene << "': " << bot::PlayBot::describe(o);
        EXPECT_FALSE(o.won);
        EXPECT_EQ(o.offerDeclined, c.offered) << "'" << scene << "'";
        EXPECT_TRUE(o.backInMenu);
        EXPECT_EQ(w.world.scenes.activeName(), game::kMenuScene);
        EXPECT_LT(o.gameSeconds, kLoseLimit);
        EXPECT_TRUE(expectedOutcome(options, o));
        EXPECT_FALSE(expectedOutcome(botOptions("win", 4), o)) << "a loss is no win";
    }
}

// The log's scene loads and deaths, in order: what a replay must repeat.
std::vector<std::string> storyOf(const eb::World& world) {
    std::vector<std::string> story;
    for (const auto& line : world.log.lines())
        if (line.text.find("scene '") != std::string::npos || line.text.find("parame: 103") != std::string::npos) story.push_back(line.text);
    return story;
}

TEST(BotDriverTest, TheLosingBotsGameFromTheBootSceneReplaysToTheSameEnd) {
    const std::string file = (std::filesystem::path(testing::TempDir()) / "bot_lose_from_boot.txt").string();
    std::vector<std::string> played;
    {
        freshRun();
        BotWorld w;
        Options options = botOptions("lose", 4);
        options.record = file;
        const bot::PlayBot::Outcome o = runBotHeadless(w.world, options, kLoseLimit);
        ASSERT_TRUE(expectedOutcome(options, o)) << bot::PlayBot::describe(o);
        played = storyOf(w.world);
    }
    ASSERT_GE(played.size(), 5u);
    EXPECT_NE(played.front().find("scene 'Boot' loaded"), std::string::npos);

    freshRun();
    BotWorld w;
    Options replay;
    replay.headless = true;
    replay.replay = file;
    const RunReport report = runSession(w.world, replay);
    EXPECT_EQ(report.status, 0) << report.refusal;
    EXPECT_TRUE(w.world.log.contains("scene 'Boot' loaded")) << "the recording's first scene";
    EXPECT_EQ(storyOf(w.world), played) << "the menu's taps and the level's touches, played again, end alike";
    EXPECT_EQ(w.world.scenes.activeName(), game::kMenuScene);
    std::filesystem::remove(file);
}

// The touch controls measure in screen pixels, so on another screen the same touches played
// another game (once, seed 4: won in 119.6 s on 1920 x 1080, 128.5 s on 1280 x 720, never on
// 3840 x 2160). The bot keeps its own screen whatever the window, and plays one game.
TEST(BotDriverTest, TheBotPlaysTheSameGameOnEveryScreenSize) {
    struct End {
        std::string line;
        long frames;
        glm::vec3 player;
    };
    auto play = [](const char* size) {
        freshRun();
        eb::World world;
        registerSceneFiles(world);
        std::string error;
        auto options = parseOptions({"--headless", "--bot", "win", "--seed", "11", "--size", size}, error);
        EXPECT_TRUE(options) << error;
        const RunReport report = runSession(world, *options);
        const eb::SceneObject* player = world.find("Player");
        return End{report.lines.empty() ? "" : report.lines.back(), world.time.frameCount, player ? player->transform.position() : glm::vec3(0)};
    };
    const End small = play("1280x720"), large = play("3840x2160");
    EXPECT_NE(small.line.find("bot win: won in"), std::string::npos) << small.line;
    EXPECT_EQ(small.line, large.line);
    EXPECT_EQ(small.frames, large.frames);
    EXPECT_EQ(small.player, large.player);
}

TEST(BotDriverTest, AnUnknownSceneIsReportedAndNothingIsPlayed) {
    BotWorld w;
    const bot::PlayBot::Outcome o = runBotHeadless(w.world, botOptions("win", 1, "Nowhere"), 10);
    EXPECT_FALSE(o.won || o.lost || o.backInMenu);
    EXPECT_TRUE(w.world.log.contains("no scene named 'Nowhere'"));
}

}  // namespace
}  // namespace app
