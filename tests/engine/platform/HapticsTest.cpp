// The buzz goes to the host as its "Vibrate" command and to the desktop's controllers, cut to
// its longest; the player's setting switches both off.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/host/HostLink.h"
#include "engine/host/RecordingHost.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/UserSettings.h"

namespace eb {
namespace {

class HapticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = &world.system<HostLink>().install(std::make_unique<RecordingHost>());
        haptics.rumble = [this](int ms, float strength) { rumbles.emplace_back(ms, strength); };
    }

    World world;
    Haptics& haptics = world.system<Haptics>();
    RecordingHost* host = nullptr;
    std::vector<std::pair<int, float>> rumbles;
};

TEST_F(HapticsTest, ABuzzReachesTheHostAndTheControllers) {
    haptics.vibrate(Haptics::kHitMillis);
    haptics.vibrate(60000, 3);  // far too long and too strong
    haptics.vibrate(0);         // nothing to feel
    EXPECT_EQ(host->calls, (std::vector<RecordingHost::Call>{{"Vibrate", "80"}, {"Vibrate", "5000"}}));
    EXPECT_EQ(rumbles, (std::vector<std::pair<int, float>>{{80, 1.0f}, {5000, 1.0f}}));
    EXPECT_EQ(haptics.count(), 2);
}

TEST_F(HapticsTest, TheSettingOffKeepsEverythingStill) {
    world.system<UserSettings>().values.vibration = false;
    haptics.vibrate(Haptics::kDeathMillis);
    EXPECT_TRUE(host->calls.empty());
    EXPECT_TRUE(rumbles.empty());
}

TEST_F(HapticsTest, AHostWithoutTheCommandIsSaidOnceAndTheGameGoesOn) {
    host->missing.insert("Vibrate");
    haptics.vibrate(Haptics::kHitMillis);
    haptics.vibrate(Haptics::kHitMillis);
    EXPECT_EQ(rumbles.size(), 2u) << "the controllers still rumble";
    EXPECT_EQ(world.log.count("Vibrate"), 1);
}

}  // namespace
}  // namespace eb
