#include <gtest/gtest.h>

#include "app/HeadlessRunner.h"
#include "app/StandInScenes.h"
#include "engine/core/World.h"

namespace app {
namespace {

TEST(HeadlessRunnerTest, RunsTheBootSceneForTheFramesAsked) {
    eb::World world;
    registerStandInScenes(world);
    Options options;
    options.frames = 50;
    options.dt = 0.02f;
    const RunReport report = runHeadless(world, options);
    EXPECT_EQ(report.frames, 50);
    EXPECT_EQ(world.time.frameCount, 50);
    EXPECT_NEAR(world.time.time, 1.0, 1e-5);
    EXPECT_GE(report.worstMicros, report.meanMicros);
    EXPECT_TRUE(world.log.contains("boot scene started"));
}

TEST(HeadlessRunnerTest, SameSeedAndStepGiveTheSameRun) {
    auto finalYaw = [](std::uint32_t seed) {
        eb::World world;
        registerStandInScenes(world);
        Options options;
        options.frames = 40;
        options.seed = seed;
        runHeadless(world, options);
        return world.find("Turner 3")->transform.eulerAngles().y;
    };
    EXPECT_EQ(finalYaw(5), finalYaw(5));
}

TEST(HeadlessRunnerTest, UnknownSceneRunsNothing) {
    eb::World world;
    registerStandInScenes(world);
    Options options;
    options.scene = "Attic";
    EXPECT_EQ(runHeadless(world, options).frames, 0);
    EXPECT_TRUE(world.log.contains("no scene named 'Attic'"));
}

}  // namespace
}  // namespace app
