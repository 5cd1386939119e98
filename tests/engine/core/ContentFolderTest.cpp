// Finding the content folder from where the executable lies.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/ContentFolder.h"

namespace eb {
namespace {

namespace fs = std::filesystem;

// Gives each test a scratch folder holding an empty app folder. The content root outlasts a single
// test, so TearDown puts the build's own root back.
class ContentFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        base = fs::temp_directory_path() / ("eb-content-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers of a run that broke off could hold a content folder and spoil the first check.
        fs::remove_all(base);
        fs::create_directories(base / "app");
    }
    void TearDown() override {
        fs::remove_all(base);
        setContentRoot(buildContentRoot());
    }
    fs::path base;
};

TEST_F(ContentFolderTest, BesideTheExecutableThenOneUp) {
    // No file is made at this path: the search works from the path alone.
    const fs::path exe = base / "app" / "eightbooks";
    EXPECT_EQ(findContentBeside(exe), "");  // neither yet

    fs::create_directories(base / "content");  // the build tree: build/<preset>/{app,content}
    EXPECT_EQ(fs::path(findContentBeside(exe)), (base / "content").lexically_normal());

    fs::create_directories(base / "app" / "content");  // an installed game keeps it beside
    EXPECT_EQ(fs::path(findContentBeside(exe)), (base / "app" / "content").lexically_normal());

    // Both folders have to go: the one beside the executable would be found first, and the other
    // holds the name that the plain file needs.
    fs::remove_all(base / "app" / "content");
    fs::remove_all(base / "content");
    std::ofstream(base / "content") << "x";  // a file called content is not a folder
    EXPECT_EQ(findContentBeside(exe), "");
}

TEST_F(ContentFolderTest, FoldersHangOffTheRootSetOnce) {
    EXPECT_EQ(contentRoot(), buildContentRoot());
    EXPECT_EQ(fs::path(buildContentRoot()).filename(), "content");
    setContentRoot((base / "content").string());
    EXPECT_EQ(fs::path(contentFolder("sounds")), base / "content" / "sounds");
    // The line said at start names both folders in use, whole.
    EXPECT_EQ(contentInUse((base / "app" / ".." / "scenes").string()),
              "content in use: scenes from " + (base / "scenes").string() + ", sounds, pictures, meshes and video from " +
                  (base / "content").string());
}

}  // namespace
}  // namespace eb
