// Sounds by content name: added, read from the folder, missing or broken, and named by a
// scene-file field.

#include <filesystem>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundLibrary.h"
#include "tests/engine/audio/OggEncoder.h"
#include "tests/engine/audio/SoundTestKit.h"
#include "tests/engine/core/ContentLibraryFixture.h"

namespace eb {
namespace {

namespace fs = std::filesystem;

class SoundLibraryTest : public ContentLibraryFixture<SoundLibrary> {};

TEST_F(SoundLibraryTest, ReadsAWavOnceByItsContentName) {
    const auto samples = soundtest::sine(0.25f, 300, 22050);
    std::vector<std::int16_t> pcm;
    for (float s : samples) pcm.push_back(static_cast<std::int16_t>(s * 32767));
    writeFile("doorOpen.wav", encodeWav(pcm, 1, 22050));

    EXPECT_FALSE(library.has("doorOpen"));
    const SoundClipRef clip = library.find("doorOpen");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "doorOpen");
    EXPECT_EQ(clip->sampleRate(), 22050);
    EXPECT_EQ(clip->frames(), pcm.size());
    fs::remove(folder / "doorOpen.wav");
    EXPECT_EQ(library.find("doorOpen"), clip);  // kept, not read again
}

// With no sound device only the header is read; the samples come when asked for, and a file
// gone by then gives silence of the clip's length and one error. A header that does not fit
// the first read, and any file while a device is open, are read whole at once.
TEST_F(SoundLibraryTest, WithNoDeviceTheSamplesAreReadWhenFirstAskedFor) {
    std::vector<std::int16_t> pcm;
    for (int i = 0; i < 2000; ++i) pcm.push_back(static_cast<std::int16_t>(i * 7 - 5000));
    const std::vector<std::uint8_t> wav = encodeWav(pcm, 2, 11025);
    writeFile("music.wav", wav);
    writeFile("gone.wav", wav);
    // A long chunk before the format: the header lies beyond the first 4096 bytes.
    std::vector<std::uint8_t> padded(wav.begin(), wav.begin() + 12);
    const std::uint8_t list[8] = {'L', 'I', 'S', 'T', 0x00, 0x20, 0, 0};  // 8192 bytes
    padded.insert(padded.end(), std::begin(list), std::end(list));
    padded.resize(padded.size() + 8192, 0);
    padded.insert(padded.end(), wav.begin() + 12, wav.end());
    writeFile("padded.wav", padded);

    const SoundClipRef music = library.find("music");
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->samplesRead());
    EXPECT_EQ(music->channels(), 2);
    EXPECT_EQ(music->frames(), 1000u);
    EXPECT_FLOAT_EQ(music->length(), 1000.0f / 11025.0f);
    EXPECT_EQ(music->samples(), pcm);
    EXPECT_TRUE(music->samplesRead());

    const SoundClipRef gone = library.find("gone");
    ASSERT_NE(gone, nullptr);
    fs::remove(folder / "gone.wav");
    gone->readSamples(t.world.log);
    EXPECT_EQ(gone->samples(), std::vector<std::int16_t>(pcm.size(), 0));
    EXPECT_EQ(gone->frames(), 1000u);
    EXPECT_EQ(t.logCount("\"gone\""), 1);

    const SoundClipRef whole = library.find("padded");
    ASSERT_NE(whole, nullptr);
    EXPECT_TRUE(whole->samplesRead());
    EXPECT_EQ(whole->samples(), pcm);
    EXPECT_EQ(t.logCount("cannot be read"), 1);

    if (!t.world.system<Audio>().openLoopback()) GTEST_SKIP() << "no loopback device: see the log";
    writeFile("heard.wav", wav);
    const SoundClipRef heard = library.find("heard");
    ASSERT_NE(heard, nullptr);
    EXPECT_TRUE(heard->samplesRead());
}

// The shipped sounds are OGG: their layout and length come from the stream's first and last
// pages, the decoding waits for the first ask, and the decoded clip has that length exactly.
TEST_F(SoundLibraryTest, WithNoDeviceAnOggIsDecodedWhenFirstAskedFor) {
    const std::vector<float> tone = soundtest::sine(0.3f, 440, 22050);
    writeFile("hum.ogg", oggtest::encodeOgg(tone, 22050));
    const SoundClipRef hum = library.find("hum");
    ASSERT_NE(hum, nullptr);
    EXPECT_FALSE(hum->samplesRead());
    EXPECT_EQ(hum->channels(), 1);
    EXPECT_EQ(hum->sampleRate(), 22050);
    EXPECT_EQ(hum->frames(), tone.size());
    hum->readSamples(t.world.log);
    EXPECT_TRUE(hum->samplesRead());
    ASSERT_EQ(hum->samples().size(), tone.size());
    float largest = 0;
    for (std::int16_t s : hum->samples()) largest = std::max(largest, std::abs(static_cast<float>(s)) / 32767.0f);
    EXPECT_NEAR(largest, 0.5f, 0.05f);  // the tone, not the silence a mismatch gives
    EXPECT_EQ(t.world.log.count(LogLevel::Error), 0);
}

TEST_F(SoundLibraryTest, MissingBrokenAndOddNamesAreLoggedOnce) {
    writeFile("broken.wav", {'R', 'I', 'F', 'F', 1, 2, 3});
    fs::create_directories(folder / "folder.wav");
    struct Case {
        const char* name;
        const char* logLine;
        bool silence;  // there but unreadable: an empty clip, so a scene naming it still builds
    };
    for (const Case& c : {Case{"missing", "sound 'missing' not found", false},
                          Case{"broken", "broken.wav) cannot be read: " , true},
                          Case{"folder", "folder.wav) cannot be read: it is a folder, not a file; it plays as silence", true},
                          Case{"../broken", "sound '../broken' is not a plain content name", false},
                          Case{"a/b", "sound 'a/b' is not a plain content name", false}}) {
        const SoundClipRef first = library.find(c.name);
        EXPECT_EQ(first != nullptr, c.silence) << c.name;
        if (first) EXPECT_TRUE(first->empty()) << c.name;
        EXPECT_EQ(library.find(c.name), first) << c.name;
        EXPECT_EQ(t.logCount(c.logLine), 1) << c.name;
    }
    EXPECT_EQ(library.find(""), nullptr);
}

TEST_F(SoundLibraryTest, AddedClipsAnswerToTheirNameAndFillAssetFields) {
    EXPECT_EQ(library.find("click"), nullptr);  // missing first: adding it later still works
    library.add("click", soundtest::tone("some-file.wav", 0.05f));
    ASSERT_TRUE(library.has("click"));
    EXPECT_EQ(library.find("click")->name(), "click");

    SoundClipRef clip;
    AssetField field = soundAsset(t.world, clip, Need::Required);
    EXPECT_STREQ(field.kind, "sound");
    EXPECT_EQ(field.need, Need::Required);
    EXPECT_EQ(field.name(), "");
    EXPECT_TRUE(field.assign("click"));
    EXPECT_EQ(clip, library.find("click"));
    EXPECT_EQ(field.name(), "click");
    EXPECT_FALSE(field.assign("nothing"));
    EXPECT_EQ(field.name(), "click");  // a failed name leaves the clip as it was
    EXPECT_TRUE(field.assign(""));
    EXPECT_EQ(clip, nullptr);
}

}  // namespace
}  // namespace eb
