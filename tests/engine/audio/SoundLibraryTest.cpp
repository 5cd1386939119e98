// Sounds by content name: added, read from the folder, missing or broken, and named by a
// scene-file field.

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/audio/SoundLibrary.h"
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

TEST_F(SoundLibraryTest, MissingBrokenAndOddNamesAreLoggedOnce) {
    writeFile("broken.wav", {'R', 'I', 'F', 'F', 1, 2, 3});
    struct Case {
        const char* name;
        const char* logLine;
    };
    for (const Case& c : {Case{"missing", "sound 'missing' not found"}, Case{"broken", "\"broken\" cannot be read"},
                          Case{"../broken", "sound '../broken' is not a plain content name"},
                          Case{"a/b", "sound 'a/b' is not a plain content name"}}) {
        EXPECT_EQ(library.find(c.name), nullptr) << c.name;
        EXPECT_EQ(library.find(c.name), nullptr) << c.name;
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
