// The level "Scene" from its file loaded 100 times in one run, as second chances reload it:
// nothing piles up from one load to the next.

#include <gtest/gtest.h>

#include "app/SceneSetup.h"
#include "engine/testing/ManyLoads.h"
#include "engine/testing/TestWorld.h"
#include "game/level/BetweenScenesValues.h"
#include "game/player/FPSControllerNEW.h"
#include "game/player/Joystick.h"

namespace app {
namespace {

TEST(LevelReloadTest, AHundredLoadsOfTheLevelLeaveNoObjectOrVoiceBehindAndMemoryFlat) {
    eb::TestWorld t;
    registerSceneFiles(t.world);
    game::BetweenScenesValues::choose(game::BetweenScenesValues::Difficulty::Easy);
    int walked = 0;
    const auto loadAndWalk = [&] {
        t.world.scenes.load("Scene");
        t.step(2);  // loaded, then started: the controls are laid out
        const auto* controller = t.world.findFirst<game::FPSControllerNEW>();
        ASSERT_TRUE(controller && controller->moveTouchPad);
        const game::Joystick& pad = *controller->moveTouchPad;
        const eb::Rect rest = pad.touchPad ? pad.touchZone : pad.restRect();
        const glm::vec3 start = t.world.find("Player")->transform.position();
        t.press(0, rest.center());
        t.step();
        t.moveTo(0, rest.center() + glm::vec2(0, rest.width * 0.35f));
        t.step(40);
        if (glm::distance(t.world.find("Player")->transform.position(), start) > 0.5f) ++walked;
        t.release(0);
        t.step();
    };
    const eb::ManyLoads loads = eb::loadManyTimes(t.world, 10, 90, loadAndWalk);

    EXPECT_EQ(walked, 100) << "each load is played: the player walks";
    EXPECT_GT(loads.first.sources, 0u);
    EXPECT_EQ(loads.last, loads.first) << eb::describe(loads.first) << " after 10 loads, " << eb::describe(loads.last) << " after 100";
    EXPECT_LT(loads.heapGrowth, 2LL << 20) << "the heap grew by " << loads.heapGrowth << " bytes over 90 loads";
    EXPECT_EQ(t.world.log.count(eb::LogLevel::Error), 0);
}

}  // namespace
}  // namespace app
