// The player test level loaded 100 times in one run: nothing piles up.

#include <cstddef>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/testing/HeapInUse.h"
#include "engine/testing/TestWorld.h"
#include "game/player/PlayerTestLevel.h"
#include "game/player/SaveSensitivityData.h"

namespace game {
namespace {

struct Census {
    std::size_t objects;
    std::size_t holders;
    int voices;
    std::size_t sources;
    std::size_t listeners;
};

Census census(eb::World& world) {
    const eb::Audio& audio = world.system<eb::Audio>();
    return {world.objectCount(), world.findAll<SaveSensitivityData>().size(), audio.voiceCount(), audio.sourceCount(),
            audio.listenerCount()};
}

TEST(PlayerLevelReloadTest, AHundredLoadsLeaveNoObjectVoiceOrHandleBehindAndMemoryFlat) {
    eb::TestWorld t;
    registerPlayerTestScene(t.world);
    int walkedWithSound = 0;
    const auto loadAndWalk = [&] {
        t.world.scenes.load(kPlayerTestScene);
        t.step(2);  // loaded, then a frame with no finger down: the knob comes to rest
        t.press(0, {278, 246});  // on the movement knob: footsteps play
        t.step(10);
        t.moveTo(0, {278, 330});
        t.step(10);
        if (t.world.system<eb::Audio>().voiceCount() > 0) ++walkedWithSound;
        t.release(0);
        t.step();
    };
    for (int i = 0; i < 10; ++i) loadAndWalk();  // caches and pools reach their size
    SaveSensitivityData::sliderValue = 150;
    const Census first = census(t.world);
    const std::size_t heapBefore = eb::heapInUse();
    for (int i = 0; i < 90; ++i) loadAndWalk();
    const Census last = census(t.world);
    const std::size_t heapAfter = eb::heapInUse();

    EXPECT_EQ(walkedWithSound, 100) << "the walk is heard, so voices come and go each load";
    EXPECT_EQ(last.holders, 1u) << "one sensitivity holder for the whole run";
    EXPECT_EQ(SaveSensitivityData::sliderValue, 150);
    EXPECT_EQ(last.objects, first.objects);
    EXPECT_EQ(last.voices, first.voices);
    EXPECT_EQ(last.sources, first.sources);
    EXPECT_EQ(last.listeners, first.listeners);
    const long long grown = static_cast<long long>(heapAfter) - static_cast<long long>(heapBefore);
    EXPECT_LT(grown, 2LL << 20) << "the heap grew by " << grown << " bytes over 90 loads";
    EXPECT_EQ(t.world.log.count(eb::LogLevel::Error), 0);
}

}  // namespace
}  // namespace game
