/*
 * Runs scenes without a window through runHeadless, each time in a newly made world with the scene
 * files registered. The tests check the frame count and clock, that equal seeds end in equal
 * places, and that an unknown scene name plays no frame.
 */
#include <vector>

#include <gtest/gtest.h>

#include "app/HeadlessRunner.h"
#include "app/SceneSetup.h"
#include "engine/core/World.h"

namespace app {
namespace {

TEST(HeadlessRunnerTest, RunsTheBootSceneForTheFramesAsked) {
    eb::World world;
    registerSceneFiles(world);
    Options options;
    options.frames = 50;
    options.dt = 0.02f;
    const RunReport report = runHeadless(world, options);
    EXPECT_EQ(report.frames, 50);
    EXPECT_EQ(world.time.frameCount, 50);
    // 50 frames of 0.02 s make 1.0 s; the tolerance allows for float rounding.
    EXPECT_NEAR(world.time.time, 1.0, 1e-5);
    EXPECT_GE(report.worstMicros, report.meanMicros);
    EXPECT_TRUE(world.log.contains("scene 'Boot' loaded"));
}

// The level's random placements and Velmora's first moves follow the seed and the frame time.
TEST(HeadlessRunnerTest, SameSeedAndStepGiveTheSameRun) {
    // Each call builds its own world, so two calls share just the seed. A missing Velmora adds no
    // place, which leaves eight and fails the check for nine.
    auto finalPlaces = [](std::uint32_t seed) {
        eb::World world;
        registerSceneFiles(world);
        Options options;
        options.scene = "Scene";
        options.frames = 40;
        options.seed = seed;
        runHeadless(world, options);
        std::vector<glm::vec3> places;
        for (const eb::SceneObject* book : world.findAllWithTag("book")) places.push_back(book->transform.position());
        if (const eb::SceneObject* velmora = world.find("Velmora")) places.push_back(velmora->transform.position());
        return places;
    };
    const std::vector<glm::vec3> first = finalPlaces(5);
    EXPECT_GE(first.size(), 9u) << "eight books and Velmora";
    // Compared exactly and in order, with no tolerance: a book moved by the smallest step fails.
    EXPECT_EQ(first, finalPlaces(5));
}

TEST(HeadlessRunnerTest, UnknownSceneRunsNothing) {
    eb::World world;
    registerSceneFiles(world);
    Options options;
    options.scene = "Attic";
    EXPECT_EQ(runHeadless(world, options).frames, 0);
    EXPECT_TRUE(world.log.contains("no scene named 'Attic'"));
}

}  // namespace
}  // namespace app
