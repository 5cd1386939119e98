// Damaged sound, picture, font and video files: each is refused with exactly one error that
// names the file, nothing crashes, and good files of the same kind still load afterwards.

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/SoundClip.h"
#include "engine/render/Font.h"
#include "engine/render/Image.h"
#include "engine/testing/TestWorld.h"
#include "engine/video/Movie.h"
#include "tests/engine/audio/OggEncoder.h"
#include "tests/engine/audio/SoundTestKit.h"
#include "tests/engine/render/TinyFont.h"

namespace eb {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Where the n-th Ogg page starts (0 is the first).
std::size_t page(const Bytes& b, int n) {
    // `n--` runs only when the four bytes match, so n counts matches and not positions. With too
    // few pages the result is the size of the data, which a caller has to check before using it as
    // an offset.
    for (std::size_t i = 0; i + 4 <= b.size(); ++i)
        if (std::memcmp(&b[i], "OggS", 4) == 0 && n-- == 0) return i;
    return b.size();
}

// The helpers that alter bytes take their input by value and return the copy, so one good file can
// serve a whole table of cases. `at` must not be past the end.
Bytes inserted(Bytes b, std::size_t at, std::size_t count, std::uint8_t value = 0x5A) {
    b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), count, value);
    return b;
}
Bytes cut(const Bytes& b, std::size_t size) { return Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(size)); }
Bytes flipped(Bytes b, std::size_t at, std::size_t count) {
    // XOR with a value that is not zero changes every byte it touches, so the damage is certain
    // whatever was there. The range is clipped at the end of the data.
    for (std::size_t i = at; i < at + count && i < b.size(); ++i) b[i] ^= 0xA5;
    return b;
}
// Writes two bytes without a bounds check, so the caller must know that the offset lies inside the
// file.
Bytes put16(Bytes b, std::size_t at, unsigned v) {  // big-endian, as TrueType is
    b[at] = static_cast<std::uint8_t>(v >> 8);
    b[at + 1] = static_cast<std::uint8_t>(v);
    return b;
}
// Lowest byte first: 0x00100007 is stored as 07 00 10 00, which a reader of two 16-bit fields sees
// as 7 and then 16.
Bytes put32le(Bytes b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    return b;
}
Bytes text(const char* s) { return Bytes(s, s + std::strlen(s)); }

// GoogleTest builds a new fixture for each test, so the world, its log and the directory are not
// shared between tests. Within one test the log is shared by all loads, and has to be cleared
// before errors are counted.
class CorruptFilesTest : public ::testing::Test {
protected:
    TestWorld t;
    // The test's name keeps the directories of different tests apart. It can be read in a member
    // initializer because the current test is already set when its fixture is constructed.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("eb_corrupt_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string write(const std::string& name, const Bytes& bytes) {
        const auto path = (dir / name).string();
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // file before a loader gets the path.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    struct Case {
        const char* file;
        Bytes bytes;
    };
    // Loads each file with `refused`, which says whether the result is the empty one.
    void expectEachRefused(const std::vector<Case>& cases, const std::function<bool(const std::string&)>& refused) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.file);
            // Without this the errors of earlier cases would be counted too, and the check for
            // exactly one would fail from the second case on.
            t.world.log.clear();
            const std::string path = write(c.file, c.bytes);
            // This call does the loading, so it has to come before the two checks of the log.
            EXPECT_TRUE(refused(path));
            EXPECT_EQ(t.world.log.count(LogLevel::Error), 1);
            EXPECT_TRUE(t.logged(path));
        }
    }
};

TEST_F(CorruptFilesTest, OggFiles) {
    // Noise compresses badly, so a second of it spans several pages.
    std::vector<float> noise(22050);
    // A fixed seed gives the same noise on every run. The shift leaves 24 bits, and dividing by
    // 16777216 (2 to the 24th) and subtracting 0.5 gives samples from -0.5 to just under 0.5. The
    // unsigned multiplication may wrap, which is well defined.
    std::uint32_t seed = 1;
    for (float& v : noise) v = static_cast<float>((seed = seed * 1664525u + 1013904223u) >> 8) / 16777216.0f - 0.5f;
    const Bytes good = oggtest::encodeOgg(noise, 22050);
    // Pages 0 and 1 are taken as the headers and page 2 as the first with sound. `next` bounds
    // that page, so the midpoint of the two offsets falls inside it.
    const std::size_t audio = page(good, 2), next = page(good, 3);
    ASSERT_LT(next, good.size()) << "the clip needs several audio pages";
    // Two complete streams, one after the other, at 22050 and 8000 Hz. Each is valid by itself;
    // the pair is what must be refused.
    const Bytes twoStreams = [&] {
        Bytes b = good;
        const Bytes other = oggtest::encodeOgg(soundtest::sine(0.1f, 440, 8000), 8000);
        b.insert(b.end(), other.begin(), other.end());
        return b;
    }();
    // Where the damage lies decides the outcome: 32 junk bytes in the middle of a page must be
    // refused, while the same amount exactly between two pages is accepted further down.
    expectEachRefused(
        {
            {"capture-only.ogg", text("OggS")},
            {"junk.ogg", inserted(text("OggS"), 4, 500)},
            {"cut-in-headers.ogg", cut(good, 200)},
            {"junk-in-headers.ogg", inserted(good, 100, 32)},
            {"junk-in-audio.ogg", inserted(good, (audio + next) / 2, 32)},  // the file that crashed stb_vorbis
            {"flipped-setup.ogg", flipped(good, page(good, 1) + 200, 16)},
            {"flipped-audio.ogg", flipped(good, audio + 100, 8)},
            {"no-audio.ogg", cut(good, audio)},
            {"two-streams.ogg", twoStreams},
        },
        [&](const std::string& path) { return SoundClip::load(path, t.world.log)->empty(); });
    t.world.log.clear();
    const auto clip = SoundClip::load(write("good.ogg", good), t.world.log);
    // The exact count, 22050, shows that the clip has neither lost its end nor gained padding.
    EXPECT_EQ(clip->frames(), noise.size());
    // Junk between two whole pages loses nothing: the reader finds the next page.
    EXPECT_EQ(SoundClip::load(write("junk-between-pages.ogg", inserted(good, next, 32, 0xFF)), t.world.log)->frames(), noise.size());
    EXPECT_EQ(t.world.log.count(LogLevel::Error), 0);
}

TEST_F(CorruptFilesTest, WavFiles) {
    const std::vector<std::int16_t> samples(800, 1000);
    const Bytes good = encodeWav(samples, 1, 8000);
    // Offsets into the WAV header: 22 is the channel count, 24 the sample rate, 32 the block size,
    // 34 the bits per sample and 40 the length of the data. The wrong block size is 7 with the
    // bits left at 16, where one 16-bit channel needs 2. The cut at 30 ends inside the format
    // chunk.
    expectEachRefused(
        {
            {"empty.wav", {}},
            {"riff-only.wav", cut(good, 12)},
            {"no-channels.wav", put32le(good, 22, 0)},  // channel count (16 bits) and the rate's low half
            {"zero-rate.wav", put32le(good, 24, 0)},
            {"cut-format.wav", cut(good, 30)},
            {"wrong-block-size.wav", put32le(good, 32, 0x00100007)},
        },
        [&](const std::string& path) { return SoundClip::load(path, t.world.log)->empty(); });
    // The next file claims 4294967280 bytes of data but holds 1600, which are the 800 samples
    // expected.
    t.world.log.clear();
    // A data chunk claiming more than the file holds keeps what is there.
    EXPECT_EQ(SoundClip::load(write("long-claim.wav", put32le(good, 40, 0xFFFFFFF0u)), t.world.log)->samples().size(), 800u);
    EXPECT_EQ(t.world.log.count(LogLevel::Error), 0);
}

TEST_F(CorruptFilesTest, PngFiles) {
    const std::string goodPath = (dir / "good.png").string();
    ASSERT_TRUE(Image::filled(16, 16, {0.2f, 0.4f, 0.6f, 1}).writePng(goodPath, t.world.log));
    const Bytes good = readAll(goodPath);
    // The size patches write up to byte 23 unchecked, so the file must be longer than that.
    ASSERT_GT(good.size(), 40u);
    Bytes huge = good;  // IHDR's width and height, big-endian, right after the signature and chunk head
    // The inner call writes the high half and the outer one the low half: 1 * 65536 + 34464 =
    // 100000. Width and height together then claim ten billion pixels.
    for (std::size_t at : {16u, 20u}) huge = put16(put16(huge, at, 0x0001), at + 2, 0x86A0);  // 100000
    // The cut at 20 falls between width and height. Byte 41 is the first data byte of the chunk
    // after IHDR: 8 of signature, 25 of IHDR and 8 of chunk head come before it.
    expectEachRefused(
        {
            {"empty.png", {}},
            {"text.png", text("not a picture at all")},
            {"signature-only.png", cut(good, 8)},
            {"cut-header.png", cut(good, 20)},
            {"cut-data.png", cut(good, good.size() / 2)},
            {"flipped-data.png", flipped(good, 41, 12)},
            {"huge.png", huge},
        },
        [&](const std::string& path) { return Image::loadPng(path, t.world.log).empty(); });
    t.world.log.clear();
    EXPECT_EQ(Image::loadPng(goodPath, t.world.log).width, 16);
    EXPECT_EQ(t.world.log.count(LogLevel::Error), 0);
}

TEST_F(CorruptFilesTest, FontFiles) {
    const Bytes good = tinyfont::make();
    const std::size_t glyf = tinyfont::tableOffset(good, "glyf"), maxp = tinyfont::tableOffset(good, "maxp");
    const std::size_t head = tinyfont::tableOffset(good, "head");
    // With an offset of 0 the glyph patches would hit the start of the file and test something
    // else.
    ASSERT_NE(glyf, 0u);
    Bytes noCmap = good;  // the character map's table renamed away
    // The table directory starts at byte 12 with 16 bytes a record, the tag first; the loop goes
    // over eight records.
    for (std::size_t i = 12; i < 12 + 16 * 8; i += 16)
        if (std::memcmp(&noCmap[i], "cmap", 4) == 0) std::memcpy(&noCmap[i], "cmaq", 4);
    Bytes tablesPastTheEnd = good;  // every table's offset points beyond the file
    // A record keeps its 32-bit offset at byte 8, and this sets the high half, which moves the
    // table to about 2 GB. `put16` returns a patched copy, so the swap is needed to keep the
    // change.
    for (std::size_t i = 12; i < 12 + 16 * 8; i += 16) put16(tablesPastTheEnd, i + 8, 0x7FFF).swap(tablesPastTheEnd);
    // A full-size font for the last two cases. The 32 bytes inserted at 64 split the fourth
    // directory record just after its tag and shift everything behind it away from the offsets in
    // the directory.
    const Bytes dejaVu = readAll(Font::defaultPath());
    ASSERT_FALSE(dejaVu.empty());
    // The patched fields are the glyph count at `maxp` + 4 and the units per em at `head` + 18,
    // both 16 bits wide.
    expectEachRefused(
        {
            {"empty.ttf", {}},
            {"text.ttf", text("no font here")},
            {"directory-only.ttf", cut(good, 12)},
            {"cut-tables.ttf", cut(good, 200)},
            {"tables-past-the-end.ttf", tablesPastTheEnd},
            {"no-cmap.ttf", noCmap},
            {"no-glyphs.ttf", put16(good, maxp + 4, 0)},
            {"zero-units-per-em.ttf", put16(good, head + 18, 0)},
            // 'A', the glyph drawn at load, starts 36 bytes into the glyph table.
            {"contour-count-huge.ttf", put16(good, glyf + 36, 0x7FFF)},
            {"point-far-away.ttf", put16(good, glyf + 36 + 18, 0x7FFF)},  // its first point's x
            {"dejavu-cut.ttf", cut(dejaVu, dejaVu.size() / 3)},
            {"dejavu-junk.ttf", inserted(dejaVu, 64, 32)},
        },
        [&](const std::string& path) {
            // A new Font for each file, so no glyphs from an earlier load can hide a failure.
            // Refused means that the load fails and that the font then lays out no text.
            Font font;
            return !font.load(path, t.world.log) && font.layout("AB", 20).quads.empty();
        });
    t.world.log.clear();
    Font font;
    EXPECT_TRUE(font.load(write("good.ttf", good), t.world.log));
    EXPECT_EQ(t.world.log.count(LogLevel::Error), 0);
}

TEST_F(CorruptFilesTest, VideoFiles) {
    // Three frames of 4 x 3 pixels at 4 bytes each, 48 bytes a frame, all of one value.
    const std::vector<std::vector<std::uint8_t>> frames(3, std::vector<std::uint8_t>(4 * 3 * 4, 128));
    const Bytes good = encodeMovie(4, 3, 10, frames);
    // The offsets patched here: magic at 0, width at 4, height at 8, frame count at 12, rate at
    // 16, then the first frame's size at 20 and its data from 24. Flipping byte 24 therefore
    // alters the first run of the first frame.
    expectEachRefused(
        {
            {"empty.ebv", {}},
            {"wrong-magic.ebv", flipped(good, 0, 4)},
            {"header-only.ebv", cut(good, 20)},
            {"zero-width.ebv", put32le(good, 4, 0)},
            {"huge-size.ebv", put32le(put32le(good, 4, 100000), 8, 100000)},
            {"many-frames.ebv", put32le(good, 12, 1000000)},
            {"zero-rate.ebv", put32le(good, 16, 0)},
            {"cut-frame.ebv", cut(good, good.size() - 3)},
            {"frame-size-past-the-end.ebv", put32le(good, 20, 0xFFFFFF00u)},
            {"run-too-long.ebv", flipped(good, 24, 1)},
        },
        [&](const std::string& path) { return Movie::load(path, t.world.log)->empty(); });
    t.world.log.clear();
    EXPECT_EQ(Movie::load(write("good.ebv", good), t.world.log)->frameCount(), 3);
    EXPECT_EQ(t.world.log.count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace eb
