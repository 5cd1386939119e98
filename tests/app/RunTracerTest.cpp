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

    // The picture: the floor is lighter than the background, the wall lighter still, the path green.
    const eb::Image image = picture.draw(400);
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
    eb::TracePicture far = picture;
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

}  // namespace
}  // namespace app
