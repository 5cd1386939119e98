// The level "Scene" from its file loaded 100 times in one run, as second chances reload it:
// nothing piles up from one load to the next.

#include <cstddef>

#include <gtest/gtest.h>

#include "app/SceneSetup.h"
#include "engine/audio/Audio.h"
#include "engine/testing/HeapInUse.h"
#include "engine/testing/TestWorld.h"
#include "game/level/BetweenScenesValues.h"
#include "game/player/FPSControllerNEW.h"
#include "game/player/Joystick.h"

namespace app {
namespace {

struct Census {
    std::size_t objects;
    int voices;
    std::size_t sources;
    std::size_t listeners;
};

Census census(eb::World& world) {
    const eb::Audio& audio = world.system<eb::Audio>();
    return {world.objectCount(), audio.voiceCount(), audio.sourceCount(), audio.listenerCount()};
}

TEST(LevelReloadTest, AHundredLoadsOfTheLevelLeaveNoObjectOrVoiceBehindAndMemoryFlat) {
    eb::TestWorld t;
    registerSceneFiles(t.world);
    game::BetweenScenesValues::difficultyEasy = true;
    game::BetweenScenesValues::difficultyMedium = false;
    game::BetweenScenesValues::difficultyHard = false;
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
    for (int i = 0; i < 10; ++i) loadAndWalk();  // caches and pools reach their size
    const Census first = census(t.world);
    const std::size_t heapBefore = eb::heapInUse();
    for (int i = 0; i < 90; ++i) loadAndWalk();
    const Census last = census(t.world);
    const std::size_t heapAfter = eb::heapInUse();

    EXPECT_EQ(walked, 100) << "each load is played: the player walks";
    EXPECT_GT(first.sources, 0u);
    EXPECT_EQ(last.objects, first.objects);
    EXPECT_EQ(last.voices, first.voices);
    EXPECT_EQ(last.sources, first.sources);
    EXPECT_EQ(last.listeners, first.listeners);
    const long long grown = static_cast<long long>(heapAfter) - static_cast<long long>(heapBefore);
    EXPECT_LT(grown, 2LL << 20) << "the heap grew by " << grown << " bytes over 90 loads";
    EXPECT_EQ(t.world.log.count(eb::LogLevel::Error), 0);
}

}  // namespace
}  // namespace app
