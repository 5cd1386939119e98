// The built sounds are as loud as their kind should be, on headphones and through a phone's
// speaker: every clip within 1.5 LU of its kind's target both ways.

#include <gtest/gtest.h>

#include "content/tools/Loudness.h"
#include "content/tools/Sounds.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/testing/TestWorld.h"

namespace eb {
namespace {

TEST(SoundLevelsTest, EveryClipIsWithinOneAndAHalfLUOfItsKindsTargetBothWays) {
    TestWorld t;
    SoundLibrary& library = t.world.system<SoundLibrary>();
    for (const tools::SoundRecipe& row : tools::soundTable()) {
        SCOPED_TRACE(row.name);
        const SoundClipRef clip = library.find(row.name);
        ASSERT_NE(clip, nullptr);
        ASSERT_FALSE(clip->empty()) << "not built";
        const tools::SoundLoudness l = tools::measureBoth(clip->samples(), clip->channels(), clip->sampleRate());
        const double target = tools::targetLoudness(row.kind);
        EXPECT_NEAR(l.headphones.integrated, target, 1.5) << tools::kindName(row.kind) << " on headphones";
        EXPECT_NEAR(l.phone.integrated, target, 1.5) << tools::kindName(row.kind) << " on a phone";
    }
    EXPECT_EQ(t.world.log.count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace eb
