// The enemies' overlay: with the debug lines on, their rays, paths and Velmora's rings and sight
// lines are drawn each frame; off, nothing. Its window's frame cost has a figure from the first
// frames on.

#include <algorithm>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "app/EnemyOverlay.h"
#include "app/SceneSetup.h"
#include "engine/core/DebugDraw.h"
#include "engine/core/World.h"
#include "engine/navigation/NavAgent.h"
#include "game/enemies/AIfollow.h"
#include "game/enemies/NPCMovement.h"

namespace app {
namespace {

// Lines of the last frame that start at `from` and are `length` long.
int linesFrom(const eb::DebugDraw& debug, glm::vec3 from, float length) {
    return static_cast<int>(std::count_if(debug.lines().begin(), debug.lines().end(), [&](const eb::DebugDraw::Line& l) {
        return glm::distance(l.start, from) < 1e-3f && std::abs(glm::distance(l.start, l.end) - length) < 1e-3f;
    }));
}

void load(eb::World& world, const char* scene) {
    world.time.fixedFrameTime = 1.0f / 60.0f;
    world.screen = {1280, 720};
    world.scenes.loadNow(scene);
    world.system<EnemyOverlay>();
}

TEST(EnemyOverlayTest, TheMothersRaysAndPathAreDrawnWhileTheLinesAreOn) {
    eb::World world;
    registerSceneFiles(world);
    load(world, "EnemiesTest");
    auto& debug = world.system<eb::DebugDraw>();
    world.step(30);
    EXPECT_TRUE(debug.lines().empty());  // off: nothing kept

    debug.setEnabled(true);
    world.step(30);
    const game::AIfollow* mother = world.findFirst<game::AIfollow>();
    ASSERT_NE(mother, nullptr);
    ASSERT_TRUE(mother->yellowRay1);
    EXPECT_EQ(linesFrom(debug, mother->yellowRay1->transform.position(), mother->yellowRayLenght), 1);
    EXPECT_EQ(linesFrom(debug, mother->yellowRay2->transform.position(), mother->yellowRayLenght), 1);
    // Its path, once it walks one, starts where it stands.
    for (int i = 0; i < 1200 && mother->navComponent->pathCorners().empty(); ++i) world.step();
    ASSERT_FALSE(mother->navComponent->pathCorners().empty());
    const bool pathFromIt = std::any_of(debug.lines().begin(), debug.lines().end(), [&](const eb::DebugDraw::Line& l) {
        return glm::distance(l.start, mother->object().transform.position()) < 1e-3f && l.color == glm::vec4(1, 1, 1, 1);
    });
    EXPECT_TRUE(pathFromIt);
}

TEST(EnemyOverlayTest, VelmorasRingsAndSightLines) {
    eb::World world;
    registerSceneFiles(world);
    load(world, "VelmoraTest");
    auto& debug = world.system<eb::DebugDraw>();
    debug.setEnabled(true);
    world.step(5);
    const game::NPCMovement* velmora = world.findFirst<game::NPCMovement>();
    ASSERT_NE(velmora, nullptr);
    const glm::vec3 at = velmora->object().transform.position();
    // Each ring's points lie at its radius from her.
    for (const float radius : {velmora->minimumRange, velmora->middleRange, velmora->maximumRange}) {
        const auto onRing = std::count_if(debug.lines().begin(), debug.lines().end(), [&](const eb::DebugDraw::Line& l) {
            return std::abs(glm::distance(l.start, at) - radius) < 1e-3f && std::abs(glm::distance(l.end, at) - radius) < 1e-3f;
        });
        EXPECT_GE(onRing, 48) << radius;
    }
    const glm::vec3 eye = velmora->targetSeePoint->transform.position();
    const auto sight = std::count_if(debug.lines().begin(), debug.lines().end(),
                                     [&](const eb::DebugDraw::Line& l) { return glm::distance(l.end, eye) < 1e-3f; });
    EXPECT_EQ(sight, 3);  // from her eyes and both sides
}

// A screenshot run draws ten frames: the cost must not wait for a full set of 30 to read more than 0.
TEST(EnemyOverlayTest, TheFramesCostIsMeasuredFromTheFirstFrames) {
    eb::World world;
    registerSceneFiles(world);
    addEnemyOverlay(world);
    load(world, "VelmoraTest");
    const auto& overlay = world.system<EnemyOverlay>();
    EXPECT_EQ(overlay.costMicros(), 0) << "nothing measured before the first frame";
    for (const int frames : {1, 9, EnemyOverlay::kSamples, 5}) {  // 1, 10, 40 and 45 frames in
        world.step(frames);
        EXPECT_GT(overlay.costMicros(), 0) << frames;
        EXPECT_GT(overlay.updateMicros(), 0) << frames;
        EXPECT_LE(overlay.updateMicros(), overlay.costMicros()) << "the game's part of the whole";
        EXPECT_GE(overlay.worstMicros(), overlay.costMicros()) << "no mean above its worst";
    }
}

}  // namespace
}  // namespace app
