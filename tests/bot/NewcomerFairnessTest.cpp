// The newcomer bot (a person's senses: only what it has seen or heard, a quarter of a second
// late, turning at most 180 degrees a second) plays easy from the boot scene on seeds no bot was
// tuned on, 101 to 140, ten to a case so the test runner plays them side by side. It lives
// through the first minute of every game, and wins at least the games it wins now: a change to
// the level or to the enemies that makes the game less fair to a person shows here.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "app/SceneSetup.h"
#include "bot/BootGame.h"
#include "engine/core/World.h"

namespace bot {
namespace {

struct Seeds {
    std::uint32_t first;
    int wonAtLeast;  // as measured when the table was made
};

struct NewcomerFairnessTest : testing::TestWithParam<Seeds> {};

TEST_P(NewcomerFairnessTest, LivesThroughTheFirstMinuteAndWinsAsOften) {
    const Seeds seeds = GetParam();
    int won = 0;
    for (std::uint32_t seed = seeds.first; seed < seeds.first + 10; ++seed) {
        eb::World world;
        app::registerSceneFiles(world);
        world.time.fixedFrameTime = 1.0f / 60.0f;
        world.random.seed(seed);
        const PlayBot::Outcome o = playFromBoot(world, PlayBot::Goal::Newcomer, MenuBot::Difficulty::Easy, 900);
        std::printf("seed %u: %s\n", seed, PlayBot::describe(o).c_str());
        EXPECT_FALSE(o.lost && o.gameSeconds <= 60) << "seed " << seed << " died in the first minute: " << PlayBot::describe(o);
        won += o.won ? 1 : 0;
    }
#if defined(__x86_64__)
    // Measured on x86-64. Elsewhere the physics and navigation libraries round differently (fused
    // multiply-adds), each game parts from x86-64's within seconds, and which seeds win moves.
    EXPECT_GE(won, seeds.wonAtLeast) << "of seeds " << seeds.first << " to " << seeds.first + 9;
#endif
}

INSTANTIATE_TEST_SUITE_P(Seeds101To140, NewcomerFairnessTest,
                         testing::Values(Seeds{101, 1}, Seeds{111, 2}, Seeds{121, 4}, Seeds{131, 0}),
                         [](const testing::TestParamInfo<Seeds>& param) { return "from" + std::to_string(param.param.first); });

}  // namespace
}  // namespace bot
