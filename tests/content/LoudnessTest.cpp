// The loudness meter the sound tools and tests share: R 128's reference tone reads its level,
// mono counts on both ears, the phone hears no bass, a short clip is measured over a whole
// gating block; and leveling reaches a target both ways without passing the ceiling.

#include <cmath>

#include <gtest/gtest.h>

#include "content/tools/Loudness.h"
#include "content/tools/Sounds.h"

namespace tools {
namespace {

std::vector<float> tone(float hz, float dbfs, float length, int channels, int rate = 48000) {
    const float a = std::pow(10.0f, dbfs / 20);
    std::vector<float> s;
    for (int i = 0; i < static_cast<int>(length * static_cast<float>(rate)); ++i)
        for (int c = 0; c < channels; ++c) s.push_back(a * std::sin(kTau * hz * static_cast<float>(i) / static_cast<float>(rate)));
    return s;
}

TEST(LoudnessTest, TonesReadWhatTheyShould) {
    struct Case {
        const char* what;
        float hz, dbfs, length;
        int channels;
        double headphones, phone;  // LUFS; kSilence for below the gate
    } cases[] = {
        {"R 128's stereo reference", 997, -23, 5, 2, -23.0, -23.0},
        {"the same tone in mono, heard on both ears", 997, -23, 5, 1, -23.0, -23.0},
        {"a 0.1 s blip, over a 0.4 s block", 997, -23, 0.1f, 2, -29.0, -29.0},
        {"sub-bass, which the phone cannot play", 50, -23, 5, 2, -27.7, Loudness::kSilence},
        {"silence", 997, -200, 5, 2, Loudness::kSilence, Loudness::kSilence},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SoundLoudness l = measureBoth(tone(c.hz, c.dbfs, c.length, c.channels), c.channels, 48000);
        EXPECT_NEAR(l.headphones.integrated, c.headphones, 0.3);
        EXPECT_NEAR(l.phone.integrated, c.phone, 0.3);
    }
}

TEST(LoudnessTest, ShortTermIsTheLoudestThreeSeconds) {
    // 7 s at -26 and 3 s at -20: the energy's mean over all ten, and the loud part alone.
    std::vector<float> s = tone(997, -26, 10, 2);
    const std::vector<float> loud = tone(997, -20, 3, 2);
    std::copy(loud.begin(), loud.end(), s.begin() + 2 * 48000 * 4);
    const Loudness l = measureLoudness(s, 2, 48000, Listening::Headphones);
    EXPECT_NEAR(l.shortTermMax, -20.0, 0.3);
    EXPECT_NEAR(l.integrated, -23.2, 0.3);
}

TEST(LoudnessTest, LevelingMeetsTheTargetBothWaysUnderTheCeiling) {
    // A boomy, spiky sound: 60 Hz under a 2 kHz tone, with a click far over the rest.
    Sound s = once(tone(60, -6, 2, 1, kRate));
    const std::vector<float> mid = tone(2000, -30, 2, 1, kRate);
    for (std::size_t i = 0; i < s.left.size(); ++i) s.left[i] += mid[i];
    s.left[1000] = 3;
    s.lowsCut = balanceForPhones(s);
    levelTo(s, -14);
    const SoundLoudness l = measure(s);
    EXPECT_GT(s.lowsCut, 0);
    EXPECT_NEAR(l.headphones.integrated, -14, 1.5);
    EXPECT_NEAR(l.phone.integrated, -14, 1.5);
    EXPECT_LE(peak(s.left), 0.89f);
}

}  // namespace
}  // namespace tools
