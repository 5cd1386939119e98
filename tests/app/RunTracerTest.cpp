// The run's trace: the plan from the fixed geometry, the player's path, books that vanish.

#include <gtest/gtest.h>

#include "app/RunTracer.h"
#include "engine/core/World.h"
#include "engine/render/TracePicture.h"
#include "engine/testing/TestStaticBox.h"

namespace app {
namespace {

TEST(RunTracerTest, FollowsThePlayerAndMarksBooksThatGo) {
    eb::World world;
    world.time.fixedFrameTime = 1.0f / 60.0f;
    auto& floor = world.create("Floor");
    auto& box = floor.add<eb::TestStaticBox>();
    box.size = {20, 0.2f, 10};
    auto& wall = world.create("Wall");
    wall.transform.setPosition({0, 1, 5});
    wall.add<eb::TestStaticBox>().size = {20, 2, 0.2f};
    auto& player = world.create("Player");
    player.tag = "Player";
    auto& book = world.create("Book");
    book.tag = "book";
    book.transform.setPosition({3, 0.5f, 2});
    auto& shelf = world.create("Shelf book");  // stays: no mark
    shelf.tag = "book";

    auto& tracer = world.system<RunTracer>();
    tracer.start();
    for (int i = 0; i < 60; ++i) {
        player.transform.setPosition({-8.0f + 0.2f * static_cast<float>(i), 1, 0});
        if (i == 30) world.destroy(book);
        world.step();
    }
    EXPECT_EQ(tracer.booksTaken(), 1);
    const eb::TracePicture& picture = tracer.picture();
    ASSERT_EQ(picture.pathCount(), 1u);
    const auto& path = picture.pathPoints(0);
    ASSERT_GE(path.size(), 50u);
    EXPECT_NEAR(path.front().x, -8.0f, 1e-4f);
    EXPECT_NEAR(path.back().x, -8.0f + 0.2f * 59, 1e-4f);
    EXPECT_EQ(picture.markCount(), 1u);

    // The picture: the floor is lighter than the background, the wall lighter still, the path
    // green. (The whole plan here: the tracer frames the player's walk, see below.)
    eb::TracePicture whole = picture;
    whole.focusOn(-1);
    const eb::Image image = whole.draw(400);
    ASSERT_EQ(image.width, 400);
    const auto at = [&](float x, float z) {
        // The view spans the floor (x -10..10, z -5..5) with a margin of 4 % each side.
        const float scale = 400.0f / (20 * 1.08f);
        return image.pixel(static_cast<int>((x + 10.8f) * scale), static_cast<int>(image.height - (z + 5.4f) * scale));
    };
    const glm::vec4 background = image.pixel(1, 1), floorColour = at(-5, -3), trail = at(-5, 0), wallColour = at(-5, 5);
    EXPECT_GT(floorColour.x, background.x + 0.05f);
    EXPECT_GT(wallColour.x, 0.7f);
    EXPECT_GT(trail.y, 0.8f);
    EXPECT_LT(trail.x, 0.4f);

    // A body that falls far off the level does not shrink the plan: the view still fits the floor.
    eb::TracePicture far = whole;
    const int faller = far.addPath("Faller", {0.8f, 0.6f, 1, 1});
    far.pathPoint(faller, {0, 1, 0});
    far.pathPoint(faller, {150, 1, 14000});
    far.mark({1, 0.9f, 0.2f, 1}, {-90000, 0, 3});
    const eb::Image framed = far.draw(400);
    EXPECT_EQ(framed.width, image.width);
    EXPECT_EQ(framed.height, image.height);
    EXPECT_GT(framed.pixel(static_cast<int>((-5 + 10.8f) * 400.0f / (20 * 1.08f)), static_cast<int>(image.height - (-3 + 5.4f) * 400.0f / (20 * 1.08f))).x,
              background.x + 0.05f);
}

// A house in a large yard: the view frames the player's walk with a few metres around it, and a
// path that runs far off (a teleport, a fall) does not widen it.
TEST(RunTracerTest, ThePictureFramesTheWalkInsideALargePlan) {
    eb::TracePicture picture;
    picture.addPlanTriangles({{-50, 0, -50}, {50, 0, -50}, {50, 0, 50}, {-50, 0, -50}, {50, 0, 50}, {-50, 0, 50}});
    const int walk = picture.addPath("Player", {0.2f, 0.9f, 0.3f, 1});
    picture.pathPoint(walk, {0, 1, 0});
    picture.pathPoint(walk, {4, 1, 0});
    const int ghost = picture.addPath("NPCMovement", {0.8f, 0.6f, 1, 1});
    picture.pathPoint(ghost, {0, 1, 0});
    picture.pathPoint(ghost, {40, 1, 14000});

    const eb::Image whole = picture.draw(400);
    EXPECT_EQ(whole.width, whole.height) << "the square yard";
    picture.focusOn(walk);
    const eb::Image framed = picture.draw(400);
    ASSERT_EQ(framed.width, 400);
    EXPECT_NEAR(static_cast<float>(framed.height) / static_cast<float>(framed.width), 12.0f / 16.0f, 0.02f)
        << "x -6..10 and z -6..6: the walk and six metres around it";
}

}  // namespace
}  // namespace app
