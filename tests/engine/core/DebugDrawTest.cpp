/*
 * Checks how DebugDraw collects shapes and when it lets them go. Lines, rays and paths all end up
 * in one flat list of segments, which the tests read back. Steps of the world age that list, while
 * switching off or loading a scene empties it. Drawing has to be switched on first, since shapes
 * added while it is off are not kept for later.
 */
#include "engine/core/DebugDraw.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"

namespace eb {
namespace {

const glm::vec4 kRed{1, 0, 0, 1};

TEST(DebugDrawTest, OffKeepsNothingAndOnKeepsLinesRaysAndPaths) {
    TestWorld t;
    auto& debug = t.world.system<DebugDraw>();
    EXPECT_FALSE(debug.enabled());
    const std::vector<glm::vec3> corners{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    debug.line(kRed, {0, 0, 0}, {1, 1, 1}, 5);
    debug.path(kRed, corners, 5);
    EXPECT_TRUE(debug.lines().empty());

    debug.setEnabled(true);
    debug.line(kRed, {0, 0, 0}, {1, 1, 1}, 5);
    debug.ray(kRed, {1, 2, 3}, {0, 0, 4}, 5);
    debug.path(kRed, corners, 5);
    // A path is left open, so 4 corners give 3 segments and none leads back to the start; with the
    // line and the ray that makes 5.
    ASSERT_EQ(debug.lines().size(), 1u + 1u + 3u);
    EXPECT_EQ(debug.lines()[1].start, glm::vec3(1, 2, 3));
    // The second vector of a ray is an offset from its start, not an end point: (1, 2, 3) + (0, 0,
    // 4) = (1, 2, 7).
    EXPECT_EQ(debug.lines()[1].end, glm::vec3(1, 2, 7));
    EXPECT_EQ(debug.lines()[4].start, corners[2]);
    EXPECT_EQ(debug.lines()[4].end, corners[3]);
    // Switched off, it forgets them.
    debug.setEnabled(false);
    EXPECT_TRUE(debug.lines().empty());
}

TEST(DebugDrawTest, LinesLastTheirLifetimeInUnscaledSecondsEvenWhilePaused) {
    TestWorld t;  // 1/60 s frames
    auto& debug = t.world.system<DebugDraw>();
    debug.setEnabled(true);
    t.step();
    debug.line(kRed, {0, 0, 0}, {1, 0, 0});        // one frame
    debug.line(kRed, {0, 0, 0}, {0, 1, 0}, 0.5f);  // half a second
    t.world.time.timeScale = 0;                    // the game stands paused
    t.step();
    EXPECT_EQ(debug.lines().size(), 1u);
    t.step(28);  // 29 frames of 1/60 s since it was added: still there
    EXPECT_EQ(debug.lines().size(), 1u);
    // Now 31 frames have passed, 31/60 = 0.517 s, clear of the half second where rounding could
    // decide.
    t.step(2);
    EXPECT_TRUE(debug.lines().empty());
}

TEST(DebugDrawTest, BadPointsAndTooManyLinesAreRefusedAndAScenesLinesGoWithIt) {
    TestWorld t;
    auto& debug = t.world.system<DebugDraw>();
    debug.setEnabled(true);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    debug.line(kRed, {nan, 0, 0}, {1, 0, 0}, 5);
    debug.ray(kRed, {0, 0, 0}, {0, std::numeric_limits<float>::infinity(), 0}, 5);
    debug.line(kRed, {0, 0, 0}, {1, 0, 0}, nan);  // no lifetime: one frame
    // The NaN start and the infinite direction are refused, so only the third call leaves a line.
    ASSERT_EQ(debug.lines().size(), 1u);
    t.step(2);
    EXPECT_TRUE(debug.lines().empty());

    // Ten more than the list takes: the surplus is dropped, and the message comes once, not ten
    // times.
    for (std::size_t i = 0; i < DebugDraw::kMaxLines + 10; ++i) debug.line(kRed, {0, 0, 0}, {1, 0, 0}, 60);
    EXPECT_EQ(debug.lines().size(), DebugDraw::kMaxLines);
    EXPECT_EQ(t.logCount("debug draw holds"), 1);

    t.world.scenes.add("Next", [](World& w) { w.create("Floor"); });
    t.world.scenes.loadNow("Next");
    EXPECT_TRUE(debug.lines().empty());
}

}  // namespace
}  // namespace eb
