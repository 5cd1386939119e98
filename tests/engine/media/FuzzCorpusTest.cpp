// Inputs the media fuzzers found, kept as hex text in corpus/ (font-*.hex, ogg-*.hex, wav-*,
// video-*, mesh-*, picture-*, recording-*), and the fuzzers' seeds, replayed through the same
// rule the fuzzers check.

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/SoundClip.h"
#include "engine/render/MeshFile.h"
#include "engine/video/Movie.h"

#include "fuzz/FontLoadCheck.h"
#include "fuzz/MediaChecks.h"
#include "fuzz/OggDecodeCheck.h"
#include "tests/engine/audio/OggEncoder.h"
#include "tests/engine/render/GltfSample.h"
#include "tests/engine/audio/SoundTestKit.h"
#include "tests/engine/render/TinyFont.h"

namespace eb {
namespace {

// The bytes of a hex file; lines starting with '#' are comments.
std::vector<std::uint8_t> readHex(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::uint8_t> out;
    // Digits are gathered over the whole file before they are paired, so spaces and line ends may
    // fall anywhere, even inside a byte.
    std::string line, digits;
    while (std::getline(in, line)) {
        // A '#' counts only in the first column. After data on the same line, the letters a to f
        // of a remark would be taken as digits, and so would the 0 of a 0x prefix.
        if (!line.empty() && line[0] == '#') continue;
        for (char c : line)
            if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
    }
    // Two digits make a byte: "4f 67" gives 0x4f and 0x67. An odd digit at the end is dropped.
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) out.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return out;
}

TEST(FuzzCorpusTest, FoundInputsAndSeedsKeepTheLoadersRules) {
    // The key is the file name up to its first '-': wav-a.hex goes to the wav rule. A rule returns
    // text, and empty text means the input kept it.
    const std::map<std::string, std::string (*)(std::span<const std::uint8_t>)> rules = {
        {"wav", mediacheck::wav},     {"video", mediacheck::video},         {"mesh", mediacheck::mesh},
        {"gltf", mediacheck::gltf},   {"picture", mediacheck::picture}, {"recording", mediacheck::recording}};
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(EB_MEDIA_CORPUS)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".hex") continue;
        const auto bytes = readHex(entry.path());
        // A file with no bytes would replay nothing, so it ends the test here.
        ASSERT_FALSE(bytes.empty()) << name;
        if (name.rfind("font-", 0) == 0) {
            EXPECT_EQ(fontcheck::check(bytes), "") << name;
        } else if (name.rfind("ogg-", 0) == 0) {
            EXPECT_EQ(oggcheck::check(bytes), "") << name;
            // Ogg pages carry a checksum, and a changed page can be turned away by that alone.
            // With the checksums mended, the same damage gets through to the decoding behind them.
            EXPECT_EQ(oggcheck::check(oggcheck::withMendedChecksums(bytes)), "") << name;
        } else if (const auto rule = rules.find(name.substr(0, name.find('-'))); rule != rules.end()) {
            EXPECT_EQ(rule->second(bytes), "") << name;
        } else {
            // A misspelt prefix fails the test instead of leaving its input unchecked; the loop
            // goes on to the other files.
            ADD_FAILURE() << name << " names no fuzzer's rule (font-, ogg-, wav-, video-, mesh-, gltf-, picture-, recording-)";
        }
        ++replayed;
    }
    // An empty corpus folder would otherwise pass without replaying anything.
    EXPECT_GE(replayed, 1);
    EXPECT_EQ(fontcheck::check(tinyfont::make()), "");
    EXPECT_EQ(oggcheck::check(oggtest::encodeOgg(soundtest::sine(0.05f, 440, 8000), 8000)), "");
    // Two frames of 3 by 2 pixels at 4 bytes each, 24 bytes a frame.
    const std::vector<std::vector<std::uint8_t>> frames(2, std::vector<std::uint8_t>(3 * 2 * 4, 90));
    EXPECT_EQ(mediacheck::video(encodeMovie(3, 2, 10, frames)), "");
    EXPECT_EQ(mediacheck::mesh(encodeMesh(Mesh::make(PrimitiveShape::Capsule))), "");
    EXPECT_EQ(mediacheck::gltf(gltfsample::glb()), "");
    EXPECT_EQ(mediacheck::wav(encodeWav(std::vector<std::int16_t>(100, 5), 2, 8000)), "");
    const std::string recording = "not a recording";
    // The rules hold for input that is not of the format too. The span only points into the
    // string, which must therefore outlive the call.
    EXPECT_EQ(mediacheck::recording({reinterpret_cast<const std::uint8_t*>(recording.data()), recording.size()}), "");
}

}  // namespace
}  // namespace eb
