// The sounds the build made: every one is found by its content name, sounds like something
// (not silence, not clipped, not a lone tone), and the loops join without a seam.

#include <algorithm>
#include <cmath>
#include <complex>
#include <numeric>
#include <set>

#include <gtest/gtest.h>

#include "engine/audio/SoundLibrary.h"
#include "engine/testing/TestWorld.h"
#include "tests/content/ContentList.h"

namespace eb {
namespace {

using contenttest::Entry;

// Takes one channel out of the interleaved 16-bit samples: frame i of channel c sits at i *
// channels + c, so frame 2 of a stereo clip's second channel is sample 5. The caller keeps c below
// the channel count.
std::vector<float> channel(const SoundClip& clip, int c) {
    std::vector<float> out(clip.frames());
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<float>(clip.samples()[i * static_cast<std::size_t>(clip.channels()) + static_cast<std::size_t>(c)]) / 32768.0f;
    return out;
}

// A radix-2 Fourier transform done in place, with no scaling of the result. The size must be a
// power of two.
void fft(std::vector<std::complex<float>>& a) {
    const std::size_t n = a.size();
    // Puts the elements in bit-reversed order; j counts up with its carry running from the top bit
    // down. For n = 8, i = 1, 2, 3 give j = 4, 2, 6. Swapping only when i < j moves a pair once;
    // otherwise the second visit would undo the first.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Joins neighbouring transforms of len / 2 into ones of len. u and v are copies, because both
    // slots are overwritten and both results need the old values.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const float angle = -2 * 3.14159265f / static_cast<float>(len);
        const std::complex<float> w(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<float> wk(1);
            for (std::size_t k = 0; k < len / 2; ++k, wk *= w) {
                const auto u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// How many 54 Hz bands it takes to hold 99 % of the power of the loudest 4096 samples: one or
// two for a test tone, many for anything that sounds like a thing.
int bandsForMostPower(const std::vector<float>& s) {
    // Five bins are 5 * 44100 / 4096 = 53.8 Hz wide at 44.1 kHz; another sample rate changes the
    // width of a band.
    constexpr std::size_t kN = 4096, kBand = 5;
    if (s.size() < kN) return 0;
    std::size_t best = 0;
    double bestEnergy = -1;
    for (std::size_t at = 0; at + kN <= s.size(); at += kN / 2) {
        double e = 0;
        for (std::size_t i = at; i < at + kN; ++i) e += static_cast<double>(s[i]) * s[i];
        if (e > bestEnergy) bestEnergy = e, best = at;
    }
    std::vector<std::complex<float>> a(kN);
    // The Hann window fades both ends of the block towards zero. Cut off square, a lone tone could
    // leak into many bands and pass for a rich sound.
    for (std::size_t i = 0; i < kN; ++i) a[i] = s[best + i] * (0.5f - 0.5f * std::cos(6.2831853f * static_cast<float>(i) / kN));
    fft(a);
    // 2048 / 5 gives 409 bands. The sum below starts at bin 1, so a constant offset does not count
    // as power.
    std::vector<double> bands(kN / 2 / kBand, 0.0);
    for (std::size_t i = 1; i < bands.size() * kBand; ++i) bands[i / kBand] += std::norm(a[i]);
    const double total = std::accumulate(bands.begin(), bands.end(), 0.0);
    std::sort(bands.rbegin(), bands.rend());
    // Adds bands from the strongest down. Shares of 80, 15, 4.5 and 0.5 % hold 80, 95, then 99.5
    // %, so the count is 3. Silence has a total of 0 and gives 0.
    double held = 0;
    int count = 0;
    while (held < 0.99 * total && count < static_cast<int>(bands.size())) held += bands[static_cast<std::size_t>(count++)];
    return count;
}

// Divides by the count asked for even where the samples run out first, so a range past the end
// reads low.
float rms(const std::vector<float>& s, std::size_t from, std::size_t count) {
    double sum = 0;
    for (std::size_t i = from; i < from + count && i < s.size(); ++i) sum += static_cast<double>(s[i]) * s[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(std::max<std::size_t>(count, 1))));
}

class SoundsTest : public ::testing::Test {
protected:
    TestWorld t;
    SoundLibrary& library = t.world.system<SoundLibrary>();
    std::vector<Entry> list = contenttest::readList("sounds", "sounds.txt");
};

TEST_F(SoundsTest, TheScenesNamesAreAllMadeAndTheLoopsLoop) {
    std::set<std::string> made, loops;
    for (const Entry& e : list) {
        made.insert(e.name);
        if (e.words.at(2) == "loop") loops.insert(e.name);
    }
    for (const char* name : {"momStepsWalk", "momStepsFollow", "babyCrawlWalk",
                             "babyCrawlFollow", "breathSlow", "breathFast", "babyBreathSlow", "babyBreathFast", "levelMusic",
                             "huntingMusic", "velmoraStare", "velmoraWhisper", "menuAmbience"})
        EXPECT_TRUE(loops.count(name)) << name << " should be made as a loop";
    for (const char* name : {"momSeePlayer", "momScream", "momFace", "babySeePlayer", "babyScream", "velmoraSighted",
                             "velmoraSightedFar", "playerGetHit", "doorOpen", "doorClose", "doorUnlock", "doorLocked",
                             "garderobOpen", "garderobClose", "lockerOpen", "lockerClose", "enterDoorOpen", "exitDoorLocked",
                             "exitDoorOpen", "doorSmash", "doorDead", "pickUpBook", "pickUpKey", "pickUpMap", "mapOpen",
                             "mapClose", "buttonClick", "flashlightSwitch", "hitHand", "hitBite", "velmoraBigHead",
                             "washerLuckaHead", "scareStinger", "introSoundtrack"})
        EXPECT_TRUE(made.count(name) && !loops.count(name)) << name << " should be made as a one-off";
    for (const char* surface : {"footstepDirt", "footstepWood", "footstepConcrete"})
        for (int take = 1; take <= 7; ++take) {
            const std::string name = surface + std::to_string(take);
            EXPECT_TRUE(made.count(name) && !loops.count(name)) << name << " should be made as a one-off";
        }
}

TEST_F(SoundsTest, EachIsFoundByNameAndSoundsLikeSomething) {
    ASSERT_FALSE(list.empty()) << "no sounds.txt in " << contentFolder("sounds");
    for (const Entry& e : list) {
        SCOPED_TRACE(e.name);
        const SoundClipRef clip = library.find(e.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), e.name);
        EXPECT_EQ(clip->channels(), static_cast<int>(e.number(1)));
        EXPECT_NEAR(clip->length(), e.number(0), 0.01f);
        EXPECT_GT(clip->length(), 0.2f);
        EXPECT_LT(clip->length(), 70.0f);  // the level music's long loop is the longest
        const std::vector<float> s = channel(*clip, 0);
        const float peak = std::accumulate(s.begin(), s.end(), 0.0f, [](float m, float v) { return std::max(m, std::abs(v)); });
        // Levels are set by loudness (SoundLevelsTest); a dense sound at a quiet kind's target
        // peaks low, but not under -20 dBFS.
        EXPECT_GT(peak, 0.1f) << "too quiet";
        EXPECT_GT(rms(s, 0, s.size()), 0.01f) << "nearly silent";
        // 0.999 of full scale is a sample of 32736 or more either way. Two are let through, so a
        // peak that just touches the top is not taken for clipping.
        const auto clipped = std::count_if(s.begin(), s.end(), [](float v) { return std::abs(v) > 0.999f; });
        EXPECT_LE(clipped, 2) << "clipped";
        EXPECT_GE(bandsForMostPower(s), 4) << "a lone tone";
    }
    EXPECT_EQ(t.world.log.count(LogLevel::Error), 0);
}

TEST_F(SoundsTest, LoopsJoinWithoutAClickOrAJump) {
    for (const Entry& e : list) {
        if (e.words.at(2) != "loop") continue;
        SCOPED_TRACE(e.name);
        const SoundClipRef clip = library.find(e.name);
        ASSERT_NE(clip, nullptr);
        for (int c = 0; c < clip->channels(); ++c) {
            const std::vector<float> s = channel(*clip, c);
            const std::size_t n = s.size(), near = static_cast<std::size_t>(clip->sampleRate() / 100);
            // The step across the seam is no bigger than the steps within 10 ms of it.
            float largest = 0;
            // Walks inwards from both ends at once: i = 1 compares samples 0 and 1, and the last
            // two. The clip must hold at least `near` frames or n - i - 1 would wrap round.
            for (std::size_t i = 1; i < near; ++i) largest = std::max({largest, std::abs(s[i] - s[i - 1]), std::abs(s[n - i] - s[n - i - 1])});
            // The 0.002 is about 65 steps of a 16-bit sample; it gives slack to a loop whose ends
            // are almost silent, where `largest` is close to 0.
            EXPECT_LE(std::abs(s[0] - s[n - 1]), 1.5f * largest + 0.002f);
            // Nor does the level change more across the seam than from one 50 ms to the next
            // anywhere else in the loop.
            const std::size_t windows = n / static_cast<std::size_t>(clip->sampleRate() / 20), w = n / windows;
            // A ratio of 1 or more whichever side is louder: 0.1 against 0.2 gives 1.99 both ways.
            // The 1e-3 keeps a silent window from dividing by zero.
            auto change = [](float a, float b) { return (std::max(a, b) + 1e-3f) / (std::min(a, b) + 1e-3f); };
            float inside = 1;
            for (std::size_t k = 1; k < windows; ++k) inside = std::max(inside, change(rms(s, (k - 1) * w, w), rms(s, k * w, w)));
            EXPECT_LE(change(rms(s, (windows - 1) * w, w), rms(s, 0, w)), 1.1f * inside);
        }
    }
}

}  // namespace
}  // namespace eb
