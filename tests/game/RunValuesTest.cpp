// The values that outlive scene loads are reset by one call, whichever class names them.

#include "game/RunValues.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/ProcessValues.h"
#include "engine/host/HostLink.h"
#include "engine/host/RecordingHost.h"
#include "engine/testing/FreshRun.h"
#include "engine/testing/TestWorld.h"
#include "game/ads/AdAndroidMessage.h"
#include "game/level/BetweenScenesValues.h"
#include "game/menus/ControllerVideo.h"
#include "game/player/Joystick.h"
#include "game/player/SaveSensitivityData.h"

namespace game {
namespace {

// Writes run-wide values through several classes' static names, reads them back through
// runValues(), then resets them and checks both the defaults and the cleared instance pointers.
// The reset is called while the first world is still alive, so the empty pointers come from the
// reset itself and not from components being destroyed. A second world, created after the first is
// gone, shows that a host link can become current again.
TEST(RunValuesTest, TheClassesStaticsAreTheOnePlaceAndOneCallResetsThemAll) {
    eb::FreshRun fresh;
    {
        eb::TestWorld t;
        t.world.system<eb::HostLink>().install(std::make_unique<eb::RecordingHost>());
        t.world.create("AdReceiver").add<AdAndroidMessage>();
        t.world.create("Sensitivity").add<SaveSensitivityData>();
        t.world.create("Video").add<ControllerVideo>();
        // The step lets the three components start, and the instance pointers are checked after
        // it.
        t.step();
        BetweenScenesValues::choose(BetweenScenesValues::Difficulty::Hard);
        SaveSensitivityData::sliderValue = 150;
        ControllerVideo::PlayerOnce = true;
        Joystick::tapTimeDelta = 1;

        // The reference is kept across the reset so that its address can be compared at the end of
        // this block.
        const RunValues& v = runValues();
        EXPECT_TRUE(v.difficultyHard) << "the class's name and the kept value are one";
        EXPECT_EQ(v.sliderValue, 150);
        EXPECT_TRUE(v.PlayerOnce);
        EXPECT_EQ(v.tapTimeDelta, 1);
        EXPECT_TRUE(AdAndroidMessage::Instance && SaveSensitivityData::Instance && ControllerVideo::instance);
        EXPECT_NE(eb::HostLink::current(), nullptr);

        eb::ProcessValues::reset();
        EXPECT_FALSE(BetweenScenesValues::difficultyEasy || BetweenScenesValues::difficultyMedium ||
                     BetweenScenesValues::difficultyHard);
        EXPECT_EQ(SaveSensitivityData::sliderValue, 0);
        EXPECT_FALSE(ControllerVideo::PlayerOnce);
        // The default here is not zero, so a reset that merely cleared the memory would fail this
        // check.
        EXPECT_EQ(Joystick::tapTimeDelta, 0.3f);
        EXPECT_FALSE(AdAndroidMessage::Instance);
        EXPECT_FALSE(SaveSensitivityData::Instance);
        EXPECT_FALSE(ControllerVideo::instance);
        EXPECT_EQ(eb::HostLink::current(), nullptr) << "a fresh run has no host link";
        EXPECT_EQ(&runValues(), &v) << "reset in place: the classes' names still point at it";
    }
    eb::TestWorld next;  // a world after the reset is current again
    auto& link = next.world.system<eb::HostLink>();
    EXPECT_EQ(eb::HostLink::current(), &link);
}

}  // namespace
}  // namespace game
