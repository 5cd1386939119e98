// Inputs the OGG and font fuzzers found, kept as hex text in corpus/ (font-*.hex, ogg-*.hex),
// and the fuzzers' seeds, replayed through the same rule the fuzzers check.

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fuzz/FontLoadCheck.h"
#include "fuzz/OggDecodeCheck.h"
#include "tests/engine/audio/OggEncoder.h"
#include "tests/engine/audio/SoundTestKit.h"
#include "tests/engine/render/TinyFont.h"

namespace eb {
namespace {

// The bytes of a hex file; lines starting with '#' are comments.
std::vector<std::uint8_t> readHex(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::uint8_t> out;
    std::string line, digits;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '#') continue;
        for (char c : line)
            if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
    }
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) out.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return out;
}

TEST(FuzzCorpusTest, FoundInputsAndSeedsKeepTheLoadersRules) {
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(EB_MEDIA_CORPUS)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".hex") continue;
        const auto bytes = readHex(entry.path());
        ASSERT_FALSE(bytes.empty()) << name;
        if (name.rfind("font-", 0) == 0) {
            EXPECT_EQ(fontcheck::check(bytes), "") << name;
        } else if (name.rfind("ogg-", 0) == 0) {
            EXPECT_EQ(oggcheck::check(bytes), "") << name;
            EXPECT_EQ(oggcheck::check(oggcheck::withMendedChecksums(bytes)), "") << name;
        } else {
            ADD_FAILURE() << name << " is neither font-*.hex nor ogg-*.hex";
        }
        ++replayed;
    }
    EXPECT_GE(replayed, 1);
    EXPECT_EQ(fontcheck::check(tinyfont::make()), "");
    EXPECT_EQ(oggcheck::check(oggtest::encodeOgg(soundtest::sine(0.05f, 440, 8000), 8000)), "");
}

}  // namespace
}  // namespace eb
