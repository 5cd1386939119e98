/*
 * Feeds sound files made in memory to SoundClip and checks the samples, rate, channels and length
 * that come back, or the one error and the silence that a bad file gives. For WAV files samplesAs
 * stores float values in a format, wav wraps them in a header and write puts them in a temporary
 * folder for SoundClip::load. Ogg files come from encodeOgg instead. Errors go to the world's log,
 * which the test of bad files clears before each case so that counts stay per file.
 */
#include "engine/audio/SoundClip.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundSource.h"
#include "engine/testing/TestWorld.h"
#include "tests/engine/audio/OggEncoder.h"
#include "tests/engine/audio/SoundTestKit.h"

namespace eb {
namespace {

using Bytes = std::vector<std::uint8_t>;
using oggtest::encodeOgg;

// Lowest byte first, as WAV files store numbers: 0x1234 with width 2 becomes 34 12. Bytes above
// the width are dropped.
void put(Bytes& b, std::uint32_t v, int width) {
    for (int i = 0; i < width; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Takes exactly four characters and no terminator, so a shorter name needs its trailing space, as
// in "fmt ".
void tag(Bytes& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
}

// A WAV file of any layout, including wrong ones.
Bytes wav(int format, int channels, int rate, int bits, const Bytes& data, bool extensible = false) {
    Bytes b;
    tag(b, "RIFF");
    // Counts everything after this field: the WAVE tag, two chunk headers of 8 bytes, the format
    // body and the data. With 2 bytes of data in the plain layout that is 4 + 8 + 16 + 8 + 2 = 38,
    // in a file of 46 bytes.
    put(b, static_cast<std::uint32_t>(4 + 8 + (extensible ? 40 : 16) + 8 + data.size()), 4);
    tag(b, "WAVE");
    tag(b, "fmt ");
    put(b, extensible ? 40 : 16, 4);
    // 0xFFFE marks the extensible layout; the real format code then follows in the extension.
    put(b, static_cast<std::uint32_t>(extensible ? 0xFFFE : format), 2);
    put(b, static_cast<std::uint32_t>(channels), 2);
    put(b, static_cast<std::uint32_t>(rate), 4);
    // Bytes per second, then bytes per frame: 22050 Hz, two channels and 16 bits give 88200 and 4.
    put(b, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
    put(b, static_cast<std::uint32_t>(channels * bits / 8), 2);
    put(b, static_cast<std::uint32_t>(bits), 2);
    if (extensible) {
        // The extension's size: 2 for the valid bits, 4 for the channel mask and 16 for the
        // subformat, whose first two bytes are the format code. With the 16 plain bytes and this
        // field itself the chunk comes to 40.
        put(b, 22, 2);
        put(b, static_cast<std::uint32_t>(bits), 2);
        put(b, 0, 4);
        put(b, static_cast<std::uint32_t>(format), 2);
        b.insert(b.end(), 14, 0);
    }
    tag(b, "data");
    put(b, static_cast<std::uint32_t>(data.size()), 4);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// Samples as the given format stores them.
Bytes samplesAs(const std::vector<float>& values, int format, int bits) {
    Bytes b;
    for (float v : values) {
        if (format == 3) {
            std::uint32_t raw;
            // Copies the float's bits as they are; a cast would convert the value instead.
            std::memcpy(&raw, &v, 4);
            put(b, raw, 4);
        } else if (bits == 8) {
            // 8-bit WAV samples are unsigned with silence at 128, so -1 is stored as 1 and 1 as
            // 255.
            b.push_back(static_cast<std::uint8_t>(std::lround(128 + v * 127)));
        } else {
            // The largest value of the width, 32767 for 16 bits. It is a double because a float
            // cannot hold the 32-bit maximum exactly.
            const double full = std::ldexp(1.0, bits - 1) - 1;
            // Goes through a signed type so that negative values keep their two's complement bits:
            // -1 at 16 bits is -32767, stored as 01 80.
            put(b, static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(v * full))), bits / 8);
        }
    }
    return b;
}

class SoundClipTest : public ::testing::Test {
protected:
    TestWorld t;
    // The test's name is part of the path, so tests running at the same time in separate processes
    // do not share a folder.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("eb_sound_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());

    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string write(const std::string& name, const Bytes& bytes) {
        const auto path = (dir / name).string();
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before its path is returned. Binary mode keeps line-ending bytes unchanged.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }
};

TEST_F(SoundClipTest, WavLayoutsReadBackTheirSamples) {
    const std::vector<float> values{0.0f, 0.5f, -0.5f, 0.25f, -1.0f, 0.9f};
    struct Case {
        const char* what;
        int format, bits, channels;
        bool extensible;
        int tolerance;  // in 16-bit steps
    };
    // An 8-bit step is worth 256 steps of 16 bits, so 512 allows for two of them. The other
    // formats may be off by one from rounding.
    for (const Case c : {Case{"8-bit", 1, 8, 1, false, 512}, Case{"16-bit", 1, 16, 1, false, 1},
                         Case{"24-bit", 1, 24, 2, false, 1}, Case{"32-bit", 1, 32, 1, false, 1},
                         Case{"float", 3, 32, 2, false, 1}, Case{"extensible 16-bit", 1, 16, 2, true, 1}}) {
        SCOPED_TRACE(c.what);
        const auto path = write("clip.wav", wav(c.format, c.channels, 22050, c.bits, samplesAs(values, c.format, c.bits),
                                                c.extensible));
        const auto clip = SoundClip::load(path, t.world.log);
        ASSERT_EQ(clip->samples().size(), values.size());
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->sampleRate(), 22050);
        // The length counts frames, not samples: six values in two channels last 3 / 22050 s.
        EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(values.size() / static_cast<std::size_t>(c.channels)) / 22050);
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_NEAR(clip->samples()[i], values[i] * 32767, c.tolerance) << i;
    }
    EXPECT_EQ(t.world.log.count(LogLevel::Error), 0);
}

TEST_F(SoundClipTest, OurOwnWavWriterRoundTrips) {
    const auto tone = soundtest::sine(0.1f, 440, 8000);
    const auto made = SoundClip::fromSamples("tone", tone, 1, 8000);
    const auto back = SoundClip::decode("tone.wav", encodeWav(made->samples(), 1, 8000), t.world.log);
    // Compared with the clip's own 16-bit samples, not the floats they came from, so the match can
    // be exact.
    EXPECT_EQ(back->samples(), made->samples());
}

TEST_F(SoundClipTest, OggDecodesToTheToneItHolds) {
    const int rate = 44100;
    const auto path = write("tone.ogg", encodeOgg(soundtest::sine(1.0f, 440, rate), rate));
    const auto clip = SoundClip::load(path, t.world.log);
    ASSERT_FALSE(clip->empty());
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->sampleRate(), rate);
    EXPECT_NEAR(clip->length(), 1.0f, 0.01f);
    std::vector<float> decoded(clip->samples().begin(), clip->samples().end());
    // Back to the range of -1 to 1, so that the measured power can be compared with that of the
    // sine that went in.
    for (float& v : decoded) v /= 32768.0f;
    const double atTone = soundtest::powerAt(decoded, 0, 1, 440, rate);
    EXPECT_NEAR(atTone, 0.25 * 0.25, 0.01);  // amplitude 0.5: power a² / 4
    // A hundredth of the power is a tenth of the amplitude. Without this check, broadband noise
    // could also show power at 440 Hz.
    EXPECT_LT(soundtest::powerAt(decoded, 0, 1, 660, rate), atTone / 100);
}

TEST_F(SoundClipTest, BadFilesGiveOneErrorNamingThemAndPlaySilence) {
    const auto goodOgg = encodeOgg(soundtest::sine(0.2f, 440, 22050), 22050);
    Bytes riffOnly;
    tag(riffOnly, "RIFF");
    // The size covers only the WAVE tag, so the header is consistent but no chunk follows.
    put(riffOnly, 4, 4);
    tag(riffOnly, "WAVE");
    Bytes dataFirst = wav(1, 1, 8000, 16, samplesAs({0.1f}, 1, 16));
    // Bytes 12 to 35 are the format chunk, 8 of header and 16 of body. The rotation moves them
    // behind the data chunk and leaves the 12-byte file header in place.
    std::rotate(dataFirst.begin() + 12, dataFirst.begin() + 36, dataFirst.end());  // data chunk before fmt
    Bytes cutFormat = wav(1, 1, 8000, 16, {});
    // Leaves 8 of the format chunk's 16 bytes, ending after the sample rate, though its size field
    // still says 16.
    cutFormat.resize(28);
    Bytes oggJunk{'O', 'g', 'g', 'S'};
    // The four letters that open an Ogg page are right, but nothing after them forms one.
    oggJunk.insert(oggJunk.end(), 500, 0x5a);
    const Bytes oggCut(goodOgg.begin(), goodOgg.begin() + 200);

    struct Case {
        const char* file;
        Bytes bytes;
    };
    const std::vector<Case> cases{
        {"empty.wav", {}},
        {"text.wav", {'h', 'e', 'l', 'l', 'o'}},
        {"header-only.wav", riffOnly},
        {"five-channels.wav", wav(1, 5, 8000, 16, samplesAs({0, 0, 0, 0, 0}, 1, 16))},
        {"adpcm.wav", wav(2, 1, 8000, 4, {1, 2, 3, 4})},
        {"twelve-bit.wav", wav(1, 1, 8000, 12, {1, 2})},
        {"data-first.wav", dataFirst},
        {"cut-format.wav", cutFormat},
        {"junk.ogg", oggJunk},
        {"cut.ogg", oggCut},
    };
    auto& speaker = t.world.create("Speaker").add<SoundSource>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Without this, errors from earlier files would add to the count below.
        t.world.log.clear();
        const auto path = write(c.file, c.bytes);
        speaker.clip = SoundClip::load(path, t.world.log);
        EXPECT_TRUE(speaker.clip->empty());
        EXPECT_EQ(t.world.log.count(LogLevel::Error), 1);
        EXPECT_TRUE(t.logged(path));
        // A clip that failed to load is still a valid object to play; the source simply does not
        // start.
        speaker.play();
        t.step(1);
        EXPECT_FALSE(speaker.isPlaying());
    }
    t.world.log.clear();
    // Only the path is built and no file is written, so this covers a failure to open and not one
    // to decode.
    const auto missing = (dir / "not-there.ogg").string();
    EXPECT_TRUE(SoundClip::load(missing, t.world.log)->empty());
    EXPECT_EQ(t.world.log.count(LogLevel::Error), 1);
    EXPECT_TRUE(t.logged(missing));
}

}  // namespace
}  // namespace eb
