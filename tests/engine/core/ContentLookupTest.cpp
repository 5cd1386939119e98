// Finding content files by name: the first extension that has a file, and each miss said once.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/ContentLookup.h"
#include "engine/core/Log.h"

namespace eb {
namespace {

namespace fs = std::filesystem;

TEST(ContentLookupTest, FindsTheFirstExtensionAndSaysEachMissOnceUntilFound) {
    const fs::path folder = fs::temp_directory_path() / "eb-ContentLookupTest";
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "rain.ogg") << "ogg";
    std::ofstream(folder / "wind.wav") << "wav";
    std::ofstream(folder / "wind.ogg") << "ogg";

    Log log;
    ContentLookup lookup("sound", "nothing plays");
    EXPECT_EQ(lookup.locate(log, "rain", folder.string(), {".wav", ".ogg"}), folder / "rain.ogg");
    EXPECT_EQ(lookup.locate(log, "wind", folder.string(), {".wav", ".ogg"}), folder / "wind.wav");
    EXPECT_EQ(ContentLookup::read(folder / "wind.wav", 100).bytes, (std::vector<std::uint8_t>{'w', 'a', 'v'}));
    EXPECT_EQ(ContentLookup::read(folder / "none.wav", 100).why, "does not exist");
    // A folder in a file's place is found, so its reader can give the stand-in and say why.
    fs::create_directories(folder / "hail.wav");
    EXPECT_EQ(lookup.locate(log, "hail", folder.string(), {".wav"}), folder / "hail.wav");
    EXPECT_EQ(ContentLookup::read(folder / "hail.wav", 100).why, "is a folder, not a file");

    for (int look = 0; look < 2; ++look) {
        EXPECT_TRUE(lookup.locate(log, "thunder", folder.string(), {".wav"}).empty());
        EXPECT_TRUE(lookup.locate(log, "../wind", folder.string(), {".wav"}).empty());
    }
    EXPECT_EQ(log.count("sound 'thunder' not found (looked in " + folder.string() + "); nothing plays"), 1);
    EXPECT_EQ(log.count("sound '../wind' is not a plain content name; nothing plays"), 1);

    std::ofstream(folder / "thunder.wav") << "wav";
    EXPECT_TRUE(lookup.locate(log, "thunder", folder.string(), {".wav"}).empty());  // a miss stays a miss
    lookup.found("thunder");
    EXPECT_EQ(lookup.locate(log, "thunder", folder.string(), {".wav"}), folder / "thunder.wav");
    fs::remove_all(folder);
}

}  // namespace
}  // namespace eb
