// The built sounds are as loud as their kind should be, on headphones and through a phone's
// speaker: every clip within 1.5 LU of its kind's target both ways; and a scare jumps on its
// first frame.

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

TEST(SoundLevelsTest, ScaresHitOnTheirFirstFrame) {
    TestWorld t;
    SoundLibrary& library = t.world.system<SoundLibrary>();
    int scares = 0;
    for (const tools::SoundRecipe& row : tools::soundTable()) {
        if (row.kind != tools::SoundKind::Scare) continue;
        SCOPED_TRACE(row.name);
        ++scares;
        const SoundClipRef clip = library.find(row.name);
        ASSERT_NE(clip, nullptr);
        const std::vector<std::int16_t>& s = clip->samples();
        ASSERT_FALSE(s.empty());
        auto loudest = [&](std::size_t end) {
            int m = 0;
            for (std::size_t i = 0; i < std::min(end, s.size()); ++i) m = std::max(m, std::abs(static_cast<int>(s[i])));
            return m;
        };
        // Within the first 10 ms the sound is already at half its peak or more.
        const std::size_t firstFrames = static_cast<std::size_t>(clip->sampleRate() / 100 * clip->channels());
        EXPECT_GE(2 * loudest(firstFrames), loudest(s.size()));
    }
    EXPECT_GE(scares, 3);
}

}  // namespace
}  // namespace eb
