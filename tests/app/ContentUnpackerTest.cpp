/*
 * Checks unpackContent against an in-memory package in which files.txt lists the files to copy
 * under a destination folder. The fixture's reader serves the package map and counts its calls, so
 * a test can change the package between two unpacks and see what was read again. A files.txt in
 * the destination marks a finished copy, so a failed unpack must not leave one there.
 */
#include "app/ContentUnpacker.h"

#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;

// A package as a map of relative paths to bytes, and a fresh folder to unpack into.
class ContentUnpackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests of this fixture running side by side do
        // not share a folder.
        root = fs::temp_directory_path() / ("eb-unpack-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A killed run can leave its folder behind, and an old files.txt in it would make the
        // first unpack skip the copy. The destination is not created here, so unpackContent has to
        // make it.
        fs::remove_all(root);
        destination = root / "content";
    }
    void TearDown() override { fs::remove_all(root); }

    app::AssetReader reader() {
        // The lambda holds this fixture's pointer, so it must not outlive the test. An absent path
        // gives nullopt, which keeps it apart from an empty file.
        return [this](const std::string& path) -> std::optional<std::string> {
            ++reads;
            auto it = package.find(path);
            if (it == package.end()) return std::nullopt;
            return it->second;
        };
    }
    static std::string read(const fs::path& path) {
        // Binary mode keeps line ends and zero bytes as they are on disk.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path root, destination;
    std::map<std::string, std::string> package;
    eb::Log log;
    int reads = 0;
};

TEST_F(ContentUnpackerTest, CopiesTheListedFilesOnceUntilThePackageChanges) {
    package = {{"files.txt", "sounds/door.wav\r\nscenes/Scene.json\n\n"},
               {"sounds/door.wav", std::string("RIFF\0\x01", 6)},
               {"scenes/Scene.json", "{}"}};
    ASSERT_TRUE(app::unpackContent(reader(), destination, log));
    EXPECT_EQ(read(destination / "sounds/door.wav"), std::string("RIFF\0\x01", 6)) << "bytes kept, zero included";
    EXPECT_EQ(read(destination / "scenes/Scene.json"), "{}");

    reads = 0;
    ASSERT_TRUE(app::unpackContent(reader(), destination, log));
    EXPECT_EQ(reads, 1) << "the same list: only the list is read";

    package["files.txt"] = "scenes/Scene.json\n";
    package["scenes/Scene.json"] = "{\"objects\": []}";
    ASSERT_TRUE(app::unpackContent(reader(), destination, log));
    EXPECT_EQ(read(destination / "scenes/Scene.json"), "{\"objects\": []}") << "an update copies again";
}

TEST_F(ContentUnpackerTest, RefusesPathsThatLeaveTheFolder) {
    for (const std::string bad : {"../outside.txt", "/etc/outside.txt", "sounds/../../outside.txt", "a\\b.txt", "./a.txt"}) {
        SCOPED_TRACE(bad);
        package = {{"files.txt", "ok.txt\n" + bad + "\n"}, {"ok.txt", "fine"}, {bad, "escaped"}};
        log.clear();
        EXPECT_FALSE(app::unpackContent(reader(), destination, log));
        EXPECT_TRUE(log.contains("refused the listed path '" + bad + "'"));
        // The destination is root/content, so "../outside.txt" would land exactly here.
        EXPECT_FALSE(fs::exists(root / "outside.txt"));
        // ok.txt stands before the bad path in the list, so checking and copying file by file
        // would already have written it.
        EXPECT_FALSE(fs::exists(destination / "ok.txt")) << "checked before anything is written";
    }
}

TEST_F(ContentUnpackerTest, AMissingFileStopsTheCopyAndTheNextStartTriesAgain) {
    package = {{"files.txt", "a.txt\nb.txt\n"}, {"a.txt", "A"}};
    EXPECT_FALSE(app::unpackContent(reader(), destination, log));
    EXPECT_TRUE(log.contains("'b.txt' is listed but not in the package"));
    EXPECT_FALSE(fs::exists(destination / "files.txt")) << "no list: the copy counts as not done";

    package["b.txt"] = "B";
    EXPECT_TRUE(app::unpackContent(reader(), destination, log));
    EXPECT_EQ(read(destination / "b.txt"), "B");
}

TEST_F(ContentUnpackerTest, APackageWithoutAListIsNamed) {
    EXPECT_FALSE(app::unpackContent(reader(), destination, log));
    EXPECT_TRUE(log.contains("holds no files.txt"));
}

}  // namespace
