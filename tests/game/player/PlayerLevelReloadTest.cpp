// The player test level loaded 100 times in one run: nothing piles up.

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/testing/ManyLoads.h"
#include "engine/testing/TestScenes.h"
#include "engine/testing/TestWorld.h"
#include "game/GameComponents.h"
#include "game/player/SaveSensitivityData.h"

namespace game {
namespace {

TEST(PlayerLevelReloadTest, AHundredLoadsLeaveNoObjectVoiceOrHandleBehindAndMemoryFlat) {
    eb::TestWorld t;
    registerGameComponents();
    eb::registerScenes(t.world);
    int walkedWithSound = 0;
    const auto loadAndWalk = [&] {
        t.world.scenes.load("PlayerTest");
        t.step(2);  // loaded, then a frame with no finger down: the knob comes to rest
        t.press(0, {278, 246});  // on the movement knob: footsteps play
        t.step(10);
        t.moveTo(0, {278, 330});
        bool heard = false;
        for (int frame = 0; frame < 10; ++frame) {
            t.step();
            heard = heard || t.world.system<eb::Audio>().voiceCount() > 0;
        }
        walkedWithSound += heard;
        t.release(0);
        t.step();
    };
    SaveSensitivityData::sliderValue = 150;
    const eb::ManyLoads loads = eb::loadManyTimes(t.world, 10, 90, loadAndWalk);  // ten first: caches and pools reach their size

    EXPECT_EQ(walkedWithSound, 100) << "the walk is heard, so voices come and go each load";
    EXPECT_EQ(t.world.findAll<SaveSensitivityData>().size(), 1u) << "one sensitivity holder for the whole run";
    EXPECT_EQ(SaveSensitivityData::sliderValue, 150);
    EXPECT_EQ(loads.last, loads.first) << eb::describe(loads.first) << " after 10 loads, " << eb::describe(loads.last) << " after 100";
    EXPECT_LT(loads.heapGrowth, 2LL << 20) << "the heap grew by " << loads.heapGrowth << " bytes over 90 loads";
    EXPECT_EQ(t.world.log.count(eb::LogLevel::Error), 0);
}

}  // namespace
}  // namespace game
